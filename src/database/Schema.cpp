#include "Schema.h"

Schema::Schema(int version)
    : m_version(version)
{}

Schema &Schema::add(TableDefinition table)
{
    m_tables.append(std::move(table));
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

const TableDefinition *Schema::table(const QString &name) const
{
    for (const TableDefinition &t : m_tables) {
        if (t.name().compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

QStringList Schema::createStatements(const SqlDialect &dialect) const
{
    QStringList statements;
    for (const TableDefinition &t : m_tables) {
        statements += t.createStatements(dialect, m_version);
    }
    return statements;
}

QStringList Schema::upgradeStatements(const SqlDialect &dialect, int version) const
{
    QStringList statements;
    for (const TableDefinition &t : m_tables) {
        statements += t.upgradeStatements(dialect, version);
    }
    return statements;
}

Schema::Work Schema::stepWork(int version) const
{
    const auto it = m_steps.find(version);
    return it == m_steps.end() ? Work() : it->second;
}
