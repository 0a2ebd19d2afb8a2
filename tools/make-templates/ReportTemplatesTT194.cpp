#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Report BC17 per circular 194 (BCTT194_17): the tax on each import declaration's raw materials
// as the second engine settled it. The enterprise's name in B3 ("(TenDN)"), its code in B4
// ("(MaDN)"), the numbered headings of A to Q ending at row 9, the rows from row 10.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

const QList<TemplateHeading> kColumns17 = {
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
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC17"));
    writeReportFrame(sheet, kColumns17, 8);
    writeReportTitle(sheet, QStringLiteral("MÉu BC17/TT194"),
                     QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"),
                     int(kColumns17.size()));
    writeEnterpriseLines(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesTT194()
{
    return {{QStringLiteral("BCTT194_17.xlsx"), buildForm17}};
}
