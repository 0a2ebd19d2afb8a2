#pragma once

/// The check procedures of the first engine's chain (TL_KiemTra_*): each takes @MADV, @MAHQ and
/// @LANTL, reads the dossier of that enterprise, office and number, and answers in @ERRORSTRING
/// the first fault it finds, naming the declaration (number/type/year) and the raw material, or
/// the empty text when the dossier passes. They run in the caller's transaction and write nothing.
///
/// Before the initialisation: the dossier itself (DKCAN), payment documents (CHUNGTU), the BK01 and
/// BK02 declarations (DSTKN, DSTKX), the declared states of the schedules (KhaiDSTKNX, KhaiDSTKTX,
/// KhaiDSTKNKD) and of the catalogues (DSNPL, DSSP), BK06's rows (NPLNKD_LOGIC) and the dates of
/// BK06, BK05, BK08 and BK04 (NPLNKD_NGAYXN, NPLTX_NGAYXN, NPLXGC_NGAYXN, NPLXH_NGAYHN).
/// After it, against the dossier's stock DNPLNHAP_TL: the quantities of BK06, BK03, BK04, BK05,
/// BK07 and BK08 (NPLNKD, NPLCTL, NPLXH, NPLTX, NPLNT, NPLXGC), BK05's re-export declarations
/// (NPLTX_TKTX) and the stock sums (NPLTH).
namespace FirstEngineChecks {
/// Gives the 22 procedures their bodies.
void installBodies();
} // namespace FirstEngineChecks
