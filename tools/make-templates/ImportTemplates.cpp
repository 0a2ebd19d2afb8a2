// The sample workbooks of the schedules' workbook imports: a heading row naming each column the
// import window asks for, white where the column must be filled and grey where it may stay
// empty, and one example row. The sheet carries the name the F7 windows propose.

#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

struct Column
{
    QString caption; // TCVN3
    QString example;
    bool optional = false;
};

std::function<void(WorkbookApplication &, Workbook &)> sample(const QString &sheetName,
                                                              const QList<Column> &columns)
{
    return [sheetName, columns](WorkbookApplication &, Workbook &book) {
        WorkbookSheet &sheet = book.Worksheets(1);
        if (!sheetName.isEmpty()) {
            sheet.setName(sheetName);
        }
        for (int c = 0; c < columns.size(); ++c) {
            writeTemplateText(sheet.Cells(1, c + 1), columns[c].caption);
            sheet.Cells(1, c + 1).Font().setBold(true);
            writeTemplateText(sheet.Cells(2, c + 1), columns[c].example);
            if (columns[c].optional) {
                sheet.Cells(2, c + 1).Interior().setColor(0xC0C0C0);
            }
            sheet.Columns(c + 1).setColumnWidth(16);
        }
    };
}

const Column number{QStringLiteral("Sè tê khai"), QStringLiteral("101")};
const Column type{QStringLiteral("M· lo¹i h×nh"), QStringLiteral("NSX01")};
const Column year{QStringLiteral("N¨m ®¨ng ký"), QStringLiteral("2024")};
const Column material{QStringLiteral("M· NPL"), QStringLiteral("NPL01")};
const Column quantity{QStringLiteral("L\u00adîng"), QStringLiteral("100")};
const Column name{QStringLiteral("Tªn NPL"), QStringLiteral("V¶i"), true};
const Column unit{QStringLiteral("Tªn §VT"), QStringLiteral("MET"), true};

} // namespace

QList<TemplateEntry> importTemplates()
{
    const Column report{QStringLiteral("Biªn b¶n huû"), QStringLiteral("BB01")};
    const Column date{QStringLiteral("Ngµy huû"), QStringLiteral("15/03/2024")};
    const Column reNumber{QStringLiteral("Sè tê khai TX"), QStringLiteral("501")};
    const Column reType{QStringLiteral("M· lo¹i h×nh TX"), QStringLiteral("XGC01")};
    const Column reYear{QStringLiteral("N¨m ®¨ng ký TX"), QStringLiteral("2024")};
    const Column price{QStringLiteral("§¬n gi¸"), QStringLiteral("2.5")};
    const Column product{QStringLiteral("M· SP"), QStringLiteral("SP01")};
    const Column paidDate{QStringLiteral("Ngµy nép thuÕ"), QStringLiteral("20/03/2024")};
    const Column duty{QStringLiteral("Nép thuÕ NK"), QStringLiteral("1500000")};
    const Column vat{QStringLiteral("Nép thuÕ VAT"), QStringLiteral("800000")};
    const Column excise{QStringLiteral("Nép thuÕ TT§B"), QStringLiteral("0"), true};
    const Column levy{QStringLiteral("Nép thuÕ CL gi¸"), QStringLiteral("0"), true};
    return {
        {QStringLiteral("ImportExcelBK_TKN.xlsx"), sample({}, {number, type, year})},
        {QStringLiteral("ImportExcelBK_TKX.xlsx"), sample({}, {number, type, year})},
        {QStringLiteral("ImportTK_BK05Tempt.xlsx"), sample({}, {number, type, year, quantity, price})},
        {QStringLiteral("ImportTK_BK08Tempt.xlsx"), sample({}, {number, reType, year, quantity})},
        {QStringLiteral("ImportNPL_BK03Tempt.xlsx"), sample({}, {material, quantity})},
        {QStringLiteral("ImportNPL_BK04Tempt.xlsx"), sample({}, {material, quantity, report, date})},
        {QStringLiteral("ImportNPL_BK07Tempt.xlsx"), sample({}, {material, quantity})},
        {QStringLiteral("ImportNPL_BKTempt.xlsx"), sample({}, {material, name, unit})},
        {QStringLiteral("ImportSP_BK06Tempt.xlsx"), sample({}, {product, quantity})},
        {QStringLiteral("ImportNPL_BK09Tempt.xlsx"),
         sample({}, {material, paidDate, duty, vat, excise, levy})},
        {QStringLiteral("ImportTK_NPL_BK03Tempt.xlsx"),
         sample(QStringLiteral("BK03"), {material, type, year, number, quantity})},
        {QStringLiteral("TemplateBK04.xlsx"),
         sample(QStringLiteral("BK04"), {material, type, year, number, quantity, report, date})},
        {QStringLiteral("TemplateBK07.xlsx"),
         sample(QStringLiteral("BK07"), {material, type, year, number, quantity})},
        {QStringLiteral("TemplateBK05.xlsx"),
         sample(QStringLiteral("BK05"), {material, type, year, number, reType, reYear, reNumber, quantity})},
        {QStringLiteral("TemplateBK08.xlsx"),
         sample(QStringLiteral("BK08"), {material, type, year, number, reType, reYear, reNumber, quantity})},
    };
}
