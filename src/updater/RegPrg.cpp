#include "RegPrg.h"

#include "platform/core/Error.h"

#include <QSettings>
#include <memory>

namespace Updater {

namespace {

QString defaultText(const QVariant &def)
{
    return def.isNull() ? QString() : def.toString();
}

// The settings store of a hive, as the settings layer keeps it: a settings file where it keeps
// files, else (Windows) the registry's 32-bit view where the earlier program wrote.
std::unique_ptr<QSettings> openStore(Registry::Hive hive)
{
    const QString file = Registry::storageFile(hive);
#ifdef Q_OS_WIN
    if (file.isEmpty()) {
        return std::make_unique<QSettings>(hive == Registry::Hive::CurrentUser
                                               ? QStringLiteral("HKEY_CURRENT_USER")
                                               : QStringLiteral("HKEY_LOCAL_MACHINE"),
                                           QSettings::Registry32Format);
    }
#endif
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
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
    QString key = keyPath;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.endsWith(QLatin1Char('/'))) {
        key.chop(1);
    }
    try {
        const std::unique_ptr<QSettings> store = openStore(hive);
        const QString valueKey = key + QLatin1Char('/') + name;
        if (store->contains(valueKey)) {
            store->remove(valueKey);
            store->sync();
        }
    } catch (const Error &) {
        // No folder for the settings: nothing can be stored there to delete.
    }
}

QString TrimAtNull(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

} // namespace Updater
