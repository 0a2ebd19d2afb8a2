#include "SchedulePrints2.h"

#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>
#include <QDateTime>

#include <functional>

namespace SchedulePrints2 {

namespace {

using CellOf = std::function<QVariant(const Recordset &)>;

struct Column
{
    QString header; // TCVN3
    CellOf value;
};

// A stored value as the cell gets it: numbers as numbers, texts in Unicode, nothing for Null.
QVariant cellValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return Tcvn3::toUnicode(value.toString().trimmed()).trimmed();
    }
    return value;
}

CellOf field(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) { return cellValue(rs.value(f)); };
}

CellOf typeShortName()
{
    return [](const Recordset &rs) {
        return cellValue(GetTenVTLHByMa(rs.value(QStringLiteral("MA_LH")).toString().trimmed()));
    };
}

// "DD/MM/YYYY", or nothing for a missing date, whichever form the driver gives the date in.
CellOf dayOf(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) -> QVariant {
        const QVariant v = rs.value(f);
        if (v.isNull()) {
            return {};
        }
        QDate date = v.toDate();
        if (!date.isValid() && v.typeId() == QMetaType::QString) {
            date = QDate::fromString(v.toString().left(10), Qt::ISODate);
        }
        return date.isValid() ? QVariant(date.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    };
}

void writeList(qint32 batchKey, const QString &sql, const QString &sheetName, const QString &boldRange,
               const QList<Column> &columns)
{
    const RecordsetPtr rows = OpenRs(sql, {batchKey});
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        WorkbookSheet &sheet = excel.Workbooks().Add().Worksheets(1);
        sheet.setName(sheetName);
        sheet.Activate();
        sheet.Range(boldRange).Font().setBold(true);
        for (int c = 0; c < columns.size(); ++c) {
            sheet.Cells(1, c + 1).setValue(Tcvn3::toUnicode(columns.at(c).header));
        }
        int r = 2;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++r) {
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant value = columns.at(c).value(*rows);
                // Set as a value of its type: a text beginning with "=" stays text.
                if (!value.isNull()
                    && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    sheet.Cells(r, c + 1).setValue(value);
                }
            }
        }
        for (int c = 1; c <= columns.size(); ++c) {
            sheet.Columns(c).EntireColumn().AutoFit();
        }
        sheet.Range(QStringLiteral("A1")).Select();
        excel.setVisible(true);
    });
}

} // namespace

void KhaiBaoBK07(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DNPLNTMAN WHERE _DLanThanhLyID = ? ORDER BY DNPLNTMANID"),
              QStringLiteral("BK07"), QStringLiteral("A1:J1"),
              {{QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("M· LH"), typeShortName()},
               {QStringLiteral("N¨m ®¨ng ký"), field("NAMDK")},
               {QStringLiteral("L\u00adîng nép thuÕ"), field("LUONG_NT")}});
}

void KhaiBaoBK09(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DCHITIETNT WHERE _DLanThanhLyID = ? ORDER BY DCHITIETNTID"),
              QStringLiteral("BK09"), QStringLiteral("A1:I1"),
              {{QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("Tªn viÕt t¾t lo¹i h×nh"), typeShortName()},
               {QStringLiteral("N¨m §K"), field("NAMDK")},
               {QStringLiteral("Ngµy nép thuÕ"), dayOf("NGAY_NT")},
               {QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("TiÒn nép NK"), field("NOP_NK")},
               {QStringLiteral("TiÒn nép VAT"), field("NOP_VAT")},
               {QStringLiteral("TiÒn nép TT§B"), field("NOP_TTDB")},
               {QStringLiteral("TiÒn nép CL gi¸"), field("NOP_CLGIA")}});
}

} // namespace SchedulePrints2
