#pragma once

#include "platform/data/Command.h"
#include "platform/data/Connection.h"

#include <QString>
#include <memory>

/// The two program-wide connections.
///
/// Both go to the same database: the working connection `gConn`, which every feature uses, and
/// the second connection `gConnRoot`, which log-on and the users' windows use for SYSAPPUSER,
/// SYSAPPU_KH and SYSDNUSER. What reports its failures to the user (opening them, the plain
/// statement runners) is in ConnectionPro.h, for the windows.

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

/// A command on the working connection, ready for the caller's parameters; raises Error
/// (unknown procedure, say) to the caller.
std::unique_ptr<Command> CreateCommand(const QString &textOrProcName, bool isProcedure);
/// The same on the second connection.
std::unique_ptr<Command> CreateCommandRoot(const QString &textOrProcName, bool isProcedure);
