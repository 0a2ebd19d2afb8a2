#pragma once

#include "reports/frame/SettlementReport.h"

#include <QHash>
#include <QString>

#include <optional>

/// BC18 and BC19 per circular 79 on the second engine's results, printed part by part through
/// the paged report window, and their stock and tax look-ups.
namespace ThanhLyE_BC {

/// BC18 in settlement order ("BCTT79_18_E1"): `ID` a plan row's key, 0 or less the whole report;
/// `KhongInLuongAm` leaves out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT79_18_E1(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);
/// BC18 in raw-material order ("BCTT79_18_E1_NPL"), by STT_NPL.
SettlementReport::Outcome InBCTT79_18_E1_NPL(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);
/// BC19 ("BCTT79_19_E"), by STT_TK.
SettlementReport::Outcome InBCTT79_19_E(const DossierKey &dossier, qint32 ID);

/// The stock left after the batch on the import declarations its re-export rows drew on for the
/// raw material, of the dossier's enterprise and office; 0 when none or on a failure (reported).
double GetLuongTonTX(const DossierKey &dossier, const QString &MA_NPL);
/// GetLuongTonTX of every raw material of the batch at once (those without one are absent), as
/// a report needs it for each of its materials; throws on a failure.
QHash<QString, double> luongTonTXByMaterial(const DossierKey &dossier);

/// THUE_TONG_TON of the declaration after the batch, of the dossier's enterprise, as text in the
/// program's number format; empty when there is no row or on a failure (reported).
QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier);
/// GetThueTonTKN of every declaration of the batch at once, keyed by thueTonKey(); a Null
/// figure as no text (GetThueTonTKN reports it). Throws on a failure.
QHash<QString, std::optional<QString>> thueTonTKNByDeclaration(const DossierKey &dossier);
/// The key of a declaration in thueTonTKNByDeclaration().
QString thueTonKey(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ);

} // namespace ThanhLyE_BC
