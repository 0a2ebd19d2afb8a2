#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Norm summary and tax refunded or not collected of that set.
// BTHDINHMUC_SP: the enterprise's name in A1, the title beside it over E1:L1; the products'
// bands from row 2 in three blocks of four columns (A-D, E-H, I-L).
// BCTT79_19_DT_THUE_HKT: the title in row 2, the enterprise's name, code and batch in C3 to C5,
// the headings in rows 6 and 7; the declarations from row 8 (A to D).
// BangLKCTTKXN: the title in row 2, the headings in rows 4 and 5; the declarations from row 6
// (A to P), the columns the program leaves free kept for the officer's notes.
// Texts are kept here in TCVN3 and written in Unicode.

namespace {

// The rows the report writes take the text font too, not only the template's own rows.
void textColumns(WorkbookSheet &sheet, int columns)
{
    WorkbookFont font = sheet.Columns(1).Resize(1, columns).EntireColumn().Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(10);
}

void buildNorms(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BTHDINHMUC_SP"));
    const double widths[] = {6, 30, 11, 7};
    for (int c = 0; c < 12; ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths[c % 4]);
    }
    textColumns(sheet, 12);
    // Each block's third column is the norm, loss included.
    for (const char *column : {"C:C", "G:G", "K:K"}) {
        sheet.Columns(QLatin1String(column)).setNumberFormat(kindFormat(ColumnKind::Quantity));
    }
    setTemplateFont(sheet.Range(QStringLiteral("A1")), 11, true);
    sheet.Range(QStringLiteral("A1")).setNumberFormat(QStringLiteral("@"));
    WorkbookRange title = sheet.Range(QStringLiteral("E1:L1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    writeTemplateText(
        sheet.Range(QStringLiteral("E1")),
        QStringLiteral("B\u00b6ng t\u00e6ng h\u00eep \u00ae\u00denh m\u00f8c s\u00b6n ph\u00c8m"));
    setLandscapePage(sheet);
    // The products' bands have no column headings: the title heads every page.
    setPrintTitles(sheet, 1, 1);
    sheet.Activate();
}

const QList<TemplateHeading> kRefund = {
    {QStringLiteral("STT"), 6},
    {QStringLiteral("T\u00ea khai nh\u00cbp/Lo\u00b9i h\u00d7nh"), 24},
    {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 14},
    {QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n/kh\u00abng thu"), 22},
};

void buildRefund(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("THUE_HKT"));
    textColumns(sheet, int(kRefund.size()));
    writeReportFrame(sheet, kRefund, 6);
    writeReportTitle(
        sheet, QString(),
        QStringLiteral("B\u00b8o c\u00b8o t\u00e6ng h\u00eep thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n / "
                       "kh\u00abng thu"),
        int(kRefund.size()));
    const QList<QPair<const char *, QString>> labels = {
        {"B3", QStringLiteral("T\u00aan doanh nghi\u00d6p:")},
        {"B4", QStringLiteral("M\u00b7 doanh nghi\u00d6p:")},
        {"B5", QStringLiteral("L\u00c7n thanh l\u00fd:")},
    };
    for (const auto &[cell, text] : labels) {
        writeTemplateText(sheet.Range(QLatin1String(cell)), text);
    }
    for (const char *cell : {"C3", "C4"}) {
        sheet.Range(QLatin1String(cell)).setNumberFormat(QStringLiteral("@"));
    }
    sheet.Range(QStringLiteral("C5")).setHorizontalAlignment(xl::Left);
    sheet.Activate();
}

const QString kNotes = QStringLiteral("Ghi ch\u00f3");

const QList<TemplateHeading> kLedger = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("T\u00ea khai nh\u00cbp/Lo\u00b9i h\u00d7nh (ng\u00b5y \u00ae\u00a8ng k\u00fd)"), 24},
    {QStringLiteral("H\u00eep \u00ae\u00e5ng th\u00ad\u00acng m\u00b9i"), 14},
    {QStringLiteral("Tr\u00de gi\u00b8 ban \u00ae\u00c7u (USD)"), 13},
    {QStringLiteral("Thu\u00d5 ban \u00ae\u00c7u"), 13},
    {kNotes, 7},
    {QStringLiteral("Thu\u00d5 \u00ae\u00b7 thanh l\u00fd c\u00b8c l\u00c7n tr\u00ad\u00edc"), 13},
    {kNotes, 7},
    {QStringLiteral("Thu\u00d5 t\u00e5n \u00ae\u00c7u l\u00c7n thanh l\u00fd"), 13},
    {kNotes, 7},
    {kNotes, 7},
    {QStringLiteral("Tr\u00de gi\u00b8 nguy\u00aan li\u00d6u t\u00e5n \u00ae\u00c7u"), 13},
    {QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n/kh\u00abng thu l\u00c7n n\u00b5y"), 13},
    {kNotes, 7},
    {kNotes, 7},
    {QStringLiteral("Thu\u00d5 c\u00dfn l\u00b9i"), 13},
};

void buildLedger(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BangLKCTTKXN"));
    textColumns(sheet, int(kLedger.size()));
    writeReportFrame(sheet, kLedger, 4);
    writeReportTitle(
        sheet, QString(),
        QStringLiteral("B\u00b8o c\u00b8o t\u00e6ng h\u00eep thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n / "
                       "kh\u00abng thu"),
        int(kLedger.size()));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesEDtTax()
{
    return {{QStringLiteral("BTHDINHMUC_SP.xlsx"), buildNorms},
            {QStringLiteral("BCTT79_19_DT_THUE_HKT.xlsx"), buildRefund},
            {QStringLiteral("BangLKCTTKXN.xlsx"), buildLedger}};
}
