#pragma once

#include "platform/data/Connection.h"

#include <QString>

/// The first-in-first-out allocation of the second engine: the dossier's imported stock lines
/// (ENPLNHAP_TL) cover the raw-material needs of its exports (ENPLXUAT_TL), oldest import first,
/// raw material by raw material; every pairing, kept-back line, re-export, shortage and unused
/// stock becomes a row of ETLNPLSD.
namespace ThanhLyE {

/// Runs the allocation of the dossier with the row key. Empty text on success, else the message
/// that stopped it (nothing of the step is then written).
QString E1_ThucHien_NPLSD(qint32 batchKey);

/// The plain number form of the allocation's notes: a space (or "-") in front, "." before the
/// decimals, no zero before the point below 1, at most 15 significant digits, never an exponent.
QString plainNumberText(double value);

} // namespace ThanhLyE
