#pragma once

#include <QString>

/// The deductions a second-engine run makes from the dossier's stock lines (ENPLNHAP_TL) before
/// the allocation: the held-back quantities of BK03, then the tax-paid (BK07), destroyed (BK04)
/// and re-exported (BK05) quantities. Each runs all-or-nothing (a savepoint inside the run's
/// transaction) and answers the empty text, the refusal for the user, or what went wrong.
namespace ThanhLyE {

/// BK03: records the held-back quantity LUONG_CTL on the lines, highest unit price first.
QString E_ThucHien_NPLCTL(qint32 batchKey);
/// BK07: lowers TON by the tax-paid quantities, cheapest line first; rows in ETLNPLNT_CT.
QString E_ThucHien_NPLNT(qint32 batchKey);
/// BK04: lowers TON by the destroyed quantities, cheapest line first; rows in ETLNPLXH_CT.
QString E_ThucHien_NPLXH(qint32 batchKey);
/// BK05: lowers TON by the re-exported quantities (by declared price, else cheapest first),
/// flags the lines IS_TX; rows in ETLNPLTX_CT.
QString E_ThucHien_NPLTX(qint32 batchKey);

} // namespace ThanhLyE
