#pragma once

#include "DossierRunHost.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <utility>

/// The run, deletion and correction operations of a settlement dossier, on behalf of its window's
/// controller. Each tells the user itself and brings the window up to date through the host.
///
/// Windows of other subsystems (the corrections, the small-tax list, the extended reports) are
/// opened by their registered name, modally, with the keys set as properties of the same names
/// (Key_LanThanhLyIDSUA, LAN_TLSua, Key_CorX; Key_LanThanhLyID, Key_LAN_TL, ...); while none is
/// registered the user is told that the function is not available.
namespace DossierRuns {

/// The shared tables a run writes (the dossier, its declarations and their lines, the stock),
/// which another workstation's transaction may hold: a run waits until they are free before it
/// begins. The rest of what it writes are the dossier's own rows.
const QStringList &runTables();
/// The same for the deletion of a run.
const QStringList &deletionTables();
/// What a run or a deletion stopped while it waited for those tables says: nothing was written.
const QString &stoppedText();

/// Runs the dossier with the first engine: the guard, the pre-run checks, the price alignment, then
/// in one transaction the back-up of the letters, the procedure chain (stopping at the first error)
/// and state 1; true only when the run was committed.
bool ChayThanhLy(DossierRunHost &host);
/// How the first engine's chain names its callers: the settlement stage's calls report as
/// GoiSPThanhLy from the dossier window, as GoiSPThucHien from a correction.
struct ChainOptions
{
    const char16_t *settleCaller = u"GoiSPThanhLy";
};

/// The check stage of the first engine's chain; true when every procedure succeeded.
bool KiemTraThanhLy(DossierRunHost &host);
/// The initialisation stage (with the state procedure), for the dossier number as stored.
bool KhoiTaoThanhLy(DossierRunHost &host);
/// The settlement stage of the first engine's chain; true when every procedure succeeded.
bool ThanhLy(DossierRunHost &host, const ChainOptions &options = {});
/// Settlement letters of the dossier's declarations: 1 backs them up, 0 restores them. False
/// when a statement failed (reported).
bool UpdateThanhLyTK(DossierRunHost &host, qint16 mode);
/// Calls one procedure of the first engine for the host's dossier, as the chain's callers do
/// (`operation` names the caller in a report): its @ERRORSTRING, or the composed error text
/// with `callFailed` set when the call itself failed.
QString callChainProcedure(DossierRunHost &host, QStringView operation, const QString &name,
                           bool *callFailed);
/// Writes the stage caption and its detail into the state text.
void ShowTT(DossierRunHost &host, const QString &caption, const QString &detail);

/// Deletes the first engine's run of the dossier: TL_XoaThanhLy, the letters restored, the print
/// plans, the run message and state 0, all in one transaction.
void XoaChayThanhLy(DossierRunHost &host);
/// Deletes the second engine's run (the window has asked already).
void XoaChayThanhLyV2(DossierRunHost &host);
/// Deletes the dossier itself (TL_HuyThanhLy), which must not have been run; no letters are restored.
/// True when it is gone and the window must start a new one.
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

/// Shows the registered window of that name modally, with the keys set as its properties; while
/// no such window is registered the user is told the function is not available. True when shown.
bool openByName(const char *name, const QList<std::pair<const char *, QVariant>> &keys);

/// Writes the host's run message into the dossier row.
void MsgLogTL(DossierRunHost &host);
/// Shows "Thùc hiÖn cã lçi:" and the text, and keeps it as the run message.
void ErrShowTL(DossierRunHost &host, const QString &text);

} // namespace DossierRuns
