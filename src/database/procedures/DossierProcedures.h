#pragma once

#include <QString>

/// Bodies of the settlement dossier's own procedures. Each raises Error on failure and has no
/// @ERRORSTRING:
///
/// - insert_DLANTHANHLY_1: refuses while another dossier of the enterprise and office is open
///   (its stored state other than 401), then inserts the dossier in state 0 (TRANG_THAI and
///   _TrangThai 0) with one KBTL row per SBK_TL entry, and gives its key in @ID. The check holds
///   the enterprise and office's dossier rows, so two workstations never both pass it.
/// - update_DLANTHANHLY_1: rewrites the header columns of the dossier @_DLanThanhLyID_1.
/// - TL_DongThanhLy: stores the closing data of the dossier @MADV, @MAHQ, @LANTL and sets its
///   TRANG_THAI to 401, also when it is closed already.
///
/// TL_HuyThanhLy (@MADV, @MAHQ, @LANTL, @ERRORSTRING out) deletes the dossier of that enterprise,
/// office and number with its schedule list (KBTL) and the rows of its nine schedules. A dossier
/// that either engine has run (or that is closed) is refused in @ERRORSTRING, as is a number no
/// dossier has; @ERRORSTRING is empty when the dossier is gone.
namespace DossierProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
/// The open dossier's refusal text for dossier number `lanTL` (TCVN3).
QString openDossierMessage(const QString &lanTL);
/// The condition a DLANTHANHLY row meets while it is open: its stored state (TRANG_THAI_V2 when
/// the second engine ran it, else TRANG_THAI) is not 401. A null state is not open.
QString openCondition();
} // namespace DossierProcedures
