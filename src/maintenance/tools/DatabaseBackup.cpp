#include "DatabaseBackup.h"

#include "platform/data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <filesystem>

namespace DatabaseBackup {

namespace {

// A dump of a large database takes its time; a server that stops answering must not hold the
// program for ever.
constexpr int DumpTimeoutMs = 60 * 60 * 1000;

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) {
        return first.canonicalFilePath() == second.canonicalFilePath();
    }
    return first.absoluteFilePath() == second.absoluteFilePath();
}

bool copySQLite(Connection &connection, const QString &target, QString *error)
{
    // The copy is written by the database from the open connection, so it is consistent
    // whatever other connections do meanwhile; the path travels as a bound value.
    if (!connection.execute(QStringLiteral("VACUUM INTO ?"), {target})) {
        *error = connection.lastError(QStringLiteral("Backing up the database")).description();
        return false;
    }
    return true;
}

bool dumpPostgreSQL(const Connection &connection, const QString &password, const QString &target,
                    QString *error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty()) {
        *error = QStringLiteral(
            "Kh\u00abng t\u00d7m th\u00cay ch\u00ad\u00acng tr\u00d7nh sao l\u00adu pg_dump");
        return false;
    }
    const ConnectionSettings &settings = connection.settings();
    // Every connection detail goes through the environment: the password never on a command
    // line another user could list, the names never read as options.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"),
                       settings.server.isEmpty() ? QStringLiteral("127.0.0.1") : settings.server);
    environment.insert(QStringLiteral("PGPORT"), QString::number(settings.port));
    environment.insert(QStringLiteral("PGDATABASE"), settings.database);
    environment.insert(QStringLiteral("PGUSER"), settings.user);
    environment.insert(QStringLiteral("PGPASSWORD"), password);
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.start(program, {QStringLiteral("--no-password"), QStringLiteral("--format=custom"),
                         QStringLiteral("--file"), target});
    if (!dump.waitForStarted()) {
        *error = dump.errorString();
        return false;
    }
    if (!dump.waitForFinished(DumpTimeoutMs)) {
        dump.kill();
        dump.waitForFinished();
        *error = QStringLiteral("pg_dump: time-out");
        return false;
    }
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        *error = said.isEmpty() ? QStringLiteral("pg_dump: exit code %1").arg(dump.exitCode()) : said;
        return false;
    }
    return true;
}

// The partial files (and their journals) of earlier backups to the same file that never
// finished, a killed program's among them: each is as large as the database.
void removeLeftovers(const QFileInfo &target)
{
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(target.fileName())
                                      + QStringLiteral("\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$"));
    const QDir folder = target.absoluteDir();
    for (const QString &name :
         folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (leftover.match(name).hasMatch()) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace

QString defaultFileName(const QString &folder, const QDate &day)
{
    return folder + QStringLiteral("SXXK_%1_%2_%3.BAK").arg(day.day()).arg(day.month()).arg(day.year());
}

QString folderOf(const QString &fileName)
{
    const qsizetype last
        = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : fileName.left(last + 1);
}

QString databaseName(const Connection &connection)
{
    const ConnectionSettings &settings = connection.settings();
    return settings.kind == DatabaseKind::PostgreSQL ? settings.database
                                                     : QFileInfo(settings.file).fileName();
}

QString serverName(const Connection &connection)
{
    const ConnectionSettings &settings = connection.settings();
    if (settings.kind == DatabaseKind::PostgreSQL && !settings.server.isEmpty()) {
        return settings.server;
    }
    return QSysInfo::machineHostName();
}

Outcome backUp(Connection &connection, const QString &fileName, QString *error,
               const std::optional<QString> &password)
{
    QString ignored;
    error = error ? error : &ignored;
    error->clear();
    const QFileInfo target(fileName);
    if (fileName.trimmed().isEmpty() || target.fileName().isEmpty()) {
        *error = QStringLiteral("Ch\u00ada c\u00e3 t\u00aan file sao l\u00adu");
        return Outcome::Failed;
    }
    if (connection.settings().kind == DatabaseKind::SQLite
        && sameFile(fileName, connection.settings().file)) {
        return Outcome::OverDatabase;
    }
    if (target.isDir()) {
        *error = QStringLiteral("%1 l\u00b5 m\u00e9t th\u00ad m\u00f4c").arg(fileName);
        return Outcome::Failed;
    }
    removeLeftovers(target);
    // The new file is made beside the chosen one, so taking its place is a rename on one disk.
    QTemporaryFile partial(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        *error = partial.errorString();
        return Outcome::Failed;
    }
    partial.close();
    const bool written = connection.kind() == DatabaseKind::SQLite
                             ? copySQLite(connection, partial.fileName(), error)
                             : dumpPostgreSQL(connection, password.value_or(connection.settings().password),
                                              partial.fileName(), error);
    // The copy's journal, should the database have left one, goes whatever the outcome.
    QFile::remove(partial.fileName() + QStringLiteral("-journal"));
    if (!written) {
        return Outcome::Failed;
    }
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(partial.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), code);
    if (code) {
        *error = QString::fromLocal8Bit(code.message());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace DatabaseBackup
