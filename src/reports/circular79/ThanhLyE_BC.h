#pragma once

#include "reports/frame/SettlementReport.h"

#include <QString>

/// BC18 and BC19 per circular 79 on the second engine's results, printed part by part through
/// the paged report window; their stock and tax look-ups are the frame's (SecondEngineLeft.h).
namespace ThanhLyE_BC {

/// BC18 in settlement order ("BCTT79_18_E1"): `ID` a plan row's key, 0 or less the whole report;
/// `KhongInLuongAm` leaves out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT79_18_E1(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);
/// BC18 in raw-material order ("BCTT79_18_E1_NPL"), by STT_NPL.
SettlementReport::Outcome InBCTT79_18_E1_NPL(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);
/// BC19 ("BCTT79_19_E"), by STT_TK.
SettlementReport::Outcome InBCTT79_19_E(const DossierKey &dossier, qint32 ID);

} // namespace ThanhLyE_BC
