#include "ExportDeclarationStates.h"

namespace ExportDeclarationStates {

const DeclarationStateRules::FormStates &form()
{
    // The export sets leave the goods grid as it is.
    static const DeclarationStateRules::FormStates states
        = DeclarationStateRules::formStates(QStringLiteral("SSTabTKX[2]"), false);
    return states;
}

} // namespace ExportDeclarationStates
