#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"

// The lists of the raw-material and product catalogue windows: a title in row 1, the column
// headings in row 4, one per grid column in grid order; the window writes its grid from row 5 on.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

using Heading = TemplateHeading;

struct GoodsList
{
    QString fileName;
    QString title;
    QList<Heading> headings;
    bool materialCells = false; // room for the raw material's code and name in C2 and C3
};

QList<GoodsList> lists()
{
    const Heading number{QStringLiteral("STT"), 6};
    const Heading unit{QStringLiteral("§¬n vÞ tÝnh"), 12};
    const Heading hs{QStringLiteral("M· HS"), 12};
    const Heading duty{QStringLiteral("ThuÕ suÊt"), 10};
    const Heading vat{QStringLiteral("VAT"), 8};
    const Heading other{QStringLiteral("Thu kh¸c"), 10};
    const Heading materialCode{QStringLiteral("M· NPL"), 14};
    const Heading materialName{QStringLiteral("Tªn NPL"), 40};
    const Heading productCode{QStringLiteral("M· SP"), 14};
    const Heading productName{QStringLiteral("Tªn SP"), 40};
    const Heading english{QStringLiteral("Tªn tiÕng Anh"), 30};
    return {
        {QStringLiteral("DanhSachNPL.xlsx"),
         QStringLiteral("Danh s¸ch nguyªn phô liÖu"),
         {number, materialCode, materialName, unit, hs, english, duty, vat, other}},
        {QStringLiteral("DanhSachNPLSP.xlsx"),
         QStringLiteral("Danh s¸ch s¶n phÈm sö dông nguyªn phô liÖu"),
         {number,
          productCode,
          productName,
          {QStringLiteral("§¬n vÞ tÝnh SP"), 12},
          {QStringLiteral("§Þnh møc"), 12},
          {QStringLiteral("TØ lÖ HH"), 10},
          {QStringLiteral("§Þnh møc chung"), 14}},
         true},
        {QStringLiteral("DanhSachNPLTraCuu.xlsx"),
         QStringLiteral("Tra cøu nguyªn phô liÖu"),
         {number,
          materialCode,
          materialName,
          unit,
          {QStringLiteral("Sè TN"), 10},
          {QStringLiteral("Ngµy TN"), 12},
          {QStringLiteral("Tr¹ng th¸i"), 16},
          hs,
          english,
          duty,
          vat,
          other}},
        {QStringLiteral("DanhSachSP.xlsx"),
         QStringLiteral("Danh s¸ch s¶n phÈm xuÊt khÈu"),
         {number, productCode, productName, unit, hs, duty, vat, other}},
        {QStringLiteral("DanhSachSPTraCuu.xlsx"),
         QStringLiteral("Tra cøu s¶n phÈm"),
         {number,
          productCode,
          productName,
          unit,
          {QStringLiteral("Sè TN SP"), 10},
          {QStringLiteral("Ngµy TN SP"), 12},
          {QStringLiteral("Tr¹ng th¸i SP"), 16},
          {QStringLiteral("Sè TN §M"), 10},
          {QStringLiteral("Ngµy TN §M"), 12},
          {QStringLiteral("Tr¹ng th¸i §M"), 16},
          hs,
          duty,
          vat,
          other}},
    };
}

void build(const GoodsList &list, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    writeListFrame(sheet, list.title, list.headings);
    if (list.materialCells) {
        writeTemplateText(sheet.Range(QStringLiteral("B2")), QStringLiteral("M\u00b7 NPL:"));
        writeTemplateText(sheet.Range(QStringLiteral("B3")), QStringLiteral("T\u00aan NPL:"));
        sheet.Range(QStringLiteral("C2:C3")).setNumberFormat(QStringLiteral("@"));
    }
}

} // namespace

QList<TemplateEntry> goodsTemplates()
{
    QList<TemplateEntry> entries;
    for (const GoodsList &list : lists()) {
        entries.append({list.fileName, [list](WorkbookApplication &, Workbook &book) { build(list, book); }});
    }
    return entries;
}
