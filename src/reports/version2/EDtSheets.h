#pragma once

/// The import and export declaration sheets of a batch.
namespace ThanhLyE_BC_DT {

/// Registers the dossier's buttons of these reports.
void installDeclarationSheets();

} // namespace ThanhLyE_BC_DT
