#include "DeclarationOpeners.h"

#include <QHash>

namespace DeclarationOpeners {

namespace {

QHash<QChar, Opener> &plain()
{
    static QHash<QChar, Opener> all;
    return all;
}

QHash<QChar, Opener> &imported()
{
    static QHash<QChar, Opener> all;
    return all;
}

std::function<void()> &storedListener()
{
    static std::function<void()> listener;
    return listener;
}

void put(QHash<QChar, Opener> &table, QChar direction, Opener opener)
{
    if (opener) {
        table.insert(direction, std::move(opener));
    } else {
        table.remove(direction);
    }
}

} // namespace

void set(QChar direction, Opener opener)
{
    put(plain(), direction, std::move(opener));
}

void setImported(QChar direction, Opener opener)
{
    put(imported(), direction, std::move(opener));
}

bool has(QChar direction)
{
    return plain().contains(direction);
}

bool hasImported(QChar direction)
{
    return imported().contains(direction);
}

bool open(QChar direction, qint32 key)
{
    const Opener opener = plain().value(direction);
    if (!opener) {
        return false;
    }
    opener(key);
    return true;
}

bool openImported(QChar direction, qint32 key)
{
    const Opener opener = imported().value(direction);
    if (!opener) {
        return open(direction, key);
    }
    opener(key);
    return true;
}

void setStoredChanged(std::function<void()> listener)
{
    storedListener() = std::move(listener);
}

bool hasStoredChanged()
{
    return bool(storedListener());
}

void storedChanged()
{
    if (storedListener()) {
        storedListener()();
    }
}

} // namespace DeclarationOpeners
