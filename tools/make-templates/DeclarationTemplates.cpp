#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

// The declaration workbook: the finder writes one declaration into it (header in row 5 of the
// first sheet, declared and inspected goods lines on the next two) and reads such a workbook
// back. Rows 1 to 4 of the first sheet explain the columns; the export writes its own captions
// on the goods sheets and names the sheets itself.

namespace {

// What each column of row 5 holds, A to AY (AH is left free).
QStringList headerCaptions()
{
    return {
        QStringLiteral("Sè TT"),
        QStringLiteral("Sè tê khai"),
        QStringLiteral("Ngµy ®¨ng ký"),
        QStringLiteral("Lo¹i h×nh"),
        QStringLiteral("§èi t¸c"),
        QStringLiteral("Chñ hµng"),
        QStringLiteral("Sè H§TM"),
        QStringLiteral("Ngµy H§TM"),
        QStringLiteral("Sè hîp ®ång"),
        QStringLiteral("Ngµy hîp ®ång"),
        QStringLiteral("Ngµy hÕt h¹n H§"),
        QStringLiteral("N\u00adíc"),
        QStringLiteral("Cöa khÈu"),
        QStringLiteral("§iÒu kiÖn GH"),
        QStringLiteral("Ph\u00ad¬ng thøc TT"),
        QStringLiteral("Nguyªn tÖ"),
        QStringLiteral("Tû gi¸ VND"),
        QStringLiteral("Sè kiÖn"),
        QStringLiteral("Träng l\u00adîng tÞnh"),
        QStringLiteral("Träng l\u00adîng"),
        QStringLiteral("Sè giÊy phÐp"),
        QStringLiteral("Ngµy GP"),
        QStringLiteral("Ngµy hÕt h¹n GP"),
        QStringLiteral("VËn ®¬n"),
        QStringLiteral("Ngµy vËn ®¬n"),
        QStringLiteral("GiÊy tê"),
        QStringLiteral("Sè container"),
        QStringLiteral("Sè container 40"),
        QStringLiteral("M· h¶i quan"),
        QStringLiteral("M· ®¬n vÞ UT"),
        QStringLiteral("M· ®¬n vÞ KT"),
        QStringLiteral("Sè tiÕp nhËn"),
        QStringLiteral("Ngµy tiÕp nhËn"),
        QStringLiteral(""),
        QStringLiteral("Dïng hÖ sè CIF"),
        QStringLiteral("HÖ sè CIF"),
        QStringLiteral("PhÝ vËn chuyÓn"),
        QStringLiteral("PhÝ b¶o hiÓm"),
        QStringLiteral("Tæng trÞ gi¸ KB"),
        QStringLiteral("Tæng trÞ gi¸ TT"),
        QStringLiteral("Tæng tiÒn thuÕ"),
        QStringLiteral("M· PTVT"),
        QStringLiteral("Tªn PTVT"),
        QStringLiteral("Ngµy ®Õn"),
        QStringLiteral("Tr¹ng th¸i"),
        QStringLiteral("Ngµy thùc XNK"),
        QStringLiteral("Tæng thuÕ KH"),
        QStringLiteral("Tû gi¸ USD"),
        QStringLiteral("C¶ng n\u00adíc ngoµi"),
        QStringLiteral("NhËp/XuÊt"),
        QStringLiteral("Tªn ®¬n vÞ"),
    };
}

void buildDeclarationWorkbook(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("KhaiToKhai"));
    WorkbookRange title = sheet.Range(QStringLiteral("A1"));
    writeTemplateText(title, QStringLiteral("Tê khai h¶i quan"));
    WorkbookFont titleFont = title.Font();
    titleFont.setName(WorkbookFont::textFontName());
    titleFont.setSize(14);
    titleFont.setBold(true);
    writeTemplateText(sheet.Range(QStringLiteral("A2")),
                      QStringLiteral("Dßng 5: mét tê khai; c¸c dßng hµng ë hai sheet sau"));
    WorkbookRange headings = sheet.Range(QStringLiteral("A4:AY4"));
    WorkbookFont font = headings.Font();
    font.setName(WorkbookFont::textFontName());
    font.setBold(true);
    int column = 1;
    for (const QString &caption : headerCaptions()) {
        writeTemplateText(sheet.Cells(4, column), caption);
        ++column;
    }
    book.Worksheets(2).setName(QStringLiteral("KhaiHang"));
    book.Worksheets(3).setName(QStringLiteral("HangKiemHoa"));
}

// The receipt-number list of the declaration management window: one ticked declaration a row
// from row 5, A to M; the catalogue lists of columns G to I hold several lines.
void buildReceiptNumberList(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    writeListFrame(sheet, QStringLiteral("Danh s\u00b8ch s\u00e8 ti\u00d5p nh\u00cbn t\u00ea khai"),
                   {
                       {QStringLiteral("STT"), 6},
                       {QStringLiteral("S\u00e8 h\u00e5 s\u00ac"), 12},
                       {QStringLiteral("S\u00e8 t\u00ea khai"), 10},
                       {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 12},
                       {QStringLiteral("S\u00e8 TN"), 9},
                       {QStringLiteral("Tr\u00b9ng th\u00b8i"), 14},
                       {QStringLiteral("B\u00b6ng k\u00aa NPL"), 26},
                       {QStringLiteral("B\u00b6ng k\u00aa SP"), 26},
                       {QStringLiteral("B\u00b6ng k\u00aa \u00a7M"), 26},
                       {QStringLiteral("Ho\u00b8 \u00ae\u00acn TM"), 12},
                       {QStringLiteral("H\u00eep \u00ae\u00e5ng TM"), 12},
                       {QStringLiteral("Tr.l\u00ad\u00eeng"), 10},
                       {QStringLiteral("S\u00e8 ki\u00d6n"), 8},
                   });
}

} // namespace

QList<TemplateEntry> declarationTemplates()
{
    return {
        {QStringLiteral("ToKhaiExport.xlsx"), buildDeclarationWorkbook},
        {QStringLiteral("DanhSachSoTN.xlsx"), buildReceiptNumberList},
    };
}
