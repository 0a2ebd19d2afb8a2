#pragma once

/// Machine report 05 and the extended reports BCMR11 and BCMR07.
namespace ThanhLyE_BC_MR {

/// Registers the dossier's buttons of these reports.
void installExtended();

} // namespace ThanhLyE_BC_MR
