#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The declaration and goods statistics: the title in B2, the period in row 3, the office, the
// enterprise, the count and the two totals in C4 to C8 (their amounts in words further right),
// the column headings in row 10, the rows from 11 down. The item histories: code, name and total
// in C2 to C4, headings in row 6, rows from 7 down. Texts are kept here in TCVN3.

namespace {

struct ReportForm
{
    QString sheetName;
    QStringList captions;
    QList<double> widths;
    QString wordsColumn; // the amounts in words, beside C7 and C8
};

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

QString letter(int column)
{
    return column < 26 ? QString(QChar(u'A' + column))
                       : QString(QChar(u'A' + column / 26 - 1)) + QChar(u'A' + column % 26);
}

void headings(WorkbookSheet &sheet, int row, const QStringList &captions, const QList<double> &widths)
{
    const QString last = letter(int(captions.size()) - 1);
    WorkbookRange heads = sheet.Range(QStringLiteral("A%1:%2%3").arg(row).arg(last).arg(row));
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setFont(heads, 11, true);
    sheet.Rows(row).setRowHeight(33);
    for (int c = 0; c < captions.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths.value(c, 14));
        writeTemplateText(sheet.Cells(row, c + 1), captions.at(c));
    }
    heads.BorderAround(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
}

void page(WorkbookSheet &sheet)
{
    WorkbookPageSetup setup = sheet.PageSetup();
    setup.setOrientation(xl::Landscape);
    setup.setPaperSize(xl::PaperA4);
    setup.setZoom(false);
    setup.setFitToPagesWide(1);
    setup.setFitToPagesTall(false);
    sheet.Activate();
}

void buildReport(Workbook &book, const ReportForm &form)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(form.sheetName);
    setFont(sheet.Columns(QStringLiteral("A:%1").arg(letter(int(form.captions.size()) - 1))), 11);
    setFont(sheet.Range(QStringLiteral("B2")), 14, true);
    const QList<std::pair<int, QString>> labels{{4, QStringLiteral("H¶i quan:")},
                                                {5, QStringLiteral("M· doanh nghiÖp:")},
                                                {6, QStringLiteral("Sè dßng:")},
                                                {7, QStringLiteral("Tæng trÞ gi¸:")},
                                                {8, QStringLiteral("Tæng thuÕ:")}};
    for (const auto &[row, text] : labels) {
        writeTemplateText(sheet.Range(QStringLiteral("A%1").arg(row)), text);
        sheet.Range(QStringLiteral("C%1").arg(row)).setNumberFormat(QStringLiteral("@"));
    }
    for (const int row : {7, 8}) {
        writeTemplateText(sheet.Range(form.wordsColumn + QString::number(row)), QStringLiteral("B»ng ch÷:"));
    }
    headings(sheet, 10, form.captions, form.widths);
    page(sheet);
}

void buildHistory(Workbook &book, const QString &title, const QString &codeLabel, const QString &quantity,
                  const QString &actualDate)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("QuaTrinh"));
    setFont(sheet.Columns(QStringLiteral("A:F")), 11);
    WorkbookRange head = sheet.Range(QStringLiteral("A1:F1"));
    head.Merge();
    head.setHorizontalAlignment(xl::Center);
    setFont(head, 14, true);
    head.setValue(Tcvn3::toUnicode(title).toUpper());
    writeTemplateText(sheet.Range(QStringLiteral("A2")), codeLabel);
    writeTemplateText(sheet.Range(QStringLiteral("A3")), QStringLiteral("Tªn hµng:"));
    writeTemplateText(sheet.Range(QStringLiteral("A4")), QStringLiteral("Tæng sè l\u00adîng:"));
    sheet.Range(QStringLiteral("C2:C3")).setNumberFormat(QStringLiteral("@"));
    headings(sheet, 6,
             {QStringLiteral("STT"), QStringLiteral("Sè tê khai"), QStringLiteral("Lo¹i h×nh"),
              QStringLiteral("Ngµy ®¨ng ký"), actualDate, quantity},
             {6, 12, 12, 14, 14, 16});
    page(sheet);
}

const QStringList goodsDetailCaptions{QStringLiteral("STT"),
                                      QStringLiteral("Sè TK"),
                                      QStringLiteral("Ngµy §K"),
                                      QStringLiteral("M· NPL/SP"),
                                      QStringLiteral("M· HS"),
                                      QStringLiteral("Tªn hµng"),
                                      QStringLiteral("XuÊt xø"),
                                      QStringLiteral("Tªn hµng (english)"),
                                      QStringLiteral("§¬n gi¸"),
                                      QStringLiteral("Sè l\u00adîng"),
                                      QStringLiteral("§¬n vÞ tÝnh"),
                                      QStringLiteral("TrÞ gi¸ NT"),
                                      QStringLiteral("TrÞ gi¸ (VND)"),
                                      QStringLiteral("ThuÕ XNK"),
                                      QStringLiteral("ThuÕ TT§B"),
                                      QStringLiteral("ThuÕ VAT"),
                                      QStringLiteral("Thu kh¸c"),
                                      QStringLiteral("TiÒn thuÕ"),
                                      QStringLiteral("M· doanh nghiÖp"),
                                      QStringLiteral("Tªn doanh nghiÖp"),
                                      QStringLiteral("Sè hîp ®ång"),
                                      QStringLiteral("Ngµy hîp ®ång"),
                                      QStringLiteral("Sè hãa ®¬n"),
                                      QStringLiteral("Ngµy hãa ®¬n"),
                                      QStringLiteral("§èi t¸c"),
                                      QStringLiteral("H×nh thøc thanh to¸n")};

} // namespace

QList<TemplateEntry> statisticsTemplates()
{
    return {
        {QStringLiteral("BaoCaoToKhai.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildReport(book,
                         {QStringLiteral("ToKhai"),
                          {QStringLiteral("STT"),
                           QStringLiteral("Sè TK"),
                           QStringLiteral("Ngµy §K"),
                           QStringLiteral("Ngµy thùc nhËp/xuÊt"),
                           QStringLiteral("Sè hîp ®ång"),
                           QStringLiteral("Ngµy hîp ®ång"),
                           QStringLiteral("Sè H§TM"),
                           QStringLiteral("Ngµy H§TM"),
                           QStringLiteral("TrÞ gi¸ KB"),
                           QStringLiteral("Tæng trÞ gi¸"),
                           QStringLiteral("Tæng thuÕ"),
                           QStringLiteral("N\u00adíc nhËp khÈu"),
                           QStringLiteral("N\u00adíc xuÊt khÈu"),
                           QStringLiteral("M· doanh nghiÖp"),
                           QStringLiteral("Tªn doanh nghiÖp"),
                           QStringLiteral("M· lo¹i h×nh"),
                           QStringLiteral("Tªn cöa khÈu"),
                           QStringLiteral("Nguyªn tÖ"),
                           QStringLiteral("TØ gi¸ VND"),
                           QStringLiteral("TØ gi¸ USD"),
                           QStringLiteral("Sè HS tê khai")},
                          {6, 10, 12, 12, 14, 12, 14, 12, 14, 16, 14, 14, 14, 12, 30, 10, 20, 8, 10, 10, 12},
                          QStringLiteral("J")});
         }},
        {QStringLiteral("BaoCaoHangChiTiet.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildReport(book, {QStringLiteral("HangChiTiet"),
                                goodsDetailCaptions,
                                {6,  10, 12, 12, 10, 30, 14, 24, 12, 12, 10, 14, 16,
                                 14, 14, 14, 14, 14, 12, 30, 14, 12, 14, 12, 24, 12},
                                QStringLiteral("F")});
         }},
        {QStringLiteral("BaoCaoHang.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildReport(book, {QStringLiteral("Hang"),
                                {QStringLiteral("STT"), QStringLiteral("M· NPL/SP"), QStringLiteral("M· HS"),
                                 QStringLiteral("Tªn hµng"), QStringLiteral("Tªn hµng (english)"),
                                 QStringLiteral("Tæng sè l\u00adîng"), QStringLiteral("§¬n vÞ tÝnh"),
                                 QStringLiteral("Tæng trÞ gi¸"), QStringLiteral("ThuÕ XNK"),
                                 QStringLiteral("ThuÕ TT§B"), QStringLiteral("ThuÕ VAT"),
                                 QStringLiteral("Thu kh¸c"), QStringLiteral("Tæng tiÒn thuÕ"),
                                 QStringLiteral("M· doanh nghiÖp"), QStringLiteral("Tªn doanh nghiÖp")},
                                {6, 12, 10, 30, 24, 14, 10, 16, 14, 14, 14, 14, 16, 12, 30},
                                QStringLiteral("F")});
         }},
        {QStringLiteral("NPL_BC_QUATRINHNHAP.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildHistory(book, QStringLiteral("Qu¸ tr×nh nhËp khÈu nguyªn phô liÖu"),
                          QStringLiteral("M· NPL:"), QStringLiteral("Sè l\u00adîng nhËp"),
                          QStringLiteral("Ngµy thùc nhËp"));
         }},
        {QStringLiteral("SP_BC_QUATRINHXUAT.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildHistory(book, QStringLiteral("Qu¸ tr×nh xuÊt khÈu s¶n phÈm"), QStringLiteral("M· SP:"),
                          QStringLiteral("Sè l\u00adîng xuÊt"), QStringLiteral("Ngµy thùc xuÊt"));
         }},
    };
}
