// The sample workbooks of the opening-stock imports, layouts 1 and 2: the goods sheet first, the
// header sheet second, captions in row 4 over the columns the import reads and one example
// declaration in row 5, where the data begins.

#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>

namespace {

struct Column
{
    const char *letters;
    QString caption; // TCVN3
    QVariant example;
    bool text = false; // kept as text (codes with leading zeros)
};

void fill(WorkbookSheet &sheet, const QString &name, const QString &title, const QList<Column> &columns)
{
    sheet.setName(name);
    writeTemplateText(sheet.Range(QStringLiteral("A1")), title);
    sheet.Range(QStringLiteral("A1")).Font().setBold(true);
    sheet.Range(QStringLiteral("A1")).Font().setSize(14);
    for (const Column &c : columns) {
        const QString letters = QLatin1String(c.letters);
        WorkbookRange caption = sheet.Range(letters + QStringLiteral("4"));
        writeTemplateText(caption, c.caption);
        caption.Font().setBold(true);
        caption.setWrapText(true);
        WorkbookRange example = sheet.Range(letters + QStringLiteral("5"));
        if (c.text) {
            example.setNumberFormat(QStringLiteral("@"));
        }
        if (c.example.typeId() == QMetaType::QString) {
            writeTemplateText(example, c.example.toString());
        } else {
            example.setValue(c.example);
        }
        sheet.Columns(letters).setColumnWidth(16);
    }
    sheet.Rows(4).setRowHeight(48);
}

QList<Column> goodsColumns(bool second)
{
    const QDate date(2023, 10, 16);
    QList<Column> columns{
        {"A", QStringLiteral("STT"), 1},
        {"B", QStringLiteral("Sè tê khai"), 101},
        {"C", QStringLiteral("Ngµy ®¨ng ký"), date},
        {"D", QStringLiteral("M· nguyªn phô liÖu"), QStringLiteral("NPL01"), true},
        {"E", QStringLiteral("Tªn hµng"), QStringLiteral("V¶i")},
        {"F", QStringLiteral("§¬n vÞ tÝnh"), QStringLiteral("MÐt")},
        {"G", QStringLiteral("L\u00adîng"), 100},
    };
    if (!second) {
        columns << Column{"H", QStringLiteral("ThuÕ nhËp khÈu ®· nép (VND)"), 720000}
                << Column{"I", QStringLiteral("Tû gi¸"), 24000}
                << Column{"J", QStringLiteral("ThuÕ suÊt nhËp khÈu (%)"), 12}
                << Column{"K", QStringLiteral("M· HS"), QStringLiteral("52081900"), true}
                << Column{"L", QStringLiteral("XuÊt xø"), QStringLiteral("CN")};
        return columns;
    }
    columns << Column{"H", QStringLiteral("§¬n gi¸"), 2.5} << Column{"I", QStringLiteral("Tû gi¸"), 24000}
            << Column{"J", QStringLiteral("ThuÕ suÊt nhËp khÈu (%)"), 12}
            << Column{"K", QStringLiteral("ThuÕ suÊt tiªu thô ®Æc biÖt (%)"), 0}
            << Column{"L", QStringLiteral("ThuÕ suÊt gi¸ trÞ gia t¨ng (%)"), 10}
            << Column{"M", QStringLiteral("M· HS"), QStringLiteral("52081900"), true}
            << Column{"N", QStringLiteral("XuÊt xø"), QStringLiteral("CN")};
    return columns;
}

QList<Column> headerColumns()
{
    const QString none;
    return {
        {"D", QStringLiteral("M· lo¹i h×nh"), QStringLiteral("NSX01")},
        {"E", QStringLiteral("§èi t¸c n\u00adíc ngoµi"), none},
        {"F", QStringLiteral("Tªn chñ hµng"), none},
        {"G", QStringLiteral("Sè hãa ®¬n"), none},
        {"H", QStringLiteral("Ngµy hãa ®¬n"), none},
        {"I", QStringLiteral("Sè hîp ®ång"), none},
        {"J", QStringLiteral("Ngµy hîp ®ång"), none},
        {"K", QStringLiteral("Ngµy hÕt h¹n hîp ®ång"), none},
        {"L", QStringLiteral("N\u00adíc xuÊt khÈu (tê khai nhËp) hoÆc nhËp khÈu (tê khai xuÊt)"),
         QStringLiteral("CN")},
        {"M", QStringLiteral("Cöa khÈu"), none},
        {"N", QStringLiteral("§iÒu kiÖn giao hµng"), QStringLiteral("CIF")},
        {"O", QStringLiteral("Ph\u00ad¬ng thøc thanh to¸n"), QStringLiteral("TTR")},
        {"P", QStringLiteral("Nguyªn tÖ"), QStringLiteral("USD")},
        {"R", QStringLiteral("Sè kiÖn"), none},
        {"S", QStringLiteral("Träng l\u00adîng tÞnh"), none},
        {"T", QStringLiteral("Träng l\u00adîng"), none},
        {"U", QStringLiteral("Sè giÊy phÐp"), none},
        {"V", QStringLiteral("Ngµy giÊy phÐp"), none},
        {"W", QStringLiteral("Ngµy hÕt h¹n giÊy phÐp"), none},
        {"X", QStringLiteral("VËn ®¬n"), none},
        {"Y", QStringLiteral("Ngµy vËn ®¬n"), none},
        {"Z", QStringLiteral("GiÊy tê kÌm theo"), none},
        {"AA", QStringLiteral("Sè container 20"), none},
        {"AB", QStringLiteral("Sè container 40"), none},
        {"AD", QStringLiteral("M· ®¬n vÞ uû th¸c"), none},
        {"AE", QStringLiteral("M· ®¹i lý khai"), none},
        {"AF", QStringLiteral("Sè tiÕp nhËn"), none},
        {"AG", QStringLiteral("Ngµy tiÕp nhËn"), none},
        {"AI", QStringLiteral("Dïng hÖ sè CIF"), none},
        {"AJ", QStringLiteral("HÖ sè CIF"), none},
        {"AK", QStringLiteral("PhÝ vËn chuyÓn"), none},
        {"AL", QStringLiteral("PhÝ b¶o hiÓm"), none},
        {"AP", QStringLiteral("M· ph\u00ad¬ng tiÖn vËn t¶i"), none},
        {"AQ", QStringLiteral("Tªn ph\u00ad¬ng tiÖn vËn t¶i"), none},
        {"AW", QStringLiteral("C¶ng n\u00adíc ngoµi"), none},
        {"AX", QStringLiteral("N: tê khai nhËp, X: tê khai xuÊt"), QStringLiteral("N")},
        {"AY", QStringLiteral("Tªn ®¬n vÞ"), none},
        {"AZ", QStringLiteral("Hµng xuÊt: N nguyªn phô liÖu, ®Ó trèng lµ s¶n phÈm"), none},
    };
}

std::function<void(WorkbookApplication &, Workbook &)> sample(bool second)
{
    return [second](WorkbookApplication &, Workbook &book) {
        fill(book.Worksheets(1), QStringLiteral("HangHoa"),
             QStringLiteral("Tån nguyªn phô liÖu lÇn ®Çu khi thanh lý: hµng cña tê khai"),
             goodsColumns(second));
        fill(book.Worksheets(2), QStringLiteral("ToKhai"),
             QStringLiteral("Tån nguyªn phô liÖu lÇn ®Çu khi thanh lý: th«ng tin chung cña tê khai"),
             headerColumns());
    };
}

} // namespace

QList<TemplateEntry> openingStockTemplates()
{
    return {
        {QStringLiteral("Template_NPLTon.xlsx"), sample(false)},
        {QStringLiteral("Template_NPLTon2.xlsx"), sample(true)},
    };
}
