#pragma once

#include "reports/frame/SettlementReport.h"
#include "reports/frame/StockRows.h"

/// Form 18 per circular 79 by raw-material groups, the fast way ("BCTT79_18"): the rows of form
/// 04 by groups, each main row with its products and each group total outlined over A to G
/// instead of merged, a group's block starting below its own re-exports, and the windows painted
/// while the groups are written. No button leads here yet.
namespace ThanhLyBCTT79 {

SettlementReport::Form formBCTT79_18_PhanTrang_TocDo();
/// The layout for the chosen range; `yield` is called before each row taken from a result.
ThanhLyBCTT59::Form04Layout layoutBCTT79_18_PhanTrang_TocDo(std::function<void()> yield);

/// Empty, nothing said, when the clerk chooses no range.
SettlementReport::Outcome InBCTT79_18_PhanTrang_TocDo(const DossierKey &dossier);

} // namespace ThanhLyBCTT79
