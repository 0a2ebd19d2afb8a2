#pragma once

/// The dossier's buttons for forms 03 (both lead to 03B1, by the quantity box), 04 and 04B.
namespace ThanhLyBC929 {
void installUseForms();
} // namespace ThanhLyBC929
