#include "Registry.h"

#include "AppPaths.h"
#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

Q_LOGGING_CATEGORY(lcRegistry, "parv.registry")

namespace {

QMutex mutex;
QString folderSetting;
thread_local QString lastErrorText;

const QString userFile = QStringLiteral("user-settings.ini");
const QString machineFile = QStringLiteral("machine-settings.ini");

QString storageFolderLocked()
{
    return folderSetting;
}

QString settingsFile(Registry::Hive hive)
{
    QString folder;
    {
        QMutexLocker lock(&mutex);
        folder = storageFolderLocked();
    }
    const QString file = hive == Registry::Hive::CurrentUser ? userFile : machineFile;
    if (!folder.isEmpty()) {
        return QDir(folder).filePath(file);
    }
#ifdef Q_OS_WIN
    return {};
#else
    if (hive == Registry::Hive::CurrentUser) {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("NVQ/") + file);
    }
    return QDir(AppPaths::dataFolder()).filePath(file);
#endif
}

std::unique_ptr<QSettings> open(Registry::Hive hive)
{
    const QString file = settingsFile(hive);
#ifdef Q_OS_WIN
    if (file.isEmpty()) {
        // The values the earlier 32-bit program wrote live in the 32-bit view of the registry.
        return std::make_unique<QSettings>(hive == Registry::Hive::CurrentUser
                                               ? QStringLiteral("HKEY_CURRENT_USER")
                                               : QStringLiteral("HKEY_LOCAL_MACHINE"),
                                           QSettings::Registry32Format);
    }
#endif
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString settingsKey(const QString &keyPath, const QString &name)
{
    QString key = keyPath;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.endsWith(QLatin1Char('/'))) {
        key.chop(1);
    }
    return key + QLatin1Char('/') + name;
}

QString describe(QSettings::Status status)
{
    return status == QSettings::FormatError ? QStringLiteral("the stored settings cannot be read")
                                            : QStringLiteral("the settings cannot be written there");
}

} // namespace

QString Registry::keyPath(const QString &app, const QString &section)
{
    QString path = QStringLiteral("Software\\NVQ\\") + app;
    if (!section.isEmpty()) {
        path += QLatin1Char('\\') + section;
    }
    return path;
}

QString Registry::read(Hive hive, const QString &app, const QString &section, const QString &name,
                       const QString &def)
{
    return readKey(hive, keyPath(app, section), name, def);
}

bool Registry::write(Hive hive, const QString &app, const QString &section, const QString &name,
                     const QString &value)
{
    return writeKey(hive, keyPath(app, section), name, value);
}

QString Registry::readKey(Hive hive, const QString &keyPath, const QString &name, const QString &def)
{
    std::unique_ptr<QSettings> settings;
    try {
        settings = open(hive);
    } catch (const Error &error) {
        // No folder for the settings: nothing can have been stored there.
        qCWarning(lcRegistry).noquote() << error.description();
        return def;
    }
    const QVariant stored = settings->value(settingsKey(keyPath, name));
    // Only texts count, and a text ends at its first zero character, as a registry string does.
    if (stored.typeId() != QMetaType::QString) {
        return def;
    }
    QString text = stored.toString();
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) {
        text.truncate(zero);
    }
    return text.isEmpty() ? def : text;
}

bool Registry::writeKey(Hive hive, const QString &keyPath, const QString &name, const QString &value)
{
    std::unique_ptr<QSettings> settings;
    try {
        settings = open(hive);
    } catch (const Error &error) {
        lastErrorText = QStringLiteral("The setting %1 of %2 was not saved: %3")
                            .arg(name, keyPath, error.description());
        qCWarning(lcRegistry).noquote() << lastErrorText;
        return false;
    }
    settings->setValue(settingsKey(keyPath, name), value);
    {
        // The settings keep the remembered passwords.
        const PrivateFile::CreationScope privately;
        settings->sync();
    }
    if (settings->status() != QSettings::NoError || !PrivateFile::restrict(settings->fileName())) {
        lastErrorText = QStringLiteral("The setting %1 of %2 was not saved: %3 (%4).")
                            .arg(name, keyPath, describe(settings->status()),
                                 QDir::toNativeSeparators(settings->fileName()));
        qCWarning(lcRegistry).noquote() << lastErrorText;
        return false;
    }
    lastErrorText.clear();
    return true;
}

void Registry::removeKey(Hive hive, const QString &keyPath, const QString &name)
{
    try {
        const std::unique_ptr<QSettings> settings = open(hive);
        const QString key = settingsKey(keyPath, name);
        if (settings->contains(key)) {
            settings->remove(key);
            settings->sync();
        }
    } catch (const Error &) {
        // No folder for the settings: nothing can be stored there to delete.
    }
}

QString Registry::lastError()
{
    return lastErrorText;
}

void Registry::setStorageFolder(const QString &folder)
{
    QMutexLocker lock(&mutex);
    folderSetting = folder;
}

QString Registry::storageFolder()
{
    QMutexLocker lock(&mutex);
    return storageFolderLocked();
}

QString Registry::storageFile(Hive hive)
{
    return settingsFile(hive);
}
