#pragma once

#include <QList>
#include <QString>
#include <QVariant>

/// Set-up of the second engine's work tables at the start of a run: the stock of imported lines
/// (ENPLNHAP) and the needs of exported products (ENPLXUAT) take in what the dossier's BK01 and
/// BK02 bring, and the dossier's snapshots (ENPLNHAP_TL, ENPLXUAT_TL) copy them. Each step answers
/// the empty text or what stopped it, like every step (EngineStep.h).
namespace ThanhLyE {

/// The rows of a query on the working connection, read whole before the caller writes (values as
/// the dialect reads them: dates as QDateTime, Null as Null); raises Error on failure.
QList<QVariantList> readRows(const QString &sql, const QVariantList &params = {});

/// Adds to ENPLNHAP the goods lines (adjustment set 0) of the BK01 declarations the stock does not
/// hold yet, imported on or before the dossier's NGAY_BD_TL.
QString E1_KhoiTao_NPLNHAP(qint32 batchKey);
/// Copies the stock lines of the dossier's BK01 declarations into ENPLNHAP_TL, TON_DAU = TON.
QString E1_KhoiTao_NPLNHAP_TL(qint32 batchKey);
/// Adds to ENPLXUAT the raw-material needs of the BK02 product exports not yet there.
QString E3_KhoiTao_NPLXUAT(qint32 batchKey);
/// Copies the needs of the dossier's BK02 declarations into ENPLXUAT_TL, TON_DAU_NPL = TON_NPL.
QString E4_KhoiTao_NPLXUAT_TL(qint32 batchKey);
/// Both of them for the run driver's whole run (inWholeRun()), where the allocation covers or
/// charges every need the snapshot takes: the snapshot first takes the needs already there, then
/// each new need goes into both tables as it is worked out, those of the snapshot closed (as the
/// stock write-back would close them). The same rows as E3 then E4.
QString E3_E4_KhoiTao_NPLXUAT(qint32 batchKey);

} // namespace ThanhLyE
