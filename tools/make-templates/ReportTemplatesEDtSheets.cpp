#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Declaration sheets of a batch and the batch totals of imports and exports.
// PDXTKN: the menu's name in A1, the title over row 2, numbered headings A to H in rows 3 and 4,
// declarations from row 5. PDXTKX: name and title in row 1, headings A to E in rows 2 and 3,
// declarations from row 4. BCNPLNHAP_TL and BCSPXUAT_TL: name and title in row 1, the batch in
// C2, headings A to E in rows 3 and 4, lines from row 5. Texts are kept here in TCVN3.

namespace {

const QString kNumber = QStringLiteral("STT");
const QString kDeclaration = QStringLiteral("S\u00e8 t\u00ea khai");
const QString kType = QStringLiteral("Lo\u00b9i h\u00d7nh");
const QString kRegistered = QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd");
const QString kUnit = QStringLiteral("\u00a7VT");

// The menu's name in italics in A1 and the title in capitals merged over the rest of row 1.
void titleRow(WorkbookSheet &sheet, const QString &name, const QString &title, const QString &lastColumn)
{
    writeTemplateText(sheet.Range(QStringLiteral("A1")), name);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange cells = sheet.Range(QStringLiteral("B1:%1").arg(lastColumn) + QStringLiteral("1"));
    cells.Merge();
    cells.setHorizontalAlignment(xl::Center);
    setTemplateFont(cells, 13, true);
    cells.setValue(Tcvn3::toUnicode(title).toUpper());
}

void buildImportSheet(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("PDXTKN"));
    writeReportFrame(sheet,
                     {{kNumber, 6},
                      {kDeclaration, 12},
                      {kType, 10},
                      {kRegistered, 13},
                      {QStringLiteral("Thu\u00d5 c\u00dfn t\u00e5n \u00ae\u00c7u k\u00fa"), 18},
                      {QStringLiteral("Thu\u00d5 \u00ae\u00b7 n\u00e9p"), 14},
                      {QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n / kh\u00abng thu"), 18},
                      {QStringLiteral("Thu\u00d5 ph\u00b6i n\u00e9p"), 14}},
                     3);
    writeReportTitle(sheet, QStringLiteral("BC01"),
                     QStringLiteral("Phi\u00d5u t\u00ea khai nh\u00cbp kh\u00c8u"), 8);
    sheet.Activate();
}

void buildExportSheet(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("PDXTKX"));
    writeReportFrame(sheet,
                     {{kNumber, 6},
                      {kDeclaration, 12},
                      {kType, 10},
                      {kRegistered, 13},
                      {QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"), 13}},
                     2);
    titleRow(sheet, QStringLiteral("BC02"), QStringLiteral("Phi\u00d5u t\u00ea khai xu\u00cat kh\u00c8u"),
             QStringLiteral("E"));
    sheet.Activate();
}

// A list of codes with the batch in C2.
void buildTotals(Workbook &book, const QString &name, const QString &title, const QString &code,
                 const QString &item, const QString &quantity)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(name);
    writeReportFrame(sheet, {{kNumber, 6}, {code, 18}, {item, 40}, {kUnit, 10}, {quantity, 16}}, 3);
    titleRow(sheet, name, title, QStringLiteral("E"));
    writeTemplateText(sheet.Range(QStringLiteral("B2")), QStringLiteral("L\u00c7n thanh l\u00fd:"));
    sheet.Range(QStringLiteral("B2")).setHorizontalAlignment(xl::Right);
    sheet.Range(QStringLiteral("C2")).setHorizontalAlignment(xl::Left);
    sheet.Activate();
}

void buildImportedMaterials(WorkbookApplication &, Workbook &book)
{
    buildTotals(book, QStringLiteral("BC03"), QStringLiteral("T\u00e6ng h\u00eep NPL nh\u00cbp kh\u00c8u"),
                QStringLiteral("M\u00b7 NPL"), QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"),
                QStringLiteral("L\u00ad\u00eeng nh\u00cbp"));
}

void buildExportedProducts(WorkbookApplication &, Workbook &book)
{
    buildTotals(book, QStringLiteral("BC04"),
                QStringLiteral("T\u00e6ng h\u00eep s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"),
                QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m"), QStringLiteral("T\u00aan s\u00b6n ph\u00c8m"),
                QStringLiteral("L\u00ad\u00eeng xu\u00cat"));
}

} // namespace

QList<TemplateEntry> reportTemplatesEDtSheets()
{
    return {
        {QStringLiteral("PDXTKN.xlsx"), buildImportSheet},
        {QStringLiteral("PDXTKX.xlsx"), buildExportSheet},
        {QStringLiteral("BCNPLNHAP_TL.xlsx"), buildImportedMaterials},
        {QStringLiteral("BCSPXUAT_TL.xlsx"), buildExportedProducts},
    };
}
