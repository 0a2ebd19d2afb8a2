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

SourceRows negativeRows(const DossierKey &dossier)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    return rowsOf(lastUseNegativeSql({}), key + key, QStringLiteral("ETLNPLSD"));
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
