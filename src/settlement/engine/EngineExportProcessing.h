#pragma once

#include <QString>

/// The export-processing run of the second engine: a plain quantity balance per raw material and
/// batch (stock at the start, imports of BK01, consumption of BK02's products through the norms,
/// re-exports of BK05, stock left), kept in the ECX_ tables for report BC10. Every operation takes
/// the batch row key and answers the empty text or what went wrong (already in the error log);
/// none opens a transaction or a window: the run driver holds the transaction.
namespace ThanhLyECX {

/// The whole run: the seven steps below in order, stopping at the first text.
QString ECX_Chay_TL(qint32 batchKey);

/// Removes what a former run of the batch left, without moving the running stock back.
QString ECX_ReSetChay_TL(qint32 batchKey);
/// Adds running-stock rows (TON 0) for the raw materials of BK01 that have none yet.
QString ECX_KhoiTao_NPLNHAP(qint32 batchKey);
/// Writes the batch's import quantities per declaration and raw material; a declaration counts in
/// the first batch whose BK01 holds it.
QString ECX_KhoiTao_NPLNHAP_TL(qint32 batchKey);
/// Writes the raw-material needs of BK02's products, once per export declaration and product.
QString ECX_KhoiTao_NPLXUAT(qint32 batchKey);
/// Copies the needs of the batch's export declarations into the batch.
QString ECX_KhoiTao_NPLXUAT_TL(qint32 batchKey);
/// Writes the batch's re-exported quantities (BK05).
QString ECX_KhoiTao_NPLTX_TL(qint32 batchKey);
/// The balance per raw material of the batch's office; moves the running stock to what is left,
/// floored at 0.
QString ECX_ThucHien_NPLSD_TL(qint32 batchKey);

/// Removes the batch's results and puts the running stock back where the batch found it.
QString ECX_XoaChay_TL(qint32 batchKey);

} // namespace ThanhLyECX
