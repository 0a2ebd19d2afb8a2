#pragma once

#include "DeclarationStateRules.h"

/// The button sets of the export declaration window are the shared state table
/// (DeclarationStateRules) with the export window's own data: its result page, and no goods
/// lock. The controller calls DeclarationStateRules::SetTTForm(ExportDeclarationStates::form(),
/// input) with KDTWaiting in sKDT_WAITING and applies the view.
namespace ExportDeclarationStates {

/// The export window's place in the shared table; its result page is "SSTabTKX[2]".
const DeclarationStateRules::FormStates &form();

} // namespace ExportDeclarationStates
