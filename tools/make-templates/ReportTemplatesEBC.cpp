#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 19 per circular 79 on the second engine's results (BCTT79_19): the enterprise's name in
// B3 ("(TenDN)"), its code in B4 ("(MaDN)"), the numbered headings of A to Q ending at row 9;
// the lines start at row 10. Texts are kept here in TCVN3 and written in Unicode.

namespace {

const QList<TemplateHeading> kColumns = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("Tªn/m· nguyªn liÖu"), 18},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("L\u00adîng nhËp"), 11},
    {QStringLiteral("§¬n gi¸ tÝnh thuÕ (nguyªn tÖ)"), 11},
    {QStringLiteral("Tû gi¸"), 10},
    {QStringLiteral("ThuÕ suÊt (%)"), 8},
    {QStringLiteral("ThuÕ nhËp khÈu"), 12},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh/ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng nguyªn liÖu sö dông"), 12},
    {QStringLiteral("L\u00adîng nguyªn liÖu tån"), 12},
    {QStringLiteral("ThuÕ kh«ng thu/ ®\u00adîc hoµn"), 12},
    {QStringLiteral("ThuÕ cßn tån"), 12},
    {QStringLiteral("Ghi chó"), 10},
};

void buildForm19(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("BC19"));
    QStringList captions;
    for (qsizetype c = 0; c < kColumns.size(); ++c) {
        captions << kColumns.at(c).caption;
        sheet.Columns(int(c) + 1).setColumnWidth(kColumns.at(c).width);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A1:Q9")), 10);
    writeNumberedHeadings(sheet, 8, captions, 10, 52);
    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("MÉu 19/TT79"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:Q2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"))
            .toUpper());
    writeTemplateText(sheet.Range(QStringLiteral("A3")), QStringLiteral("Tªn doanh nghiÖp:"));
    writeTemplateText(sheet.Range(QStringLiteral("A4")), QStringLiteral("M· doanh nghiÖp:"));
    for (const char *cell : {"B3", "B4"}) {
        sheet.Range(QLatin1String(cell)).setNumberFormat(QStringLiteral("@"));
    }
    sheet.Range(QStringLiteral("B3")).setValue(QStringLiteral("(TenDN)"));
    sheet.Range(QStringLiteral("B4")).setValue(QStringLiteral("(MaDN)"));
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Landscape);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesEBC()
{
    return {{QStringLiteral("BCTT79_19.xlsx"), buildForm19}};
}
