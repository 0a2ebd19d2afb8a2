#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class Connection;
class QSqlDatabase;

/// A scalar function the program's SQL calls by one name on both databases: a C++ body that is
/// registered in every SQLite connection, and the SQL text that creates it in PostgreSQL.
struct SqlFunction
{
    QString name;
    int argumentCount = 0; // -1: any number
    /// Arguments arrive as SQLite gives them (qlonglong, double, QString, QByteArray or Null);
    /// dates and times returned are stored in the canonical text form. Throwing Error (or any
    /// std::exception) makes the statement fail with its text.
    std::function<QVariant(const QVariantList &)> body;
    /// The CREATE OR REPLACE FUNCTION statements (several for overloads; none where PostgreSQL
    /// has the function built in); re-running them is harmless. May throw Error.
    std::function<QStringList()> postgresDefinition;
    bool deterministic = true;
};

/// The registry of SQL functions: filled once at start-up, installed on each connection.
namespace SqlFunctions {
/// Adds a function, replacing one of the same name and argument count.
void add(SqlFunction function);
QList<SqlFunction> all();
/// Registers every function in an open SQLite connection (done by Connection::open). False
/// with the reason in `error` when SQLite refuses one.
bool installSqlite(const QSqlDatabase &db, QString *error);
/// Creates (or replaces) every function in the PostgreSQL database of the connection; on
/// SQLite it registers them. False on the first failure (the connection holds the errors).
bool install(Connection &connection);
} // namespace SqlFunctions
