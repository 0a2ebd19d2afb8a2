#pragma once

#include "MakerServicesDouble.h"
#include "ManualTickClock.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "updater/core/ErrorProg.h"
#include "updater/core/UpdaterState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

/// The updater's world in a temporary folder: its settings, its data folder (log, send.xml,
/// Update) and the maker's services double on 127.0.0.1 as MakerHost.
class UpdaterSandbox
{
public:
    UpdaterSandbox()
    {
        Registry::setStorageFolder(m_dir.filePath(QStringLiteral("settings")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
        AppPaths::setDataFolder(m_dir.filePath(QStringLiteral("data")));
        UpdaterState::reset();
        Updater::installLog(); // as the updater's start does
        maker.start();
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"), maker.hostAndPort());
        // The program's own wait: an answer that comes never turns into a time-out on a slow
        // machine.
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerTimeoutMs"), QStringLiteral("60000"));
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerPublicKey"),
                   QString::fromLatin1(MakerServicesDouble::testKey().publicKey.toBase64()));
    }
    ~UpdaterSandbox()
    {
        UpdaterState::reset();
        AppPaths::setDataFolder({});
        Registry::setStorageFolder({});
    }
    UpdaterSandbox(const UpdaterSandbox &) = delete;
    UpdaterSandbox &operator=(const UpdaterSandbox &) = delete;

    static void setMachine(const QString &section, const QString &name, const QString &value)
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), section, name, value);
    }
    static QString machine(const QString &section, const QString &name)
    {
        return GetSettingHKLM(QStringLiteral("PARV_SX"), section, name);
    }

    QString dataFile(const QString &name) const { return QDir(AppPaths::dataFolder()).filePath(name); }
    static QString logText()
    {
        QFile file(Updater::logFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    /// The log's entries: each begins with its date and time; an entry may span lines.
    static QStringList logEntries()
    {
        static const QRegularExpression start(
            QStringLiteral("(?<=\\r\\n)(?=\\d\\d-\\w{3}-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t)"));
        QStringList entries = logText().split(start, Qt::SkipEmptyParts);
        return entries;
    }

    static QString updaterPath() { return QString::fromUtf16(MakerServicesDouble::UpdaterPath); }
    static QString packagePath() { return QString::fromUtf16(MakerServicesDouble::UpdaterPackagePath); }
    /// How often the updater asked the update service.
    int asked() const { return int(maker.received(updaterPath()).size()); }

    MakerServicesDouble maker;

private:
    QTemporaryDir m_dir;
};
