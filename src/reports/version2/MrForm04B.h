#pragma once

/// Decision-929 form 04B on the second engine's results, and its bonded-stock variant.
namespace ThanhLyE_BC_MR {

/// Registers the dossier's buttons of these reports.
void installForm04B();

} // namespace ThanhLyE_BC_MR
