#include "ImportDeclarationDefaults.h"

namespace ImportDefaultsSource {

Source &hook()
{
    static Source source;
    return source;
}

QHash<QString, QString> values()
{
    return hook() ? hook()() : QHash<QString, QString>();
}

} // namespace ImportDefaultsSource
