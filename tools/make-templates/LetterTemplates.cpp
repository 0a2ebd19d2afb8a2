#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

// The import-export, inspection and border-gate letters of an import declaration: a letter on
// the first sheet (the one that opens active) with the labels beside the cells the print fills,
// which are formatted as text so codes and a leading zero stay; "Sheet2" and "Sheet3" stay empty
// for the print to hide. Texts are kept here in TCVN3 and written in Unicode.

namespace {

struct Text
{
    QString address;
    QString text; // TCVN3
    bool bold = false;
    bool upper = false;
};

constexpr int letterColumns = 14; // A to N

void writeText(WorkbookSheet &sheet, const Text &line)
{
    WorkbookRange cell = sheet.Range(line.address);
    const QString unicode = Tcvn3::toUnicode(line.text);
    cell.setValue(line.upper ? unicode.toUpper() : unicode);
    if (line.bold) {
        cell.Font().setBold(true);
    }
}

/// A centred line over A to N of `row`.
void writeCentred(WorkbookSheet &sheet, int row, const QString &tcvn3, double size, bool bold, bool italic)
{
    const QString number = QString::number(row);
    WorkbookRange line = sheet.Range(QStringLiteral("A") + number + QStringLiteral(":N") + number);
    line.Merge();
    line.setHorizontalAlignment(xl::Center);
    WorkbookFont font = line.Font();
    font.setSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    const QString unicode = Tcvn3::toUnicode(tcvn3);
    sheet.Range(QStringLiteral("A") + number).setValue(bold ? unicode.toUpper() : unicode);
}

/// The letter's sheet: the enterprise and the state's motto at the top, the title and subject
/// centred in rows 8 and 9, the labels, and the cells the print fills formatted as text.
void writeLetter(Workbook &workbook, const QString &subject, const QList<Text> &texts,
                 const QStringList &filledCells)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    WorkbookRange all = sheet.Columns(1).Resize(1, letterColumns).EntireColumn();
    WorkbookFont font = all.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(12);
    sheet.Columns(1).setColumnWidth(3);
    for (int column = 2; column <= letterColumns; ++column) {
        sheet.Columns(column).setColumnWidth(9);
    }

    writeText(sheet, {QStringLiteral("A1"), QStringLiteral("Doanh nghi\u00d6p"), true, true});
    writeText(sheet, {QStringLiteral("A3"), QStringLiteral("S\u00e8: ....../CV")});
    writeText(sheet, {QStringLiteral("H1"),
                      QStringLiteral("C\u00e9ng ho\u00b5 x\u00b7 h\u00e9i ch\u00f1 ngh\u00dca vi\u00d6t nam"),
                      true, true});
    writeText(sheet, {QStringLiteral("H2"),
                      QStringLiteral("\u00a7\u00e9c l\u00cbp - T\u00f9 do - H\u00b9nh ph\u00f3c"), true});
    writeCentred(sheet, 8, QStringLiteral("C\u00abng v\u00a8n"), 14, true, false);
    writeCentred(sheet, 9, subject, 12, false, true);
    for (const Text &text : texts) {
        writeText(sheet, text);
    }
    for (const QString &address : filledCells) {
        sheet.Range(address).setNumberFormat(QStringLiteral("@"));
    }
    sheet.Activate();
}

const QString dayLabel = QStringLiteral("Ng\u00b5y");
const QString monthLabel = QStringLiteral("th\u00b8ng");
const QString yearLabel = QStringLiteral("n\u00a8m ......");
const QString goodsLabel = QStringLiteral("T\u00aan h\u00b5ng:");
const QString quantityLabel = QStringLiteral("S\u00e8 l\u00ad\u00eeng:");
const QString billLabel = QStringLiteral("V\u00cbn \u00ae\u00acn s\u00e8:");
const QString detailsLabel = QStringLiteral("Chi ti\u00d5t l\u00ab h\u00b5ng nh\u00ad sau:");
const QString toOffice = QStringLiteral("K\u00ddnh g\u00f6i: Chi c\u00f4c H\u00b6i quan ......");
const QString director = QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p");

void buildImportExportLetter(WorkbookApplication &, Workbook &workbook)
{
    writeLetter(
        workbook, QStringLiteral("V/v xu\u00cat nh\u00cbp kh\u00c8u h\u00b5ng ho\u00b8"),
        {{QStringLiteral("I6"), dayLabel},
         {QStringLiteral("K6"), monthLabel},
         {QStringLiteral("M6"), yearLabel},
         {QStringLiteral("B11"), toOffice},
         {QStringLiteral("B12"), QStringLiteral("Doanh nghi\u00d6p ch\u00f3ng t\u00abi xin l\u00b5m th\u00f1 "
                                                "t\u00f4c cho l\u00ab h\u00b5ng theo v\u00cbn \u00ae\u00acn "
                                                "s\u00e8:")},
         {QStringLiteral("B14"), detailsLabel},
         {QStringLiteral("B16"), goodsLabel},
         {QStringLiteral("B17"), quantityLabel},
         {QStringLiteral("B18"), billLabel},
         {QStringLiteral("B19"), QStringLiteral("Theo h\u00eep \u00ae\u00e5ng s\u00e8:")},
         {QStringLiteral("B20"), QStringLiteral("K\u00fd v\u00edi \u00ae\u00e8i t\u00b8c:")},
         {QStringLiteral("B22"), QStringLiteral("K\u00ddnh \u00ae\u00d2 ngh\u00de Qu\u00fd Chi c\u00f4c "
                                                "xem x\u00d0t, gi\u00b6i quy\u00d5t.")},
         {QStringLiteral("J24"), director, true, true}},
        {QStringLiteral("J6"), QStringLiteral("L6"), QStringLiteral("J12"), QStringLiteral("G16"),
         QStringLiteral("G17"), QStringLiteral("G18"), QStringLiteral("H19"), QStringLiteral("H20")});
}

void buildInspectionLetter(WorkbookApplication &, Workbook &workbook)
{
    writeLetter(
        workbook, QStringLiteral("V/v \u00ae\u00d2 ngh\u00de ki\u00d3m tra h\u00e9 h\u00b5ng ho\u00b8"),
        {{QStringLiteral("I6"), QStringLiteral("Ng\u00b5y ...... th\u00b8ng ...... n\u00a8m ......")},
         {QStringLiteral("B10"), QStringLiteral("K\u00ddnh g\u00f6i: Chi c\u00f4c H\u00b6i quan c\u00f6a "
                                                "kh\u00c8u")},
         {QStringLiteral("B12"), QStringLiteral("Doanh nghi\u00d6p ch\u00f3ng t\u00abi c\u00e3 l\u00ab "
                                                "h\u00b5ng nh\u00cbp kh\u00c8u, \u00ae\u00d2 ngh\u00de "
                                                "Qu\u00fd Chi c\u00f4c ki\u00d3m tra h\u00e9.")},
         {QStringLiteral("B14"), detailsLabel},
         {QStringLiteral("B16"), goodsLabel},
         {QStringLiteral("B17"), quantityLabel},
         {QStringLiteral("B18"), QStringLiteral("H\u00b5ng nh\u00cbp kh\u00c8u theo h\u00eep "
                                                "\u00ae\u00e5ng s\u00e8:")},
         {QStringLiteral("M18"), QStringLiteral("ng\u00b5y")},
         {QStringLiteral("B20"), QStringLiteral("K\u00ddnh \u00ae\u00d2 ngh\u00de Qu\u00fd Chi c\u00f4c "
                                                "xem x\u00d0t, gi\u00f3p \u00ae\u00ec.")},
         {QStringLiteral("J22"), director, true, true}},
        {QStringLiteral("F10"), QStringLiteral("G16"), QStringLiteral("G17"), QStringLiteral("K18"),
         QStringLiteral("N18")});
}

void buildBorderGateLetter(WorkbookApplication &, Workbook &workbook)
{
    writeLetter(
        workbook, QStringLiteral("V/v chuy\u00d3n c\u00f6a kh\u00c8u"),
        {{QStringLiteral("I6"), dayLabel},
         {QStringLiteral("K6"), monthLabel},
         {QStringLiteral("M6"), yearLabel},
         {QStringLiteral("B11"), toOffice},
         {QStringLiteral("B13"), QStringLiteral("Doanh nghi\u00d6p ch\u00f3ng t\u00abi \u00ae\u00d2 "
                                                "ngh\u00de \u00ae\u00ad\u00eec chuy\u00d3n c\u00f6a "
                                                "kh\u00c8u cho l\u00ab h\u00b5ng nh\u00cbp kh\u00c8u "
                                                "sau:")},
         {QStringLiteral("B17"), QStringLiteral("\u00a7\u00e8i t\u00b8c:")},
         {QStringLiteral("B18"), goodsLabel},
         {QStringLiteral("B19"), QStringLiteral("Ho\u00b8 \u00ae\u00acn th\u00ad\u00acng m\u00b9i "
                                                "s\u00e8:")},
         {QStringLiteral("B20"), billLabel},
         {QStringLiteral("B21"), quantityLabel},
         {QStringLiteral("B23"), QStringLiteral("K\u00ddnh \u00ae\u00d2 ngh\u00de Qu\u00fd Chi c\u00f4c "
                                                "xem x\u00d0t, gi\u00b6i quy\u00d5t.")},
         {QStringLiteral("J25"), director, true, true}},
        {QStringLiteral("J6"), QStringLiteral("L6"), QStringLiteral("G17"), QStringLiteral("G18"),
         QStringLiteral("G19"), QStringLiteral("G20"), QStringLiteral("G21")});
}

} // namespace

QList<TemplateEntry> letterTemplates()
{
    return {
        {QStringLiteral("ExcelTemplate32_CVXNK.xlsx"), buildImportExportLetter},
        {QStringLiteral("ExcelTemplate32_KTH.xlsx"), buildInspectionLetter},
        {QStringLiteral("ExcelTemplate32_CVCK.xlsx"), buildBorderGateLetter},
    };
}
