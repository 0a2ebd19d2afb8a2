#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

// The production plan prints: a title, the labels beside the header cells the print fills, the
// column headings in the row above the print's first row (row 9 but for the monthly raw-material
// plan, whose rows begin at 13). Texts are kept
// here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct Label
{
    QString address;
    QString text; // TCVN3
};

void writePlanFrame(WorkbookSheet &sheet, const QString &title, const QList<Label> &labels,
                    const QList<TemplateHeading> &headings, int headingRow = 9)
{
    const int columns = int(headings.size());
    const QString last = WorkbookAddress::columnLetters(columns);
    WorkbookRange all = sheet.Columns(1).Resize(1, columns).EntireColumn();
    WorkbookFont font = all.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(12);

    WorkbookRange titleRange = sheet.Range(QStringLiteral("A1:") + last + QStringLiteral("1"));
    titleRange.Merge();
    titleRange.setHorizontalAlignment(xl::Center);
    WorkbookFont titleFont = titleRange.Font();
    titleFont.setSize(14);
    titleFont.setBold(true);
    sheet.Range(QStringLiteral("A1")).setValue(Tcvn3::toUnicode(title).toUpper());

    for (const Label &label : labels) {
        WorkbookRange cell = sheet.Range(label.address);
        cell.Font().setBold(true);
        writeTemplateText(cell, label.text);
    }

    const QString row = QString::number(headingRow);
    WorkbookRange headingRange = sheet.Range(QStringLiteral("A") + row + QLatin1Char(':') + last + row);
    headingRange.setHorizontalAlignment(xl::Center);
    headingRange.setVerticalAlignment(xl::Center);
    headingRange.setWrapText(true);
    headingRange.Font().setBold(true);
    headingRange.BorderAround(xl::Continuous, xl::Thin);
    headingRange.Borders(xl::InsideVertical).setWeight(xl::Thin);
    sheet.Rows(headingRow).setRowHeight(32);
    for (int j = 0; j < columns; ++j) {
        writeTemplateText(sheet.Cells(headingRow, j + 1), headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
}

void buildProductPlan(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    writePlanFrame(sheet, QStringLiteral("KÕ ho¹ch s¶n xuÊt"),
                   {{QStringLiteral("B4"), QStringLiteral("Sè kÕ ho¹ch:")},
                    {QStringLiteral("D4"), QStringLiteral("Ngµy §K:")},
                    {QStringLiteral("F4"), QStringLiteral("Ng\u00adêi §K:")},
                    {QStringLiteral("B5"), QStringLiteral("Tõ ngµy:")},
                    {QStringLiteral("D5"), QStringLiteral("§Õn ngµy:")},
                    {QStringLiteral("B6"), QStringLiteral("Ghi chó:")}},
                   {{QStringLiteral("STT"), 6},
                    {QStringLiteral("M· s¶n phÈm"), 16},
                    {QStringLiteral("Tªn s¶n phÈm"), 32},
                    {QStringLiteral("§¬n vÞ tÝnh"), 12},
                    {QStringLiteral("Tiªu thô néi ®Þa"), 16},
                    {QStringLiteral("XuÊt khÈu"), 16},
                    {QStringLiteral("Tæng sè"), 16},
                    {QStringLiteral("Ghi chó"), 24}});
}

void buildMaterialPlan(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    writePlanFrame(sheet, QStringLiteral("KÕ ho¹ch nguyªn phô liÖu"),
                   {{QStringLiteral("B4"), QStringLiteral("Sè kÕ ho¹ch:")},
                    {QStringLiteral("F4"), QStringLiteral("Ngµy ®¨ng ký:")},
                    {QStringLiteral("J4"), QStringLiteral("Ng\u00adêi ®¨ng ký:")},
                    {QStringLiteral("B5"), QStringLiteral("Tõ ngµy:")},
                    {QStringLiteral("F5"), QStringLiteral("§Õn ngµy:")},
                    {QStringLiteral("B6"), QStringLiteral("Ghi chó:")}},
                   {{QStringLiteral("STT"), 6},
                    {QStringLiteral("M· NPL"), 14},
                    {QStringLiteral("Tªn NPL"), 28},
                    {QStringLiteral("§¬n vÞ tÝnh"), 10},
                    {QStringLiteral("L\u00adîng tån tèi thiÓu"), 12},
                    {QStringLiteral("Sè l\u00adîng tån"), 12},
                    {QStringLiteral("SL sö dông"), 12},
                    {QStringLiteral("SL cÇn nhËp"), 12},
                    {QStringLiteral("SL ®· nhËp"), 12},
                    {QStringLiteral("SL ®· xuÊt"), 12},
                    {QStringLiteral("SL cßn ph¶i nhËp"), 12},
                    {QStringLiteral("Ghi chó"), 20}});
}

void buildMonthlyProductPlan(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    writePlanFrame(sheet, QStringLiteral("KÕ ho¹ch s¶n xuÊt theo th¸ng"),
                   {{QStringLiteral("B4"), QStringLiteral("Sè kÕ ho¹ch:")},
                    {QStringLiteral("D4"), QStringLiteral("Ngµy §K:")},
                    {QStringLiteral("F4"), QStringLiteral("Ng\u00adêi §K:")},
                    {QStringLiteral("B5"), QStringLiteral("Tõ ngµy:")},
                    {QStringLiteral("D5"), QStringLiteral("§Õn ngµy:")},
                    {QStringLiteral("B6"), QStringLiteral("Ghi chó:")}},
                   {{QStringLiteral("STT"), 6},
                    {QStringLiteral("M· s¶n phÈm"), 16},
                    {QStringLiteral("Tªn s¶n phÈm"), 32},
                    {QStringLiteral("§¬n vÞ tÝnh"), 12},
                    {QStringLiteral("Tiªu thô néi ®Þa"), 14},
                    {QStringLiteral("XuÊt khÈu th¸ng nµy"), 14},
                    {QStringLiteral("XuÊt khÈu th¸ng sau"), 14},
                    {QStringLiteral("XuÊt khÈu 2 th¸ng sau"), 14},
                    {QStringLiteral("Tæng sè th¸ng nµy"), 14},
                    {QStringLiteral("Ghi chó"), 24}});
}

// The plan number and start date carry their labels in their own cells (B6, B7).
void buildMonthlyMaterialPlan(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    writePlanFrame(sheet, QStringLiteral("KÕ ho¹ch nguyªn phô liÖu theo th¸ng"),
                   {{QStringLiteral("J4"), QStringLiteral("Ng\u00adêi ®¨ng ký:")},
                    {QStringLiteral("F6"), QStringLiteral("Ngµy ®¨ng ký:")},
                    {QStringLiteral("F7"), QStringLiteral("Ngµy kÕt thóc:")},
                    {QStringLiteral("J7"), QStringLiteral("Ghi chó:")}},
                   {{QStringLiteral("STT"), 6},
                    {QStringLiteral("M· NPL"), 14},
                    {QStringLiteral("Tªn NPL"), 28},
                    {QStringLiteral("§¬n vÞ tÝnh"), 10},
                    {QStringLiteral("Tån DN"), 12},
                    {QStringLiteral("Tån thanh lý"), 12},
                    {QStringLiteral("SL sö dông"), 12},
                    {QStringLiteral("SL cÇn nhËp"), 12},
                    {QStringLiteral("Tån tèi thiÓu"), 12},
                    {QStringLiteral("SL ®· nhËp"), 12},
                    {QStringLiteral("SL ®· xuÊt"), 12},
                    {QStringLiteral("SL cßn ph¶i nhËp"), 12},
                    {QStringLiteral("Ghi chó"), 20}},
                   12);
}

// The sample layouts of the plan imports: one product a row from row 2, one field a column.
void writeImportSample(Workbook &workbook, const QList<TemplateHeading> &headings)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    sheet.setName(QStringLiteral("sheet1"));
    WorkbookRange row = sheet.Range(
        QStringLiteral("A1:") + WorkbookAddress::columnLetters(int(headings.size())) + QStringLiteral("1"));
    WorkbookFont font = row.Font();
    font.setName(WorkbookFont::textFontName());
    font.setBold(true);
    for (int j = 0; j < headings.size(); ++j) {
        writeTemplateText(sheet.Cells(1, j + 1), headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
}

void buildProductImportSample(WorkbookApplication &, Workbook &workbook)
{
    writeImportSample(workbook, {
                                    {QStringLiteral("M· s¶n phÈm"), 16},
                                    {QString(), 8},
                                    {QStringLiteral("Tªn s¶n phÈm"), 32},
                                    {QStringLiteral("§¬n vÞ tÝnh"), 12},
                                    {QStringLiteral("L\u00adîng néi ®Þa"), 14},
                                    {QStringLiteral("L\u00adîng XK"), 14},
                                    {QStringLiteral("Tæng sè"), 14},
                                    {QStringLiteral("Ghi chó"), 24},
                                });
}

// The monthly import reads no name: the catalogue's goes with the code.
void buildMonthlyProductImportSample(WorkbookApplication &, Workbook &workbook)
{
    writeImportSample(workbook, {
                                    {QStringLiteral("M· s¶n phÈm"), 16},
                                    {QStringLiteral("§¬n vÞ tÝnh"), 12},
                                    {QStringLiteral("L\u00adîng néi ®Þa"), 14},
                                    {QStringLiteral("L\u00adîng XK"), 14},
                                    {QStringLiteral("L\u00adîng XK1"), 14},
                                    {QStringLiteral("L\u00adîng XK2"), 14},
                                    {QStringLiteral("Tæng sè"), 14},
                                    {QStringLiteral("Ghi chó"), 24},
                                });
}

} // namespace

QList<TemplateEntry> planTemplates()
{
    return {
        {QStringLiteral("DanSachSPKH.xlsx"), buildProductPlan},
        {QStringLiteral("KeHoachNPL01.xlsx"), buildMaterialPlan},
        {QStringLiteral("ImportDanhsachSanpham.xlsx"), buildProductImportSample},
        {QStringLiteral("DanSachSPKHNew.xlsx"), buildMonthlyProductPlan},
        {QStringLiteral("KeHoachNPL01New.xlsx"), buildMonthlyMaterialPlan},
        {QStringLiteral("ImportDanhsachSPThang.xlsx"), buildMonthlyProductImportSample},
    };
}
