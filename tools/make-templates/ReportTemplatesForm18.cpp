#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 18 per circular 79 in its second layout (BCTT194_16) and form 04/HSTK-CX (BCTT6690_04):
// the enterprise's name in A5 ("(TenDN)"), its code in A6 ("(MaDN)"), its address written into
// I5, the numbered headings ending at row 12 (A to S; the CX form A to Q, its R and S hidden); the
// second and third sheets take a report past 50,000 rows, their headings ending at row 10.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct Heading
{
    QString caption; // TCVN3
    double width;
};

const QList<Heading> kColumns = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tªn/m· nguyªn liÖu"), 18},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("L\u00adîng nhËp theo kiÓm ho¸"), 12},
    {QStringLiteral("L\u00adîng ®\u00ada vµo thanh lý"), 12},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("Tªn/m· s¶n phÈm"), 18},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng s¶n phÈm xuÊt"), 12},
    {QStringLiteral("§VT s¶n phÈm"), 8},
    {QStringLiteral("§Þnh møc kÓ c¶ hao hôt"), 10},
    {QStringLiteral("L\u00adîng nguyªn liÖu sö dông"), 12},
    {QStringLiteral("Tê khai t¸i xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("L\u00adîng t¸i xuÊt"), 11},
    {QStringLiteral("L\u00adîng tån"), 11},
    {QStringLiteral("Tån cuèi kú"), 11},
    {QStringLiteral("Ghi chó"), 10},
};

void headings(WorkbookSheet &sheet, int lastRow, int columns)
{
    QStringList captions;
    for (int c = 0; c < columns; ++c) {
        captions << kColumns.at(c).caption;
        sheet.Columns(c + 1).setColumnWidth(kColumns.at(c).width);
    }
    setTemplateFont(sheet.Range(sheet.Cells(1, 1), sheet.Cells(lastRow, columns)), 10);
    writeReportHeadings(sheet, lastRow - 1, captions, 10, 52);
    setLandscapePage(sheet);
}

void buildForm(Workbook &book, const QString &sheetName, const QString &form, const QString &title,
               int columns)
{
    WorkbookSheet &first = book.Worksheets(1);
    first.setName(sheetName);
    headings(first, 12, columns);
    writeTemplateText(first.Range(QStringLiteral("A1")), form);
    first.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange titleCells
        = first.Range(QStringLiteral("A2:%1%2").arg(QChar(char16_t(u'A' + columns - 1))).arg(2));
    titleCells.Merge();
    titleCells.setHorizontalAlignment(xl::Center);
    setTemplateFont(titleCells, 13, true);
    titleCells.setValue(Tcvn3::toUnicode(title).toUpper());
    for (const char *cell : {"A5", "A6", "I5"}) {
        first.Range(QLatin1String(cell)).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(first.Range(QStringLiteral("A5")), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(first.Range(QStringLiteral("A6")), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    writeTemplateText(first.Range(QStringLiteral("H5")), QStringLiteral("§Þa chØ:"));
    for (int s : {2, 3}) {
        WorkbookSheet &more = book.Worksheets(s);
        more.setName(QStringLiteral("%1_%2").arg(sheetName).arg(s));
        headings(more, 10, columns);
    }
    first.Activate();
}

void buildForm18(WorkbookApplication &, Workbook &book)
{
    buildForm(book, QStringLiteral("BC16"), QStringLiteral("MÉu 18/TT79"),
              QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad nhËp - xuÊt - tån"), 19);
}

void buildFormCX(WorkbookApplication &, Workbook &book)
{
    buildForm(book, QStringLiteral("BC04CX"), QStringLiteral("MÉu 04/HSTK-CX"),
              QStringLiteral("B¸o c¸o xuÊt nhËp tån nguyªn liÖu nhËp khÈu"), 17);
    // The writer shares form 18's last two columns (the closing copy of the stock total, the
    // full sheets' borders), which this form has no heading for: they are kept off the page.
    for (int s = 1; s <= 3; ++s) {
        for (int c : {18, 19}) {
            book.Worksheets(s).Columns(c).setHidden(true);
        }
    }
}

} // namespace

QList<TemplateEntry> reportTemplatesForm18()
{
    return {{QStringLiteral("BCTT194_16.xlsx"), buildForm18},
            {QStringLiteral("BCTT6690_04.xlsx"), buildFormCX}};
}
