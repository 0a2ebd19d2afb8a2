#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Norm tables of a first-engine settlement (BCMR12): the form's name in A1, its title over row 2,
// the enterprise's code in C3 and its name in C4 beside their labels, the numbered headings of A
// to E in rows 7 and 8; the list starts at row 9 and column E is left to the clerk's notes. The
// detail of raw materials used fills BCMR10.xlsx. Texts are kept here in TCVN3 and written in
// Unicode.

namespace {

const QList<TemplateHeading> kNormTables = {
    {QStringLiteral("STT"), 6},
    {QStringLiteral("S\u00e8 \u00ae\u00denh m\u00f8c"), 14},
    {QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m"), 24},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 14},
    {QStringLiteral("Ghi ch\u00f3"), 30},
};

void buildNormTables(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = writeReportSheet(
        book, QStringLiteral("BCMR12"), kNormTables,
        QStringLiteral("Danh s\u00b8ch c\u00b8c b\u00b6ng \u00ae\u00denh m\u00f8c tham gia thanh l\u00fd"));
    writeEnterpriseLabels(sheet);
    sheet.Range(QStringLiteral("C3")).setNumberFormat(QStringLiteral("@"));
    sheet.Range(QStringLiteral("C4")).setNumberFormat(QStringLiteral("@"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesMoRongNorms()
{
    return {{QStringLiteral("BCMR12.xlsx"), buildNormTables}};
}
