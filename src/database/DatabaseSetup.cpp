#include "DatabaseSetup.h"

#include "SystemFunctions.h"
#include "constants.h"
#include "platform/data/SqlFunctions.h"
#include "procedures/Procedures.h"

#include <QSqlQuery>

namespace {

QString sysPara()
{
    return QString::fromLatin1(kSysParaTable);
}

DatabaseSetup::Result failed(int found, const QString &message)
{
    return {DatabaseSetup::Status::Failed, found, message};
}

// Whether a PostgreSQL database lacks one of the program's SQL functions: a program that brings a
// new one opens databases already at its version, which were given the functions of the one before.
bool lacksFunctions(Connection &connection)
{
    QStringList names;
    for (const SqlFunction &function : SqlFunctions::all()) {
        if (function.postgresDefinition && !names.contains(function.name.toLower())) {
            names.append(function.name.toLower());
        }
    }
    if (names.isEmpty()) {
        return false;
    }
    const QStringList marks(names.size(), QStringLiteral("?"));
    const QVariant found = connection.scalar(
        QStringLiteral("SELECT COUNT(DISTINCT P.proname) FROM pg_proc P INNER JOIN pg_namespace N ON "
                       "N.oid = P.pronamespace WHERE N.nspname = current_schema() AND P.proname IN (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
        QVariantList(names.cbegin(), names.cend()));
    return !found.isValid() || found.toInt() < names.size();
}

// ORIMNumber of a SYSPARA row: nullopt when the read failed, Null when there is no row.
std::optional<QVariant> readSysPara(Connection &connection, const char *code, bool lock = false)
{
    std::optional<QSqlQuery> q
        = connection.select(QStringLiteral("SELECT ORIMNumber FROM SYSPARA WHERE Code = ?")
                                + (lock ? connection.dialect().forUpdate() : QString()),
                            {QString::fromLatin1(code)});
    if (!q) {
        return std::nullopt;
    }
    return q->next() ? connection.dialect().readColumn(*q, 0) : QVariant();
}

// Writes the version row; it is the last statement of every step.
bool writeVersion(Connection &connection, int version)
{
    int rows = 0;
    if (!connection.execute(QStringLiteral("UPDATE SYSPARA SET ORIMNumber = ? WHERE Code = ?"),
                            {version, QString::fromLatin1(kDbVersionCode)}, &rows)) {
        return false;
    }
    return rows > 0
           || connection.execute(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES (?, ?)"),
                                 {QString::fromLatin1(kDbVersionCode), version});
}

} // namespace

DatabaseSetup::Result DatabaseSetup::open(Connection &connection, const ConnectionSettings &settings,
                                          const Schema &schema)
{
    SystemFunctions::registerAll();
    Procedures::registerAll();
    if (!connection.open(settings)) {
        return failed(-1,
                      QStringLiteral("The database %1 could not be opened.").arg(connection.displayName()));
    }
    Result result = prepare(connection, schema);
    if (result.status == Status::Failed) {
        connection.close();
    }
    return result;
}

bool DatabaseSetup::useSharedJournal(Connection &connection)
{
    return connection.kind() != DatabaseKind::SQLite
           || connection.select(QStringLiteral("PRAGMA journal_mode = WAL")).has_value();
}

std::optional<int> DatabaseSetup::version(Connection &connection)
{
    const std::optional<QVariant> v = readSysPara(connection, kDbVersionCode);
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->toInt();
}

bool DatabaseSetup::isForeign(Connection &connection)
{
    const SqlDialect &dialect = connection.dialect();
    if (!dialect.tableExists(connection.database(), sysPara())) {
        return !dialect.tables(connection.database()).isEmpty();
    }
    const std::optional<QVariant> type = readSysPara(connection, kVersionTypeCode);
    return type && !type->isNull() && type->toInt() == kForeignVersionType;
}

DatabaseSetup::Result DatabaseSetup::prepare(Connection &connection, const Schema &schema)
{
    const SqlDialect &dialect = connection.dialect();
    if (connection.kind() == DatabaseKind::SQLite) {
        // Functions registered after the connection was opened come in here.
        SystemFunctions::registerAll();
        if (!SqlFunctions::install(connection)) {
            return failed(-1, QStringLiteral("The SQL functions of the program could not be registered."));
        }
    }

    if (!dialect.tableExists(connection.database(), sysPara())) {
        const QStringList tables = dialect.tables(connection.database());
        if (!tables.isEmpty()) {
            return {Status::Foreign, -1,
                    QStringLiteral("The database %1 is not a database of this program.")
                        .arg(connection.displayName())};
        }
        // Only a file with nothing in it yet takes a page size: larger pages than SQLite's
        // default halve the pages a settlement run writes and looks up.
        if (connection.kind() == DatabaseKind::SQLite
            && !connection.execute(QStringLiteral("PRAGMA page_size = 16384"))) {
            return failed(
                -1, QStringLiteral("The database %1 could not be created.").arg(connection.displayName()));
        }
        if (!useSharedJournal(connection) || !create(connection, schema)) {
            return failed(
                -1, QStringLiteral("The database %1 could not be created.").arg(connection.displayName()));
        }
        return {Status::Created, -1, QString()};
    }

    const std::optional<QVariant> type = readSysPara(connection, kVersionTypeCode);
    if (!type) {
        return failed(-1, QStringLiteral("The version of the database could not be read."));
    }
    if (!type->isNull() && type->toInt() == kForeignVersionType) {
        return {Status::Foreign, -1,
                QStringLiteral("The database %1 belongs to another program.").arg(connection.displayName())};
    }

    const std::optional<QVariant> stored = readSysPara(connection, kDbVersionCode);
    if (!stored) {
        return failed(-1, QStringLiteral("The version of the database could not be read."));
    }
    // A missing version row reads as 0, as the upgrade scripts count.
    const int found = stored->isNull() ? 0 : stored->toInt();
    if (found > schema.version()) {
        return {Status::Newer, found,
                QStringLiteral("The database is at version %1, newer than this program's version %2.")
                    .arg(found)
                    .arg(schema.version())};
    }
    if (!useSharedJournal(connection)) {
        return failed(found, QStringLiteral("The journal of the database could not be set up."));
    }
    if (found == schema.version()) {
        if (connection.kind() == DatabaseKind::PostgreSQL && lacksFunctions(connection)
            && !SqlFunctions::install(connection)) {
            return failed(found, QStringLiteral("The SQL functions of the program could not be created."));
        }
        addMissingIndexes(connection, schema);
        return {Status::Current, found, QString()};
    }
    for (int v = found + 1; v <= schema.version(); ++v) {
        if (!upgradeStep(connection, schema, v)) {
            Result result
                = failed(found, QStringLiteral("Upgrading the database to version %1 failed.").arg(v));
            // The failed step is rolled back: tell what the database still lacks. The statement
            // that failed stays the one the error report shows.
            const QString failedSql = connection.lastSql();
            result.missing
                = schema.missingObjects(connection, schema.version()).value_or(QList<SchemaObject>());
            connection.setLastSql(failedSql);
            return result;
        }
    }
    if (connection.kind() == DatabaseKind::PostgreSQL && !SqlFunctions::install(connection)) {
        return failed(found, QStringLiteral("The SQL functions of the program could not be created."));
    }
    return {Status::Upgraded, found, QString()};
}

bool DatabaseSetup::create(Connection &connection, const Schema &schema)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        return false;
    }
    for (const QString &sql : schema.createStatements(connection.dialect())) {
        if (!connection.execute(sql)) {
            return false;
        }
    }
    if (connection.kind() == DatabaseKind::PostgreSQL && !SqlFunctions::install(connection)) {
        return false;
    }
    if (schema.seedWork() && !schema.seedWork()(connection)) {
        return false;
    }
    return writeVersion(connection, schema.version()) && transaction.commit();
}

void DatabaseSetup::addMissingIndexes(Connection &connection, const Schema &schema)
{
    // An index or a fill factor added to the current version after a database reached it (speed
    // only): a database without it still works, so a failure here does not stop the log-on.
    const std::optional<QList<SchemaObject>> missing = schema.missingObjects(connection, schema.version());
    const std::optional<QStringList> fillFactors = schema.fillFactorStatements(connection, schema.version());
    if (!missing || !fillFactors) {
        return;
    }
    QList<SchemaObject> indexes;
    for (const SchemaObject &o : *missing) {
        if (o.kind == SchemaObject::Kind::Index) {
            indexes.append(o);
        }
    }
    const QStringList statements
        = schema.addStatements(connection.dialect(), indexes, schema.version()) + *fillFactors;
    if (statements.isEmpty()) {
        return;
    }
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        return;
    }
    for (const QString &sql : statements) {
        if (!connection.execute(sql)) {
            return;
        }
    }
    transaction.commit();
}

bool DatabaseSetup::upgradeStep(Connection &connection, const Schema &schema, int version)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        return false;
    }
    // Another workstation may have run this step meanwhile: read the version under the lock.
    const std::optional<QVariant> current = readSysPara(connection, kDbVersionCode, true);
    if (!current) {
        return false;
    }
    if (!current->isNull() && current->toInt() >= version) {
        return transaction.commit();
    }
    // What the steps before should have brought counts too: a database made by hand or by an
    // older program may lack any part of it.
    const std::optional<QList<SchemaObject>> missing = schema.missingObjects(connection, version);
    if (!missing) {
        return false;
    }
    for (const QString &sql : schema.addStatements(connection.dialect(), *missing, version)) {
        if (!connection.execute(sql)) {
            return false;
        }
    }
    const std::optional<QStringList> fillFactors = schema.fillFactorStatements(connection, version);
    if (!fillFactors) {
        return false;
    }
    for (const QString &sql : *fillFactors) {
        if (!connection.execute(sql)) {
            return false;
        }
    }
    if (const Schema::Work work = schema.stepWork(version); work && !work(connection)) {
        return false;
    }
    return writeVersion(connection, version) && transaction.commit();
}
