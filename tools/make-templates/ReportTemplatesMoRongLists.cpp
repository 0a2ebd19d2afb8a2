#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Lists of a first-engine batch's export and import declarations. Texts are kept here in TCVN3
// and written in Unicode.

namespace {

// BK02_A: the column headings in row 1, the export declarations from row 2 in A to F.
void buildExportList(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BK02"));
    const QList<TemplateHeading> columns = {
        {QStringLiteral("STT"), 6},
        {QStringLiteral("S\u00e8 t\u00ea khai xu\u00cat"), 14},
        {QStringLiteral("Lo\u00b9i h\u00d7nh"), 12},
        {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), 12},
        {QStringLiteral("M\u00b7 h\u00b6i quan"), 12},
        {QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"), 14},
    };
    for (int c = 0; c < columns.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(columns.at(c).width);
        writeTemplateText(sheet.Cells(1, c + 1), columns.at(c).caption);
    }
    WorkbookRange heads = sheet.Range(QStringLiteral("A1:F1"));
    setTemplateFont(heads, 10, true);
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setPrintTitles(sheet, 1, 1);
    sheet.Activate();
}

// BC19 and BCMR6: the form's name in A1, its title over row 2, the enterprise's code in C3 and
// its name in C4, the numbered headings of A to E in rows 7 and 8; the lines start at row 9.
void buildImportList(Workbook &book, const QString &form, const QString &title)
{
    const QList<TemplateHeading> columns = {
        {QStringLiteral("STT"), 6},
        {QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"), 24},
        {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 16},
        {QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"), 22},
        {QStringLiteral("Ghi ch\u00f3"), 22},
    };
    WorkbookSheet &sheet = writeReportSheet(book, form, columns, title);
    writeEnterpriseLabels(sheet);
    // A code of digits keeps its leading zeros.
    sheet.Range(QStringLiteral("C3")).setNumberFormat(QStringLiteral("@"));
    sheet.Range(QStringLiteral("C4")).Font().setBold(true);
    sheet.Activate();
}

void buildRefundedImports(WorkbookApplication &, Workbook &book)
{
    buildImportList(book, QStringLiteral("BCMR04"),
                    QStringLiteral("B\u00b6ng k\u00aa danh s\u00b8ch t\u00ea khai nh\u00cbp kh\u00c8u thanh "
                                   "l\u00fd ho\u00b5n thu\u00d5"));
}

void buildSettledImports(WorkbookApplication &, Workbook &book)
{
    buildImportList(book, QStringLiteral("BCMR06"),
                    QStringLiteral("Danh s\u00b8ch t\u00ea khai nh\u00cbp thanh l\u00fd"));
}

} // namespace

QList<TemplateEntry> reportTemplatesMoRongLists()
{
    return {{QStringLiteral("BK02_A.xlsx"), buildExportList},
            {QStringLiteral("BC19.xlsx"), buildRefundedImports},
            {QStringLiteral("BCMR6.xlsx"), buildSettledImports}};
}
