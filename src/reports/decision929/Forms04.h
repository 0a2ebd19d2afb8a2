#pragma once

#include "reports/frame/SettlementReport.h"

/// Forms 04 and 04B of decision 929: each raw material of each import declaration of the batch
/// (BC05, in its order, rows without an imported quantity left out) with the quantities imported,
/// used, re-exported and left, on the template "BCQD929_04" from row 10, in print preview. All
/// rows go to one sheet.
///
/// 04B closes each run of one raw material (the names compared exactly) with a totals row of the
/// imported, used and left quantities, and shows a negative imported or left quantity as 0.
namespace ThanhLyBC929 {

SettlementReport::Outcome InBC929_04(const DossierKey &dossier);
SettlementReport::Outcome InBC929_04B(const DossierKey &dossier);
/// The same for batch `LAN_TL` of the current enterprise and office.
SettlementReport::Outcome InBC929_04B(qint32 LAN_TL);

/// The rows of form 04 (`withTotals` false) or 04B.
ReportSheet::Plan planForm04(const SettlementReport::Source &source, bool withTotals);

} // namespace ThanhLyBC929
