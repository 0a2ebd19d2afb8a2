#include "AppPaths.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString errorSource = QStringLiteral("Class:AppPaths");
constexpr long pathAccessError = 75; // the runtime's "Path/File access error"

QMutex mutex;
QString chosen;

// Writable as the user running it, whatever the permission bits say (ACLs, read-only media).
bool canWriteIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".parv-write-test-XXXXXX")));
    return probe.open();
}

QString automaticFolder()
{
    const QString beside = QCoreApplication::applicationDirPath();
    if (!beside.isEmpty() && canWriteIn(beside)) {
        return beside;
    }
    // Shared by the program and its updater, so not named after either application.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("NVQ/PARV_SX"));
}

QString ensureFolder(const QString &path)
{
    if (!QDir().mkpath(path)) {
        throw Error(pathAccessError, errorSource,
                    QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

} // namespace

QString AppPaths::dataFolder()
{
    QString folder;
    {
        QMutexLocker lock(&mutex);
        if (chosen.isEmpty()) {
            chosen = automaticFolder();
        }
        folder = chosen;
    }
    return ensureFolder(folder);
}

void AppPaths::setDataFolder(const QString &folder)
{
    QMutexLocker lock(&mutex);
    chosen = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString AppPaths::folderName(Folder which)
{
    switch (which) {
    case Folder::Template:
        return QStringLiteral("Template");
    case Folder::Tempts:
        return QStringLiteral("Tempts");
    case Folder::Reports:
        return QStringLiteral("Reports");
    case Folder::Helps:
        return QStringLiteral("Helps");
    case Folder::Update:
        return QStringLiteral("Update");
    case Folder::MsgLogs:
        return QStringLiteral("MsgLogs");
    }
    return {};
}

QString AppPaths::folder(Folder which)
{
    return ensureFolder(QDir(dataFolder()).filePath(folderName(which)));
}

QString AppPaths::databaseFile(const QString &databaseName)
{
    // The name comes from the settings: it must stay a file inside the data folder.
    const QString name = databaseName.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':'))) {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("\"%1\" is not a valid database name.").arg(databaseName));
    }
    return QDir(dataFolder()).filePath(name + QStringLiteral(".db"));
}
