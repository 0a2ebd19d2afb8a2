#pragma once

#include "platform/data/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One table of the schema: typed columns, each with the schema version that added it, the
/// primary key and the indexes. Built with chained calls, one line a column:
///
///     TableDefinition("SYSPARA")
///         .column("Code", SqlType::Text, 50).notNull()
///         .column("ORIMNumber", SqlType::Double)
///         .index("IX_SYSPARA_Code", {"Code"});
///
/// notNull(), defaultValue() and since() change the column added last; where() the index added
/// last.
class TableDefinition
{
public:
    struct Column
    {
        SqlColumn column;
        int since = 0;
    };
    struct Index
    {
        QString name;
        QStringList columns;
        bool unique = false;
        int since = 0;
        QString where; // condition of a partial index, empty for all rows
    };

    explicit TableDefinition(const char *name, int since = 0);

    TableDefinition &column(const char *name, SqlType type, int size = 0, int scale = 0);
    /// The table's generated 32-bit key.
    TableDefinition &identity(const char *name);
    /// Adds, at `version`, every column of `other` this table lacks (by name, without regard to
    /// case), except its generated key: a table the same code can write as it writes `other`.
    TableDefinition &columnsOf(const TableDefinition &other, int version);
    TableDefinition &notNull();
    TableDefinition &defaultValue(const char *sqlLiteral);
    /// The version that added the last column (the table's own version unless said).
    TableDefinition &since(int version);
    TableDefinition &primaryKey(std::initializer_list<const char *> columns);
    TableDefinition &index(const char *name, std::initializer_list<const char *> columns, bool unique = false,
                           int since = -1);
    /// Limits the last index to the rows that meet an SQL condition (both databases take partial
    /// indexes): a unique code that only numbered rows must keep.
    TableDefinition &where(const char *condition);
    /// Fills the table's pages to `percent` only, where the database has the option: the rows a
    /// run writes and then updates in place keep their new versions on their own page, and the
    /// indexes of columns the update leaves alone are not touched.
    TableDefinition &fillFactor(int percent);

    QString name() const { return m_name; }
    int sinceVersion() const { return m_since; }
    const QList<Column> &columns() const { return m_columns; }
    const QList<Index> &indexes() const { return m_indexes; }
    QStringList primaryKeyColumns() const { return m_primaryKey; }
    /// The percent its pages are filled to; 0 for the database's own.
    int fillFactor() const { return m_fillFactor; }

    /// The columns the table has at a schema version.
    QList<SqlColumn> columnsAt(int version) const;
    /// Statements that create the table as it is at a version (table, then its indexes).
    QStringList createStatements(const SqlDialect &dialect, int version) const;
    /// CREATE INDEX text of one of the table's indexes.
    QString indexStatement(const SqlDialect &dialect, const Index &index) const;
    /// The statement that creates the table as a temporary table of the session (work tables).
    QString createTemporaryStatement(const SqlDialect &dialect) const;

private:
    QString m_name;
    int m_since;
    QList<Column> m_columns;
    QStringList m_primaryKey;
    QList<Index> m_indexes;
    int m_fillFactor = 0;
};
