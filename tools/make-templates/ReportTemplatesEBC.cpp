#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 19 per circular 79 on the second engine's results (BCTT79_19): the enterprise's name in
// B3 ("(TenDN)" after its label), its code in B4 ("(MaDN)"), the numbered headings of A to Q
// ending at row 9; the lines start at row 10. Texts are kept here in TCVN3 and written in Unicode.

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
    {QStringLiteral("L\u00adîng nguyªn liÖu sö dông, t¸i xuÊt"), 12},
    {QStringLiteral("L\u00adîng nguyªn liÖu tån"), 12},
    {QStringLiteral("ThuÕ kh«ng thu/ ®\u00adîc hoµn"), 12},
    {QStringLiteral("ThuÕ cßn tån"), 12},
    {QStringLiteral("Ghi chó"), 10},
};

void buildForm19(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC19"));
    writeReportFrame(sheet, kColumns, 8);
    writeReportTitle(sheet, QStringLiteral("MÉu 19/TT79"),
                     QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"),
                     int(kColumns.size()));
    // The labels go with their values: column A is the serial number's, too narrow for them.
    writeEnterpriseLines(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesEBC()
{
    return {{QStringLiteral("BCTT79_19.xlsx"), buildForm19}};
}
