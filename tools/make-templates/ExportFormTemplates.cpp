#include "FormTemplateParts.h"
#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace {

// The annex page model: a title, the page number in F2, headings in row 7 and ruled goods rows
// below, enough for the longest page a machine sets up.
constexpr int kModelRows = 100;

void writeLabels(WorkbookSheet &sheet, const QList<QPair<const char *, const char *>> &labels)
{
    for (const auto &[address, text] : labels) {
        writeTemplateText(sheet.Range(QString::fromLatin1(address)), QString::fromUtf8(text));
    }
}

void buildForm(WorkbookSheet &form)
{
    form.setName(QStringLiteral("ToKhai"));
    for (int column = 1; column <= 34; ++column) {
        form.Columns(column).setColumnWidth(3.2);
    }
    writeLabels(form, {{"A1", "T\u00ea khai h\u00b6i quan h\u00b5ng ho\u00b8 xu\u00cat kh\u00c8u"},
                       {"A3", "C\u00f4c"},
                       {"A4", "Chi c\u00f4c"},
                       {"T2", "LH"},
                       {"O2", "S\u00e8 TK"},
                       {"R4", "S\u00e8 PL"},
                       {"A6", "1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u"},
                       {"AA6", "Gi\u00cay ph\u00d0p"},
                       {"A10", "2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u"},
                       {"S11", "H\u00eep \u00ae\u00e5ng"},
                       {"AA11", "N\u00ad\u00edc nh\u00cbp"},
                       {"A14", "3. Ng\u00ad\u00eai u\u00fd th\u00b8c"},
                       {"S15", "C\u00f6a kh\u00c8u"},
                       {"AA15", "\u00aei\u00d2u ki\u00d6n giao h\u00b5ng"},
                       {"A18", "4. \u00ae\u00b9i l\u00fd l\u00b5m th\u00f1 t\u00f4c"},
                       {"S18", "Ngo\u00b9i t\u00d6"},
                       {"S21", "T\u00fb gi\u00b8"},
                       {"AA19", "Thanh to\u00b8n"},
                       {"C23", "T\u00aan h\u00b5ng"},
                       {"P23", "M\u00b7 s\u00e8"},
                       {"U23", "L\u00ad\u00eeng"},
                       {"X23", "\u00ae\u00acn v\u00de"},
                       {"AA23", "\u00ae\u00acn gi\u00b8"},
                       {"AE23", "Tr\u00de gi\u00b8"},
                       {"S33", "C\u00e9ng:"},
                       {"B36", "Ch\u00f8ng t\u00f5 k\u00ccm"},
                       {"AA36", "Ng\u00b5y"}});
    // Codes, dates and the two-digit day and month keep their text.
    for (const char *range : {"P24:P32", "AB36", "AE36", "AE44", "U3", "Q2"}) {
        form.Range(QString::fromLatin1(range)).setNumberFormat(QStringLiteral("@"));
    }
    for (const char *range : {"U24:U33", "AA24:AA32", "AE24:AE33", "AE27:AE30"}) {
        form.Range(QString::fromLatin1(range)).setNumberFormat(QStringLiteral("#,##0.00"));
    }
    // Amounts get the width of their field; the package line wraps beside the totals.
    FormTemplates::mergeFields(form, 24, 32, {"C", "P", "U", "X", "AA", "AE"}, "AH");
    FormTemplates::mergeCells(form, {"B33:R33", "U33:W33", "AE33:AH33", "W21:Z21", "AF36:AH36"});
    form.Range(QStringLiteral("B33")).setWrapText(true);
    form.Rows(33).setRowHeight(26);
    WorkbookRange goods = form.Range(QStringLiteral("A23:AH33"));
    goods.BorderAround(xl::Continuous, xl::Thin);
    goods.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
}

void buildPageModel(WorkbookSheet &page)
{
    const double widths[] = {5, 30, 4, 14, 4, 12, 10, 12, 14};
    for (int column = 0; column < 9; ++column) {
        page.Columns(column + 1).setColumnWidth(widths[column]);
    }
    writeTemplateText(
        page.Range(QStringLiteral("A1")),
        QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b6i quan h\u00b5ng xu\u00cat kh\u00c8u"));
    writeTemplateText(page.Range(QStringLiteral("E2")), QStringLiteral("Trang"));
    page.Range(QStringLiteral("F2")).setNumberFormat(QStringLiteral("@"));
    writeLabels(page, {{"A7", "STT"},
                       {"B7", "T\u00aan h\u00b5ng"},
                       {"D7", "M\u00b7 s\u00e8"},
                       {"F7", "L\u00ad\u00eeng"},
                       {"G7", "\u00ae\u00acn v\u00de"},
                       {"H7", "\u00ae\u00acn gi\u00b8"},
                       {"I7", "Tr\u00de gi\u00b8"}});
    setTemplateFont(page.Range(QStringLiteral("A7:I7")), 10, true);
    // Codes keep their leading zeros, also where the goods column shows them.
    page.Range(QStringLiteral("B8:B%1").arg(kModelRows)).setNumberFormat(QStringLiteral("@"));
    page.Range(QStringLiteral("D8:D%1").arg(kModelRows)).setNumberFormat(QStringLiteral("@"));
    page.Range(QStringLiteral("I8:I%1").arg(kModelRows)).setNumberFormat(QStringLiteral("#,##0.00"));
    WorkbookRange rows = page.Range(QStringLiteral("A7:I33"));
    rows.BorderAround(xl::Continuous, xl::Thin);
    rows.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
}

void buildConfigurableExportForm(WorkbookApplication &, Workbook &book)
{
    buildForm(book.Worksheets(1));
    WorkbookSheet &annex = book.Worksheets(2);
    annex.setName(QStringLiteral("PhuLuc"));
    writeTemplateText(
        annex.Range(QStringLiteral("A1")),
        QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b6i quan h\u00b5ng xu\u00cat kh\u00c8u"));
    WorkbookSheet &model = book.Worksheets(3);
    model.setName(QStringLiteral("Sheet3"));
    buildPageModel(model);
    FormTemplates::fitToPageWidth(book);
    book.Worksheets(1).Activate();
}

} // namespace

QList<TemplateEntry> exportFormTemplates()
{
    return {{QStringLiteral("configTKKDXExcel.xlsx"), buildConfigurableExportForm}};
}
