// The sample workbook of the raw-material corrections: the window's first layout reads it as it
// is (sheet "Sheet1", data from row 2, code in B, name in C, unit name in D, HS code in E).

#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

struct Column
{
    const char *letters;
    QString caption; // TCVN3
    double width;
    bool text; // kept as text (codes with leading zeros)
};

void rawMaterialCorrections(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("Sheet1"));
    const QList<Column> columns{
        {"A", QStringLiteral("STT"), 6, false},      {"B", QStringLiteral("M· NPL"), 16, true},
        {"C", QStringLiteral("Tªn NPL"), 40, false}, {"D", QStringLiteral("Tªn §VT"), 12, false},
        {"E", QStringLiteral("M· HS"), 14, true},
    };
    // Examples in catalogue units whose names read the same in either character set.
    const QList<QStringList> examples{
        {QStringLiteral("NPL01"), QStringLiteral("V¶i cotton khæ 1,5m"), QStringLiteral("Kg"),
         QStringLiteral("52081900")},
        {QStringLiteral("NPL02"), QStringLiteral("ChØ may"), QStringLiteral("Kg"),
         QStringLiteral("54011090")},
    };
    for (const Column &c : columns) {
        const QString letters = QLatin1String(c.letters);
        WorkbookRange caption = sheet.Range(letters + QStringLiteral("1"));
        writeTemplateText(caption, c.caption);
        caption.Font().setBold(true);
        sheet.Columns(letters).setColumnWidth(c.width);
        if (c.text) {
            sheet.Range(letters + QStringLiteral("2:") + letters + QStringLiteral("1000"))
                .setNumberFormat(QStringLiteral("@"));
        }
    }
    for (int i = 0; i < examples.size(); ++i) {
        const QString row = QString::number(i + 2);
        sheet.Range(QStringLiteral("A") + row).setValue(i + 1);
        for (int c = 0; c < examples[i].size(); ++c) {
            writeTemplateText(sheet.Range(QLatin1String(columns[c + 1].letters) + row), examples[i][c]);
        }
    }
}

} // namespace

QList<TemplateEntry> correctionTemplates()
{
    return {
        {QStringLiteral("NPLSuaFormExcel.xlsx"), rawMaterialCorrections},
    };
}
