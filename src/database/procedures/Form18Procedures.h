#pragma once

/// Bodies of the procedures form 18 reads for one print part of a batch.
///
/// - BCTT79_18: the rows of BC01, in its order, of the raw materials whose result lines
///   (DTLNPLSD) start in [@STT1, @STT2]; a raw material's lines are one run of STT, so a part
///   holds its materials whole. Raw materials of the stock without any result line come with the part
///   that holds the batch's last line, so the parts of a plan hold every row of BC01 once.
/// - BCTT79_18_SUB: the rows of BC01_SUBREPORT for the same seven keys, with the product's code
///   (MA_SP), the export's number and type (SOTKX, MA_LHX) and the allocation's own norm
///   (DM_CHUNG) in place of TEN_MA_SP, SO_LH_TKX, DVT_SP, DM_DON_VI and TL_HH.
/// - BCTT79_18_DM: the norm lines of @MA_DV at @MA_HQ, one row a raw material and product
///   (MA_NPL, MA_SP, DM_SD, TL_HH), from which the form makes DM_DON_VI and TL_HH as
///   BC01_SUBREPORT gives them.
namespace Form18Procedures {
/// Gives the procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace Form18Procedures
