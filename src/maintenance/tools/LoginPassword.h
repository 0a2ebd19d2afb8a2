#pragma once

#include <QString>
#include <optional>

class Connection;

/// The password of the database login a connection uses. On PostgreSQL the server quotes the
/// login and the password itself, inside a function of the session; the statement the program
/// sends names neither, so the password is in no statement text, log or error message. The
/// embedded database has no logins.
namespace LoginPassword {

/// Whether the connection's database has login passwords at all.
bool hasLogins(const Connection &connection);

/// Gives the login that password (nullopt: no password). False with the server's reason in
/// error (never the password).
bool change(Connection &connection, const QString &login, const std::optional<QString> &password,
            QString *error, long *errorNumber = nullptr);

} // namespace LoginPassword
