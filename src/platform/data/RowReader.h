#pragma once

#include "ColumnTyping.h"
#include "SqliteRows.h"

#include <QByteArray>
#include <QSqlError>
#include <QVariant>
#include <optional>
#include <vector>

class QSqlQuery;
class SqlDialect;

/// Reads a query's rows forward, typed as the dialect types them: straight from SQLite's
/// statement, or from the texts the server sent. A sorted listing repeats a value down many rows
/// (a declaration's columns on each of its lines, units, countries): a cell stored as the one in
/// the row before shares that row's value, so a column that repeats converts nothing.
class RowReader
{
public:
    /// `query` stands on its first row (after exec() and next()) or past its end; `columns` are
    /// the query's fields to read, by their place in it.
    RowReader(const SqlDialect &dialect, QSqlQuery &query, std::vector<int> columns);

    bool more() const { return m_more; }
    /// The current row's fields, typed, in the order of `columns`.
    void read(QVariantList &values);
    /// The same, kept in the reader: value(f) until the next read.
    void read();
    const QVariant &value(size_t f) const
    {
        if (m_last[f].pending) {
            make(f);
        }
        return m_last[f].value;
    }
    /// What value(f) holds when it is a number of its field's own type read past the query:
    /// then whole(f) or real(f) gives it without making a value of it, for a reader that keeps
    /// numbers its own way.
    enum class Held : quint8 { Other, Whole, Real };
    Held held(size_t f) const;
    qint64 whole(size_t f) const { return m_last[f].whole; }
    double real(size_t f) const { return m_last[f].real; }
    /// Whether value(f) is the very value of the row read before, a text, day, number or Null
    /// repeated down the rows: a reader that keeps what it made of each value need not make it
    /// again.
    bool repeated(size_t f) const { return m_last[f].same; }
    /// The text the database holds for field f of the current row: the bytes SQLite stores for a
    /// text, the server's text of any value; null for a Null, an SQLite number or a row read
    /// through the driver.
    QByteArrayView stored(size_t f) const;
    /// The current row's field as a number, read without making a value of it, when it is held
    /// as one (a whole number or a real); nullopt for anything else, which value() after read()
    /// gives. For readers of every row that want only figures.
    std::optional<double> number(size_t f);
    /// Whether the current row's field is null, read without converting it.
    bool isNull(size_t f);
    /// On to the next row; false at the end or on a failure (error() says which).
    bool next();
    QSqlError error() const;
    const ColumnTyping &typing() const { return m_typing; }

private:
    struct Last
    {
        QByteArray text;
        QVariant value;
        int type = QMetaType::UnknownType;
        bool known = false;
        bool repeated = false;
        bool same = false;
        // Read past the query: the SQLite storage class and number of the cell last read, and
        // whether its value is still to be made (a number of the field's own type).
        int cell = -1;
        qint64 whole = 0;
        double real = 0;
        bool pending = false;
    };
    void make(size_t f) const;
    QSqlQuery &m_query;
    const SqlDialect &m_dialect;
    const std::vector<int> m_columns;
    bool m_more;
    // Its date caches fill as values are made, on read() or when value() is first asked.
    mutable ColumnTyping m_typing;
    std::optional<SqliteRows> m_direct;
    std::vector<QVariant> m_raw;
    mutable std::vector<Last> m_last;
    std::vector<QByteArrayView> m_cells;
    // The server's texts of the row m_cellsRow (number() and isNull() read them once a row).
    bool serverCells();
    qint64 m_row = 0;
    qint64 m_cellsRow = -1;
    bool m_sent = false;
};
