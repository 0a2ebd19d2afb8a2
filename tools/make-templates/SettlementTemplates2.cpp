#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Schedules BK07 and BK09, printed in place on the first sheet: the enterprise's code and name in
// column A (BK07 rows 2 and 3, BK09 rows 3 and 4), the title, the headings in the row above the
// first printed row (BK07 row 8, BK09 row 10; BK09 numbers its columns under the headings).
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

struct Layout
{
    int headerRow;
    int titleRow;
    int headingRow;
    bool numbered; // column numbers in the row under the headings
    QString title; // TCVN3
    QStringList captions;
    QList<double> widths;
    QStringList dates;
};

void buildSchedule(Workbook &book, const Layout &l)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("BangKe"));
    for (int c = 0; c < l.widths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(l.widths.at(c));
    }
    const int columns = int(l.captions.size());
    setFont(sheet.Columns(1).Resize(1, columns).EntireColumn(), 11);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    // The dates the print writes show as day/month/year.
    for (const QString &column : l.dates) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    }

    writeTemplateText(sheet.Cells(l.headerRow, 1), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    writeTemplateText(sheet.Cells(l.headerRow + 1, 1), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    WorkbookRange title = sheet.Range(sheet.Cells(l.titleRow, 1), sheet.Cells(l.titleRow, columns));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setFont(title, 13, true);
    // The title was set in a capitals-only face: in Unicode it is written in capitals.
    title.setValue(Tcvn3::toUnicode(l.title).toUpper());

    const int lastHeadingRow = l.headingRow + (l.numbered ? 1 : 0);
    WorkbookRange headings = sheet.Range(sheet.Cells(l.headingRow, 1), sheet.Cells(lastHeadingRow, columns));
    headings.setHorizontalAlignment(xl::Center);
    headings.setVerticalAlignment(xl::Center);
    headings.setWrapText(true);
    setFont(headings, 11, true);
    headings.BorderAround(xl::Continuous, xl::Thin);
    headings.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    if (l.numbered) {
        headings.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    }
    sheet.Rows(l.headingRow).setRowHeight(33);
    for (int c = 0; c < columns; ++c) {
        writeTemplateText(sheet.Cells(l.headingRow, c + 1), l.captions.at(c));
        if (l.numbered) {
            // The column numbers stay text: "(1)" would be read as -1.
            WorkbookRange number = sheet.Cells(l.headingRow + 1, c + 1);
            number.setNumberFormat(QStringLiteral("@"));
            number.setValue(QStringLiteral("(%1)").arg(c + 1));
            WorkbookFont font = number.Font();
            font.setBold(false);
            font.setItalic(true);
            font.setSize(9);
        }
    }
    sheet.Activate();
}

void buildSchedule07(WorkbookApplication &, Workbook &book)
{
    buildSchedule(book,
                  {.headerRow = 2,
                   .titleRow = 5,
                   .headingRow = 7,
                   .numbered = false,
                   .title = QStringLiteral("b¶ng kª nguyªn liÖu, vËt t\u00ad nép thuÕ"),
                   .captions = {QStringLiteral("STT"), QStringLiteral("Sè tê khai/Lo¹i h×nh"),
                                QStringLiteral("Ngµy ®¨ng ký"), QStringLiteral("Ngµy thùc nhËp"),
                                QStringLiteral("M· NPL"), QStringLiteral("Tªn nguyªn liÖu, vËt t\u00ad"),
                                QStringLiteral("L\u00adîng nép thuÕ"), QStringLiteral("§¬n vÞ tÝnh")},
                   .widths = {6, 20, 13, 13, 14, 32, 16, 12},
                   .dates = {QStringLiteral("C"), QStringLiteral("D")}});
}

void buildSchedule09(WorkbookApplication &, Workbook &book)
{
    buildSchedule(book, {.headerRow = 3,
                         .titleRow = 6,
                         .headingRow = 8,
                         .numbered = true,
                         .title = QStringLiteral("b¶ng kª chi tiÕt sè tiÒn thuÕ ®· nép"),
                         .captions = {QStringLiteral("STT"), QStringLiteral("Sè tê khai/Lo¹i h×nh"),
                                      QStringLiteral("Ngµy nép thuÕ"), QStringLiteral("M· NPL"),
                                      QStringLiteral("Tªn nguyªn liÖu, vËt t\u00ad"),
                                      QStringLiteral("ThuÕ nhËp khÈu"), QStringLiteral("ThuÕ VAT"),
                                      QStringLiteral("ThuÕ TT§B"), QStringLiteral("Chªnh lÖch gi¸")},
                         .widths = {6, 20, 13, 14, 30, 15, 15, 15, 15},
                         .dates = {QStringLiteral("C")}});
}

} // namespace

QList<TemplateEntry> settlementTemplates2()
{
    return {{QStringLiteral("BK07.xlsx"), buildSchedule07}, {QStringLiteral("BK09.xlsx"), buildSchedule09}};
}
