#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlQuery;
class SqlDialect;

/// Types the values of a query's rows as a recordset of the query types them, for every reader
/// of many rows: each column by the first row, an SQLite expression column widened by its later
/// values (a real after whole numbers), dates through the dialect with each distinct date text
/// converted once.
class ColumnTyping
{
public:
    /// `columns`: the query's columns read, by their place in the query; the reader's field f is
    /// columns[f]. The query stands on its first row when it has one.
    ColumnTyping(const SqlDialect &dialect, const QSqlQuery &query, std::vector<int> columns);

    /// Widens the value-typed fields by the current row; called once a row, before its values.
    void widen(const QSqlQuery &query);
    /// Field f of the current row, of its field's type.
    QVariant value(const QSqlQuery &query, int f);
    /// The same, given the text the server sent for the cell (not null): a number or a text is
    /// read from it here, as the driver would read it, without the driver's own conversion.
    QVariant value(const QSqlQuery &query, int f, QByteArrayView text);
    /// The same two for a row read past the query (SqliteRows): `raw` are the row's values as
    /// the query's value() gives them, by their place in the query.
    void widen(const QVariant *raw);
    QVariant value(QVariant raw, int f);

    const QList<QMetaType> &types() const { return m_types; }
    /// Whether field f is typed by its values (widen() looks at them).
    bool byValue(int f) const { return m_isByValue[size_t(f)]; }
    /// Fields that widened after their first value: the whole numbers read into them before are
    /// reals too, which the reader sees to once the rows are read.
    const std::vector<int> &widened() const { return m_widened; }

private:
    void widen(int f, const QVariant &raw);

    const SqlDialect &m_dialect;
    std::vector<int> m_columns;
    QList<QMetaType> m_types;
    std::vector<int> m_byValue;
    std::vector<bool> m_isByValue;
    std::vector<int> m_widened;
    // Dates stored as text repeat a lot (a day per declaration) and are slow to convert.
    std::vector<QHash<QString, QVariant>> m_dateTexts;
    // PostgreSQL's driver works out the local time of each date it hands over (a time-zone
    // look-up per value); the server's texts repeat as much.
    std::vector<QHash<QByteArray, QVariant>> m_serverDates;
    // The driver reads texts as UTF-8 (else as Latin-1, which is left to it).
    bool m_utf8Texts = false;
};
