#pragma once

/// Totals of the imported raw materials and exported products of a batch.
namespace ThanhLyE_BC_MR {

/// Registers the dossier's buttons of these reports.
void installTotals();

} // namespace ThanhLyE_BC_MR
