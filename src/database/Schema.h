#pragma once

#include "TableDefinition.h"

#include <functional>
#include <map>

class Connection;

/// The database schema at one version: its tables, the extra work of each numbered upgrade
/// step (data changes beyond new tables and columns) and the rows a new database starts with.
class Schema
{
public:
    /// Work run inside a step's transaction; false (with the connection's errors) to fail it.
    using Work = std::function<bool(Connection &)>;

    explicit Schema(int version);

    Schema &add(TableDefinition table);
    /// Extra work of the upgrade to `version`, run after its tables and columns are added.
    Schema &step(int version, Work work);
    /// Rows a newly created database gets; several seeds run in the order given.
    Schema &seed(Work work);

    int version() const { return m_version; }
    const QList<TableDefinition> &tables() const { return m_tables; }
    /// The table of that name (without regard to case), or nullptr.
    const TableDefinition *table(const QString &name) const;

    /// Every statement that creates the schema at its version.
    QStringList createStatements(const SqlDialect &dialect) const;
    /// The statements of the upgrade from version - 1 to version.
    QStringList upgradeStatements(const SqlDialect &dialect, int version) const;
    Work stepWork(int version) const;
    Work seedWork() const { return m_seed; }

    /// The program's schema (at kDatabaseVersion).
    static const Schema &program();

private:
    int m_version;
    QList<TableDefinition> m_tables;
    std::map<int, Work> m_steps;
    Work m_seed;
};
