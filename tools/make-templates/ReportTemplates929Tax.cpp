#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 05 of decision 929, the import tax not collected or refunded: the enterprise's name in
// the header's third row ("(TenDN)") and its code in the fourth ("(MaDN)"), column headings in
// row 8 with their numbers in row 9, data from row 10. BCQD929_05 (columns A to M, the value
// heading in E8) serves forms 05, 05B and 05A; BCQD929_05_CTA (columns A to R, the header in
// column C) the enterprise's own layout. One sheet: continuation sheets are copies of it.

namespace {

struct TaxForm
{
    QString headerColumn;
    QString title;
    QStringList captions;
    QList<double> widths;
    QStringList textColumns; // declaration numbers and codes
    ColumnKinds kinds;       // columns whose captions do not say what they hold
};

void buildTaxForm(Workbook &book, const TaxForm &form)
{
    // The rows go on in copies of the first sheet, never in empty ones.
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC05"));
    const int columns = int(form.captions.size());
    const QString last = QString(QChar(u'A' + columns - 1));
    setTemplateFont(sheet.Columns(QStringLiteral("A:%1").arg(last)), 10);
    for (int c = 0; c < columns; ++c) {
        sheet.Columns(c + 1).setColumnWidth(form.widths.at(c));
    }
    for (const QString &column : form.textColumns) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("@"));
    }

    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("M\u00c9u 05"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:%1").arg(last) + QStringLiteral("2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(form.title).toUpper());
    const QString name = form.headerColumn + QStringLiteral("3");
    const QString code = form.headerColumn + QStringLiteral("4");
    for (const QString &cell : {name, code}) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(name), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)"));
    writeTemplateText(sheet.Range(code), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)"));

    writeReportHeadings(sheet, 8, form.captions, 10, 45, form.kinds);

    setLandscapePage(sheet);
    sheet.Activate();
}

const QString kTitle
    = QStringLiteral("B\u00b8o c\u00b8o t\u00ddnh thu\u00d5 tr\u00aan nguy\u00aan li\u00d6u, "
                     "v\u00cbt t\u00ad nh\u00cbp kh\u00c8u");

} // namespace

QList<TemplateEntry> reportTemplates929Tax()
{
    return {
        {QStringLiteral("BCQD929_05.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildTaxForm(book,
                          {QStringLiteral("B"),
                           kTitle,
                           {QStringLiteral("STT"),
                            QStringLiteral("S\u00e8, ng\u00b5y t\u00ea khai nh\u00cbp kh\u00c8u"),
                            QStringLiteral("T\u00aan, m\u00b7 nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
                            QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"),
                            QStringLiteral("\u00a7\u00acn gi\u00b8 CIF"), QStringLiteral("T\u00fb gi\u00b8"),
                            QStringLiteral("S\u00e8, ng\u00b5y t\u00ea khai xu\u00cat kh\u00c8u"),
                            QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
                            QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"),
                            QStringLiteral("L\u00ad\u00eeng t\u00e5n"),
                            QStringLiteral("Thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n"),
                            QStringLiteral("Thu\u00d5 c\u00dfn l\u00b9i"), QStringLiteral("Ghi ch\u00f3")},
                           {5, 22, 28, 9, 12, 11, 22, 12, 13, 13, 15, 15, 10},
                           {QStringLiteral("B"), QStringLiteral("G")},
                           {}});
         }},
        {QStringLiteral("BCQD929_05_CTA.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildTaxForm(
                 book,
                 {QStringLiteral("C"),
                  kTitle + QStringLiteral(" (theo m\u00c9u c\u00f1a doanh nghi\u00d6p)"),
                  {QStringLiteral("STT"), QStringLiteral("S\u00e8 t\u00ea khai nh\u00cbp"),
                   QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"),
                   QStringLiteral("T\u00aan, m\u00b7 nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
                   QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"),
                   QStringLiteral("\u00a7\u00acn gi\u00b8 CIF"), QStringLiteral("T\u00fb gi\u00b8"),
                   QStringLiteral("Thu\u00d5 su\u00cat"), QStringLiteral("S\u00e8 t\u00ea khai xu\u00cat"),
                   QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"),
                   QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
                   QStringLiteral("L\u00ad\u00eeng s\u00f6 d\u00f4ng"),
                   QStringLiteral("L\u00ad\u00eeng t\u00e5n"),
                   QStringLiteral("Thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n"),
                   QStringLiteral("Thu\u00d5 c\u00dfn l\u00b9i"),
                   QStringLiteral("Tr\u00de gi\u00b8 s\u00f6 d\u00f4ng"),
                   QStringLiteral("Tr\u00de gi\u00b8 t\u00e5n"), QStringLiteral("Ghi ch\u00f3")},
                  {5, 11, 11, 26, 8, 11, 10, 8, 11, 11, 11, 12, 12, 14, 14, 14, 14, 8},
                  {},
                  // The values used and left are the CIF price times the quantity, in the
                  // declaration's currency.
                  {{15, ColumnKind::Foreign}, {16, ColumnKind::Foreign}}});
         }},
    };
}
