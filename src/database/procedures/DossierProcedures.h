#pragma once

/// Bodies of the procedures that remove a settlement dossier:
///
/// - TL_HuyThanhLy (@MADV, @MAHQ, @LANTL, @ERRORSTRING out): deletes the dossier of that enterprise,
///   office and number with its schedule list (KBTL) and the rows of its nine schedules. A dossier
///   that either engine has run (or that is closed) is refused in @ERRORSTRING, as is a number no
///   dossier has; @ERRORSTRING is empty when the dossier is gone.
namespace DossierProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace DossierProcedures
