#include "ImportDeclarationStates.h"

namespace ImportDeclarationStates {

const DeclarationStateRules::FormStates &form()
{
    static const DeclarationStateRules::FormStates states{QStringLiteral("SSTabTKN[2]"), true};
    return states;
}

QString resultPage()
{
    return form().resultPage;
}

const QStringList &setControls()
{
    static const QStringList names = DeclarationStateRules::setControls(form());
    return names;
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
