#include "Schema.h"

#include "platform/data/Connection.h"

#include <QSet>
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

namespace {

// What a database holds, names in upper case: SQLite keeps them as written and PostgreSQL folds
// them, and neither minds the case they are used in.
struct Catalogue
{
    std::map<QString, QSet<QString>> columns; // by table
    QSet<QString> indexes;
    QSet<QString> views;
    // PostgreSQL cuts longer names to this length when it creates them (0: no limit)
    int nameLength = 0;

    QString key(const QString &name) const
    {
        return (nameLength > 0 ? name.left(nameLength) : name).toUpper();
    }
};

// The permanent objects of the database (a session's temporary work tables are not among them),
// one row each: kind, table, name.
const char *catalogueQuery(DatabaseKind kind)
{
    if (kind == DatabaseKind::SQLite) {
        return "SELECT 'column', m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p"
               " WHERE m.type = 'table'"
               " UNION ALL SELECT type, tbl_name, name FROM sqlite_master WHERE type IN ('index', 'view')";
    }
    return "SELECT 'column', c.relname::text, a.attname::text FROM pg_class c"
           " JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema()"
           " JOIN pg_attribute a ON a.attrelid = c.oid"
           " WHERE c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped"
           " UNION ALL SELECT 'index', tablename::text, indexname::text FROM pg_indexes"
           " WHERE schemaname = current_schema()"
           " UNION ALL SELECT 'view', viewname::text, viewname::text FROM pg_views"
           " WHERE schemaname = current_schema()";
}

std::optional<Catalogue> readCatalogue(Connection &connection)
{
    std::optional<QSqlQuery> q = connection.select(QString::fromLatin1(catalogueQuery(connection.kind())));
    if (!q) {
        return std::nullopt;
    }
    Catalogue catalogue;
    catalogue.nameLength = connection.kind() == DatabaseKind::PostgreSQL ? 63 : 0;
    while (q->next()) {
        const QString kind = q->value(0).toString();
        const QString table = q->value(1).toString().toUpper();
        const QString name = q->value(2).toString().toUpper();
        if (kind == QLatin1String("column")) {
            catalogue.columns[table].insert(name);
        } else if (kind == QLatin1String("index")) {
            catalogue.indexes.insert(name);
        } else {
            catalogue.views.insert(name);
        }
    }
    return catalogue;
}

} // namespace

std::optional<QList<SchemaObject>> Schema::missingObjects(Connection &connection, int version) const
{
    const std::optional<Catalogue> catalogue = readCatalogue(connection);
    if (!catalogue) {
        return std::nullopt;
    }
    QList<SchemaObject> tables;
    QList<SchemaObject> parts;
    for (const TableDefinition &t : m_tables) {
        if (t.sinceVersion() > version) {
            continue;
        }
        const auto has = catalogue->columns.find(catalogue->key(t.name()));
        if (has == catalogue->columns.end()) {
            tables.append({SchemaObject::Kind::Table, t.name(), t.name()});
            continue;
        }
        for (const TableDefinition::Column &c : t.columns()) {
            if (c.since <= version && !has->second.contains(catalogue->key(c.column.name))) {
                parts.append({SchemaObject::Kind::Column, t.name(), c.column.name});
            }
        }
        for (const TableDefinition::Index &ix : t.indexes()) {
            if (ix.since <= version && !catalogue->indexes.contains(catalogue->key(ix.name))) {
                parts.append({SchemaObject::Kind::Index, t.name(), ix.name});
            }
        }
    }
    for (const ViewDefinition &v : m_views) {
        if (v.sinceVersion() <= version && !catalogue->views.contains(catalogue->key(v.name()))) {
            parts.append({SchemaObject::Kind::View, QString(), v.name()});
        }
    }
    return tables + parts;
}

QStringList Schema::addStatements(const SqlDialect &dialect, const QList<SchemaObject> &missing,
                                  int version) const
{
    QStringList statements;
    for (const SchemaObject &o : missing) {
        if (o.kind == SchemaObject::Kind::View) {
            for (const ViewDefinition &v : m_views) {
                if (v.name() == o.name) {
                    statements.append(v.createStatement());
                }
            }
            continue;
        }
        const TableDefinition *t = table(o.table);
        if (!t) {
            continue;
        }
        switch (o.kind) {
        case SchemaObject::Kind::Table:
            statements += t->createStatements(dialect, version);
            break;
        case SchemaObject::Kind::Column:
            for (const TableDefinition::Column &c : t->columns()) {
                if (c.column.name == o.name) {
                    statements.append(dialect.addColumn(t->name(), c.column));
                }
            }
            break;
        case SchemaObject::Kind::Index:
            for (const TableDefinition::Index &ix : t->indexes()) {
                if (ix.name == o.name) {
                    statements.append(t->indexStatement(dialect, ix));
                }
            }
            break;
        case SchemaObject::Kind::View:
            break;
        }
    }
    return statements;
}

std::optional<QStringList> Schema::fillFactorStatements(Connection &connection, int version) const
{
    QStringList statements;
    if (connection.kind() != DatabaseKind::PostgreSQL) {
        return statements; // SQLite has no fill factor
    }
    // Every table with its fill factor, Null where it has the database's own.
    std::optional<QSqlQuery> q = connection.select(QStringLiteral(
        "SELECT c.relname::text, o.option_value FROM pg_class c"
        " JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema()"
        " LEFT JOIN LATERAL pg_options_to_table(c.reloptions) o ON o.option_name = 'fillfactor'"
        " WHERE c.relkind IN ('r', 'p')"));
    if (!q) {
        return std::nullopt;
    }
    std::map<QString, int> found;
    while (q->next()) {
        found[q->value(0).toString().toUpper()] = q->value(1).toInt();
    }
    for (const TableDefinition &t : m_tables) {
        if (t.sinceVersion() > version || t.fillFactor() == 0) {
            continue;
        }
        // A table the database lacks gets its fill factor when it is created.
        const auto has = found.find(t.name().toUpper());
        if (has != found.end() && has->second != t.fillFactor()) {
            statements.append(connection.dialect().setFillFactor(t.name(), t.fillFactor()));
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
