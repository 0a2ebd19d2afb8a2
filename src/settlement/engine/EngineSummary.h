#pragma once

#include <QString>

/// The second engine's last computing steps: the usage summary of the allocation and the tax on
/// the stock left.
namespace ThanhLyE {

/// Sums the dossier's allocation rows per import line and export declaration into ETLNPLSD_TH,
/// with the taxes on the quantities used and on the stock left. Empty text on success.
QString E2_ThucHien_NPLSD_TH(qint32 batchKey);

/// Clears negative stock, gives back the held-back quantities, puts the taxes of the opening and
/// remaining stock on the dossier's stock lines, sums them per import declaration into ETHUE_TL
/// and adds a "DT" summary row per partly used line. Empty text on success.
QString E_ThucHien_NPLTHUE_TL(qint32 batchKey);

} // namespace ThanhLyE
