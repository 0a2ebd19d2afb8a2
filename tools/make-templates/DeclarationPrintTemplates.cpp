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

QList<TemplateEntry> declarationPrintTemplates()
{
    return {
        {QStringLiteral("ExportHangEXCEL.xlsx"), buildGoodsList},
    };
}
