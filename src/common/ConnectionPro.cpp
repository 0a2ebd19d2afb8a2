#include "ConnectionPro.h"

#include "CommonHooks.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "database/SystemFunctions.h"
#include "platform/settings/AppPaths.h"

#include "database/procedures/Procedures.h"
#include <QCoreApplication>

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

// The database panel of the main window's status bar.
constexpr int DatabasePanel = 2;

bool openOne(Connection &connection)
{
    try {
        SystemFunctions::registerAll();
        Procedures::registerAll();
        const ConnectionSettings settings = CurrentConnectionSettings();
        if (!connection.open(settings)) {
            const Error error = connection.lastError(QStringLiteral("Opening the database"));
            ReportError(error);
            return false;
        }
        connection.setCommandTimeout(60000);
        GlobalState &g = Global::state();
        if (auto &panel = CommonHooks::statusPanel()) {
            panel(DatabasePanel,
                  QStringLiteral("CSDL:") + g.DBServerName + QLatin1Char('\\') + g.DataBaseName);
        }
        return true;
    } catch (...) {
        ReportCurrentError();
        return false;
    }
}

bool executeOn(Connection &connection, const QString &sql, const QVariantList &params,
               const QString &location)
{
    Global::state().gsLastSQL = sql;
    connection.setLastSql(sql);
    if (connection.execute(sql, params)) {
        return true;
    }
    const Error error = connection.lastError(QStringLiteral("Running a statement"));
    ReportError(QString::number(error.number()), error.source(), location + error.description());
    return false;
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

bool OpenConnection()
{
    return openOne(gConn());
}

bool OpenConnectionRoot()
{
    return openOne(gConnRoot());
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

bool ExecuteSQL(const QString &sql, const QVariantList &params)
{
    gConn().setCommandTimeout(0);
    return executeOn(gConn(), sql, params, QStringLiteral("Sub:ExecuteSQL\\"));
}

bool ExecuteSQLRoot(const QString &sql, const QVariantList &params)
{
    gConn().setCommandTimeout(60000);
    return executeOn(gConnRoot(), sql, params, QStringLiteral("Sub:ExecuteSQLRoot\\"));
}
