#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

// The border-gate transfer letter, the raw-material import request and the customer's
// commitment letter: one page each on the first sheet, with the cells their printers fill.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font; the cells
// the printers fill with texts are formatted as text, so codes and dates stay as written.

namespace {

struct Label
{
    const char *cell;
    QString text; // TCVN3
};

void writeLabels(WorkbookSheet &sheet, const QList<Label> &labels)
{
    for (const Label &label : labels) {
        writeTemplateText(sheet.Range(QString::fromLatin1(label.cell)), label.text);
    }
}

void textCells(WorkbookSheet &sheet, const QStringList &cells)
{
    for (const QString &cell : cells) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
}

void pageFont(WorkbookSheet &sheet, int columns)
{
    WorkbookFont font = sheet.Columns(1).Resize(1, columns).EntireColumn().Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(12);
}

void title(WorkbookSheet &sheet, const QString &block, const QString &tcvn3)
{
    WorkbookRange range = sheet.Range(block);
    range.Merge();
    range.setHorizontalAlignment(xl::Center);
    range.Font().setBold(true);
    range.Font().setSize(14);
    writeTemplateText(range, tcvn3);
}

const QString republic = QStringLiteral("C\u00e9ng hoµ x· héi chñ nghÜa ViÖt Nam");
const QString motto = QStringLiteral("§éc lËp - Tù do - H¹nh phóc");

void buildTransfer(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    pageFont(sheet, 14);
    sheet.Columns(1).setColumnWidth(3);
    writeLabels(sheet, {{"A2", QStringLiteral("Sè: ........")},
                        {"H1", republic},
                        {"H2", motto},
                        {"B10", QStringLiteral("KÝnh göi: Chi côc H¶i quan")},
                        {"B12", QStringLiteral("Doanh nghiÖp chóng t«i cã l« hµng nhËp khÈu nh\u00ad sau:")},
                        {"B19", QStringLiteral("VËn ®¬n sè:")},
                        {"H19", QStringLiteral("Ph\u00ad\u00acng tiÖn:")},
                        {"L19", QStringLiteral("Ngµy ®Õn:")},
                        {"B21", QStringLiteral("Tªn hµng:")},
                        {"B22", QStringLiteral("Sè l\u00adîng:")},
                        {"B23", QStringLiteral("TrÞ gi¸:")},
                        {"B24", QStringLiteral("Sè kiÖn, träng l\u00adîng:")},
                        {"L36", QStringLiteral("Ngµy:")},
                        {"L37", QStringLiteral("Gi¸m ®èc doanh nghiÖp")},
                        {"B43", QStringLiteral("Cöa khÈu chuyÓn ®Õn:")}});
    title(sheet, QStringLiteral("A6:N6"), QStringLiteral("C«ng v¨n xin chuyÓn cöa khÈu"));
    textCells(sheet,
              {QStringLiteral("I10"), QStringLiteral("J10"), QStringLiteral("F19"), QStringLiteral("J19"),
               QStringLiteral("M19"), QStringLiteral("F21"), QStringLiteral("F22"), QStringLiteral("F23"),
               QStringLiteral("G24"), QStringLiteral("M36"), QStringLiteral("H43")});
}

void buildRequest(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    pageFont(sheet, 11);
    sheet.Columns(3).setColumnWidth(24);
    // The same request twice: the upper copy and the lower one 30 rows below it.
    for (const int top : {0, 30}) {
        const auto at = [top](const char *column, int row) -> QString {
            return QString::fromLatin1(column) + QString::number(row + top);
        };
        const auto label = [&sheet, &at](const char *column, int row, const QString &text) {
            writeTemplateText(sheet.Range(at(column, row)), text);
        };
        label("A", 2, republic);
        label("A", 3, motto);
        title(sheet, at("A", 5) + QLatin1Char(':') + at("K", 5),
              QStringLiteral("GiÊy ®Ò nghÞ nhËp nguyªn phô liÖu"));
        label("B", 8, QStringLiteral("Hîp ®ång xuÊt khÈu sè:"));
        label("H", 9, QStringLiteral("Sè: ........"));
        label("C", 16, QStringLiteral("Tªn hµng"));
        label("F", 16, QStringLiteral("Sè l\u00adîng"));
        label("G", 16, QStringLiteral("§¬n vÞ tÝnh"));
        label("H", 16, QStringLiteral("Sè kiÖn"));
        label("I", 16, QStringLiteral("Träng l\u00adîng"));
        label("J", 16, QStringLiteral("TrÞ gi¸"));
        label("K", 16, QStringLiteral("Container"));
        label("B", 19, QStringLiteral("§èi t¸c n\u00adíc ngoµi:"));
        label("B", 20, QStringLiteral("Hîp ®ång sè:"));
        label("I", 20, QStringLiteral("Ngµy:"));
        label("B", 21, QStringLiteral("Ho¸ ®¬n th\u00ad\u00acng m¹i sè:"));
        label("I", 21, QStringLiteral("Ngµy:"));
        label("B", 24, QStringLiteral("Ph\u00ad\u00acng tiÖn:"));
        label("F", 24, QStringLiteral("VËn ®¬n:"));
        label("I", 24, QStringLiteral("Cöa khÈu:"));
        label("B", 25, QStringLiteral("Ngµy dù kiÕn nhËp hµng:"));
        for (const auto &[column, row] : {std::pair{"F", 8},
                                          {"H", 9},
                                          {"C", 17},
                                          {"G", 17},
                                          {"I", 17},
                                          {"J", 17},
                                          {"K", 17},
                                          {"F", 19},
                                          {"F", 20},
                                          {"J", 20},
                                          {"F", 21},
                                          {"J", 21},
                                          {"D", 24},
                                          {"G", 24},
                                          {"J", 24},
                                          {"F", 25}}) {
            sheet.Range(at(column, row)).setNumberFormat(QStringLiteral("@"));
        }
        sheet.Range(at("F", 17)).setNumberFormat(QStringLiteral("#,##0"));
    }
}

void buildCommitment(WorkbookApplication &, Workbook &workbook)
{
    WorkbookSheet &sheet = workbook.Worksheets(1);
    pageFont(sheet, 8);
    sheet.Columns(1).setColumnWidth(22);
    writeLabels(sheet, {{"A1", republic},
                        {"A2", motto},
                        {"F4", QStringLiteral("Ngµy:")},
                        {"A16", QStringLiteral("Tªn hµng:")},
                        {"A18", QStringLiteral("VËn ®¬n sè:")},
                        {"A20", QStringLiteral("Sè kiÖn, träng l\u00adîng:")},
                        {"A22", QStringLiteral("TrÞ gi¸:")},
                        {"A24", QStringLiteral("Hîp ®ång sè:")},
                        {"E24", QStringLiteral("Ngµy:")},
                        {"A25", QStringLiteral("Bªn b¸n:")}});
    title(sheet, QStringLiteral("A7:H7"), QStringLiteral("Th\u00ad cam kÕt"));
    textCells(sheet,
              {QStringLiteral("G4"), QStringLiteral("D16"), QStringLiteral("D18"), QStringLiteral("D20"),
               QStringLiteral("D22"), QStringLiteral("C24"), QStringLiteral("F24"), QStringLiteral("C25")});
}

} // namespace

QList<TemplateEntry> transferLetterTemplates()
{
    return {
        {QStringLiteral("ExcelTemplate32_CCK.xlsx"), buildTransfer},
        {QStringLiteral("ExcelTemplate32_GDNNNPL.xlsx"), buildRequest},
        {QStringLiteral("CV_QX_CamKet.xlsx"), buildCommitment},
    };
}
