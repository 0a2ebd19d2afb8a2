#pragma once

#include <QtGlobal>

/// The settlement state helpers beside GetTrangThaiTL (SettlementState.h): the second engine's
/// state, the dossier number of a row key, the reset of the declarations' settlement marks and
/// the price alignment before a run.

/// TRANG_THAI_V2 of the dossier, whatever TL_VERSION holds (a null state reads 0);
/// SettlementState::kNoBatch when no row has the key; kUnreadable after a reported failure.
qint32 GetTrangThaiTLV2(qint32 batchKey);

/// LAN_TL of the dossier; 0 after a reported error (no row has the key, or the read failed).
qint32 GetLanTLByID(qint32 batchKey);

/// Clears the settlement letters of the current enterprise and office's declarations and the
/// settlement marks of their norm headers, after the user's Yes. Refused with a message while a
/// dossier of the enterprise and office still holds a run of either engine. Both updates run in
/// one transaction. True when the reset was done.
bool ReSetTTTK();

/// Aligns DGIA_TT of the adjusted, inspected and taxed goods lines of the dossier's BK01 import
/// declarations with the declared line they match, so that the engines read one price per line.
/// All three updates or none; false after a reported failure (the run stops).
bool KiemTraDonGiaTT(qint32 batchKey);
