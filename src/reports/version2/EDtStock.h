#pragma once

/// The stock after settlement and the declaration summaries of the set for offices without machine settlement.
namespace ThanhLyE_BC_DT {

/// Registers the dossier's buttons of these reports.
void installStockSummaries();

} // namespace ThanhLyE_BC_DT
