#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

class Connection;

enum class ParameterDirection { Input, Output, InputOutput, ReturnValue };

/// One parameter of a command: its name with '@', direction, type and value. Values set are
/// converted to the type when the command runs; Null stays Null.
struct CommandParameter
{
    QString name;
    ParameterDirection direction = ParameterDirection::Input;
    /// QString, short (int16), int (int32), double (number), QDateTime (date); invalid: as given.
    QMetaType type;
    QVariant value;
};

/// What a procedure body works with: the caller's connection (inside the transaction the
/// command runs in), its parameters by name, and the rows it hands back.
class ProcedureCall
{
public:
    ProcedureCall(Connection &connection, QList<CommandParameter> &parameters);

    Connection &connection() const { return m_connection; }
    /// Value of a parameter (name with '@', without regard to case); raises Error
    /// (ErrorNumber::ItemNotFound) for a name the procedure does not have.
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    /// The rows the procedure returns: a query opened as the command's recordset.
    void setResult(const QString &sql, const QVariantList &params = {});
    bool hasResult() const { return !m_resultSql.isEmpty(); }
    QString resultSql() const { return m_resultSql; }
    QVariantList resultParams() const { return m_resultParams; }

private:
    CommandParameter &find(const QString &name) const;

    Connection &m_connection;
    QList<CommandParameter> &m_parameters;
    QString m_resultSql;
    QVariantList m_resultParams;
};

/// A stored procedure: what the database layer gives for its name (the parameter list) and the
/// C++ body that does its work. A body raises Error to fail; it never commits or rolls back.
struct Procedure
{
    using Body = std::function<void(ProcedureCall &)>;
    QString name;
    /// Without the leading return value, which every procedure has.
    QList<CommandParameter> parameters;
    /// Empty while the procedure is not built yet.
    Body body;
    /// For a procedure a report asks once per main row: the rows of all those calls at once.
    /// It is the body without its conditions on `wholeKeys` (the parameters that change from
    /// call to call); each row carries those parameters' values as columns named "KEY_" and the
    /// name without '@', and the rows of one call come in the order the call gives them. Empty
    /// when there is none; a new body drops it, since it would no longer answer for the body.
    Body wholeBody{};
    QStringList wholeKeys{};
};

/// The stored procedures by name (without regard to case), filled at start-up by the database
/// layer.
namespace ProcedureRegistry {
/// Adds a procedure, replacing one of the same name.
void add(Procedure procedure);
/// Gives a registered procedure its body; false when no procedure has that name.
bool setBody(const QString &name, Procedure::Body body);
/// Gives a procedure with a body the form that answers all its calls at once (see
/// Procedure::wholeBody); false when no procedure has that name.
bool setWholeBody(const QString &name, const QStringList &keys, Procedure::Body body);
std::optional<Procedure> find(const QString &name);
QStringList names();
/// Parameter list as a server gives it: "@RETURN_VALUE" (int32) first, then the declared ones.
/// Raises Error (ErrorNumber::ProcedureNotFound) for an unknown name.
QList<CommandParameter> parameters(const QString &name);
} // namespace ProcedureRegistry
