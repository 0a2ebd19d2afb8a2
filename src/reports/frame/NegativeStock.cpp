#include "NegativeStock.h"

#include "ReportRows.h"

namespace ThanhLyE_BC {

using namespace ReportSheet;
using ReportRows::shownName;
using ReportRows::trimmed;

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

} // namespace ThanhLyE_BC
