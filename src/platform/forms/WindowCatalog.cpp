#include "WindowCatalog.h"

#include <map>

namespace {

std::map<QString, WindowCatalog::Factory> &catalog()
{
    static std::map<QString, WindowCatalog::Factory> all;
    return all;
}

} // namespace

void WindowCatalog::add(const QString &name, Factory factory)
{
    catalog()[name] = std::move(factory);
}

void WindowCatalog::remove(const QString &name)
{
    catalog().erase(name);
}

QStringList WindowCatalog::names()
{
    QStringList all;
    for (const auto &entry : catalog()) {
        all.append(entry.first);
    }
    return all;
}

bool WindowCatalog::contains(const QString &name)
{
    return catalog().count(name) > 0;
}

QWidget *WindowCatalog::create(const QString &name)
{
    const auto it = catalog().find(name);
    if (it == catalog().end() || !it->second) {
        return nullptr;
    }
    return it->second();
}
