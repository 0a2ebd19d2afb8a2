#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Tax not collected or refunded in dollars, and the related export declarations: the form's name
// in A1, its title over row 2, the numbered headings in rows 7 and 8, the lines from row 9.
// BCMR07: "(MaDN)" in B3, "(TenDN)" in B4. BCMR08 and BCMR09: the enterprise's code in C3 and
// name in C4 beside their labels. Texts are kept here in TCVN3 and written in Unicode.

namespace {

const QList<TemplateHeading> kTaxUsd = QList<TemplateHeading>{
    {QStringLiteral("STT"), 5},
    {QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"), 14},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
} + dollarTaxHeadings();

const QList<TemplateHeading> kExports = {
    {QStringLiteral("STT"), 6},
    {QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"), 18},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 13},
    {QStringLiteral("H\u00b6i quan \u00ae\u00a8ng k\u00fd"), 34},
    {QStringLiteral("Ghi ch\u00f3"), 16},
};

void buildTaxUsd(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet
        = writeReportSheet(book, QStringLiteral("BCMR07"), kTaxUsd,
                           QStringLiteral("B\u00b8o c\u00b8o chi ti\u00d5t thu\u00d5 kh\u00abng thu, "
                                          "\u00ae\u00ad\u00eec ho\u00b5n theo USD"));
    writeEnterpriseLines(sheet, QStringLiteral("B4"), QStringLiteral("B3"));
    sheet.Activate();
}

void buildExports(Workbook &book, const QString &name, const QString &title)
{
    WorkbookSheet &sheet = writeReportSheet(book, name, kExports, title);
    writeEnterpriseLabels(sheet);
    sheet.Range(QStringLiteral("C3:C4")).setNumberFormat(QStringLiteral("@"));
    sheet.Activate();
}

void buildRefundExports(WorkbookApplication &, Workbook &book)
{
    buildExports(book, QStringLiteral("BCMR08"),
                 QStringLiteral("B\u00b8o c\u00b8o danh s\u00b8ch t\u00ea khai xu\u00cat li\u00aan quan "
                                "ho\u00b5n thu\u00d5"));
}

void buildNotCollectedExports(WorkbookApplication &, Workbook &book)
{
    buildExports(book, QStringLiteral("BCMR09"),
                 QStringLiteral("B\u00b8o c\u00b8o danh s\u00b8ch t\u00ea khai xu\u00cat li\u00aan quan "
                                "kh\u00abng thu thu\u00d5"));
}

} // namespace

QList<TemplateEntry> reportTemplatesMoRongUsd()
{
    return {{QStringLiteral("BCMR07.xlsx"), buildTaxUsd},
            {QStringLiteral("BCMR08.xlsx"), buildRefundExports},
            {QStringLiteral("BCMR09.xlsx"), buildNotCollectedExports}};
}
