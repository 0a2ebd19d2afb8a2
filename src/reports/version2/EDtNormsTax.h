#pragma once

/// The norm summary and the summaries of tax refunded or not collected of that set.
namespace ThanhLyE_BC_DT {

/// Registers the dossier's buttons of these reports.
void installNormsTax();

} // namespace ThanhLyE_BC_DT
