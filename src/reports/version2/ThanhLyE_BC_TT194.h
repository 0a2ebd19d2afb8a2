#pragma once

#include "reports/settlement/SettlementReport.h"

/// BC16 and BC17 per circular 194 on the second engine's results.
namespace ThanhLyE_BC_TT194 {

/// "BCTT194_16_E1": `ID` a plan row's key, 0 or less the whole report; `KhongInLuongAm` leaves
/// out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT194_16_E1(qint32 LAN_TL, qint32 ID, bool KhongInLuongAm);
/// "BCTT194_17_E", by STT_TK.
SettlementReport::Outcome InBCTT194_17_E(qint32 LAN_TL, qint32 ID);

} // namespace ThanhLyE_BC_TT194
