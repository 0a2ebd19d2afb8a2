#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Schedule BK07, printed in place on the first sheet: the enterprise's code in A2, its name in
// A3, the title in row 5, the headings in row 7 and the rows from row 8 down, columns A to H.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

void buildSchedule07(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("BangKe"));
    const QList<double> widths{6, 20, 13, 13, 14, 32, 16, 12};
    for (int c = 0; c < widths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths.at(c));
    }
    setFont(sheet.Columns(1).Resize(1, int(widths.size())).EntireColumn(), 11);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);

    writeTemplateText(sheet.Range(QStringLiteral("A2")), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    writeTemplateText(sheet.Range(QStringLiteral("A3")), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    WorkbookRange title = sheet.Range(QStringLiteral("A5:H5"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setFont(title, 13, true);
    // The title was set in a capitals-only face: in Unicode it is written in capitals.
    title.setValue(Tcvn3::toUnicode(QStringLiteral("b¶ng kª nguyªn liÖu, vËt t\u00ad nép thuÕ")).toUpper());
    // The dates the print writes show as day/month/year.
    for (const char *column : {"C", "D"}) {
        sheet.Columns(QLatin1String(column)).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    }

    const QStringList captions{QStringLiteral("STT"),
                               QStringLiteral("Sè tê khai/Lo¹i h×nh"),
                               QStringLiteral("Ngµy ®¨ng ký"),
                               QStringLiteral("Ngµy thùc nhËp"),
                               QStringLiteral("M· NPL"),
                               QStringLiteral("Tªn nguyªn liÖu, vËt t\u00ad"),
                               QStringLiteral("L\u00adîng nép thuÕ"),
                               QStringLiteral("§¬n vÞ tÝnh")};
    WorkbookRange headings = sheet.Range(QStringLiteral("A7:H7"));
    headings.setHorizontalAlignment(xl::Center);
    headings.setVerticalAlignment(xl::Center);
    headings.setWrapText(true);
    setFont(headings, 11, true);
    headings.BorderAround(xl::Continuous, xl::Thin);
    headings.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    sheet.Rows(7).setRowHeight(33);
    for (int c = 0; c < captions.size(); ++c) {
        writeTemplateText(sheet.Cells(7, c + 1), captions.at(c));
    }
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> settlementTemplates2()
{
    return {{QStringLiteral("BK07.xlsx"), buildSchedule07}};
}
