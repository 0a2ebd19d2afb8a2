#pragma once

/// The menu of the extended reports of a second-engine batch.
namespace frmBaoCaoTLMR {

/// Registers the dossier's buttons of these reports.
void install();

} // namespace frmBaoCaoTLMR
