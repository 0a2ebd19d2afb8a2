#include "RegPrg.h"

namespace Updater {

namespace {

QString defaultText(const QVariant &def)
{
    return def.isNull() ? QString() : def.toString();
}

} // namespace

QString GetSettingHKLM(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return Registry::read(Registry::Hive::LocalMachine, app, section, name, defaultText(def));
}

void SaveSettingHKLM(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    WriteRegValue(Registry::Hive::LocalMachine, Registry::keyPath(app, section), name, value.toString());
}

QString GetSettingHKCU(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return Registry::read(Registry::Hive::CurrentUser, app, section, name, defaultText(def));
}

QString GetSettingHKCU2(const QString &app, const QString &section, const QString &name, const QVariant &def)
{
    return GetSettingHKCU(app, section, name, def);
}

void SaveSettingHKCU(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    WriteRegValue(Registry::Hive::CurrentUser, Registry::keyPath(app, section), name, value.toString());
}

void SaveSettingHKCU2(const QString &app, const QString &section, const QString &name, const QVariant &value)
{
    SaveSettingHKCU(app, section, name, value);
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

bool WriteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name, const QString &value)
{
    return Registry::writeKey(hive, keyPath, name, value);
}

QString ReadRegValue(Registry::Hive hive, const QString &keyPath, const QString &name)
{
    return TrimAtNull(Registry::readKey(hive, keyPath, name));
}

void DeleteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name)
{
    Registry::removeKey(hive, keyPath, name);
}

QString TrimAtNull(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

} // namespace Updater
