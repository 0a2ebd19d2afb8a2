#include "AppPaths.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString errorSource = QStringLiteral("Class:AppPaths");
constexpr long pathAccessError = 75; // the runtime's "Path/File access error"

QMutex mutex;
QString chosen;
bool automatic = false; // chosen by automaticFolder(), not set

// Writable as the user running it, whatever the permission bits say (ACLs, read-only media).
bool canWriteIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".parv-write-test-XXXXXX")));
    return probe.open();
}

// What an earlier run left in a folder: the machine settings file (Registry's, where settings are
// kept in files) or an embedded database.
bool holdsData(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo::exists(dir.filePath(QStringLiteral("machine-settings.ini")))
           || !dir.entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty();
}

QString automaticFolder()
{
    // Beside the program a new installation or a clean build deletes the clerk's database and
    // settings, so they live in the user's data folder. Data an earlier run kept beside the
    // program stay in use there: nothing is moved away from under another running program.
    const QString beside = QCoreApplication::applicationDirPath();
    if (!beside.isEmpty() && holdsData(beside) && canWriteIn(beside)) {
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
            automatic = true;
        }
        folder = chosen;
    }
    return ensureFolder(folder);
}

void AppPaths::setDataFolder(const QString &folder)
{
    QMutexLocker lock(&mutex);
    chosen = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    automatic = false;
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
    const QString own = QDir(dataFolder()).filePath(folderName(which));
    if (which == Folder::Template && !QFileInfo(own).isDir()) {
        // The templates come with the program: a data folder of the user's without templates of
        // its own reads those beside the program. A folder that was set gets only its own.
        bool chosenAutomatically = false;
        {
            QMutexLocker lock(&mutex);
            chosenAutomatically = automatic;
        }
        const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(folderName(which));
        if (chosenAutomatically && QFileInfo(shipped).isDir()) {
            return shipped;
        }
    }
    return ensureFolder(own);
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
