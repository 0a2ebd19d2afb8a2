#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 04B on the second engine writes into form 04's own template; its bonded-stock variant gets
// this one: the title in row 2, the enterprise's name in B3 ("(TenDN)") and code in B4 ("(MaDN)"),
// the numbered headings of A to I in rows 7 and 8; the rows start at row 9. Texts are kept here
// in TCVN3 and written in Unicode.

namespace {

const QList<TemplateHeading> kBondedColumns = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("S\u00e8 t\u00ea khai nh\u00cbp kh\u00c8u"), 12},
    {QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"), 11},
    {QStringLiteral("M\u00b7 nguy\u00aan ph\u00f4 li\u00d6u"), 16},
    {QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"), 30},
    {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 8},
    {QStringLiteral("L\u00ad\u00eeng nh\u00cbp kh\u00c8u"), 12},
    {QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"), 12},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n"), 12},
};

void buildBondedStock(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC04_KBT"));
    // The rows and the footer take the columns' font.
    setTemplateFont(sheet.Columns(QStringLiteral("A:I")), 10);
    writeReportFrame(sheet, kBondedColumns, 7);
    writeReportTitle(
        sheet, QStringLiteral("M\u00c9u 04"),
        QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan ph\u00f4 li\u00d6u t\u00e5n kho b\u00b6o thu\u00d5"),
        int(kBondedColumns.size()));
    writeEnterpriseLines(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    sheet.PageSetup().setPrintTitleRows(QStringLiteral("$7:$8"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesMR04B()
{
    return {{QStringLiteral("BCQD929_04_KBT.xlsx"), buildBondedStock}};
}
