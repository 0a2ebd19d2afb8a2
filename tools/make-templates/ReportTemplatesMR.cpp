#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Machine report 05, BCMR11 and BCMR07: the form's name in A1, its title over row 2, the
// numbered headings in rows 7 and 8, the data from row 9. BCMAY05: the writer fills B3 and B4;
// a report past 50,000 rows goes on in copies of the one sheet. BCMR10: "(MaDN)" in C3,
// "(TenDN)" in C4. BCMR07A: "(MaDN)" in B3, "(TenDN)" in B4. Texts are kept here in TCVN3 and
// written in Unicode.

namespace {

const QList<TemplateHeading> kMachine05 = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u/M\u00b7"), 30},
    {QStringLiteral("S\u00e8 t\u00ea khai"), 9},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
    {QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"), 11},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n \u00ae\u00c7u"), 12},
    {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 8},
    {QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"), 12},
    {QStringLiteral("L\u00ad\u00eeng t\u00b8i xu\u00cat"), 12},
    {QStringLiteral("L\u00ad\u00eeng ti\u00aau h\u00f1y"), 12},
    {QStringLiteral("L\u00ad\u00eeng n\u00e9p thu\u00d5"), 12},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n cu\u00e8i"), 12},
};

const QList<TemplateHeading> kUsed = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"), 14},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
    {QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"), 11},
    {QStringLiteral("M\u00b7 NPL"), 12},
    {QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"), 24},
    {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 8},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n \u00ae\u00c7u"), 11},
    {QStringLiteral("L\u00ad\u00eeng ch\u00ada thanh l\u00fd"), 11},
    {QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"), 11},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n"), 11},
    {QStringLiteral("\u00a7\u00acn gi\u00b8 t\u00ddnh thu\u00d5"), 11},
    {QStringLiteral("Thu\u00d5 su\u00cat nh\u00cbp kh\u00c8u (%)"), 9},
    {QStringLiteral("T\u00fb gi\u00b8"), 10},
    {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u tr\u00aan l\u00ad\u00eeng s\u00f6 d\u00f4ng"), 14},
    {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u tr\u00aan l\u00ad\u00eeng t\u00e5n"), 14},
};

const QList<TemplateHeading> kRefund = QList<TemplateHeading>{
    {QStringLiteral("STT"), 5},
    {QStringLiteral("S\u00e8 t\u00ea khai/Lo\u00b9i h\u00d7nh"), 14},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
    {QStringLiteral("S\u00e8 h\u00eep \u00ae\u00e5ng"), 12},
    {QStringLiteral("Ng\u00b5y h\u00eep \u00ae\u00e5ng"), 11},
} + dollarTaxHeadings();

void buildMachine05(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = writeReportSheet(
        book, QStringLiteral("BCMAY05"), kMachine05,
        QStringLiteral("B\u00b8o c\u00b8o t\u00e6ng h\u00eep nguy\u00aan ph\u00f4 li\u00d6u thanh l\u00fd"));
    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("B\u00b8o c\u00b8o m\u00b8y 05"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    sheet.Activate();
}

void buildUsed(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = writeReportSheet(
        book, QStringLiteral("BCMR11"), kUsed,
        QStringLiteral("B\u00b8o c\u00b8o chi ti\u00d5t l\u00ad\u00eeng nguy\u00aan ph\u00f4 "
                       "li\u00d6u s\u00f6 d\u00f4ng thanh l\u00fd (theo t\u00ea khai)"));
    writeEnterpriseLines(sheet, QStringLiteral("C4"), QStringLiteral("C3"));
    sheet.Activate();
}

void buildRefund(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet
        = writeReportSheet(book, QStringLiteral("BCMR07"), kRefund,
                           QStringLiteral("B\u00b8o c\u00b8o chi ti\u00d5t thu\u00d5 kh\u00abng thu, "
                                          "\u00ae\u00ad\u00eec ho\u00b5n theo USD"));
    writeEnterpriseLines(sheet, QStringLiteral("B4"), QStringLiteral("B3"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesMR()
{
    return {{QStringLiteral("BCMAY05.xlsx"), buildMachine05},
            {QStringLiteral("BCMR10.xlsx"), buildUsed},
            {QStringLiteral("BCMR07A.xlsx"), buildRefund}};
}
