#include "LoginPassword.h"

#include "platform/data/Connection.h"

namespace LoginPassword {

namespace {

// The server builds the statement from the two values it receives as parameters; an error is
// raised again with its message alone, so the built statement (and with it the password) is
// never shown as the error's context.
const QString setterSql
    = QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.parv_set_login_password(login text, secret text) "
                     "RETURNS void LANGUAGE plpgsql AS $body$ "
                     "BEGIN "
                     "EXECUTE format('ALTER ROLE %I PASSWORD %L', login, secret); "
                     "EXCEPTION WHEN OTHERS THEN RAISE EXCEPTION '%', SQLERRM USING ERRCODE = SQLSTATE; "
                     "END $body$");

const QString callSql = QStringLiteral("SELECT pg_temp.parv_set_login_password(?, ?)");

} // namespace

bool hasLogins(const Connection &connection)
{
    return connection.kind() == DatabaseKind::PostgreSQL;
}

bool change(Connection &connection, const QString &login, const std::optional<QString> &password,
            QString *error, long *errorNumber)
{
    const auto fail = [&](const QString &operation) {
        const Error e = connection.lastError(operation);
        if (error) {
            *error = e.description();
        }
        if (errorNumber) {
            *errorNumber = e.number();
        }
        return false;
    };
    if (!hasLogins(connection)) {
        if (error) {
            *error = QStringLiteral("The embedded database has no logins.");
        }
        return false;
    }
    if (!connection.execute(setterSql)) {
        return fail(QStringLiteral("Preparing the password change"));
    }
    connection.setLastSql(callSql);
    const QVariant secret = password ? QVariant(*password) : QVariant(QMetaType::fromType<QString>());
    const bool changed = connection.execute(callSql, {login, secret});
    const bool ok = changed || fail(QStringLiteral("Changing the login's password"));
    // The session keeps nothing of it.
    connection.execute(QStringLiteral("DROP FUNCTION IF EXISTS pg_temp.parv_set_login_password(text, text)"));
    return ok;
}

} // namespace LoginPassword
