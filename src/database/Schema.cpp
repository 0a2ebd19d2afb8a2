#include "Schema.h"

#include "platform/data/Connection.h"

#include <QSqlError>

Schema::Schema(int version)
    : m_version(version)
{}

Schema &Schema::add(TableDefinition table)
{
    m_tables.append(std::move(table));
    return *this;
}

Schema &Schema::add(ViewDefinition view)
{
    m_views.append(std::move(view));
    return *this;
}

Schema &Schema::addWorkTable(TableDefinition table)
{
    m_workTables.append(std::move(table));
    return *this;
}

Schema &Schema::step(int version, Work work)
{
    m_steps[version] = std::move(work);
    return *this;
}

Schema &Schema::seed(Work work)
{
    // Seeds add up: each part of the starting data brings its own.
    if (!m_seed) {
        m_seed = std::move(work);
        return *this;
    }
    m_seed = [first = std::move(m_seed), next = std::move(work)](Connection &connection) {
        return first(connection) && next(connection);
    };
    return *this;
}

namespace {

const TableDefinition *findTable(const QList<TableDefinition> &tables, const QString &name)
{
    for (const TableDefinition &t : tables) {
        if (t.name().compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

const TableDefinition *Schema::table(const QString &name) const
{
    return findTable(m_tables, name);
}

const TableDefinition *Schema::workTable(const QString &name) const
{
    return findTable(m_workTables, name);
}

QStringList Schema::createStatements(const SqlDialect &dialect) const
{
    QStringList statements;
    for (const TableDefinition &t : m_tables) {
        statements += t.createStatements(dialect, m_version);
    }
    for (const ViewDefinition &v : m_views) {
        if (v.sinceVersion() <= m_version) {
            statements.append(v.createStatement());
        }
    }
    return statements;
}

QStringList Schema::upgradeStatements(const SqlDialect &dialect, int version) const
{
    QStringList statements;
    for (const TableDefinition &t : m_tables) {
        statements += t.upgradeStatements(dialect, version);
    }
    for (const ViewDefinition &v : m_views) {
        if (v.sinceVersion() == version) {
            statements.append(v.createStatement());
        }
    }
    return statements;
}

Schema::Work Schema::stepWork(int version) const
{
    const auto it = m_steps.find(version);
    return it == m_steps.end() ? Work() : it->second;
}

bool Schema::createWorkTable(Connection &connection, const QString &name) const
{
    const TableDefinition *table = workTable(name);
    if (!table) {
        // A caller's mistake: say so the way a failed statement would.
        connection.recordError(QSqlError(QString(),
                                         QStringLiteral("The schema has no work table %1.").arg(name),
                                         QSqlError::StatementError),
                               connection.dialect().sourceName());
        return false;
    }
    // The schema has no permanent table of a work table's name, so the drop can only meet this
    // session's own leftover.
    return connection.execute(connection.dialect().dropTableIfExists(table->name()))
           && connection.execute(table->createTemporaryStatement(connection.dialect()));
}

bool Schema::dropWorkTable(Connection &connection, const QString &name) const
{
    const TableDefinition *table = workTable(name);
    return connection.execute(connection.dialect().dropTableIfExists(table ? table->name() : name));
}
