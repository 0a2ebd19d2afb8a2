#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// BC18 and BC19 side by side on one sheet (BCTT79_18_19): the enterprise's name in A4
// ("(TenDN)"), its code in A5 ("(MaDN)"), its address written into J4, the three groups of
// columns in row 7 and the numbered headings of A to AE in rows 8 and 9; the rows start at 10.
// Texts are kept here in TCVN3 and written in Unicode.

namespace {

const QList<TemplateHeading> kColumns = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("S\u00e8 t\u00ea khai nh\u00cbp kh\u00c8u"), 10},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
    {QStringLiteral("Ng\u00b5y nh\u00cbp kh\u00c8u"), 11},
    {QStringLiteral("T\u00aan, m\u00b7 nguy\u00aan li\u00d6u"), 28},
    {QStringLiteral("L\u00ad\u00eeng nh\u00cbp kh\u00c8u theo t\u00ea khai"), 12},
    {QStringLiteral("L\u00ad\u00eeng \u00ae\u00ada v\u00b5o thanh l\u00fd"), 12},
    {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 7},
    {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u theo t\u00ea khai"), 13},
    {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u ch\u00aanh l\u00d6ch"), 12},
    {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u \u00ae\u00ada v\u00b5o thanh l\u00fd"), 13},
    {QStringLiteral("\u00a7\u00acn gi\u00b8 (nguy\u00aan t\u00d6)"), 10},
    {QStringLiteral("T\u00fb gi\u00b8"), 9},
    {QStringLiteral("Thu\u00d5 su\u00cat (%)"), 7},
    {QStringLiteral("T\u00aan, m\u00b7 s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"), 28},
    {QStringLiteral("S\u00e8 t\u00ea khai xu\u00cat kh\u00c8u"), 10},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 11},
    {QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"), 11},
    {QStringLiteral("L\u00ad\u00eeng s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"), 11},
    {QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), 7},
    {QStringLiteral("\u00a7\u00denh m\u00f8c"), 9},
    {QStringLiteral("L\u00ad\u00eeng nguy\u00aan li\u00d6u s\u00f6 d\u00f4ng"), 12},
    {QStringLiteral("L\u00ad\u00eeng nguy\u00aan li\u00d6u t\u00e5n"), 12},
    {QStringLiteral("Ghi ch\u00f3"), 8},
    {QStringLiteral("Thanh l\u00fd h\u00d5t"), 7},
    {QStringLiteral("Thu\u00d5 kh\u00abng thu, \u00ae\u00ad\u00eec ho\u00b5n"), 13},
    {QStringLiteral("Thu\u00d5 tr\u00aan l\u00ad\u00eeng t\u00e5n"), 12},
    {QStringLiteral("10% tr\u00de gi\u00b8 v\u00b5 thu\u00d5 l\u00ad\u00eeng t\u00e5n"), 12},
    {QStringLiteral("Tr\u00de gi\u00b8 theo t\u00ea khai (VN\u00a7)"), 14},
    {QStringLiteral("Tr\u00de gi\u00b8 l\u00ad\u00eeng s\u00f6 d\u00f4ng (VN\u00a7)"), 14},
    {QStringLiteral("Tr\u00de gi\u00b8 l\u00ad\u00eeng t\u00e5n (VN\u00a7)"), 14},
};

void buildCombined1819(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC18_19"));
    writeReportFrame(sheet, kColumns, 8);
    writeReportTitle(sheet, QStringLiteral("M\u00c9u 18 + 19/TT79"),
                     QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad nh\u00cbp - "
                                    "xu\u00cat - t\u00e5n v\u00b5 thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n, "
                                    "kh\u00abng thu"),
                     int(kColumns.size()));
    writeEnterpriseLines(sheet, QStringLiteral("A4"), QStringLiteral("A5"));
    writeTemplateText(sheet.Range(QStringLiteral("I4")), QStringLiteral("\u00a7\u00dea ch\u00d8:"));
    sheet.Range(QStringLiteral("J4")).setNumberFormat(QStringLiteral("@"));
    // BC18's columns, the exports beside them, and BC19's balance and duty.
    const QList<QPair<const char *, QString>> groups = {
        {"B7:N7", QStringLiteral("Nguy\u00aan li\u00d6u nh\u00cbp kh\u00c8u")},
        {"O7:V7", QStringLiteral("S\u00b6n ph\u00c8m xu\u00cat kh\u00c8u")},
        {"W7:AE7", QStringLiteral("T\u00e5n v\u00b5 thu\u00d5")},
    };
    for (const auto &[range, caption] : groups) {
        WorkbookRange cells = sheet.Range(QLatin1String(range));
        cells.Merge();
        cells.setHorizontalAlignment(xl::Center);
        setTemplateFont(cells, 10, true);
        cells.BorderAround(xl::Continuous, xl::Thin);
        writeTemplateText(sheet.Range(QString::fromLatin1(range).section(QLatin1Char(':'), 0, 0)), caption);
    }
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesE1819()
{
    return {{QStringLiteral("BCTT79_18_19.xlsx"), buildCombined1819}};
}
