#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace {

// The export form, layout 2: the first sheet in narrow columns A to AH, the annex page (36 rows,
// nine goods rows 9-17 with their tax rows 21-29) on the second sheet and again, blank, on the
// third, which the print copies for every further page. Number cells are kept as text so the
// Vietnamese grouping the print writes ("1.250,5") shows as written.

void writeCaptions(WorkbookSheet &sheet, const QList<std::pair<const char *, QString>> &captions)
{
    for (const auto &[cell, caption] : captions) {
        writeTemplateText(sheet.Range(QLatin1String(cell)), caption);
        setTemplateFont(sheet.Range(QLatin1String(cell)), 9);
    }
}

void narrowColumns(WorkbookSheet &sheet)
{
    sheet.Columns(QStringLiteral("A:AH")).setColumnWidth(3.6);
}

void asText(WorkbookSheet &sheet, const QStringList &ranges)
{
    for (const QString &range : ranges) {
        sheet.Range(range).setNumberFormat(QStringLiteral("@"));
    }
}

void ruled(WorkbookSheet &sheet, const QString &range)
{
    WorkbookRange block = sheet.Range(range);
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
}

void writeExportFirstSheet(WorkbookSheet &sheet)
{
    sheet.setName(QStringLiteral("ToKhai"));
    narrowColumns(sheet);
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
            {"X20", QStringLiteral("\u00a7\u00e5ng ti\u00d2n thanh to\u00b8n:")},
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
    WorkbookRange title = sheet.Range(QStringLiteral("A2:AF2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    ruled(sheet, QStringLiteral("A27:AH37"));
    asText(sheet, {QStringLiteral("T12"), QStringLiteral("AA18"), QStringLiteral("W24"),
                   QStringLiteral("N28:N36"), QStringLiteral("S28:S36"), QStringLiteral("Z28:Z36"),
                   QStringLiteral("AD28:AD37"), QStringLiteral("AC9"), QStringLiteral("U14")});
}

void writeExportAnnexPage(WorkbookSheet &sheet, const QString &name)
{
    sheet.setName(name);
    narrowColumns(sheet);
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
    ruled(sheet, QStringLiteral("A8:AH18"));
    ruled(sheet, QStringLiteral("A20:AH30"));
    asText(sheet, {QStringLiteral("K9:K17"), QStringLiteral("S9:S17"), QStringLiteral("AA9:AA17"),
                   QStringLiteral("AE9:AE18"), QStringLiteral("B21:AH30")});
}

void buildExportLayoutTwo(WorkbookApplication &, Workbook &book)
{
    writeExportFirstSheet(book.Worksheets(1));
    writeExportAnnexPage(book.Worksheets(2), QStringLiteral("PhuLuc"));
    writeExportAnnexPage(book.Worksheets(3), QStringLiteral("TrangMau"));
    // The fourth and fifth sheets are the form's own spares; the print leaves them as they are.
    book.Worksheets().Add(nullptr, &book.Worksheets(3)).setName(QStringLiteral("Sheet4"));
    book.Worksheets().Add(nullptr, &book.Worksheets(4)).setName(QStringLiteral("Sheet5"));
    book.Worksheets(1).Activate();
}

} // namespace

QList<TemplateEntry> layoutTwoTemplates()
{
    return {
        {QStringLiteral("ToKhaiHQ2X.xlsx"), buildExportLayoutTwo},
    };
}
