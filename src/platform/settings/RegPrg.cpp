#include "RegPrg.h"

namespace {
QString textOf(const QVariant &value)
{
    return value.toString();
}

QString orDefault(const QString &read, const QVariant &def)
{
    return read.isEmpty() ? textOf(def) : read;
}
} // namespace

QString StripAtNull(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

QString TrimAtNull(const QString &text)
{
    return StripAtNull(text);
}

bool WriteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name, const QString &value)
{
    return Registry::writeKey(hive, keyPath, name, value);
}

QString ReadRegValue(Registry::Hive hive, const QString &keyPath, const QString &name)
{
    return StripAtNull(Registry::readKey(hive, keyPath, name));
}

void DeleteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name)
{
    Registry::removeKey(hive, keyPath, name);
}

void SaveSettingHKCU(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    WriteRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app, section), name, textOf(value));
}

void SaveSettingHKCU2(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    SaveSettingHKCU(app, section, name, value);
}

QString GetSettingHKCU2(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return GetSettingHKCU(app, section, name, def);
}

QString GetSettingHKCU(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return orDefault(ReadRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app, section), name), def);
}

void SaveSettingHKLM(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    WriteRegValue(Registry::Hive::LocalMachine, Registry::keyPath(app, section), name, textOf(value));
}

QString GetSettingHKLM(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return orDefault(ReadRegValue(Registry::Hive::LocalMachine, Registry::keyPath(app, section), name), def);
}

void SaveSettingApp(const QString &app, const QString &name, const QVariant &value)
{
    WriteRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app), name, textOf(value));
}

QString GetSettingApp(const QString &app, const QString &name, const QVariant &def)
{
    return orDefault(ReadRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app), name), def);
}

QVariant DeleteSettingHKLM(const QString &app, const QString &section, const QString &name)
{
    DeleteRegValue(Registry::Hive::LocalMachine, Registry::keyPath(app, section), name);
    return {};
}

QVariant DeleteSettingHKCU(const QString &app, const QString &section, const QString &name)
{
    DeleteRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app, section), name);
    return {};
}

QVariant DeleteSettingHKCU2(const QString &app, const QString &section, const QString &name)
{
    return DeleteSettingHKCU(app, section, name);
}
