#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

// The stock views' lists: a title over row 1 and the column headings of the view's grid in row 5;
// the print writes the grid's rows from row 6 down. Texts are kept here in TCVN3 and written in
// Unicode, in the program's text font.

namespace {

void writeStockFrame(WorkbookSheet &sheet, const QString &title, const QList<TemplateHeading> &headings)
{
    const int columns = int(headings.size());
    const QString last = WorkbookAddress::columnLetters(columns);
    WorkbookFont font = sheet.Columns(1).Resize(1, columns).EntireColumn().Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(12);

    WorkbookRange titleRange = sheet.Range(QStringLiteral("A1:") + last + QStringLiteral("1"));
    titleRange.Merge();
    titleRange.setHorizontalAlignment(xl::Center);
    titleRange.Font().setSize(14);
    titleRange.Font().setBold(true);
    sheet.Range(QStringLiteral("A1")).setValue(Tcvn3::toUnicode(title).toUpper());

    WorkbookRange headingRange = sheet.Range(QStringLiteral("A5:") + last + QStringLiteral("5"));
    headingRange.setHorizontalAlignment(xl::Center);
    headingRange.setVerticalAlignment(xl::Center);
    headingRange.setWrapText(true);
    headingRange.Font().setBold(true);
    headingRange.BorderAround(xl::Continuous, xl::Thin);
    headingRange.Borders(xl::InsideVertical).setWeight(xl::Thin);
    sheet.Rows(5).setRowHeight(32);
    for (int j = 0; j < columns; ++j) {
        writeTemplateText(sheet.Cells(5, j + 1), headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
}

void buildStock(WorkbookApplication &, Workbook &workbook)
{
    writeStockFrame(workbook.Worksheets(1), QStringLiteral("Theo dâi tån nguyªn phô liÖu"),
                    {{QStringLiteral("STT"), 6},
                     {QStringLiteral("M· NPL"), 14},
                     {QStringLiteral("Tªn nguyªn phô liÖu"), 32},
                     {QStringLiteral("M· HS"), 12},
                     {QStringLiteral("§¬n vÞ tÝnh"), 10},
                     {QStringLiteral("Sè l\u00adîng nhËp"), 14},
                     {QStringLiteral("Sè l\u00adîng xuÊt"), 14},
                     {QStringLiteral("Sè l\u00adîng tån"), 14}});
}

void buildFreeStock(WorkbookApplication &, Workbook &workbook)
{
    writeStockFrame(workbook.Worksheets(1), QStringLiteral("Tån nguyªn phô liÖu kh«ng cÇn thanh lý"),
                    {{QStringLiteral("STT"), 6},
                     {QStringLiteral("M· NPL"), 14},
                     {QStringLiteral("Tªn nguyªn phô liÖu"), 28},
                     {QStringLiteral("§¬n vÞ tÝnh"), 10},
                     {QStringLiteral("L\u00adîng tån sau Thanh lý"), 12},
                     {QStringLiteral("Sè l\u00adîng nhËp"), 12},
                     {QStringLiteral("Sè l\u00adîng xuÊt"), 12},
                     {QStringLiteral("Sè l\u00adîng t¸i xuÊt"), 12},
                     {QStringLiteral("Sè l\u00adîng tån"), 12},
                     {QStringLiteral("L\u00adîng sÏ nhËp"), 12},
                     {QStringLiteral("L\u00adîng sÏ xuÊt"), 12},
                     {QStringLiteral("L\u00adîng sÏ tån"), 12}});
}

} // namespace

QList<TemplateEntry> stockTemplates()
{
    return {
        {QStringLiteral("TheoDoiTonNPL.xlsx"), buildStock},
        {QStringLiteral("TheoDoiTonNPLKhongCanTL.xlsx"), buildFreeStock},
    };
}
