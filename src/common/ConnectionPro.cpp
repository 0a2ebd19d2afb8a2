#include "ConnectionPro.h"

#include "ErrorReport.h"
#include "common/core/CommonHooks.h"
#include "common/core/GlobalState.h"
#include "database/SystemFunctions.h"

#include "database/procedures/Procedures.h"

namespace {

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

bool OpenConnection()
{
    return openOne(gConn());
}

bool OpenConnectionRoot()
{
    return openOne(gConnRoot());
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
