#pragma once

#include "reports/settlement/SettlementReport.h"

/// Form 04/HSTK-CX of export-processing enterprises on the second engine's results.
namespace ThanhLyE_BC_CX {

/// "BCE_CX_04": `ID` a plan row's key, 0 or less the whole report.
SettlementReport::Outcome InBCE_CX_04(qint32 LAN_TL, qint32 ID);

} // namespace ThanhLyE_BC_CX
