#include "FormTemplateParts.h"
#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The layout-2 declaration forms. Texts are kept here in TCVN3.

namespace {

using FormTemplates::ruleBlock;
using FormTemplates::writeLabels;

// The form's cells take what the print writes as it writes it: numbers come already in the
// Vietnamese notation and dates as day-first texts, so they stay texts; the boxes of the codes
// take one character each.
void narrowColumns(WorkbookSheet &sheet)
{
    sheet.Columns(QStringLiteral("A:AJ")).setColumnWidth(3.4);
    setTemplateFont(sheet.Columns(QStringLiteral("A:AJ")), 9);
    sheet.Columns(QStringLiteral("A:AJ")).setNumberFormat(QStringLiteral("@"));
    sheet.Columns(QStringLiteral("A")).setNumberFormat(QStringLiteral("General"));
}

// A sheet of the form prints one page wide; `tall` pages down, or as many as its rows need.
void onePageWide(WorkbookSheet &sheet, const QVariant &tall)
{
    WorkbookPageSetup page = sheet.PageSetup();
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(tall);
}

// The annex grows by pages of 36 rows as the print copies them in: each prints on a sheet of its
// own, for as many pages as a declaration of 900 goods lines takes. Fitted to the width alone,
// two of them shared a sheet and one was cut in half.
void annexPagePerSheet(WorkbookSheet &sheet)
{
    constexpr int kPageRows = 36;
    constexpr int kPages = 100;
    WorkbookPageBreaks breaks = sheet.HPageBreaks();
    for (int page = 1; page < kPages; ++page) {
        breaks.Add(sheet.Range(QStringLiteral("A%1").arg(page * kPageRows + 1)));
    }
}

// A goods description takes the columns up to its HS code, rows `first` to `last`: a single
// narrow column printed it as a sliver.
void descriptionRows(WorkbookSheet &sheet, const char *from, const char *to, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QString line = QString::number(row);
        WorkbookRange text
            = sheet.Range(QLatin1String(from) + line + QLatin1Char(':') + QLatin1String(to) + line);
        text.Merge();
        text.setWrapText(true);
        text.setHorizontalAlignment(xl::Left);
        text.setVerticalAlignment(xl::Top);
    }
}

// A name (often two lines: the name and its address) takes the row's room up to the next box,
// from its top: a single narrow cell let it run up over the box above.
void nameRows(WorkbookSheet &sheet, std::initializer_list<const char *> ranges)
{
    for (const char *address : ranges) {
        WorkbookRange name = sheet.Range(QLatin1String(address));
        name.Merge();
        name.setWrapText(true);
        name.setHorizontalAlignment(xl::Left);
        name.setVerticalAlignment(xl::Top);
        name.EntireRow().setRowHeight(26);
    }
}

// ToKhaiHQ2N, first sheet: the header boxes, three goods rows (31 to 33) with their tax rows
// (37 to 39), the totals and the attached papers.
void writeImportFirstSheet(WorkbookSheet &sheet)
{
    narrowColumns(sheet);
    WorkbookRange title = sheet.Range(QStringLiteral("A1:AF1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("T\u00ea khai h\u00b5ng h\u00e3a nh\u00cbp kh\u00c8u")).toUpper());
    sheet.Rows(1).setRowHeight(22);
    writeLabels(sheet, {
                           {"A5", "C\u00f4c H\u00b6i quan:"},
                           {"A6", "Chi c\u00f4c H\u00b6i quan:"},
                           {"N4", "S\u00e8 t\u00ea khai:"},
                           {"T4", "M\u00b7 HQ:"},
                           {"N5", "Ng\u00b5y \u00ae\u00a8ng k\u00fd:"},
                           {"A7", "1. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u"},
                           {"A8", "M\u00b7 s\u00e8:"},
                           {"S12", "5. Lo\u00b9i h\u00d7nh:"},
                           {"AA9", "6. Gi\u00cay ph\u00d0p"},
                           {"AF9", "7. H\u00eep \u00ae\u00e5ng"},
                           {"A15", "2. Ng\u00ad\u00eai xu\u00cat kh\u00c8u"},
                           {"U15", "8. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i"},
                           {"AF15", "10. V\u00cbn \u00ae\u00acn"},
                           {"Y16", "9. Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i"},
                           {"A20", "3. Ng\u00ad\u00eai u\u00fb th\u00b8c"},
                           {"A25", "4. \u00a7\u00b9i l\u00fd l\u00b5m th\u00f1 t\u00f4c h\u00b6i quan"},
                           {"S20", "11. N\u00ad\u00edc xu\u00cat kh\u00c8u"},
                           {"Y21", "12. C\u00b6ng x\u00d5p h\u00b5ng"},
                           {"AE21", "13. C\u00b6ng d\u00ec h\u00b5ng"},
                           {"S25", "14. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng"},
                           {"X24", "15. \u00a7\u00e5ng ti\u00d2n"},
                           {"AE25", "16. Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n"},
                           {"X27", "T\u00fb gi\u00b8:"},
                           {"A30", "STT"},
                           {"B30", "17. M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
                           {"O30", "18. M\u00b7 s\u00e8 HS"},
                           {"S30", "19. Xu\u00cat x\u00f8"},
                           {"V30", "20. L\u00ad\u00eeng"},
                           {"Y30", "21. \u00a7\u00acn v\u00de t\u00ddnh"},
                           {"AB30", "22. \u00a7\u00acn gi\u00b8 NT"},
                           {"AF30", "23. Tr\u00de gi\u00b8 NT"},
                           {"AB34", "C\u00e9ng:"},
                           {"A36", "STT"},
                           {"B36", "24. Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"G36", "Thu\u00d5 su\u00cat (%)"},
                           {"J36", "Ti\u00d2n thu\u00d5 nh\u00cbp kh\u00c8u"},
                           {"O36", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 GTGT"},
                           {"U36", "Thu\u00d5 su\u00cat (%)"},
                           {"X36", "Ti\u00d2n thu\u00d5 GTGT"},
                           {"AD36", "T\u00fb l\u00d6 (%)"},
                           {"AG36", "Thu kh\u00b8c"},
                           {"A40", "C\u00e9ng:"},
                           {"A41", "26. T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c:"},
                           {"A42", "B\u00bbng ch\u00f7:"},
                           {"A43", "28. Ch\u00f8ng t\u00f5 k\u00ccm"},
                           {"J43", "B\u00b6n ch\u00ddnh"},
                           {"O43", "B\u00b6n sao"},
                           {"A44", "H\u00eep \u00ae\u00e5ng th\u00ad\u00acng m\u00b9i"},
                           {"A45", "H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i"},
                           {"A46", "B\u00b6n k\u00aa chi ti\u00d5t"},
                           {"A47", "V\u00cbn \u00ae\u00acn"},
                           {"Z46", "Ng\u00ad\u00eai khai h\u00b6i quan"},
                           {"Z47", "(K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan, \u00ae\u00e3ng d\u00cau)"},
                       });
    // One box a character: the enterprise and agent codes, the country, the port (four
    // characters, "C99B"), the currency.
    for (const char *boxes : {"F8:R8", "F26:R26", "V23:W23", "AF23:AI23", "AB24:AD24"}) {
        WorkbookRange range = sheet.Range(QString::fromLatin1(boxes));
        range.setNumberFormat(QStringLiteral("General"));
        range.setHorizontalAlignment(xl::Center);
        ruleBlock(range);
    }
    ruleBlock(sheet.Range(QStringLiteral("A30:AI34")));
    ruleBlock(sheet.Range(QStringLiteral("A36:AI40")));
    descriptionRows(sheet, "B", "N", 31, 33);
    nameRows(sheet, {"A10:R10", "A16:T16", "A21:R21", "A22:X22"});
    for (int row = 31; row <= 33; ++row) {
        sheet.Rows(row).setRowHeight(30);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A30:AI30")), 8, true);
    setTemplateFont(sheet.Range(QStringLiteral("A36:AI36")), 8, true);
    onePageWide(sheet, 1);
}

// One annex page in rows 1 to 36: its number, the declaration number and date in J3 to J5,
// nine goods rows (9 to 17) with their total in AE18, nine tax rows (21 to 29) with their totals
// in row 30.
void writeImportAnnexPage(WorkbookSheet &sheet)
{
    narrowColumns(sheet);
    sheet.Range(QStringLiteral("J3")).setNumberFormat(QStringLiteral("General"));
    WorkbookRange title = sheet.Range(QStringLiteral("A1:AH1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 12, true);
    title.setValue(
        Tcvn3::toUnicode(
            QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng h\u00e3a nh\u00cbp kh\u00c8u"))
            .toUpper());
    writeLabels(sheet, {
                           {"A3", "Ph\u00f4 l\u00f4c s\u00e8:"},
                           {"A4", "S\u00e8 t\u00ea khai:"},
                           {"A5", "Ng\u00b5y \u00ae\u00a8ng k\u00fd:"},
                           {"A8", "STT"},
                           {"B8", "M\u00ab t\u00b6 h\u00b5ng h\u00e3a"},
                           {"K8", "M\u00b7 s\u00e8 HS"},
                           {"O8", "Xu\u00cat x\u00f8"},
                           {"S8", "L\u00ad\u00eeng"},
                           {"W8", "\u00a7\u00acn v\u00de t\u00ddnh"},
                           {"AA8", "\u00a7\u00acn gi\u00b8 NT"},
                           {"AE8", "Tr\u00de gi\u00b8 NT"},
                           {"A18", "C\u00e9ng"},
                           {"A20", "STT"},
                           {"B20", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5"},
                           {"F20", "Thu\u00d5 su\u00cat (%)"},
                           {"H20", "Ti\u00d2n thu\u00d5 nh\u00cbp kh\u00c8u"},
                           {"N20", "Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 GTGT"},
                           {"T20", "Thu\u00d5 su\u00cat (%)"},
                           {"W20", "Ti\u00d2n thu\u00d5 GTGT"},
                           {"AB20", "T\u00fb l\u00d6 (%)"},
                           {"AD20", "Thu kh\u00b8c"},
                           {"A30", "C\u00e9ng"},
                           {"Y33", "Ng\u00ad\u00eai khai h\u00b6i quan"},
                           {"Y34", "(K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan, \u00ae\u00e3ng d\u00cau)"},
                       });
    ruleBlock(sheet.Range(QStringLiteral("A8:AH18")));
    ruleBlock(sheet.Range(QStringLiteral("A20:AH30")));
    setTemplateFont(sheet.Range(QStringLiteral("A8:AH8")), 8, true);
    setTemplateFont(sheet.Range(QStringLiteral("A20:AH20")), 8, true);
    descriptionRows(sheet, "B", "J", 9, 17);
    onePageWide(sheet, false);
}

// The declaration number gets room beyond one grid column, on the first sheet and on the annex
// page and its blank, which every pasted page copies.
void roomForNumber(Workbook &book)
{
    FormTemplates::mergeCells(book.Worksheets(1), {"Q4:S4"});
    for (const int annex : {2, 3}) {
        FormTemplates::mergeCells(book.Worksheets(annex), {"J4:N4"});
    }
}

void buildImportLayoutTwo(WorkbookApplication &, Workbook &book)
{
    while (book.Worksheets().Count() < 5) {
        book.Worksheets().Add(nullptr, &book.Worksheets(book.Worksheets().Count()));
    }
    const char *names[] = {"TKNK", "PhuLuc", "TrangPL", "Sheet4", "Sheet5"};
    for (int i = 0; i < 5; ++i) {
        book.Worksheets(i + 1).setName(QString::fromLatin1(names[i]));
    }
    writeImportFirstSheet(book.Worksheets(1));
    writeImportAnnexPage(book.Worksheets(2));
    writeImportAnnexPage(book.Worksheets(3));
    annexPagePerSheet(book.Worksheets(2));
    roomForNumber(book);
    book.Worksheets(1).Activate();
}

// The export form, layout 2: the first sheet in narrow columns A to AH, the annex page (36 rows,
// nine goods rows 9-17 with their tax rows 21-29) on the second sheet and again, blank, on the
// third, which the print copies for every further page.

void writeCaptions(WorkbookSheet &sheet, const QList<std::pair<const char *, QString>> &captions)
{
    for (const auto &[cell, caption] : captions) {
        writeTemplateText(sheet.Range(QLatin1String(cell)), caption);
    }
}

void writeExportFirstSheet(WorkbookSheet &sheet)
{
    sheet.setName(QStringLiteral("ToKhai"));
    narrowColumns(sheet);
    // The count of annex pages is a number.
    sheet.Range(QStringLiteral("U6")).setNumberFormat(QStringLiteral("General"));
    writeCaptions(
        sheet,
        {
            {"A1", QStringLiteral("H\u00b6i quan Vi\u00d6t Nam")},
            {"A2", QStringLiteral("T\u00ea khai h\u00b6i quan h\u00b5ng ho\u00b8 xu\u00cat kh\u00c8u")},
            {"N4", QStringLiteral("S\u00e8 t\u00ea khai:")},
            {"T4", QStringLiteral("M\u00b7 HQ:")},
            {"A5", QStringLiteral("C\u00f4c H\u00b6i quan:")},
            {"N5", QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd:")},
            {"A6", QStringLiteral("Chi c\u00f4c H\u00b6i quan:")},
            {"R6", QStringLiteral("S\u00e8 ph\u00f4 l\u00f4c:")},
            {"A7", QStringLiteral("1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u:")},
            {"Y9", QStringLiteral("Gi\u00cay ph\u00d0p:")},
            {"A10", QStringLiteral("2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u:")},
            {"AB13", QStringLiteral("N\u00ad\u00edc nh\u00cbp kh\u00c8u:")},
            {"Q14", QStringLiteral("H\u00eep \u00ae\u00e5ng:")},
            {"A17", QStringLiteral("3. Ng\u00ad\u00eai u\u00fb th\u00b8c:")},
            {"S17", QStringLiteral("C\u00f6a kh\u00c8u xu\u00cat h\u00b5ng:")},
            {"AA17", QStringLiteral("\u00a7i\u00d2u ki\u00d6n giao h\u00b5ng:")},
            {"A20", QStringLiteral("4. \u00a7\u00b9i l\u00fd khai h\u00b6i quan:")},
            {"S21", QStringLiteral("\u00a7\u00e5ng ti\u00d2n thanh to\u00b8n:")},
            {"AF20", QStringLiteral("Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n:")},
            {"S24", QStringLiteral("T\u00fb gi\u00b8 t\u00ddnh thu\u00d5:")},
            {"A27", QStringLiteral("STT")},
            {"B27", QStringLiteral("M\u00ab t\u00b6 h\u00b5ng ho\u00b8")},
            {"N27", QStringLiteral("M\u00b7 s\u00e8 h\u00b5ng ho\u00b8")},
            {"S27", QStringLiteral("L\u00ad\u00eeng")},
            {"W27", QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh")},
            {"Z27", QStringLiteral("\u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6")},
            {"AD27", QStringLiteral("Tr\u00de gi\u00b8 nguy\u00aan t\u00d6")},
            {"Z37", QStringLiteral("C\u00e9ng:")},
            {"J38", QStringLiteral("B\u00b6n ch\u00ddnh")},
            {"O38", QStringLiteral("B\u00b6n sao")},
            {"A39", QStringLiteral("H\u00eep \u00ae\u00e5ng th\u00ad\u00acng m\u00b9i")},
            {"A40", QStringLiteral("B\u00b6n k\u00aa chi ti\u00d5t")},
        });
    // The title leaves the row's end to the receipt number, written right-aligned in AH2.
    WorkbookRange title = sheet.Range(QStringLiteral("A2:AB2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    ruleBlock(sheet.Range(QStringLiteral("A27:AH37")));
    descriptionRows(sheet, "B", "M", 28, 36);
    nameRows(sheet, {"A9:X9", "B11:AD11", "A14:P14", "A18:R18", "A23:R23"});
    onePageWide(sheet, 1);
}

void writeExportAnnexPage(WorkbookSheet &sheet, const QString &name)
{
    sheet.setName(name);
    narrowColumns(sheet);
    sheet.Range(QStringLiteral("J3")).setNumberFormat(QStringLiteral("General"));
    writeCaptions(
        sheet,
        {
            {"A1", QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai h\u00b5ng ho\u00b8 xu\u00cat kh\u00c8u")},
            {"A3", QStringLiteral("Ph\u00f4 l\u00f4c s\u00e8:")},
            {"A4", QStringLiteral("S\u00e8 t\u00ea khai:")},
            {"A5", QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd:")},
            {"A8", QStringLiteral("STT")},
            {"B8", QStringLiteral("M\u00ab t\u00b6 h\u00b5ng ho\u00b8")},
            {"K8", QStringLiteral("M\u00b7 s\u00e8 h\u00b5ng ho\u00b8")},
            {"O8", QStringLiteral("Xu\u00cat x\u00f8")},
            {"S8", QStringLiteral("L\u00ad\u00eeng")},
            {"W8", QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh")},
            {"AA8", QStringLiteral("\u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6")},
            {"AE8", QStringLiteral("Tr\u00de gi\u00b8 nguy\u00aan t\u00d6")},
            {"AA18", QStringLiteral("C\u00e9ng:")},
            {"A20", QStringLiteral("STT")},
            {"B20", QStringLiteral("Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5")},
            {"F20", QStringLiteral("Thu\u00d5 su\u00cat (%)")},
            {"H20", QStringLiteral("Ti\u00d2n thu\u00d5 XK")},
            {"N20", QStringLiteral("Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5")},
            {"T20", QStringLiteral("Thu\u00d5 su\u00cat (%)")},
            {"W20", QStringLiteral("Ti\u00d2n thu\u00d5 GTGT")},
            {"AB20", QStringLiteral("T\u00fb l\u00d6 thu kh\u00b8c (%)")},
            {"AD20", QStringLiteral("Ti\u00d2n thu kh\u00b8c")},
            {"A30", QStringLiteral("C\u00e9ng:")},
        });
    WorkbookRange title = sheet.Range(QStringLiteral("A1:AH1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    ruleBlock(sheet.Range(QStringLiteral("A8:AH18")));
    ruleBlock(sheet.Range(QStringLiteral("A20:AH30")));
    descriptionRows(sheet, "B", "J", 9, 17);
    onePageWide(sheet, false);
}

void buildExportLayoutTwo(WorkbookApplication &, Workbook &book)
{
    writeExportFirstSheet(book.Worksheets(1));
    writeExportAnnexPage(book.Worksheets(2), QStringLiteral("PhuLuc"));
    writeExportAnnexPage(book.Worksheets(3), QStringLiteral("TrangMau"));
    annexPagePerSheet(book.Worksheets(2));
    // The fourth and fifth sheets are the form's own spares; the print leaves them as they are.
    book.Worksheets().Add(nullptr, &book.Worksheets(3)).setName(QStringLiteral("Sheet4"));
    book.Worksheets().Add(nullptr, &book.Worksheets(4)).setName(QStringLiteral("Sheet5"));
    roomForNumber(book);
    book.Worksheets(1).Activate();
}

} // namespace

QList<TemplateEntry> layoutTwoTemplates()
{
    return {
        {QStringLiteral("ToKhaiHQ2N.xlsx"), buildImportLayoutTwo},
        {QStringLiteral("ToKhaiHQ2X.xlsx"), buildExportLayoutTwo},
    };
}
