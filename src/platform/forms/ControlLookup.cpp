#include "ControlLookup.h"

namespace ControlLookup {

Error missing(const QWidget *window, const QString &name)
{
    const QString title = window->objectName().isEmpty()
                              ? QString::fromLatin1(window->metaObject()->className())
                              : window->objectName();
    QString description = title + QStringLiteral(" has no control ") + name;
    // A control of that name but another kind is a different fault from a wrong name.
    if (const QWidget *other = find(window, name)) {
        description += QStringLiteral(" of the kind asked for (it is a ")
                       + QString::fromLatin1(other->metaObject()->className()) + QLatin1Char(')');
    }
    return Error(ErrorNumber::ItemNotFound, title, description);
}

} // namespace ControlLookup
