#pragma once

/// Bodies of the procedures the first engine's later reports read, over its results of one batch:
/// the enterprise (@MADV), the batch's customs office (@MAHQ) and its number (@LANTL). Read-only;
/// amounts are 0 where the batch has none. TKN_LH is the declaration's number, "/" and the short
/// name of its type (its code where the catalogue has none).
///
/// - BCTT79_19_V2: BCTT59_05's rows of the import declarations whose usage summary lines
///   (DTLNPLSD_TH) have STT from @STT1 to @STT2, in BCTT59_05's order.
/// - BC17: one row per import declaration of the tax summary (DTLNPLTH_TH), by year, number and
///   type: the four taxes left before the batch (TON_DAU_*), paid in it (BK09, THUE_*_NOP),
///   refunded (THUE_*_HOAN), not collected (THUE_*_KHONGTHU) and left after it (TON_*).
/// - BC18: BC17's declarations with tax not collected, their taxes left before and after and not
///   collected. BC19: those with tax refunded; BCMR6: all of them; both with NGAY_DK and NGAY_THN,
///   BCMR6 also with SOTK, Ten_VT and NAMDK.
/// - BCMR7: the declarations refunded or not collected, with the four taxes summed (TON_DAU, HOAN,
///   KHONG_THU, TON_CUOI) and the declaration's currency and rates (Ma_NT, TyGia_VND, TYGIA_USD).
/// - BCMR10, BCMR10A: one row per import declaration and raw material of the batch's stock: the
///   quantity taken in (NHAP), used (LuongKTH) and left (Ton), by raw material then declaration
///   (BCMR10) or by declaration then raw material (BCMR10A).
namespace FirstEngineReportProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace FirstEngineReportProcedures
