#pragma once

#include <QString>
#include <QVariant>

/// The update-statement builder: one UPDATE built column by column, then run.
/// Call InitUpdateSQL, any number of AddSetSQL and AddWhereSQL, then ExecUpdateSQL.
/// Values travel as bound parameters. A value that fails its kind's test is left out; a left-out
/// condition keeps the statement from running (an update must never reach more rows than meant).

/// Value kinds of the builder.
namespace SqlValueKind {
constexpr int Text = 1;
constexpr int Number = 2;
constexpr int Date = 3;
} // namespace SqlValueKind

/// Starts a new statement.
void InitUpdateSQL();
/// Adds "column = value": kind 1 text (the empty text or Null stored as one blank), kind 2 only
/// a numeric value, kind 3 only a date (with its time when it has one). Any other kind adds nothing.
void AddSetSQL(const QString &column, const QVariant &value, int kind);
/// Adds the condition "column = value", joined to the next one by joiner (" AND ", " OR "; the
/// empty text after the last): kind 1 only a non-empty text, kind 2 only a numeric value, kind 3
/// only a date (compared by day).
void AddWhereSQL(const QString &column, const QVariant &value, int kind, const QString &joiner = {});
/// Builds and runs "UPDATE table SET ... WHERE ..." on the working connection through ExecuteSQL.
/// Reports an error and runs nothing when no column was set, when there is no condition, or when
/// a condition was left out. Answers whether the statement ran.
bool ExecUpdateSQL(const QString &table);

/// The statement as built so far (with '?' placeholders), for tests and the error log.
QString UpdateSQLText(const QString &table);
