#pragma once

/// Bodies of the procedures form 18 reads for one print part of a batch.
///
/// - BCTT79_18: the rows of BC01, in its order, of the raw materials whose result lines
///   (DTLNPLSD) start in [@STT1, @STT2]; a raw material's lines are one run of STT, so a part
///   holds its materials whole. Raw materials of the stock without any result line come with the part
///   that holds the batch's last line, so the parts of a plan hold every row of BC01 once.
/// - BCTT79_18_SUB: the rows of BC01_SUBREPORT for the same seven keys, as BC929_03_SUB reads
///   them: the product's code and the export's number and type in place of their texts.
namespace Form18Procedures {
/// Gives the procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace Form18Procedures
