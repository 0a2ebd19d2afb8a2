#include "TableDefinition.h"

#include <algorithm>

TableDefinition::TableDefinition(const char *name, int since)
    : m_name(QString::fromLatin1(name))
    , m_since(since)
{}

TableDefinition &TableDefinition::column(const char *name, SqlType type, int size, int scale)
{
    Column c;
    c.column.name = QString::fromLatin1(name);
    c.column.type = type;
    c.column.size = size;
    c.column.scale = scale;
    c.since = m_since;
    m_columns.append(c);
    return *this;
}

TableDefinition &TableDefinition::identity(const char *name)
{
    column(name, SqlType::Int32);
    m_columns.last().column.identity = true;
    m_columns.last().column.notNull = true;
    return *this;
}

TableDefinition &TableDefinition::columnsOf(const TableDefinition &other, int version)
{
    for (const Column &theirs : other.m_columns) {
        if (theirs.column.identity) {
            continue;
        }
        const bool have = std::any_of(m_columns.cbegin(), m_columns.cend(), [&](const Column &mine) {
            return mine.column.name.compare(theirs.column.name, Qt::CaseInsensitive) == 0;
        });
        if (!have) {
            Column c = theirs;
            c.since = std::max(version, m_since);
            m_columns.append(c);
        }
    }
    return *this;
}

TableDefinition &TableDefinition::notNull()
{
    Q_ASSERT(!m_columns.isEmpty());
    m_columns.last().column.notNull = true;
    return *this;
}

TableDefinition &TableDefinition::defaultValue(const char *sqlLiteral)
{
    Q_ASSERT(!m_columns.isEmpty());
    m_columns.last().column.defaultValue = QString::fromLatin1(sqlLiteral);
    return *this;
}

TableDefinition &TableDefinition::since(int version)
{
    Q_ASSERT(!m_columns.isEmpty());
    m_columns.last().since = version;
    return *this;
}

TableDefinition &TableDefinition::primaryKey(std::initializer_list<const char *> columns)
{
    m_primaryKey.clear();
    for (const char *c : columns) {
        m_primaryKey.append(QString::fromLatin1(c));
    }
    return *this;
}

TableDefinition &TableDefinition::index(const char *name, std::initializer_list<const char *> columns,
                                        bool unique, int since)
{
    Index ix;
    ix.name = QString::fromLatin1(name);
    for (const char *c : columns) {
        ix.columns.append(QString::fromLatin1(c));
    }
    ix.unique = unique;
    ix.since = since < 0 ? m_since : since;
    m_indexes.append(ix);
    return *this;
}

TableDefinition &TableDefinition::where(const char *condition)
{
    Q_ASSERT(!m_indexes.isEmpty());
    m_indexes.last().where = QString::fromLatin1(condition);
    return *this;
}

TableDefinition &TableDefinition::fillFactor(int percent)
{
    Q_ASSERT(percent >= 10 && percent <= 100);
    m_fillFactor = percent;
    return *this;
}

QString TableDefinition::indexStatement(const SqlDialect &dialect, const Index &index) const
{
    QString sql = dialect.createIndex(index.name, m_name, index.columns, index.unique);
    if (!index.where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + index.where;
    }
    return sql;
}

QList<SqlColumn> TableDefinition::columnsAt(int version) const
{
    QList<SqlColumn> result;
    for (const Column &c : m_columns) {
        if (c.since <= version) {
            result.append(c.column);
        }
    }
    return result;
}

QStringList TableDefinition::createStatements(const SqlDialect &dialect, int version) const
{
    QStringList statements;
    if (m_since > version) {
        return statements;
    }
    statements.append(dialect.createTable(m_name, columnsAt(version), m_primaryKey, false, m_fillFactor));
    for (const Index &ix : m_indexes) {
        if (ix.since <= version) {
            statements.append(indexStatement(dialect, ix));
        }
    }
    return statements;
}

QString TableDefinition::createTemporaryStatement(const SqlDialect &dialect) const
{
    QList<SqlColumn> columns;
    for (const Column &c : m_columns) {
        columns.append(c.column);
    }
    return dialect.createTable(m_name, columns, m_primaryKey, true, m_fillFactor);
}
