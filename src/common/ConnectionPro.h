#pragma once

#include "platform/data/Command.h"
#include "platform/data/Connection.h"

#include <QString>
#include <QVariantList>
#include <memory>

/// The two program-wide connections and the plain statement runners.
///
/// Both connections go to the same database: the working connection `gConn`, which every
/// feature uses, and the second connection `gConnRoot`, which log-on and the users' windows use
/// for SYSAPPUSER, SYSAPPU_KH and SYSDNUSER. Statements carry '?' placeholders and their values
/// travel as bound parameters, in order; the statement text (never the values) is kept in
/// gsLastSQL for the error log.

/// The working connection (created closed at its first use).
Connection &gConn();
/// The second connection (created closed at its first use).
Connection &gConnRoot();

/// Lets the program-wide connections be connections the caller owns (start-up code that opened
/// the database itself, tests); nullptr goes back to the program's own ones. The caller keeps
/// them alive until it calls this again or Global::reset().
void UseConnections(Connection *working, Connection *root);

/// Closes and drops both connections (the program's own ones included); the next use creates
/// them anew, closed.
void DropConnections();

/// Where the connections go, from the program-wide settings (DBKind, DBServerName, DBPort,
/// DataBaseName, UserID, gsPassWord).
ConnectionSettings CurrentConnectionSettings();

/// (Re)opens the working connection from the settings. False after one error report.
/// On success the database panel of the status bar shows "CSDL:" + server + "\" + database.
bool OpenConnection();
/// The same for the second connection.
bool OpenConnectionRoot();

/// A command on the working connection, ready for the caller's parameters; raises Error
/// (unknown procedure, say) to the caller.
std::unique_ptr<Command> CreateCommand(const QString &textOrProcName, bool isProcedure);
/// The same on the second connection.
std::unique_ptr<Command> CreateCommandRoot(const QString &textOrProcName, bool isProcedure);

/// Runs a statement on the working connection. A failure is reported through ReportError with
/// "Sub:ExecuteSQL\" and the answer is false; the caller stops there.
bool ExecuteSQL(const QString &sql, const QVariantList &params = {});
/// The same on the second connection ("Sub:ExecuteSQLRoot\").
bool ExecuteSQLRoot(const QString &sql, const QVariantList &params = {});
