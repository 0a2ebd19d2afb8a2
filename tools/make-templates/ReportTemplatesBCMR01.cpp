#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The raw materials negative after a second-engine batch (BC16): the enterprise's code in C2,
// its name in C3, the batch in C4 and its start date in C5, the numbered headings of A to F in
// rows 6 and 7; the list starts at row 8. Texts are kept here in TCVN3 and written in Unicode.

namespace {

const QList<TemplateHeading> kColumns = {
    {QStringLiteral("STT"), 6},
    {QStringLiteral("M\u00b7 NPL"), 22},
    {QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"), 36},
    {QStringLiteral("L\u00ad\u00eeng t\u00e5n"), 14},
    {QStringLiteral("\u00a7VT"), 9},
    {QStringLiteral("Ghi ch\u00f3"), 20},
};

void buildNegativeBalances(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BCMR01"));
    writeReportFrame(sheet, kColumns, 6);
    // Row 2 holds the enterprise's code in C2, so the title goes beside the form's name in row 1
    // rather than over the merged row 2 of the shared title.
    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("BCMR01"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("B1:F1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    writeTemplateText(
        sheet.Range(QStringLiteral("B1")),
        QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan ph\u00f4 li\u00d6u \u00a9m sau thanh l\u00fd"));
    const QList<QPair<const char *, QString>> labels = {
        {"B2", QStringLiteral("M\u00b7 doanh nghi\u00d6p:")},
        {"B3", QStringLiteral("T\u00aan doanh nghi\u00d6p:")},
        {"B4", QStringLiteral("L\u00c7n thanh l\u00fd:")},
        {"B5", QStringLiteral("Ng\u00b5y b\u00bet \u00ae\u00c7u thanh l\u00fd:")},
    };
    for (const auto &[cell, text] : labels) {
        writeTemplateText(sheet.Range(QLatin1String(cell)), text);
    }
    sheet.Range(QStringLiteral("C2")).setNumberFormat(QStringLiteral("@"));
    sheet.Range(QStringLiteral("C5")).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesBCMR01()
{
    return {{QStringLiteral("BC16.xlsx"), buildNegativeBalances}};
}
