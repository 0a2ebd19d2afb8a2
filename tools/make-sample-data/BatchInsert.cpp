#include "BatchInsert.h"

#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"

#include <QSqlError>
#include <algorithm>

namespace {

// Values a statement: within SQLite's parameter limit (32766) and PostgreSQL's (65535).
constexpr int kValuesPerStatement = 4000;

} // namespace

BatchInsert::BatchInsert(Connection &connection, const QString &table, const QStringList &columns)
    : m_connection(connection)
    , m_table(table)
    , m_columns(columns)
    , m_rowsPerStatement(std::max(1, kValuesPerStatement / int(std::max<qsizetype>(1, columns.size()))))
{}

QString BatchInsert::statement(int rows) const
{
    const QString oneRow = QLatin1Char('(')
                           + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                           + QLatin1Char(')');
    return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns.join(QLatin1Char(','))
           + QStringLiteral(") VALUES ") + QStringList(rows, oneRow).join(QLatin1Char(','));
}

bool BatchInsert::run(QSqlQuery &query, int rows)
{
    const QString sql = statement(rows);
    m_connection.setLastSql(sql);
    const SqlDialect &dialect = m_connection.dialect();
    if (query.lastQuery().isEmpty() && !query.prepare(dialect.nativeSql(sql))) {
        m_connection.recordError(query.lastError(), dialect.sourceName());
        return false;
    }
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        query.bindValue(int(i), dialect.bindValue(m_pending.at(i)));
    }
    if (!query.exec()) {
        m_connection.recordError(query.lastError(), dialect.sourceName());
        return false;
    }
    m_pending.clear();
    return true;
}

bool BatchInsert::add(const QVariantList &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending += row;
    if (m_pending.size() < qsizetype(m_rowsPerStatement) * m_columns.size()) {
        return true;
    }
    if (!m_full) {
        m_full.emplace(m_connection.database());
    }
    return run(*m_full, m_rowsPerStatement);
}

bool BatchInsert::flush()
{
    if (m_pending.isEmpty()) {
        return true;
    }
    QSqlQuery rest(m_connection.database());
    return run(rest, int(m_pending.size() / m_columns.size()));
}
