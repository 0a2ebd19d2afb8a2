#include "NegativeBalances.h"

#include "reports/frame/ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/DayText.h"
#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyE_BC {

using namespace ReportSheet;
using ReportRows::rowsOf;
using ReportRows::shownName;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kFirstRow = 8;

SourceRow batchRow(const DossierKey &dossier)
{
    const SourceRows rows
        = rowsOf(QStringLiteral("SELECT * FROM DLANTHANHLY WHERE LAN_TL = ? AND MA_DV = ? "
                                "AND MA_HQ = ?"),
                 {dossier.number, dossier.enterprise, dossier.office}, QStringLiteral("DLANTHANHLY"));
    if (rows.isEmpty()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("DLANTHANHLY"),
                    QStringLiteral("L\u00c7n thanh l\u00fd n\u00b5y kh\u00abng c\u00e3"));
    }
    return rows.first();
}

} // namespace

QString lastUseNegativeSql(const LastUseTables &tables)
{
    // The deciding row of a material is its last one tied to an export declaration, found once
    // per material rather than once per row.
    return QStringLiteral("SELECT C.MA_NPL AS Ma_NPL, C.Ten_NPL1 AS Ten_NPL, C.Ten_NPL AS Ten_NPL_TCVN3, "
                          "A.TON, A.NGAY_DKX, D.Ten_DVT "
                          "FROM %1 A INNER JOIN (SELECT MA_NPL, MAX(STT) AS STT FROM %1 WHERE LAN_TL = ? "
                          "AND MA_DV = ? AND MA_HQ = ? AND SOTKX IS NOT NULL GROUP BY MA_NPL) L "
                          "ON L.MA_NPL = A.MA_NPL AND L.STT = A.STT "
                          "INNER JOIN %2 C ON C.MA_NPL = A.MA_NPL AND C.MA_HQ = A.MA_HQ "
                          "AND C.MA_DV = A.MA_DV INNER JOIN %3 D ON D.MA_DVT = C.MA_DVT "
                          "WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? AND A.TON < 0 "
                          "ORDER BY A.NGAY_DKX, A.MA_NPL")
        .arg(tables.allocation, tables.materials, tables.units);
}

SourceRows negativeRows(const DossierKey &dossier)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    return rowsOf(lastUseNegativeSql({}), key + key, QStringLiteral("ETLNPLSD"));
}

void materialCells(Plan &plan, int row, const SourceRow &r)
{
    plan.put(row, "B", trimmed(r.value(QStringLiteral("Ma_NPL"))));
    plan.put(row, "C",
             shownName(r.value(QStringLiteral("Ten_NPL")), r.value(QStringLiteral("Ten_NPL_TCVN3"))))
        .unicode
        = true;
    plan.put(row, "D", numberValue(r.value(QStringLiteral("TON"))));
    plan.put(row, "E", trimmed(r.value(QStringLiteral("Ten_DVT"))));
}

Plan planNegative(const SourceRows &rows, const SourceRow &batch)
{
    Plan plan(kFirstRow);
    plan.put(5, "C", dateValue(batch.value(QStringLiteral("NGAY_BD_TL"))));
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        materialCells(plan, row, r);
        const QVariant exported = dateValue(r.value(QStringLiteral("NGAY_DKX")));
        if (exported.typeId() == QMetaType::QDate && exported.toDate().isValid()) {
            plan.put(row, "F", QString(QStringLiteral("NHD < ") + dayMonthYear(exported.toDate())));
        }
        plan.nextRow();
    }
    plan.end();
    return plan;
}

Form formBCNPLAM_B()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QStringLiteral("InBCNPLAM_B");
    form.mainRows = [](const DossierKey &dossier) { return negativeRows(dossier); };
    form.templateName = QStringLiteral("BC16.xls");
    form.header = {{QStringLiteral("C2"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("C3"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("C4"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("F");
    form.leastLastRow = 43;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 NPL \u00a9m n\u00b5o");
    return form;
}

Outcome InBCNPLAM_B(const DossierKey &dossier)
{
    return SettlementReport::write(formBCNPLAM_B(), dossier, [](const SettlementReport::Source &source) {
        return planNegative(source.main, batchRow(source.dossier));
    });
}

} // namespace ThanhLyE_BC
