#pragma once

#include <QString>
#include <QVariantList>

class ProcedureCall;

/// Bodies of the procedures the settlement reports read, over the first engine's results of one
/// batch: the enterprise (@MADV), the batch's customs office (@MAHQ) and its number (@LANTL). A
/// detail procedure takes the keys of one import declaration and raw material from its main row.
/// Texts come as stored (TCVN3); "number and type" texts are SOTK/MA_LH, "number and date" texts
/// SOTK/MA_LH DD/MM/YYYY.
///
/// - BC01 (form 03) and BC05 (form 04): one row per import declaration and raw material of the
///   batch's stock (DNPLNHAP_TL), by raw material, then declaration in allocation order (those the
///   allocation never reached last, in stock order). NHAP is the stock the batch started with,
///   LUONG_SD the allocated quantity, LUONG_TX the re-exported one, LUONG_XH and LUONG_NT the
///   destroyed and tax-paid ones, TON the stock left (DTLNPLTH).
/// - BC01_SUBREPORT: the allocation rows (DTLNPLSD) of one declaration and raw material by STT,
///   with the product, the norm and loss rate of the norm catalogue (the allocation's norm, loss
///   included, and 0 when the catalogue has none), the 275-day split and the stock left after it.
/// - BC929_05, BCTT59_05: one row per import declaration and raw material the allocation used, by
///   declaration (year, number, type), then raw material; BC929_05 also of those only re-exported.
///   BC929_05_USD (as BC929_05) adds CIF in US dollars (the first allocation row's price in dong
///   over the declaration's dollar rate) and TYGIA_USD.
/// - BC929_05_SUBREPORT: the allocation rows of one declaration and raw material by STT, with the
///   tax not collected or refunded on the quantity (TONG_THUE_HKT, import duty THUE_XNK) and the
///   tax on the part exported after the term (THUE_PHAI_THU, THUE_PHAI_THU_NK), as the engine
///   wrote them.
/// - BCTT79_19_SUB: BC929_05_SUBREPORT's rows with the columns form 19, and circular 59's 05 and
///   05A, print alone (no SO_NGAY_TKX, no key columns, no import duty columns).
/// - BCTT79_19A_SUB: the same with form 19A's import duty columns (THUE_XNK, THUE_PHAI_THU_NK)
///   in place of the total tax's (TONG_THUE_HKT, THUE_PHAI_THU).
/// - BC929_05_THUETK: the tax left on one import declaration after the batch (TONGTHUETON, the
///   import duty TON_XNK); no row when the batch has none for it. Its whole form gives the
///   batch's rows keyed by @SOTK, @MALH and @NAMDK.
/// - BCTT59_05_TX: the re-exports (DTLNPLTX) of one declaration and raw material by STT, with the
///   tax on each (TONG_THUE, THUE_XNK) as the engine wrote it.
/// - BC929_03_SUB: BC01_SUBREPORT's rows with the columns forms 03/03B/03B1 print alone, the
///   product code (MA_SP) and the export's number and type (SOTKX, MA_LHX) in place of their
///   texts. BC929_03_SP gives the products of @MA_DV at @MA_HQ, one row a code (MA_SP, TEN_SP,
///   TEN_DVT), and BC929_03_LH the declaration types (MA_LH, Ten_VT), from which the forms make
///   TEN_MA_SP, DVT_SP and SO_LH_TKX as BC01_SUBREPORT gives them.
/// - BC929_05_SUB: BC929_05_SUBREPORT's columns forms 05 and 05B print, over its rows and the
///   allocation's copies of the re-exports among them, by STT: a
///   re-export's row has its quantity in LUONG_TX and none in LUONG_SD, and as TON the stock its
///   line kept after it. BC929_05_CT_SUB adds the tax rate TS_XNK and the export's NGAY_DKX for the
///   enterprise's layout; BC929_05_USD_SUBREPORT gives those rows with the tax in US dollars.
/// - BCTT79_19_MAIN: BCTT59_05's rows in its order with the columns forms 19 and 19A print
///   alone (no SO_NGAY_TKN).
namespace ReportProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
/// BCTT59_05's rows of some import declarations alone: `declarations` a statement giving their
/// SOTKN, MA_LHN and NAMDKN, over `params`.
void bctt59Of(ProcedureCall &call, const QString &declarations, const QVariantList &params);
} // namespace ReportProcedures
