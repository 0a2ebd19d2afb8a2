#pragma once

#include "DossierRunHost.h"

/// The run, deletion and correction operations of a settlement dossier, on behalf of its window's
/// controller. Each tells the user itself and brings the window up to date through the host.
namespace DossierRuns {

/// Runs the dossier with the first engine; true only when the run was committed.
bool ChayThanhLy(DossierRunHost &host);
/// The settlement stage of the first engine's chain; true when every procedure succeeded.
bool ThanhLy(DossierRunHost &host);
/// Settlement letters of the dossier's declarations: 1 backs them up, 0 restores them.
void UpdateThanhLyTK(DossierRunHost &host, qint16 mode);
/// Writes the stage caption and its detail into the state text.
void ShowTT(DossierRunHost &host, const QString &caption, const QString &detail);

/// Deletes the first engine's run of the dossier.
void XoaChayThanhLy(DossierRunHost &host);
/// Deletes the second engine's run (the window has asked already).
void XoaChayThanhLyV2(DossierRunHost &host);
/// Deletes the dossier itself; true when it is gone and the window must start a new one.
bool XoaThanhLy(DossierRunHost &host);

/// Hands the dossier to the second engine after the pre-run checks.
void ChayThanhLyV2(DossierRunHost &host);

/// Declarations of the dossier left with a small tax amount.
void ToKhaiTonNho(DossierRunHost &host);
/// Schedule 16 of the dossier.
void InBC16(DossierRunHost &host);

/// Entry points of a correction: edit ("X") or run again ("C"), per engine.
void SuaLanTL(DossierRunHost &host);
void SuaLanTLV2(DossierRunHost &host);
void ChaySuaLanTL(DossierRunHost &host);
void ChaySuaLanTLV2(DossierRunHost &host);

/// Writes the host's run message into the dossier row.
void MsgLogTL(DossierRunHost &host);
/// Shows "Thùc hiÖn cã lçi:" and the text, and keeps it as the run message.
void ErrShowTL(DossierRunHost &host, const QString &text);

} // namespace DossierRuns
