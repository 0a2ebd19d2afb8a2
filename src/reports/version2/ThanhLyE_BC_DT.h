#pragma once

#include "reports/settlement/SettlementReport.h"

#include <QString>

/// BC18 of the report set for customs offices without machine settlement; the writer belongs to
/// the module of the other second-engine BC18s.
namespace ThanhLyE_BC {

/// "BCTT79_18_E1_DT": `ID` a plan row's key, 0 or less the whole report; `KhongInLuongAm` leaves
/// out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT79_18_E1_DT(qint32 LAN_TL, qint32 ID, bool KhongInLuongAm);

} // namespace ThanhLyE_BC

/// BC19 of that set and the per-declaration look-ups of its reports.
namespace ThanhLyE_BC_DT {

/// "BCTT79_19_E_DT": `ID` a plan row's key, 0 or less the whole report.
SettlementReport::Outcome InBCTT79_19_E_DT(qint32 LAN_TL, qint32 ID);

} // namespace ThanhLyE_BC_DT
