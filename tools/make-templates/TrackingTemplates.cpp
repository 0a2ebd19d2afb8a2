#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The deadline-tracking reports: a title, the heading cells the prints fill, and the column
// headings in the row above the first table row; the prints rule the table themselves. Texts
// are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct Label
{
    const char *address;
    QString tcvn3;
};

struct Report
{
    QString title;
    QString titleRange;
    QList<Label> labels;
    int headingRow;
    QStringList headings;
    QList<double> widths;
    int orientation;
    /// Columns whose cells stay text (codes keep their zeros).
    QString textColumns;
};

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

void build(Workbook &book, const Report &report)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    const int columns = int(report.widths.size());
    const QString last = WorkbookAddress::columnLetters(columns);
    setFont(sheet.Columns(QStringLiteral("A:") + last), 11);
    for (int c = 0; c < columns; ++c) {
        sheet.Columns(c + 1).setColumnWidth(report.widths.at(c));
    }
    if (!report.textColumns.isEmpty()) {
        sheet.Columns(report.textColumns).setNumberFormat(QStringLiteral("@"));
    }
    WorkbookRange title = sheet.Range(report.titleRange);
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setFont(title, 14, true);
    writeTemplateText(title, report.title);
    for (const Label &label : report.labels) {
        writeTemplateText(sheet.Range(QLatin1String(label.address)), label.tcvn3);
        setFont(sheet.Range(QLatin1String(label.address)), 11, true);
    }
    WorkbookRange heads
        = sheet.Range(QStringLiteral("A%1:%2%3").arg(report.headingRow).arg(last).arg(report.headingRow));
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setFont(heads, 11, true);
    sheet.Rows(report.headingRow).setRowHeight(33);
    for (int c = 0; c < report.headings.size(); ++c) {
        writeTemplateText(sheet.Cells(report.headingRow, c + 1), report.headings.at(c));
    }
    heads.BorderAround(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(report.orientation);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    sheet.Activate();
}

const QString kEnterpriseCode = QStringLiteral("M· doanh nghiÖp:");
const QString kEnterpriseName = QStringLiteral("Tªn doanh nghiÖp:");
const QString kNumber = QStringLiteral("STT");
const QString kDeclaration = QStringLiteral("Sè tê khai");
const QString kType = QStringLiteral("Lo¹i h×nh");
const QString kRegistered = QStringLiteral("Ngµy ®¨ng ký");

} // namespace

QList<TemplateEntry> trackingTemplates()
{
    return {
        {QStringLiteral("BCToKhaiList.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             build(book,
                   {QStringLiteral("Danh s¸ch tê khai"),
                    QStringLiteral("B1:G1"),
                    {{"B2", kEnterpriseCode}, {"B3", kEnterpriseName}, {"B4", QStringLiteral("Ngµy in:")}},
                    6,
                    {kNumber, kDeclaration, kType, kRegistered, QStringLiteral("Tr¹ng th¸i thanh lý"),
                     QStringLiteral("Sè ngµy cßn trong h¹n"), QStringLiteral("Tæng tiÒn thuÕ")},
                    {6, 14, 12, 14, 20, 14, 18},
                    xl::Portrait,
                    QStringLiteral("C:C")});
         }},
        {QStringLiteral("BCTKDenHanNT.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             build(book, {QStringLiteral("Danh s¸ch tê khai ®Õn h¹n nép thuÕ th¸ng (THANGNAM)"),
                          QStringLiteral("C6:H6"),
                          {{"D4", QStringLiteral("Doanh nghiÖp:")}},
                          8,
                          {kNumber, kDeclaration, kType, kRegistered, QStringLiteral("Ngµy hÕt h¹n"),
                           QStringLiteral("Sè ngµy cßn l¹i"), QStringLiteral("M· / tªn hµng"),
                           QStringLiteral("L\u00adîng"), QStringLiteral("§¬n vÞ tÝnh"),
                           QStringLiteral("TiÒn thuÕ ph¶i nép")},
                          {6, 11, 10, 12, 12, 10, 34, 12, 10, 16},
                          xl::Landscape,
                          QStringLiteral("C:C")});
         }},
        {QStringLiteral("BCTKTHUETONNHO.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             build(book, {QStringLiteral("Danh s¸ch tê khai cßn tån thuÕ víi sè tiÒn nhá"),
                          QStringLiteral("A1:I1"),
                          {{"B3", kEnterpriseCode},
                           {"B4", kEnterpriseName},
                           {"B5", QStringLiteral("LÇn thanh lý:")},
                           {"B6", QStringLiteral("Ngµy b¾t ®Çu:")},
                           {"D7", QStringLiteral("Ng\u00adìng tiÒn xö lý:")}},
                          9,
                          {kNumber, kDeclaration, kType, kRegistered, QStringLiteral("TiÒn thuÕ tån"),
                           QStringLiteral("NK"), QStringLiteral("TTDB"), QStringLiteral("VAT"),
                           QStringLiteral("Kh¸c")},
                          {6, 11, 10, 12, 14, 13, 13, 13, 13},
                          xl::Landscape,
                          QStringLiteral("C:C")});
         }},
        {QStringLiteral("BCNPLTON.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             build(
                 book,
                 {QStringLiteral("Nguyªn phô liÖu tån sau thanh lý"),
                  QStringLiteral("A1:E1"),
                  {{"B2", kEnterpriseCode}, {"B3", kEnterpriseName}, {"B4", QStringLiteral("LÇn thanh lý:")}},
                  6,
                  {kNumber, QStringLiteral("M· NPL"), QStringLiteral("Tªn NPL"),
                   QStringLiteral("Sè l\u00adîng tån"), QStringLiteral("§¬n vÞ tÝnh")},
                  {6, 18, 44, 16, 12},
                  xl::Portrait,
                  QStringLiteral("B:B")});
         }},
    };
}
