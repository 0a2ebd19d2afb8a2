#pragma once

#include "ProcedureRegistry.h"
#include "Recordset.h"

#include <QList>
#include <QString>

class Connection;

/// A statement or a stored procedure to run on a connection, with named parameters.
///
/// For a procedure the parameter list comes from the database layer when the command is made
/// ("@RETURN_VALUE" first, then the procedure's own), so callers set values by name. A procedure
/// runs inside the connection's open transaction (under a savepoint, so a failing body leaves
/// that transaction as it was), or in a transaction of its own when none is open.
///
/// A text command binds its parameters to '@NAME' placeholders by name, or, when the text has
/// none, to '?' placeholders in order. Failures raise Error.
class Command
{
public:
    /// Raises Error (ErrorNumber::ProcedureNotFound) for a procedure name that is not registered.
    Command(Connection &connection, const QString &textOrProcName, bool isProcedure);

    Connection &connection() const { return m_connection; }
    QString commandText() const { return m_text; }
    bool isProcedure() const { return m_isProcedure; }

    /// Kept for callers that set it; statements run without a client-side limit.
    int commandTimeout() const { return m_timeout; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }

    int parameterCount() const { return int(m_parameters.size()); }
    /// By name with '@' (without regard to case); raises Error (ErrorNumber::ItemNotFound).
    CommandParameter &parameter(const QString &name);
    const CommandParameter &parameter(const QString &name) const;
    /// By position (0 is "@RETURN_VALUE" for a procedure); raises Error for a bad index.
    CommandParameter &parameter(int index);
    QVariant value(const QString &name) const { return parameter(name).value; }
    void setValue(const QString &name, const QVariant &value) { parameter(name).value = value; }
    /// Adds a parameter to a text command.
    CommandParameter &append(const QString &name, const QVariant &value,
                             ParameterDirection direction = ParameterDirection::Input, QMetaType type = {});

    /// Runs the command. Returns the rows when it produces some (a query, or a procedure that
    /// hands back rows), else nullptr; output parameters hold their values afterwards.
    RecordsetPtr execute(int *rowsAffected = nullptr);

    /// A value converted to a parameter type (Null stays Null of that type); raises Error
    /// (ErrorNumber::InvalidArgument) when it cannot be.
    static QVariant convert(const QVariant &value, QMetaType type, const QString &name);

private:
    RecordsetPtr executeText(int *rowsAffected);
    RecordsetPtr executeProcedure();

    Connection &m_connection;
    QString m_text;
    bool m_isProcedure;
    int m_timeout = 30;
    QList<CommandParameter> m_parameters;
};
