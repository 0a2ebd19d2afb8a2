#pragma once

/// The writers of forms 03, 03B, 03B1 (the dossier's two form-03 buttons), 04 and 04B by their names,
/// the quantity box passed as the last argument.
namespace ThanhLyBC929 {
void installUseForms();
} // namespace ThanhLyBC929
