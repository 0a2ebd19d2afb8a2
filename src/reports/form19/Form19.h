#pragma once

/// Forms 19 and 19A in their second layout, on the first engine's results, printed in parts.
namespace Form19 {

/// Registers the dossier's buttons of these forms.
void install();

} // namespace Form19
