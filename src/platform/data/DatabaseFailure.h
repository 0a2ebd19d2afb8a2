#pragma once

#include <QList>
#include <QString>

class Error;
struct ProviderError;

/// What kind of refusal a database failure was, told apart the same way on SQLite and PostgreSQL,
/// so that callers can say in their own words what happened and what to do while the provider's
/// text goes to the log.
enum class DatabaseFailure {
    None,           ///< none of the kinds below: a fault of the program or of the database
    Duplicate,      ///< a unique key or index holds the value already
    TooLong,        ///< a text longer than its column
    Missing,        ///< a required value is null
    OutOfRange,     ///< a number beyond what its column holds
    InvalidValue,   ///< a value of the wrong kind, or one a check refused
    RelatedRow,     ///< the related row is missing or still used by others
    LockTimeout,    ///< another session held what the statement waited for, past the lock time-out
    Conflict,       ///< a deadlock or a serialization failure with another session's work
    ConnectionLost, ///< the server or the database file cannot be reached
};

/// The kind of one provider error: from the SQL state on PostgreSQL (or its native code where
/// the state was not kept), from the result code and text on SQLite.
DatabaseFailure failureOf(const ProviderError &error);
/// The kind of the first of them that is one.
DatabaseFailure failureOf(const QList<ProviderError> &errors);
/// The kind of the provider errors an Error carries; None when it carries none.
DatabaseFailure failureOf(const Error &error);

/// A failure's text as the screen may show it: PostgreSQL quotes the statement where it failed
/// and the row it refused, and a prepared statement runs as an EXECUTE that spells out every
/// value. Its "at or near ...", "LINE n: ..." with the caret under it, and DETAIL, QUERY,
/// STATEMENT and CONTEXT are left out; the error log keeps the whole text.
QString withoutStatement(const QString &text);
