#include "ImportDeclarationStates.h"

namespace ImportDeclarationStates {

const DeclarationStateRules::FormStates &form()
{
    static const DeclarationStateRules::FormStates states
        = DeclarationStateRules::formStates(QStringLiteral("SSTabTKN[2]"), true);
    return states;
}

QString resultPage()
{
    return form().resultPage;
}

const QStringList &setControls()
{
    return DeclarationStateRules::setControls(form());
}

bool setEnables(ButtonSet set, const QString &control)
{
    return DeclarationStateRules::setEnables(form(), set, control);
}

StateView SetTTForm(const StateInput &input)
{
    return DeclarationStateRules::SetTTForm(form(), input);
}

} // namespace ImportDeclarationStates
