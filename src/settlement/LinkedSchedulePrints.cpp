#include "LinkedSchedulePrints.h"

#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

struct ListLayout
{
    const char *sheetName;
    const char *boldRange;
    /// Columns (from 1) fitted to their contents.
    QList<int> fitted;
    /// Heading (TCVN3) and field of each column from A.
    QList<std::pair<QString, QString>> columns;
};

// A stored value as a typed cell: numbers stay numbers, texts go to Unicode, Null leaves it empty.
QVariant cellValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return Tcvn3::toUnicode(value.toString().trimmed());
    }
    return value;
}

void writeList(qint32 batchKey, const QString &table, const QString &key, const ListLayout &layout)
{
    // Stored rows only, in the order they were made.
    const RecordsetPtr rows = OpenRs(QStringLiteral("SELECT * FROM ") + table
                                         + QStringLiteral(" WHERE _DLanThanhLyID = ? ORDER BY ") + key,
                                     {batchKey});
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.setName(QString::fromLatin1(layout.sheetName));
        sheet.Activate();
        sheet.Range(QString::fromLatin1(layout.boldRange)).Font().setBold(true);
        for (int c = 0; c < layout.columns.size(); ++c) {
            sheet.Cells(1, c + 1).setValue(Tcvn3::toUnicode(layout.columns.at(c).first));
        }
        int r = 2;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++r) {
            for (int c = 0; c < layout.columns.size(); ++c) {
                const QVariant value = cellValue(rows->value(layout.columns.at(c).second));
                if (value.isValid()
                    && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    sheet.Cells(r, c + 1).setValue(value);
                }
            }
        }
        for (const int c : layout.fitted) {
            sheet.Columns(c).EntireColumn().AutoFit();
        }
        sheet.Range(QStringLiteral("A1")).Select();
        excel.setVisible(true);
    });
}

} // namespace

namespace LinkedSchedulePrints {

void KhaiBaoBK05(qint32 batchKey)
{
    writeList(batchKey, QStringLiteral("DNPLTXMAN"), QStringLiteral("DNPLTXMANID"),
              {"BK05",
               "A1:H1",
               {1, 2, 3, 4, 5, 6, 7, 8},
               {{QStringLiteral("M\u00b7 NPL"), QStringLiteral("MA_NPL")},
                {QStringLiteral("S\u00e8 TKN"), QStringLiteral("SOTK")},
                {QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh nh\u00cbp"),
                 QStringLiteral("MA_LH")},
                {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), QStringLiteral("NAMDK")},
                {QStringLiteral("S\u00e8 TK TX"), QStringLiteral("SOTKTX")},
                {QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh xu\u00cat"),
                 QStringLiteral("MA_LHTX")},
                {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd TX"), QStringLiteral("NAMDKTX")},
                {QStringLiteral("L\u00ad\u00eeng TX"), QStringLiteral("LUONG_TX")}}});
}

void KhaiBaoBK08(qint32 batchKey)
{
    writeList(batchKey, QStringLiteral("DNPLXGC"), QStringLiteral("DNPLXGCID"),
              {"BK08",
               "A1:J1",
               {1, 2, 3, 4, 6, 7, 8, 9},
               {{QStringLiteral("M\u00b7 NPL"), QStringLiteral("MA_NPL")},
                {QStringLiteral("S\u00e8 TKN"), QStringLiteral("SOTK")},
                {QStringLiteral("M\u00b7 LH"), QStringLiteral("MA_LH")},
                {QStringLiteral("N\u00a8m \u00ae\u00a8ng k\u00fd"), QStringLiteral("NAMDK")},
                {QStringLiteral("S\u00e8 TKX GC"), QStringLiteral("SOTKX")},
                {QStringLiteral("M\u00b7 LH XGC"), QStringLiteral("MA_LHX")},
                {QStringLiteral("N\u00a8m \u00a7K TK XGC"), QStringLiteral("NAMDKX")},
                {QStringLiteral("M\u00b7 HQ XGC"), QStringLiteral("MA_HQX")},
                {QStringLiteral("L\u00ad\u00eeng xu\u00cat"), QStringLiteral("LUONG_XGC")}}});
}

} // namespace LinkedSchedulePrints

// Filled in with their templates.
void LinkedSchedulePrints::KhaiBaoBK06(qint32) {}
void LinkedSchedulePrints::InBC05(qint32) {}
void LinkedSchedulePrints::InBC06_A(qint32) {}
void LinkedSchedulePrints::InBC06_B(qint32) {}
void LinkedSchedulePrints::InBC08(qint32) {}
