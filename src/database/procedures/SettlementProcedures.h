#pragma once

/// Bodies of the procedures behind the schedule prints; each hands back rows of one batch, found
/// by the enterprise (@MADV), the batch's customs office (@MAHQ) and its number (@LANTL):
///
/// - TL_KiemTra_TKN: the batch's BK01 import declarations with SOTK, MA_LH, NAMDK, Ngay_HL (the tax
///   effective date of the first assessment, LAN_DC 0) and TongThue (the sum of the taxes of the
///   goods lines after the tax computation, or the declaration's declared total when it has none),
///   ordered by year, number and type.
/// - TL_ChungTuTT_TKX: one payment document per BK02 export declaration of the batch. No table holds
///   payment documents of exports, so the document is the declaration's commercial invoice (SO_HD,
///   Ngay_HD) and its value the declaration's declared total in its currency (TongTGNT), with SOTKX,
///   Ten_VT and Ngay_THX (the schedule row's export date), ordered by export date and number.
namespace SettlementProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace SettlementProcedures
