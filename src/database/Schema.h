#pragma once

#include "TableDefinition.h"
#include "ViewDefinition.h"

#include <functional>
#include <map>
#include <optional>

class Connection;

/// A table, column, index or view of the schema, as a check of a database names what it lacks.
struct SchemaObject
{
    enum class Kind { Table, Column, Index, View };
    Kind kind = Kind::Table;
    QString table; // the table itself, or the table of a column or an index; empty for a view
    QString name;  // the column, index or view; the table's name for a table
};

/// The database schema at one version: its tables and views, the extra work of each numbered
/// upgrade step (data changes beyond new tables and columns), the rows a new database starts
/// with, and the shapes of the work tables that computations create for their session.
class Schema
{
public:
    /// Work run inside a step's transaction; false (with the connection's errors) to fail it.
    using Work = std::function<bool(Connection &)>;

    explicit Schema(int version);

    Schema &add(TableDefinition table);
    /// A view, created after all tables.
    Schema &add(ViewDefinition view);
    /// A work table: not part of the database, created per session by createWorkTable().
    Schema &addWorkTable(TableDefinition table);
    /// Extra work of the upgrade to `version`, run after its tables and columns are added.
    Schema &step(int version, Work work);
    /// Rows a newly created database gets; several seeds run in the order given.
    Schema &seed(Work work);

    int version() const { return m_version; }
    const QList<TableDefinition> &tables() const { return m_tables; }
    const QList<ViewDefinition> &views() const { return m_views; }
    const QList<TableDefinition> &workTables() const { return m_workTables; }
    /// The table of that name (without regard to case), or nullptr.
    const TableDefinition *table(const QString &name) const;
    /// The work table of that name (without regard to case), or nullptr.
    const TableDefinition *workTable(const QString &name) const;

    /// Every statement that creates the schema at its version: tables with their indexes, then
    /// views.
    QStringList createStatements(const SqlDialect &dialect) const;
    /// What the database of the connection lacks of the schema as it is at `version`: missing
    /// tables, then the missing columns and indexes of the tables it has, then missing views.
    /// Columns it has beyond the schema's are none of its business. nullopt, with the
    /// connection's errors, when the database's catalogue cannot be read.
    std::optional<QList<SchemaObject>> missingObjects(Connection &connection, int version) const;
    /// The statements that add the objects `missing` names as they are at `version` (a missing
    /// table with its columns and indexes at that version).
    QStringList addStatements(const SqlDialect &dialect, const QList<SchemaObject> &missing,
                              int version) const;
    /// The statements that give the tables of the database it has at `version` the fill factors
    /// the schema sets and they lack (made before their table had one); none where the database
    /// has no such option. nullopt, with the connection's errors, when the catalogue cannot be
    /// read.
    std::optional<QStringList> fillFactorStatements(Connection &connection, int version) const;
    Work stepWork(int version) const;
    Work seedWork() const { return m_seed; }

    /// Creates the work table `name` empty, as a temporary table that only this connection sees
    /// (two users computing at once never meet); one left over from an earlier computation of
    /// the same session is dropped first. False, with the connection's errors, on failure or
    /// when the schema has no such work table.
    bool createWorkTable(Connection &connection, const QString &name) const;
    /// Drops the session's work table `name` when it exists.
    bool dropWorkTable(Connection &connection, const QString &name) const;

    /// The program's schema (at kDatabaseVersion).
    static const Schema &program();

private:
    int m_version;
    QList<TableDefinition> m_tables;
    QList<ViewDefinition> m_views;
    QList<TableDefinition> m_workTables;
    std::map<int, Work> m_steps;
    Work m_seed;
};
