#include "MrTotals.h"

#include "reports/frame/ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyE_BC_MR {

using namespace ReportSheet;
using ReportRows::rowsOf;
using ReportRows::shownName;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

constexpr int kFirstRow = 5;
constexpr int kLeastLastRow = 45;

// The names and units come with the totals, one statement for the list; a code without a
// catalogue row keeps its line with empty cells.
QString totalsSql(const QString &grouped, const QString &catalogue, const QString &code, const QString &name,
                  const QString &stored)
{
    return QStringLiteral("SELECT G.CODE, G.LUONG, N.%3 AS TEN, N.%5 AS TEN_TCVN3, D.TEN_DVT FROM (%1) G "
                          "LEFT JOIN %2 N ON N.%4 = G.CODE AND N.MA_HQ = ? AND N.MA_DV = ? "
                          "LEFT JOIN SDVT D ON D.MA_DVT = N.MA_DVT "
                          "ORDER BY CASE WHEN G.CODE IS NULL THEN 0 ELSE 1 END, G.CODE")
        .arg(grouped, catalogue, name, code, stored);
}

} // namespace

const TotalsList &importedMaterials()
{
    static const TotalsList list{
        QStringLiteral("InBCNPLNHAP_TL_V2"),
        QStringLiteral("BCNPLNHAP_TL.xls"),
        totalsSql(QStringLiteral("SELECT MA_NPL AS CODE, SUM(LUONG) AS LUONG FROM ENPLNHAP_TL "
                                 "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? GROUP BY MA_NPL"),
                  QStringLiteral("SNPL"), QStringLiteral("MA_NPL"), QStringLiteral("TEN_NPL1"),
                  QStringLiteral("TEN_NPL")),
    };
    return list;
}

const TotalsList &exportedProducts()
{
    // A product's rows of one declaration, one per raw material of its norm, repeat its quantity.
    static const TotalsList list{
        QStringLiteral("InBCSPXUAT_TL_V2"),
        QStringLiteral("BCSPXUAT_TL.xls"),
        totalsSql(QStringLiteral("SELECT MA_SP AS CODE, SUM(LUONG) AS LUONG FROM (SELECT DISTINCT SOTK, "
                                 "MA_LH, NAMDK, MA_HQ, MA_SP, LUONG FROM ENPLXUAT_TL WHERE MA_DV = ? "
                                 "AND LAN_TL = ? AND MA_HQ = ?) X GROUP BY MA_SP"),
                  QStringLiteral("SSP"), QStringLiteral("MA_SP"), QStringLiteral("TEN_SP1"),
                  QStringLiteral("TEN_SP")),
    };
    return list;
}

SourceRows totalsRows(const TotalsList &list, const DossierKey &dossier)
{
    const QString dv = dossier.enterprise;
    const QString hq = dossier.office;
    return rowsOf(list.sql, {dv, dossier.number, hq, hq, dv}, list.operation);
}

Plan planTotals(const SourceRows &rows)
{
    Plan plan(kFirstRow);
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        plan.put(row, "B", trimmed(r.value(QStringLiteral("CODE"))));
        plan.put(row, "C",
                 trimmed(shownName(r.value(QStringLiteral("TEN")), r.value(QStringLiteral("TEN_TCVN3")))))
            .unicode
            = true;
        plan.put(row, "D", trimmed(r.value(QStringLiteral("TEN_DVT"))));
        plan.put(row, "E", numberValue(r.value(QStringLiteral("LUONG"))));
        plan.nextRow();
    }
    plan.end();
    return plan;
}

Form totalsForm(const TotalsList &list)
{
    Form form;
    form.moduleKind = QStringLiteral("Class");
    form.module = QStringLiteral("ThanhLyE_BC_MR");
    form.operation = list.operation;
    form.mainRows = [&list](const DossierKey &dossier) { return totalsRows(list, dossier); };
    form.templateName = list.templateName;
    form.header = {{QStringLiteral("C2"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("E");
    form.leastLastRow = kLeastLastRow;
    form.rightFooter.clear();
    form.preview = false;
    // The product list says the same.
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");
    return form;
}

Outcome writeTotals(const TotalsList &list, const DossierKey &dossier)
{
    return SettlementReport::write(totalsForm(list), dossier, [](const SettlementReport::Source &source) {
        return planTotals(source.main);
    });
}

Outcome InBCNPLNHAP_TL_V2(const DossierKey &dossier)
{
    return writeTotals(importedMaterials(), dossier);
}

Outcome InBCSPXUAT_TL_V2(const DossierKey &dossier)
{
    return writeTotals(exportedProducts(), dossier);
}

} // namespace ThanhLyE_BC_MR
