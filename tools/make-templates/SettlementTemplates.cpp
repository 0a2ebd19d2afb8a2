#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The settlement schedules BK01-BK04. BK01, BK02 and the payment documents of BK02 keep a
// header block and a footer block on the second sheet, which the prints fill and copy around
// the rows they write on the first; BK03 and BK04 are printed in place on the first sheet, rows
// from 10 down. Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void setFont(WorkbookRange range, double size, bool bold = false, bool italic = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
    font.setItalic(italic);
}

// Widths, the text font for every column the table uses, and a page one column wide.
void setColumns(WorkbookSheet &sheet, const QList<double> &widths, int orientation)
{
    for (int c = 0; c < widths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths.at(c));
    }
    setFont(sheet.Columns(1).Resize(1, int(widths.size())).EntireColumn(), 11);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(orientation);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
}

// A title merged over a row, bold and centred; titles were set in a capitals-only face, so in
// Unicode they are written in capitals.
void writeTitle(WorkbookSheet &sheet, const QString &range, const QString &tcvn3)
{
    WorkbookRange block = sheet.Range(range);
    block.Merge();
    block.setHorizontalAlignment(xl::Center);
    setFont(block, 13, true);
    block.setValue(Tcvn3::toUnicode(tcvn3).toUpper());
}

void writeText(WorkbookSheet &sheet, const QString &address, const QString &tcvn3, bool bold = false,
               bool italic = false, bool centred = false)
{
    WorkbookRange cell = sheet.Range(address);
    if (centred) {
        cell.setHorizontalAlignment(xl::Center);
    }
    setFont(cell, 11, bold, italic);
    writeTemplateText(cell, tcvn3);
}

// Column headings in `row` with the column numbers under them, bold, centred and framed.
void writeHeadings(WorkbookSheet &sheet, int row, const QStringList &captions)
{
    const int columns = int(captions.size());
    WorkbookRange block = sheet.Range(sheet.Cells(row, 1), sheet.Cells(row + 1, columns));
    block.setHorizontalAlignment(xl::Center);
    block.setVerticalAlignment(xl::Center);
    block.setWrapText(true);
    setFont(block, 11, true);
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    sheet.Rows(row).setRowHeight(33);
    for (int c = 0; c < columns; ++c) {
        writeTemplateText(sheet.Cells(row, c + 1), captions.at(c));
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange number = sheet.Cells(row + 1, c + 1);
        number.setNumberFormat(QStringLiteral("@"));
        number.setValue(QStringLiteral("(%1)").arg(c + 1));
    }
    setFont(sheet.Range(sheet.Cells(row + 1, 1), sheet.Cells(row + 1, columns)), 9, false, true);
}

// Dates the prints write into the rows show as day/month/year.
void dateColumns(WorkbookSheet &sheet, const QStringList &columns)
{
    for (const QString &column : columns) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    }
}

const QString kSchedule01 = QStringLiteral(
    "b\u00b6ng k\u00aa c\u00b8c t\u00ea khai nh\u00cbp kh\u00c8u nguy\u00aan li\u00d6u, v\u00cbt t\u00ad "
    "\u00ae\u00ada v\u00b5o thanh kho\u00b6n");
const QString kSchedule02 = QStringLiteral(
    "b\u00b6ng k\u00aa c\u00b8c t\u00ea khai xu\u00cat kh\u00c8u s\u00b6n ph\u00c8m \u00ae\u00ada v\u00b5o "
    "thanh kho\u00b6n");
const QString kDossier = QStringLiteral("(K\u00ccm theo h\u00e5 s\u00ac thanh kho\u00b6n)");
const QString kDateLine = QStringLiteral("Ng\u00b5y (Ngay) th\u00b8ng (Thang) n\u00a8m (Nam)");
const QString kDrawnUpBy = QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u");
const QString kDirector = QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p");
const QString kSignature = QStringLiteral("(K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4 t\u00aan)");
const QString kDeclaration = QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh");
const QString kRegistered = QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd");
const QString kNotes = QStringLiteral("Ghi ch\u00f3");

// BK01 and BK02: the first sheet takes the rows from row 9; on the second, the header block
// A1:?8 with the enterprise's code in B3 and name in B4, and the footer block A41:?45 with the
// date line in the column before the last.
void buildDeclarationSchedule(Workbook &book, const QString &title, const QStringList &captions,
                              const QList<double> &widths, const QStringList &dates)
{
    const QString last = WorkbookAddress::columnLetters(int(captions.size()));
    const QString dateColumn = WorkbookAddress::columnLetters(int(captions.size()) - 1);
    WorkbookSheet &page = book.Worksheets(1);
    page.setName(QStringLiteral("BangKe"));
    setColumns(page, widths, xl::Portrait);
    dateColumns(page, dates);
    WorkbookSheet &blocks = book.Worksheets(2);
    blocks.setName(QStringLiteral("Mau"));
    setColumns(blocks, widths, xl::Portrait);
    writeTitle(blocks, QStringLiteral("A1:") + last + QStringLiteral("1"), title);
    WorkbookRange dossier = blocks.Range(QStringLiteral("A2:") + last + QStringLiteral("2"));
    dossier.Merge();
    dossier.setHorizontalAlignment(xl::Center);
    setFont(dossier, 11, false, true);
    writeTemplateText(dossier, kDossier);
    writeText(blocks, QStringLiteral("B3"), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MADN)"));
    writeText(blocks, QStringLiteral("B4"), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TENDN)"));
    writeHeadings(blocks, 7, captions);

    writeText(blocks, dateColumn + QStringLiteral("43"), kDateLine, false, true, true);
    writeText(blocks, QStringLiteral("B44"), kDrawnUpBy, true, false, true);
    writeText(blocks, dateColumn + QStringLiteral("44"), kDirector, true, false, true);
    writeText(blocks, dateColumn + QStringLiteral("45"), kSignature, false, true, true);
}

void buildSchedule01(WorkbookApplication &, Workbook &book)
{
    buildDeclarationSchedule(book, kSchedule01,
                             {QStringLiteral("STT"), kDeclaration, kRegistered,
                              QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"), kNotes},
                             {6, 26, 16, 24, 24}, {QStringLiteral("C"), QStringLiteral("D")});
}

void buildSchedule02(WorkbookApplication &, Workbook &book)
{
    buildDeclarationSchedule(book, kSchedule02,
                             {QStringLiteral("STT"), kDeclaration, kRegistered,
                              QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
                              QStringLiteral("H\u00b6i quan"), kNotes},
                             {6, 24, 14, 14, 26, 20}, {QStringLiteral("C"), QStringLiteral("D")});
}

// The payment documents of BK02: the first sheet takes the lines from row 8; on the second, the
// header block A1:L7 (name in A1, code line in A2) and the footer block A25:L34 with the total in
// H26 and the date line in I28.
void buildPaymentDocuments(WorkbookApplication &, Workbook &book)
{
    const QList<double> widths{6, 14, 12, 14, 16, 20, 12, 16, 14, 10, 12, 12};
    WorkbookSheet &page = book.Worksheets(1);
    page.setName(QStringLiteral("BangKe"));
    setColumns(page, widths, xl::Landscape);
    dateColumns(page, {QStringLiteral("C"), QStringLiteral("G")});
    page.Columns(QStringLiteral("H")).setNumberFormat(QStringLiteral("#,##0.00"));
    WorkbookSheet &blocks = book.Worksheets(2);
    blocks.setName(QStringLiteral("Mau"));
    setColumns(blocks, widths, xl::Landscape);
    setFont(blocks.Range(QStringLiteral("A1:A2")), 11, true);
    writeTitle(
        blocks, QStringLiteral("A4:L4"),
        QStringLiteral("b\u00b6ng k\u00aa ch\u00f8ng t\u00f5 thanh to\u00b8n h\u00b5ng xu\u00cat kh\u00c8u"));
    WorkbookRange dossier = blocks.Range(QStringLiteral("A5:L5"));
    dossier.Merge();
    dossier.setHorizontalAlignment(xl::Center);
    setFont(dossier, 11, false, true);
    writeTemplateText(dossier, kDossier);
    writeHeadings(
        blocks, 6,
        {QStringLiteral("STT"), QStringLiteral("S\u00e8 ch\u00f8ng t\u00f5"),
         QStringLiteral("Ng\u00b5y ch\u00f8ng t\u00f5"), QStringLiteral("Ng\u00a9n h\u00b5ng"),
         QStringLiteral("H\u00d7nh th\u00f8c thanh to\u00b8n"), kDeclaration,
         QStringLiteral("Ng\u00b5y xu\u00cat"), QStringLiteral("Tr\u00de gi\u00b8 (ngo\u00b9i t\u00d6)"),
         QStringLiteral("S\u00e8 ti\u00d2n \u00ae\u00b7 thanh to\u00b8n"),
         QStringLiteral("Nguy\u00aan t\u00d6"), QStringLiteral("Ng\u00b5y thanh to\u00b8n"), kNotes});
    blocks.Range(QStringLiteral("A6:L6")).setRowHeight(45);

    writeText(blocks, QStringLiteral("G26"), QStringLiteral("T\u00e6ng c\u00e9ng:"), true);
    blocks.Range(QStringLiteral("H26")).setNumberFormat(QStringLiteral("#,##0.00"));
    setFont(blocks.Range(QStringLiteral("H26")), 11, true);
    writeText(blocks, QStringLiteral("I28"), kDateLine, false, true);
    writeText(blocks, QStringLiteral("B29"), kDrawnUpBy, true);
    writeText(blocks, QStringLiteral("I29"), kDirector, true);
    writeText(blocks, QStringLiteral("I30"), kSignature, false, true);
}

// BK03 and BK04: printed in place; the enterprise's code in A3, its name in A4, the headings in
// rows 8 and 9, the rows from row 10 down.
void buildMaterialSchedule(Workbook &book, const QString &title, const QStringList &captions,
                           const QList<double> &widths, const QStringList &dates, int orientation)
{
    const QString last = WorkbookAddress::columnLetters(int(captions.size()));
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("BangKe"));
    setColumns(sheet, widths, orientation);
    dateColumns(sheet, dates);
    writeText(sheet, QStringLiteral("A3"), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)"));
    writeText(sheet, QStringLiteral("A4"), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)"));
    writeTitle(sheet, QStringLiteral("A6:") + last + QStringLiteral("6"), title);
    writeHeadings(sheet, 8, captions);
    sheet.Activate();
}

void buildSchedule03(WorkbookApplication &, Workbook &book)
{
    buildMaterialSchedule(
        book,
        QStringLiteral(
            "b\u00b6ng k\u00aa nguy\u00aan li\u00d6u, v\u00cbt t\u00ad ch\u00ada thanh kho\u00b6n"),
        {QStringLiteral("STT"), kDeclaration, kRegistered, QStringLiteral("H\u00b6i quan"),
         QStringLiteral("M\u00b7 NPL"), QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
         QStringLiteral("L\u00ad\u00eeng ch\u00ada thanh kho\u00b6n"),
         QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh")},
        {6, 20, 13, 10, 14, 32, 16, 12}, {QStringLiteral("C")}, xl::Portrait);
}

void buildSchedule04(WorkbookApplication &, Workbook &book)
{
    buildMaterialSchedule(
        book,
        QStringLiteral("b\u00b6ng k\u00aa nguy\u00aan li\u00d6u, v\u00cbt t\u00ad ti\u00aau hu\u00fb, "
                       "bi\u00d5u t\u00c6ng"),
        {QStringLiteral("STT"), kDeclaration, kRegistered, QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"),
         QStringLiteral("M\u00b7 NPL"), QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
         QStringLiteral("S\u00e8 bi\u00aan b\u00b6n hu\u00fb"), QStringLiteral("Ng\u00b5y hu\u00fb"),
         QStringLiteral("L\u00ad\u00eeng hu\u00fb"), QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh")},
        {6, 20, 13, 13, 14, 30, 14, 13, 12, 12},
        {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("H")}, xl::Landscape);
}

} // namespace

QList<TemplateEntry> settlementTemplates()
{
    return {
        {QStringLiteral("BK01.xlsx"), buildSchedule01},
        {QStringLiteral("BK02.xlsx"), buildSchedule02},
        {QStringLiteral("BK02_TT.xlsx"), buildPaymentDocuments},
        {QStringLiteral("BK03.xlsx"), buildSchedule03},
        {QStringLiteral("BK04.xlsx"), buildSchedule04},
    };
}
