#include "FormTemplateParts.h"
#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The trade import declaration form: page 1 on the first sheet, the annex page on the layout sheet
// "Sheet3" (block A1:M30), which the print copies onto the second sheet and onto every further
// annex sheet. The alternative form of one enterprise differs in its page geometry only; the
// form with the other-charges row has it in row 27, the package line below it in row 28, the
// invoice total in AC28 and the file number boxed at C1, beside a shorter title.
// Texts are kept here in TCVN3.

namespace {

using FormTemplates::asText;
using FormTemplates::ruleBlock;
using FormTemplates::writeLabels;

// Page 1: header boxes, three goods rows (24 to 26) with their tax rows (32 to 34), the totals
// in rows 35 to 37, the attached documents in rows 39 to 45 and the foot in row 47.
void buildMainSheet(WorkbookSheet &sheet, bool alternative, bool otherCharges)
{
    sheet.setName(QStringLiteral("ToKhai"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:AH")), alternative ? 9 : 10);
    for (int c = 1; c <= 34; ++c) {
        sheet.Columns(c).setColumnWidth(alternative ? 3.5 : 3.2);
    }
    WorkbookRange title = sheet.Range(otherCharges ? QStringLiteral("G1:AH1") : QStringLiteral("A1:AH1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("T\u00ea khai h\u00b5ng ho\u00b8 nh\u00cbp kh\u00c8u")).toUpper());
    writeLabels(sheet, {
                           {"L2", "S\u00e8 t\u00ea khai:"},
                           {"A3", "C\u00f4c H\u00b6i quan:"},
                           {"P3", "Ng\u00b5y \u00ae\u00a8ng k\u00fd:"},
                           {"A4", "Chi c\u00f4c:"},
                           {"P4", "S\u00e8 ph\u00f4 l\u00f4c:"},
                           {"A6", "1. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u:"},
                           {"A10", "2. Ng\u00ad\u00eai xu\u00cat kh\u00c8u:"},
                           {"A14", "3. Ng\u00ad\u00eai \u00f1y th\u00b8c:"},
                           {"A18", "4. \u00a7\u00b9i l\u00fd l\u00b5m th\u00f1 t\u00f4c h\u00b6i quan:"},
                           {"C23", "T\u00aan h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat"},
                           {"P23", "M\u00b7 s\u00e8 h\u00b5ng ho\u00b8"},
                           {"S23", "Xu\u00cat x\u00f8"},
                           {"U23", "L\u00ad\u00eeng"},
                           {"X23", "\u00a7\u00acn v\u00de t\u00ddnh"},
                           {"AA23", "\u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6"},
                           {"AE23", "Tr\u00de gi\u00b8 nguy\u00aan t\u00d6"},
                           {"B31", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"G31", "Thu\u00d5 su\u00cat (%)"},
                           {"I31", "Thu\u00d5 nh\u00cbp kh\u00c8u"},
                           {"O31", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"U31", "Thu\u00d5 su\u00cat (%)"},
                           {"W31", "Thu\u00d5 GTGT (ho\u00c6c TT\u00a7B)"},
                           {"AB31", "Thu kh\u00b8c"},
                           {"B35", "C\u00e9ng:"},
                           {"B36", "T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c:"},
                           {"B37", "B\u00bbng ch\u00f7:"},
                           {"B38", "Ch\u00f8ng t\u00f5 k\u00ccm theo"},
                           {"J38", "B\u00b6n ch\u00ddnh"},
                           {"O38", "B\u00b6n sao"},
                           {"B39", "H\u00eep \u00ae\u00e5ng th\u00ad\u00acng m\u00b9i"},
                           {"B40", "Ho\u00b8 \u00ae\u00acn th\u00ad\u00acng m\u00b9i"},
                           {"B41", "B\u00b6n k\u00aa chi ti\u00d5t"},
                           {"B42", "V\u00cbn t\u00b6i \u00ae\u00acn"},
                           {"Y39", "Ng\u00ad\u00eai khai h\u00b6i quan"},
                       });
    ruleBlock(sheet.Range(QStringLiteral("B23:AH26")));
    ruleBlock(sheet.Range(QStringLiteral("B31:AH34")));
    ruleBlock(sheet.Range(QStringLiteral("B38:S45")));
    // Boxes of the codes.
    for (const char *boxes : {"F6:R6", "F14:R14", "F18:R18", "V17:X17", "AE17:AH17", "Z18:AB18"}) {
        sheet.Range(QString::fromLatin1(boxes)).Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
        sheet.Range(QString::fromLatin1(boxes)).BorderAround(xl::Continuous, xl::Thin);
    }
    // Dates, numbers as typed, HS codes and the two-digit day and month keep their text.
    asText(sheet,
           {"O2", "T3", "Z8", "Z9", "AE8", "AE9", "S13", "Y13", "AE13", "P24:P26", "AA40", "AC40", "AE47"});
    // Amounts get the width of their field.
    FormTemplates::mergeFields(sheet, 24, 26, {"C", "P", "S", "U", "X", "AA", "AE"}, "AH");
    FormTemplates::mergeFields(sheet, 32, 34, {"B", "G", "I", "O", "U", "W", "AB"}, "AH");
    FormTemplates::mergeCells(sheet, {"Y20:AB20", "AC27:AD27", "AE27:AH27", "AF40:AH40"});
    if (otherCharges) {
        FormTemplates::mergeCells(sheet, {"AC28:AH28"});
    }
    sheet.Range(QStringLiteral("C24:C26")).setWrapText(true);
    for (int row = 24; row <= 26; ++row) {
        sheet.Rows(row).setRowHeight(alternative ? 30 : 27);
    }
    if (otherCharges) {
        writeLabels(sheet, {
                               {"A1", "S\u00e8 HS:"},
                               {"W27", "Ph\u00dd kh\u00b8c:"},
                               {"Y28", "T\u00e6ng tr\u00de gi\u00b8:"},
                           });
        sheet.Range(QStringLiteral("C1:F1")).BorderAround(xl::Continuous, xl::Thin);
        asText(sheet, {"C1"});
        sheet.Range(QStringLiteral("B27:V28")).setWrapText(true);
    }
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setTopMargin(alternative ? 22 : 18);
    page.setBottomMargin(18);
    page.setLeftMargin(alternative ? 20 : 16);
    page.setRightMargin(12);
}

// The annex page, rows 1 to 30 of columns A to M: header in rows 2 and 4, goods rows 8 to 16 and
// their totals in row 17, tax rows 20 to 28 and their totals in row 29, the signature in row 30.
void buildLayoutSheet(WorkbookSheet &sheet, bool alternative)
{
    if (sheet.Name() != QLatin1String("Sheet3")) {
        sheet.setName(QStringLiteral("Sheet3"));
    }
    setTemplateFont(sheet.Columns(QStringLiteral("A:M")), 9);
    const double widths[] = {4, 30, 8, 11, 12, 10, 6, 10, 8, 9, 10, 10, 13};
    for (int c = 0; c < 13; ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths[c] + (alternative ? 0.5 : 0));
    }
    WorkbookRange title = sheet.Range(QStringLiteral("A1:M1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 12, true);
    title.setValue(
        Tcvn3::toUnicode(
            QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng ho\u00b8 nh\u00cbp kh\u00c8u"))
            .toUpper());
    sheet.Rows(1).setRowHeight(alternative ? 24 : 21);
    writeLabels(sheet, {
                           {"B2", "S\u00e8 ph\u00f4 l\u00f4c:"},
                           {"K2", "T\u00ea khai s\u00e8:"},
                           {"B4", "Ng\u00b5y"},
                           {"B7", "T\u00aan h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat"},
                           {"E7", "M\u00b7 s\u00e8 h\u00b5ng ho\u00b8"},
                           {"F7", "Xu\u00cat x\u00f8"},
                           {"H7", "L\u00ad\u00eeng"},
                           {"J7", "\u00a7\u00acn v\u00de t\u00ddnh"},
                           {"K7", "\u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6"},
                           {"M7", "Tr\u00de gi\u00b8 nguy\u00aan t\u00d6"},
                           {"A17", "C\u00e9ng:"},
                           {"B19", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"C19", "Thu\u00d5 su\u00cat (%)"},
                           {"D19", "Thu\u00d5 nh\u00cbp kh\u00c8u"},
                           {"E19", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"G19", "Thu\u00d5 su\u00cat (%)"},
                           {"I19", "Thu\u00d5 GTGT (ho\u00c6c TT\u00a7B)"},
                           {"K19", "Thu kh\u00b8c"},
                           {"A29", "C\u00e9ng:"},
                           {"K30", "Ng\u00ad\u00eai khai h\u00b6i quan"},
                       });
    sheet.Range(QStringLiteral("A7:M7")).setWrapText(true);
    sheet.Range(QStringLiteral("A19:M19")).setWrapText(true);
    sheet.Rows(7).setRowHeight(36);
    sheet.Rows(19).setRowHeight(36);
    ruleBlock(sheet.Range(QStringLiteral("A7:M17")));
    ruleBlock(sheet.Range(QStringLiteral("A19:M29")));
    for (int row = 8; row <= 16; ++row) {
        sheet.Rows(row).setRowHeight(alternative ? 26 : 24);
        sheet.Rows(row + 12).setRowHeight(alternative ? 17 : 16);
    }
    sheet.Range(QStringLiteral("B8:B16")).setWrapText(true);
    asText(sheet, {"E2", "E4", "E8:E16"});
    // Rows 31 and 32 stay below the block; the annex sheets take their heights too.
    sheet.Rows(31).setRowHeight(alternative ? 14 : 12);
    sheet.Rows(32).setRowHeight(alternative ? 14 : 12);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Landscape);
    page.setLeftMargin(alternative ? 24 : 18);
    page.setRightMargin(alternative ? 20 : 18);
    page.setTopMargin(alternative ? 30 : 26);
    page.setBottomMargin(22);
    page.setHeaderMargin(alternative ? 10 : 8);
    page.setFooterMargin(alternative ? 10 : 8);
}

void buildTradeForm(Workbook &book, bool alternative, bool otherCharges = false)
{
    while (book.Worksheets().Count() < 3) {
        book.Worksheets().Add(nullptr, &book.Worksheets(book.Worksheets().Count()));
    }
    while (book.Worksheets().Count() > 3) {
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
    buildMainSheet(book.Worksheets(1), alternative, otherCharges);
    // The first annex sheet receives the layout sheet's page when a print needs it.
    book.Worksheets(2).setName(QStringLiteral("PhuLuc"));
    buildLayoutSheet(book.Worksheets(3), alternative);
    FormTemplates::fitToPageWidth(book);
    book.Worksheets(1).Activate();
}

void buildDefault(WorkbookApplication &, Workbook &book)
{
    buildTradeForm(book, false);
}

void buildAlternative(WorkbookApplication &, Workbook &book)
{
    buildTradeForm(book, true);
}

void buildOtherCharges(WorkbookApplication &, Workbook &book)
{
    buildTradeForm(book, false, true);
}

} // namespace

QList<TemplateEntry> tradeFormTemplates()
{
    return {
        {QStringLiteral("configTKKDNExcel.xlsx"), buildDefault},
        {QStringLiteral("configTKKDNExcel32.xlsx"), buildAlternative},
        {QStringLiteral("configTKKDNExcel1.xlsx"), buildOtherCharges},
    };
}
