#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Connection;

/// Writes rows into one table many at a time: multi-row INSERT statements, prepared once and run
/// again for each full batch, so a large table fills in few round trips. Values are bound as the
/// connection's dialect binds them.
class BatchInsert
{
public:
    BatchInsert(Connection &connection, const QString &table, const QStringList &columns);
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;

    /// Queues one row (one value a column); runs a statement when a batch is full. False when
    /// it failed: the connection holds the error.
    bool add(const QVariantList &row);
    /// Writes the rows still queued.
    bool flush();

private:
    QString statement(int rows) const;
    bool run(QSqlQuery &query, int rows);

    Connection &m_connection;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending;
    std::optional<QSqlQuery> m_full; // the prepared statement of a full batch
};
