#pragma once

#include "DeclarationStateRules.h"

/// The button sets of the import declaration window: the shared state table with the import
/// window's result page and its goods lock.
namespace ImportDeclarationStates {

using DeclarationStateRules::ButtonSet;
using DeclarationStateRules::declarationTypeButtons;
using DeclarationStateRules::setFor;
using DeclarationStateRules::setterName;
using DeclarationStateRules::StateInput;
using DeclarationStateRules::stateText;
using DeclarationStateRules::StateView;

/// The import window's place in the shared table.
const DeclarationStateRules::FormStates &form();

/// Name standing for the third page of SSTabTKN ("KÕt qu¶ xö lý tê khai") among the controls.
QString resultPage();
/// The sixteen controls every set writes, in the order it writes them: fifteen buttons, then
/// the result page.
const QStringList &setControls();
/// Whether the set enables the control; false for a control it does not write.
bool setEnables(ButtonSet set, const QString &control);

/// SetTTForm: the set, the goods lock, the state text, the waiting rule, the declaration-type
/// lock and the program-wide edit mode, in that order.
StateView SetTTForm(const StateInput &input);

} // namespace ImportDeclarationStates
