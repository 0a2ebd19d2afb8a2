#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Schedules BK05-BK09, printed in place on the first sheet: the enterprise's code and name in
// column A (BK07 rows 2 and 3, the others rows 3 and 4), the title, the headings above the first
// printed row (BK07 row 8, BK06_A row 9, the others row 10; all but BK07 number their columns
// under the headings).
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
    bool landscape = false;
    QStringList codes = {}; // kept as text, so a code keeps its leading zeros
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
    page.setOrientation(l.landscape ? xl::Landscape : xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    // The dates the print writes show as day/month/year.
    for (const QString &column : l.dates) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    }
    for (const QString &column : l.codes) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("@"));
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

// The captions every material schedule shares.
const QString kSerial = QStringLiteral("STT");
const QString kRegistered = QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd");
const QString kMaterialCode = QStringLiteral("M\u00b7 NPL");
const QString kMaterialName = QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad");
const QString kImport = QStringLiteral("S\u00e8 t\u00ea khai nh\u00cbp/Lo\u00b9i h\u00d7nh");
const QString kExport = QStringLiteral("S\u00e8 t\u00ea khai xu\u00cat/Lo\u00b9i h\u00d7nh");
const QString kUnit = QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh");
const QString kOffice = QStringLiteral("M\u00b7 H\u00b6i quan");

void buildSchedule05(WorkbookApplication &, Workbook &book)
{
    buildSchedule(
        book,
        {.headerRow = 3,
         .titleRow = 6,
         .headingRow = 8,
         .numbered = true,
         .title
         = QStringLiteral("b\u00b6ng k\u00aa nguy\u00aan li\u00d6u, v\u00cbt t\u00ad t\u00b8i xu\u00cat"),
         .captions = {kSerial, QStringLiteral("S\u00e8 t\u00ea khai t\u00b8i xu\u00cat/Lo\u00b9i h\u00d7nh"),
                      kRegistered, QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"), kMaterialCode,
                      kMaterialName, kImport, kRegistered, QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"),
                      QStringLiteral("L\u00ad\u00eeng t\u00b8i xu\u00cat"), kUnit},
         .widths = {6, 20, 12, 12, 14, 28, 20, 12, 12, 14, 10},
         .dates = {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("I")},
         .landscape = true,
         .codes = {QStringLiteral("E")}});
}

void buildSchedule06A(WorkbookApplication &, Workbook &book)
{
    buildSchedule(book, {.headerRow = 3,
                         .titleRow = 5,
                         .headingRow = 7,
                         .numbered = true,
                         .title = QStringLiteral(
                             "b\u00b6ng k\u00aa nguy\u00aan li\u00d6u nh\u00cbp kinh doanh "
                             "d\u00efng \u00ae\u00d3 s\u00b6n xu\u00cat h\u00b5ng xu\u00cat kh\u00c8u"),
                         .captions = {kSerial, QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"),
                                      kRegistered, kMaterialCode, QStringLiteral("T\u00aan h\u00b5ng"),
                                      QStringLiteral("M\u00b7 HS"), QStringLiteral("L\u00ad\u00eeng"), kUnit},
                         .widths = {6, 20, 13, 14, 30, 14, 14, 12},
                         .dates = {QStringLiteral("C")},
                         .codes = {QStringLiteral("D"), QStringLiteral("F")}});
}

void buildSchedule06B(WorkbookApplication &, Workbook &book)
{
    buildSchedule(book,
                  {.headerRow = 3,
                   .titleRow = 6,
                   .headingRow = 8,
                   .numbered = true,
                   .title = QStringLiteral("b\u00b6ng k\u00aa nguy\u00aan li\u00d6u nh\u00cbp kinh doanh "
                                           "s\u00f6 d\u00f4ng trong s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"),
                   .captions = {kSerial, kImport, kRegistered, kMaterialCode, kMaterialName, kExport,
                                kRegistered, kOffice, QStringLiteral("M\u00b7 SP"),
                                QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"), kUnit},
                   .widths = {6, 20, 12, 14, 28, 20, 12, 10, 14, 14, 10},
                   .dates = {QStringLiteral("C"), QStringLiteral("G")},
                   .landscape = true,
                   .codes = {QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("I")}});
}

void buildSchedule08(WorkbookApplication &, Workbook &book)
{
    buildSchedule(book, {.headerRow = 3,
                         .titleRow = 6,
                         .headingRow = 8,
                         .numbered = true,
                         .title = QStringLiteral("b\u00b6ng k\u00aa nguy\u00aan li\u00d6u xu\u00cat sang "
                                                 "h\u00eep \u00ae\u00e5ng gia c\u00abng"),
                         .captions = {kSerial, kImport, kRegistered, kMaterialCode, kMaterialName, kExport,
                                      kRegistered, QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"), kOffice,
                                      QStringLiteral("L\u00ad\u00eeng xu\u00cat"), kUnit},
                         .widths = {6, 20, 12, 14, 28, 20, 12, 12, 10, 14, 10},
                         .dates = {QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("H")},
                         .landscape = true,
                         .codes = {QStringLiteral("D"), QStringLiteral("I")}});
}

} // namespace

QList<TemplateEntry> settlementTemplates2()
{
    return {
        {QStringLiteral("BK07.xlsx"), buildSchedule07},    {QStringLiteral("BK09.xlsx"), buildSchedule09},
        {QStringLiteral("BK05.xlsx"), buildSchedule05},    {QStringLiteral("BK06_A.xlsx"), buildSchedule06A},
        {QStringLiteral("BK06_B.xlsx"), buildSchedule06B}, {QStringLiteral("BK08.xlsx"), buildSchedule08}};
}
