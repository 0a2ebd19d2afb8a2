#include "ProgramConnections.h"

#include "GlobalState.h"
#include "platform/settings/AppPaths.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

struct Connections
{
    std::unique_ptr<Connection> ownWorking;
    std::unique_ptr<Connection> ownRoot;
    Connection *working = nullptr;
    Connection *root = nullptr;
};

void dropConnections();

Connections &connections()
{
    static Connections all;
    static const bool dropAtExit = [] {
        // The database driver goes away with the application object; the connections go first.
        qAddPostRoutine(dropConnections);
        return true;
    }();
    Q_UNUSED(dropAtExit)
    return all;
}

void dropConnections()
{
    Connections &c = connections();
    c.working = nullptr;
    c.root = nullptr;
    c.ownWorking.reset();
    c.ownRoot.reset();
}

} // namespace

Connection &gConn()
{
    Connections &c = connections();
    if (c.working) {
        return *c.working;
    }
    if (!c.ownWorking) {
        c.ownWorking = std::make_unique<Connection>();
    }
    return *c.ownWorking;
}

Connection &gConnRoot()
{
    Connections &c = connections();
    if (c.root) {
        return *c.root;
    }
    if (!c.ownRoot) {
        c.ownRoot = std::make_unique<Connection>();
    }
    return *c.ownRoot;
}

void DropConnections()
{
    dropConnections();
}

void UseConnections(Connection *working, Connection *root)
{
    Connections &c = connections();
    c.working = working;
    c.root = root;
}

ConnectionSettings CurrentConnectionSettings()
{
    const GlobalState &g = Global::state();
    ConnectionSettings settings;
    // Whole seconds up to an hour; anything else keeps the ten seconds.
    bool seconds = false;
    const int wait = g.DBLockTimeout.trimmed().toInt(&seconds);
    settings.lockTimeoutMs = seconds && wait > 0 && wait <= 3600 ? wait * 1000 : 10000;
    // What another workstation waiting for this one's locks is told: the program, this machine and
    // the program user (the last one to log on until someone does).
    settings.applicationName = QCoreApplication::applicationName() + QLatin1Char('/')
                               + QSysInfo::machineHostName() + QLatin1Char('/') + g.gsUserName.trimmed();
    if (g.DBKind.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        settings.kind = DatabaseKind::PostgreSQL;
        settings.server = g.DBServerName;
        bool ok = false;
        const int port = g.DBPort.trimmed().toInt(&ok);
        settings.port = ok && port > 0 ? port : 5432;
        settings.database = g.DataBaseName;
        settings.user = g.UserID;
        settings.password = g.gsPassWord;
    } else {
        settings.kind = DatabaseKind::SQLite;
        settings.file
            = AppPaths::databaseFile(g.DataBaseName.isEmpty() ? QStringLiteral("SXXK") : g.DataBaseName);
    }
    return settings;
}

std::unique_ptr<Command> CreateCommand(const QString &textOrProcName, bool isProcedure)
{
    gConn().setCommandTimeout(0);
    return std::make_unique<Command>(gConn(), textOrProcName, isProcedure);
}

std::unique_ptr<Command> CreateCommandRoot(const QString &textOrProcName, bool isProcedure)
{
    return std::make_unique<Command>(gConnRoot(), textOrProcName, isProcedure);
}
