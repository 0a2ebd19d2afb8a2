#include "FormTemplateParts.h"
#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The export-processing import declaration form. Texts are kept here in TCVN3.

namespace {

using FormTemplates::asText;
using FormTemplates::writeLabels;

// Page 1 of the form in A1:AH47: the header boxes, three goods rows (24 to 26) with their tax
// rows (32 to 34), the totals in rows 35 to 37, the package line in B27 and the papers attached
// in rows 39 to 45. The codes are boxed one character a cell in rows 6, 14, 17 and 18.
void writeMainSheet(WorkbookSheet &sheet)
{
    sheet.setName(QStringLiteral("ToKhai"));
    for (int column = 1; column <= 34; ++column) {
        sheet.Columns(column).setColumnWidth(3.2);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A1:AH47")), 9);
    WorkbookRange title = sheet.Range(QStringLiteral("A1:AH1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("T\u00ea khai h\u00b6i quan h\u00b5ng ho\u00b8 nh\u00cbp kh\u00c8u"))
            .toUpper());
    writeLabels(sheet, {
                           {"A2", "Lo\u00b9i h\u00d7nh:"},
                           {"A3", "C\u00f4c H\u00b6i quan:"},
                           {"A4", "Chi c\u00f4c H\u00b6i quan:"},
                           {"P4", "S\u00e8 ph\u00f4 l\u00f4c:"},
                           {"A6", "1. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u:"},
                           {"V6", "5. Gi\u00cay ph\u00d0p:"},
                           {"AB6", "6. H\u00eep \u00ae\u00e5ng:"},
                           {"A10", "2. Ng\u00ad\u00eai xu\u00cat kh\u00c8u:"},
                           {"P11", "7. Ho\u00b8 \u00ae\u00acn:"},
                           {"V11", "8. Ph\u00ad\u00acng ti\u00d6n:"},
                           {"AB11", "9. V\u00cbn \u00ae\u00acn:"},
                           {"A14", "3. Ng\u00ad\u00eai u\u00fb th\u00b8c:"},
                           {"P15", "10. N\u00ad\u00edc xu\u00cat kh\u00c8u:"},
                           {"V15", "11. C\u00b6ng x\u00d5p h\u00b5ng:"},
                           {"AB15", "12. C\u00b6ng d\u00f4 h\u00b5ng:"},
                           {"A18", "4. \u00a7\u00b9i l\u00fd l\u00b5m th\u00f1 t\u00f4c:"},
                           {"P19", "13. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng:"},
                           {"V18", "14. \u00a7\u00e5ng ti\u00d2n:"},
                           {"V20", "T\u00fb gi\u00b8:"},
                           {"AB19", "15. Thanh to\u00b8n:"},
                           {"B23", "STT"},
                           {"C23", "T\u00aan h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat"},
                           {"P23", "M\u00b7 s\u00e8 HS"},
                           {"S23", "Xu\u00cat x\u00f8"},
                           {"U23", "L\u00ad\u00eeng"},
                           {"X23", "\u00a7\u00acn v\u00de"},
                           {"AA23", "\u00a7\u00acn gi\u00b8"},
                           {"AE23", "Tr\u00de gi\u00b8"},
                           {"AA27", "C\u00e9ng:"},
                           {"B31", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"G31", "Thu\u00d5 su\u00cat"},
                           {"I31", "Ti\u00d2n thu\u00d5 NK"},
                           {"O31", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 VAT"},
                           {"U31", "Thu\u00d5 su\u00cat"},
                           {"W31", "Ti\u00d2n thu\u00d5 VAT"},
                           {"AB31", "T\u00fb l\u00d6"},
                           {"AE31", "Thu kh\u00b8c"},
                           {"B35", "C\u00e9ng:"},
                           {"B36", "T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c:"},
                           {"B37", "B\u00bbng ch\u00f7:"},
                           {"B38", "Ch\u00f8ng t\u00f5 \u00ae\u00ddnh k\u00ccm"},
                           {"J38", "B\u00b6n ch\u00ddnh"},
                           {"O38", "B\u00b6n sao"},
                           {"B39", "H\u00eep \u00ae\u00e5ng th\u00ad\u00acng m\u00b9i"},
                           {"B40", "Ho\u00b8 \u00ae\u00acn th\u00ad\u00acng m\u00b9i"},
                           {"B41", "B\u00b6n k\u00aa chi ti\u00d5t"},
                           {"B42", "V\u00cbn \u00ae\u00acn"},
                           {"Z40", "Ng\u00b5y"},
                           {"AB40", "th\u00b8ng"},
                           {"AD40", "n\u00a8m"},
                       });
    // The goods rows keep the code and the country as typed; dates and the day and month of the
    // print stay text.
    asText(sheet, {"P24:P26", "S24:S26", "Z8:Z9", "AE8:AE9", "S13", "Y13", "AE13", "AA40", "AC40", "AE47"});
    // Amounts get the width of their field.
    FormTemplates::mergeFields(sheet, 24, 26, {"C", "P", "S", "U", "X", "AA", "AE"}, "AH");
    FormTemplates::mergeFields(sheet, 32, 34, {"B", "G", "I", "O", "U", "W", "AB", "AE"}, "AH");
    FormTemplates::mergeCells(sheet, {"Y20:AB20", "AC27:AH27", "AF40:AH40"});
    WorkbookRange goods = sheet.Range(QStringLiteral("B23:AH27"));
    goods.BorderAround(xl::Continuous, xl::Thin);
    goods.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    WorkbookRange taxes = sheet.Range(QStringLiteral("B31:AH37"));
    taxes.BorderAround(xl::Continuous, xl::Thin);
    taxes.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    sheet.Range(QStringLiteral("C24:C26")).setWrapText(true);
    sheet.Rows(QStringLiteral("24:26")).setRowHeight(30);
    sheet.PageSetup().setOrientation(xl::Portrait);
}

constexpr int kLayoutColumns = 11;

void setAnnexColumns(WorkbookSheet &sheet)
{
    const double widths[kLayoutColumns] = {5, 5, 34, 7, 11, 11, 12, 10, 9, 11, 13};
    for (int column = 0; column < kLayoutColumns; ++column) {
        sheet.Columns(column + 1).setColumnWidth(widths[column]);
    }
}

// The annex sheet: its title in rows 1 to 3, over the pages the print pastes from A4 down.
void writeAnnexSheet(WorkbookSheet &sheet)
{
    sheet.setName(QStringLiteral("PhuLuc"));
    setAnnexColumns(sheet);
    WorkbookRange title = sheet.Range(QStringLiteral("A1:K1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(
            QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng ho\u00b8 nh\u00cbp kh\u00c8u"))
            .toUpper());
    writeLabels(sheet, {{"A2", "(Lo\u00b9i h\u00d7nh s\u00b6n xu\u00cat xu\u00cat kh\u00c8u)"}});
    setTemplateFont(sheet.Range(QStringLiteral("A2")), 10);
}

// One annex page in A1:K44: its number in E1, the headings in row 4, 31 line rows (5 to 35)
// and the declarant's signature below.
void writeLayoutSheet(WorkbookSheet &sheet)
{
    sheet.setName(QStringLiteral("MauPhuLuc"));
    setAnnexColumns(sheet);
    setTemplateFont(sheet.Range(QStringLiteral("A1:K44")), 9);
    writeLabels(sheet, {
                           {"C1", "Ph\u00f4 l\u00f4c s\u00e8:"},
                           {"A4", "STT"},
                           {"B4", "Trang"},
                           {"C4", "T\u00aan h\u00b5ng"},
                           {"D4", "Kh\u00e6"},
                           {"E4", "M\u00b7 NPL/SP"},
                           {"F4", "M\u00b7 HS"},
                           {"G4", "Xu\u00cat x\u00f8"},
                           {"H4", "L\u00ad\u00eeng"},
                           {"I4", "\u00a7\u00acn v\u00de"},
                           {"J4", "\u00a7\u00acn gi\u00b8"},
                           {"K4", "Tr\u00de gi\u00b8"},
                           {"H38", "Ng\u00ad\u00eai khai h\u00b6i quan"},
                           {"H39", "(K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan, \u00ae\u00e3ng d\u00cau)"},
                       });
    setTemplateFont(sheet.Range(QStringLiteral("A4:K4")), 9, true);
    setTemplateFont(sheet.Range(QStringLiteral("E1")), 11, true);
    // The page number ("2/5") and the codes stay as typed.
    asText(sheet, {"E1", "D5:F35"});
    WorkbookRange lines = sheet.Range(QStringLiteral("A4:K35"));
    lines.BorderAround(xl::Continuous, xl::Thin);
    lines.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    lines.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    sheet.Range(QStringLiteral("C5:C35")).setWrapText(true);
    sheet.Rows(4).setRowHeight(24);
    sheet.Rows(QStringLiteral("5:35")).setRowHeight(18);
}

void buildProcessingImportForm(WorkbookApplication &, Workbook &book)
{
    WorkbookSheets sheets = book.Worksheets();
    while (sheets.Count() < 3) {
        sheets.Add(nullptr, &sheets.Item(sheets.Count()));
    }
    writeMainSheet(sheets.Item(1));
    writeAnnexSheet(sheets.Item(2));
    writeLayoutSheet(sheets.Item(3));
    FormTemplates::fitToPageWidth(book);
    sheets.Item(1).Activate();
}

} // namespace

QList<TemplateEntry> processingFormTemplates()
{
    return {
        {QStringLiteral("TKSXXK_NCX.xlsx"), buildProcessingImportForm},
    };
}
