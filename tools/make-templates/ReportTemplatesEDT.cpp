#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// BC18 and BC19 of the set for customs offices without machine settlement.
// BC18 (BCTT79_18_DT): the enterprise's name in A5 ("(TenDN)"), its code in A6 ("(MaDN)"), its
// address written into I5, the headings in row 11 and the column numbers in row 12, the row each
// raw material's block opens with (A to S).
// BC19 (BCTT79_19_DT): the name in B3 ("(TenDN)"), the code in B4 ("(MaDN)"), the headings in
// rows 8 and 9, the rows from 10 down free (A to Q).
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

const QList<TemplateHeading> kBc18 = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tªn/m· nguyªn liÖu, vËt t\u00ad"), 18},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("L\u00adîng nhËp theo tê khai"), 12},
    {QStringLiteral("L\u00adîng chuyÓn tõ lÇn tr\u00adíc"), 12},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("Tªn/m· s¶n phÈm"), 18},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng s¶n phÈm xuÊt"), 12},
    {QStringLiteral("§VT s¶n phÈm"), 8},
    {QStringLiteral("§Þnh møc kÓ c¶ hao hôt"), 10},
    {QStringLiteral("L\u00adîng nguyªn liÖu sö dông"), 12},
    {QStringLiteral("Tê khai xuÊt kh¸c/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("L\u00adîng sö dông kh¸c"), 11},
    {QStringLiteral("L\u00adîng tån"), 11},
    {QStringLiteral("ChuyÓn lÇn sau"), 11},
    {QStringLiteral("Ghi chó"), 10},
};

const QList<TemplateHeading> kBc19 = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("Tªn/m· nguyªn liÖu, vËt t\u00ad"), 20},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("L\u00adîng nhËp"), 11},
    {QStringLiteral("§¬n gi¸ (ngo¹i tÖ)"), 11},
    {QStringLiteral("Tû gi¸"), 10},
    {QStringLiteral("ThuÕ suÊt (%)"), 8},
    {QStringLiteral("ThuÕ nhËp khÈu"), 13},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng sö dông"), 11},
    {QStringLiteral("L\u00adîng tån"), 11},
    {QStringLiteral("ThuÕ hoµn/kh«ng thu"), 13},
    {QStringLiteral("ThuÕ cßn l¹i"), 13},
    {QStringLiteral("Ghi chó"), 10},
};

void buildBc18(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC18"));
    writeReportFrame(sheet, kBc18, 11);
    writeReportTitle(sheet, QStringLiteral("MÉu 18/TT79"),
                     QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad nhËp - xuÊt - tån"), int(kBc18.size()));
    for (const char *cell : {"A5", "A6", "I5"}) {
        sheet.Range(QLatin1String(cell)).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(QStringLiteral("A5")), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(sheet.Range(QStringLiteral("A6")), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    writeTemplateText(sheet.Range(QStringLiteral("H5")), QStringLiteral("§Þa chØ:"));
    sheet.Activate();
}

void buildBc19(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC19"));
    writeReportFrame(sheet, kBc19, 8);
    writeReportTitle(sheet, QStringLiteral("MÉu 19/TT79"),
                     QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"),
                     int(kBc19.size()));
    writeEnterpriseLines(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesEDT()
{
    return {{QStringLiteral("BCTT79_18_DT.xlsx"), buildBc18},
            {QStringLiteral("BCTT79_19_DT.xlsx"), buildBc19}};
}
