#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Report BC17 per circular 194 (BCTT194_17): the tax on each import declaration's raw materials
// as the second engine settled it. The enterprise's name in B3 ("(TenDN)"), its code in B4
// ("(MaDN)"), the numbered headings of A to Q ending at row 9, the rows from row 10.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct Heading
{
    QString caption; // TCVN3
    double width;
};

const QList<Heading> kColumns17 = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("Tªn/m· nguyªn liÖu"), 20},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("L\u00adîng nhËp"), 11},
    {QStringLiteral("§¬n gi¸ (nguyªn tÖ)"), 11},
    {QStringLiteral("Tû gi¸"), 10},
    {QStringLiteral("ThuÕ suÊt thuÕ nhËp khÈu (%)"), 9},
    {QStringLiteral("ThuÕ nhËp khÈu"), 13},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh/ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng sö dông"), 11},
    {QStringLiteral("L\u00adîng tån"), 11},
    {QStringLiteral("ThuÕ kh«ng thu, ®\u00adîc hoµn"), 14},
    {QStringLiteral("ThuÕ cßn l¹i"), 14},
    {QStringLiteral("Ghi chó"), 10},
};

void buildForm17(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("BC17"));
    QStringList captions;
    for (qsizetype c = 0; c < kColumns17.size(); ++c) {
        captions << kColumns17.at(c).caption;
        sheet.Columns(int(c) + 1).setColumnWidth(kColumns17.at(c).width);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A1:Q9")), 10);
    writeNumberedHeadings(sheet, 8, captions, 10, 52);
    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("MÉu BC17/TT194"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:Q2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"))
            .toUpper());
    for (const char *cell : {"B3", "B4"}) {
        sheet.Range(QLatin1String(cell)).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(QStringLiteral("B3")), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(sheet.Range(QStringLiteral("B4")), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Landscape);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesTT194()
{
    return {{QStringLiteral("BCTT194_17.xlsx"), buildForm17}};
}
