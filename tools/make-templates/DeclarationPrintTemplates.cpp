#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The goods lists and goods appendices of the declaration windows. Texts are kept here in TCVN3.

namespace {

// The goods list of both windows: the title over rows 1 and 2, the column headings in row 5, the
// lines from row 6 down. The import window writes A to Q, the export window A to U, so the
// headings name what both mean (XNK: the import or export duty) and R to U the export's own.
void buildGoodsList(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("DanhSachHang"));
    const QList<TemplateHeading> headings{
        {QStringLiteral("STT"), 5},
        {QStringLiteral("M\u00b7 h\u00b5ng"), 14},
        {QStringLiteral("T\u00aan h\u00b5ng"), 30},
        {QStringLiteral("M\u00b7 HS"), 12},
        {QStringLiteral("Xu\u00cat x\u00f8"), 12},
        {QStringLiteral("L\u00ad\u00eeng"), 11},
        {QStringLiteral("\u00a7\u00ac"
                        "n v\u00de t\u00ddnh"),
         10},
        {QStringLiteral("\u00a7\u00ac"
                        "n gi\u00b8 NT"),
         12},
        {QStringLiteral("Tr\u00de gi\u00b8 NT"), 14},
        {QStringLiteral("Tr\u00de gi\u00b8 TT (VN\u00a7)"), 16},
        {QStringLiteral("TS XNK (%)"), 8},
        {QStringLiteral("Ti\u00d2n thu\u00d5 XNK"), 14},
        {QStringLiteral("TS TT\u00a7"
                        "B (%)"),
         8},
        {QStringLiteral("Ti\u00d2n thu\u00d5 TT\u00a7"
                        "B"),
         14},
        {QStringLiteral("VAT (%)"), 8},
        {QStringLiteral("Ti\u00d2n thu\u00d5 VAT"), 14},
        {QStringLiteral("Thu kh\u00b8"
                        "c (%)"),
         8},
        {QStringLiteral("Ti\u00d2n thu kh\u00b8"
                        "c"),
         14},
        {QStringLiteral("Mi\u00d4n thu\u00d5"), 8},
        {QStringLiteral("M\u00b7 HTS"), 12},
        {QStringLiteral("\u00a7\u00ac"
                        "n v\u00de HTS"),
         10},
    };
    const int columns = int(headings.size());
    const QString last = WorkbookAddress::columnLetters(columns);
    // The lines take the text font of their columns; the code columns keep leading zeros.
    setTemplateFont(sheet.Columns(QStringLiteral("A:") + last), 11);
    for (const char *codes : {"B", "D", "T"}) {
        sheet.Columns(QString::fromLatin1(codes)).setNumberFormat(QStringLiteral("@"));
    }

    WorkbookRange title = sheet.Range(QStringLiteral("A2:") + last + QStringLiteral("2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 14, true);
    // Titles were set in the capitals-only TCVN3 face; in Unicode they are written in capitals.
    sheet.Range(QStringLiteral("A2"))
        .setValue(Tcvn3::toUnicode(QStringLiteral("Danh s\u00b8ch h\u00b5ng h\u00e3a")).toUpper());

    WorkbookRange heads = sheet.Range(QStringLiteral("A5:") + last + QStringLiteral("5"));
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setTemplateFont(heads, 11, true);
    sheet.Rows(5).setRowHeight(33);
    for (int j = 0; j < columns; ++j) {
        writeTemplateText(sheet.Cells(5, j + 1), headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
    setLandscapePage(sheet);
    sheet.PageSetup().setPrintTitleRows(QStringLiteral("$5:$5"));
}

} // namespace

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace {

// The goods appendix of a declaration: a 24-row page block on the first sheet (page 1) and the
// same empty block on the second, which the print copies under the first for every further page.
// The print writes the page number into E3 of a block and ten goods lines into rows 8 to 17.

constexpr int kAppendixLineRow = 8;
constexpr int kAppendixLines = 10;

QList<TemplateHeading> appendixColumns(bool exportSide)
{
    const QString duty = exportSide ? QStringLiteral("XK") : QStringLiteral("NK");
    return {
        {QStringLiteral("STT"), 5},
        {QStringLiteral("M\u00b7 NPL/SP"), 11},
        {QStringLiteral("T\u00aan h\u00b5ng"), 28},
        {QStringLiteral("M\u00b7 HS"), 11},
        {QStringLiteral("Xu\u00cat x\u00f8"), 7},
        {QStringLiteral("L\u00ad\u00eeng"), 10},
        {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 9},
        {QStringLiteral("\u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6"), 11},
        {QStringLiteral("Tr\u00de gi\u00b8 nguy\u00aan t\u00d6"), 12},
        {QStringLiteral("Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"), 13},
        {QStringLiteral("Thu\u00d5 su\u00cat ") + duty + QStringLiteral(" (%)"), 7},
        {QStringLiteral("Ti\u00d2n thu\u00d5 ") + duty, 12},
        {QStringLiteral("Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 TT\u00a7B"), 13},
        {QStringLiteral("Thu\u00d5 su\u00cat TT\u00a7B (%)"), 7},
        {QStringLiteral("Ti\u00d2n thu\u00d5 TT\u00a7B"), 12},
        {QStringLiteral("Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 VAT"), 13},
        {QStringLiteral("Thu\u00d5 su\u00cat VAT (%)"), 7},
        {QStringLiteral("Ti\u00d2n thu\u00d5 VAT"), 12},
        {QStringLiteral("T\u00fb l\u00d6 thu kh\u00b8c (%)"), 7},
        {QStringLiteral("Ti\u00d2n thu kh\u00b8c"), 12},
    };
}

// One page block in rows 1 to 24 of a sheet.
void writeAppendixBlock(WorkbookSheet &sheet, bool exportSide)
{
    const QList<TemplateHeading> columns = appendixColumns(exportSide);
    QStringList captions;
    for (int c = 0; c < columns.size(); ++c) {
        captions << columns.at(c).caption;
        sheet.Columns(c + 1).setColumnWidth(columns.at(c).width);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A8:T17")), 9);

    WorkbookRange title = sheet.Range(QStringLiteral("A1:T1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(
            exportSide
                ? QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng ho\u00b8 xu\u00cat kh\u00c8u")
                : QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng ho\u00b8 nh\u00cbp kh\u00c8u"))
            .toUpper());
    sheet.Rows(1).setRowHeight(22);
    // The page number goes into E3.
    setTemplateFont(sheet.Range(QStringLiteral("E3")), 11, true);
    sheet.Rows(3).setRowHeight(18);

    writeNumberedHeadings(sheet, 6, captions, 8, 48);
    WorkbookRange lines = sheet.Range(
        QStringLiteral("A%1:T%2").arg(kAppendixLineRow).arg(kAppendixLineRow + kAppendixLines - 1));
    lines.setVerticalAlignment(xl::Center);
    lines.BorderAround(xl::Continuous, xl::Thin);
    lines.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    lines.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    for (int row = kAppendixLineRow; row < kAppendixLineRow + kAppendixLines; ++row) {
        sheet.Rows(row).setRowHeight(30);
    }
    // Codes keep their leading zeros; names wrap in their cell.
    for (const char *column : {"B", "D", "E"}) {
        sheet
            .Range(QStringLiteral("%1%2:%1%3")
                       .arg(QLatin1String(column))
                       .arg(kAppendixLineRow)
                       .arg(kAppendixLineRow + kAppendixLines - 1))
            .setNumberFormat(QStringLiteral("@"));
    }
    sheet.Range(QStringLiteral("C8:C17")).setWrapText(true);
    for (const char *column : {"I", "J", "L", "M", "O", "P", "R", "T"}) {
        sheet
            .Range(QStringLiteral("%1%2:%1%3")
                       .arg(QLatin1String(column))
                       .arg(kAppendixLineRow)
                       .arg(kAppendixLineRow + kAppendixLines - 1))
            .setNumberFormat(QStringLiteral("#,##0.00"));
    }

    // The declarant signs every page.
    const struct
    {
        int row;
        const char *text;
        bool bold;
        bool italic;
    } signature[] = {
        {19, "Ng\u00b5y ...... th\u00b8ng ...... n\u00a8m ......", false, true},
        {20, "Ng\u00ad\u00eai khai h\u00b6i quan", true, false},
        {21, "(K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan, \u00ae\u00e3ng d\u00cau)", false, true},
    };
    for (const auto &line : signature) {
        WorkbookRange cells = sheet.Range(QStringLiteral("P%1:T%1").arg(line.row));
        cells.Merge();
        cells.setHorizontalAlignment(xl::Center);
        writeTemplateText(cells, QString::fromUtf8(line.text));
        setTemplateFont(cells, 10, line.bold);
        cells.Font().setItalic(line.italic);
    }
}

void buildGoodsAppendix(Workbook &book, bool exportSide)
{
    while (book.Worksheets().Count() > 2) {
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
    WorkbookSheet &appendix = book.Worksheets(1);
    appendix.setName(QStringLiteral("PhuLuc"));
    writeAppendixBlock(appendix, exportSide);
    WorkbookSheet &model = book.Worksheets(2);
    model.setName(QStringLiteral("TrangMau"));
    writeAppendixBlock(model, exportSide);
    setLandscapePage(appendix);
    WorkbookPageSetup page = appendix.PageSetup();
    page.setTopMargin(28);
    page.setBottomMargin(28);
    page.setLeftMargin(20);
    page.setRightMargin(20);
    appendix.Activate();
}

void buildImportGoodsAppendix(WorkbookApplication &, Workbook &book)
{
    buildGoodsAppendix(book, false);
}

void buildExportGoodsAppendix(WorkbookApplication &, Workbook &book)
{
    buildGoodsAppendix(book, true);
}

} // namespace

QList<TemplateEntry> declarationPrintTemplates()
{
    return {
        {QStringLiteral("ExportHangEXCEL.xlsx"), buildGoodsList},
        {QStringLiteral("PhuLucHang.xlsx"), buildImportGoodsAppendix},
        {QStringLiteral("PhuLucHangXuat.xlsx"), buildExportGoodsAppendix},
    };
}
