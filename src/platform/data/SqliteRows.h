#pragma once

#include <QByteArrayView>
#include <QSqlError>
#include <QVariant>
#include <optional>

class QSqlQuery;
struct sqlite3_stmt;

/// The rows of a forward-only SQLite query read from its statement itself. Qt's driver copies
/// every row into a cache of its own and turns each text to UTF-16 inside SQLite (a conversion
/// and an allocation a cell), a third of the time of loading a year's goods listing. Each value
/// is the one the driver's value() gives for the same cell.
class SqliteRows
{
public:
    /// The rows of `query` when it is a forward-only SQLite query standing on its first row
    /// (after exec() and the first next()); nullopt otherwise. The query must not be moved on
    /// while the rows are read.
    static std::optional<SqliteRows> of(const QSqlQuery &query);

    /// A column of the current row as SQLite holds it, read with one look at its type: its
    /// storage class (SQLITE_INTEGER ... SQLITE_NULL) and the number or the stored bytes.
    struct Cell
    {
        int type = 0;
        qint64 whole = 0;
        double real = 0;
        QByteArrayView text; // of a text, else null
    };
    Cell cell(int column) const;
    /// A column of the current row, as the driver's value() gives it.
    QVariant value(int column) const;
    /// value() of a cell() of the current row that is not a text.
    QVariant value(int column, const Cell &cell) const;
    /// The stored bytes of a text column of the current row; null for any other value. Equal
    /// bytes give equal values.
    QByteArrayView text(int column) const;
    /// A column of the current row held as a whole number or a real, as a number; nullopt for
    /// any other value (null, text, bytes).
    std::optional<double> number(int column) const;
    bool isNull(int column) const;
    /// value() of a text column whose text() is given.
    QVariant textValue(int column, QByteArrayView text) const;
    /// Steps to the next row; false at the end or on a failure (then error() says which). The
    /// statement is reset at the end either way, so it holds no read lock.
    bool next();
    const QSqlError &error() const { return m_error; }

private:
    explicit SqliteRows(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {}

    sqlite3_stmt *m_stmt;
    QSqlError m_error;
};
