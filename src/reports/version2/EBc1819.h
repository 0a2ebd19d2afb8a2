#pragma once

/// BC18 and BC19 side by side on one sheet, on the second engine's results.
namespace ThanhLyE_BC {

/// Registers the dossier's buttons of these reports.
void installCombined1819();

} // namespace ThanhLyE_BC
