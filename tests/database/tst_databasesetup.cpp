#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/DatabaseSetup.h"
#include "database/SchemaTables.h"
#include "database/SystemFunctions.h"
#include "database/constants.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A small history: Item, Unit and ItemView came first, Price in version 2 (with a data fix),
// Note in version 3.
// clang-format off
Schema historySchema(int version, bool failAtThree = false)
{
    Schema s(version);
    s.add(TableDefinition("SYSPARA")
              .column("Code", SqlType::Text, 50).notNull()
              .column("ORIMNumber", SqlType::Double)
              .column("LICENSECODE", SqlType::Text, 50)
              .column("DNCODE", SqlType::Text, 50));
    s.add(TableDefinition("Item")
              .identity("ItemID")
              .column("Code", SqlType::Text, 20).notNull()
              .column("Size", SqlType::Int32)
              .column("Colour", SqlType::Text, 20)
              .column("Price", SqlType::Decimal, 18, 4).since(2)
              .index("IX_Item_Size", {"Size"})
              .index("IX_Item_Code", {"Code"}, true, 2)
              .fillFactor(50));
    s.add(TableDefinition("Unit")
              .column("Code", SqlType::Text, 20)
              .fillFactor(70));
    s.add(ViewDefinition("ItemView", "SELECT Code, Size FROM Item"));
    s.add(TableDefinition("Note", 3)
              .column("Text", SqlType::Text));
    s.step(2, [](Connection &c) {
        return c.execute(QStringLiteral("UPDATE Item SET Price = 1 WHERE Price IS NULL"));
    });
    s.step(3, [failAtThree](Connection &c) {
        return !failAtThree && c.execute(QStringLiteral("INSERT INTO Note (Text) VALUES ('upgraded')"));
    });
    s.seed([](Connection &c) {
        return c.execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('seeded')"));
    });
    return s;
}
// clang-format on

QString statusName(DatabaseSetup::Status status)
{
    switch (status) {
    case DatabaseSetup::Status::Created:
        return QStringLiteral("Created");
    case DatabaseSetup::Status::Current:
        return QStringLiteral("Current");
    case DatabaseSetup::Status::Upgraded:
        return QStringLiteral("Upgraded");
    case DatabaseSetup::Status::Newer:
        return QStringLiteral("Newer");
    case DatabaseSetup::Status::Foreign:
        return QStringLiteral("Foreign");
    case DatabaseSetup::Status::Failed:
        return QStringLiteral("Failed");
    }
    return {};
}

// Names of the indexes the database holds, in upper case.
QStringList indexNames(Connection &c)
{
    std::optional<QSqlQuery> q = c.select(
        c.kind() == DatabaseKind::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
            : QStringLiteral("SELECT indexname::text FROM pg_indexes WHERE schemaname = current_schema()"));
    QStringList names;
    while (q && q->next()) {
        names.append(q->value(0).toString().toUpper());
    }
    return names;
}

// How many indexes of the name given as the parameter the database has, whatever its case.
QString indexCountSql(DatabaseKind kind)
{
    return kind == DatabaseKind::SQLite
               ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                "AND lower(name) = lower(?)")
               : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower(?)");
}

// The program's tables named, as the schema defined them at `version`.
bool createTables(Connection &c, std::initializer_list<const char *> tables, int version)
{
    for (const char *table : tables) {
        for (const QString &sql :
             Schema::program().table(QString::fromLatin1(table))->createStatements(c.dialect(), version)) {
            if (!c.execute(sql)) {
                return false;
            }
        }
    }
    return true;
}

// Every table, column, index and view of the schema at its version, checked by name; what is
// not there, one line each.
QStringList lacking(Connection &c, const Schema &schema)
{
    QStringList lines;
    const QStringList indexes = indexNames(c);
    for (const TableDefinition &t : schema.tables()) {
        if (t.sinceVersion() > schema.version()) {
            continue;
        }
        if (!c.dialect().tableExists(c.database(), t.name())) {
            lines.append(QStringLiteral("table ") + t.name());
            continue;
        }
        QStringList columns;
        for (const QString &name : c.dialect().tableColumns(c.database(), t.name())) {
            columns.append(name.toUpper());
        }
        for (const SqlColumn &column : t.columnsAt(schema.version())) {
            if (!columns.contains(column.name.toUpper())) {
                lines.append(QStringLiteral("column ") + t.name() + QLatin1Char('.') + column.name);
            }
        }
        for (const TableDefinition::Index &ix : t.indexes()) {
            if (ix.since <= schema.version() && !indexes.contains(ix.name.toUpper())) {
                lines.append(QStringLiteral("index ") + ix.name);
            }
        }
    }
    for (const ViewDefinition &v : schema.views()) {
        if (v.sinceVersion() <= schema.version() && !c.select(QStringLiteral("SELECT * FROM ") + v.name())) {
            lines.append(QStringLiteral("view ") + v.name());
        }
    }
    return lines;
}

// The fill factor a PostgreSQL table was given; 0 for the server's own.
int fillFactorOf(Connection &c, const char *table)
{
    return c
        .scalar(QStringLiteral("SELECT o.option_value FROM pg_class c"
                               " CROSS JOIN LATERAL pg_options_to_table(c.reloptions) o"
                               " WHERE c.relnamespace = current_schema()::regnamespace"
                               " AND c.relname = lower(?) AND o.option_name = 'fillfactor'"),
                {QString::fromLatin1(table)})
        .toInt();
}

// The bytes of a file, to tell whether anything wrote to it.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

#define COMPARE_STATUS(result, expected)                                                                     \
    QVERIFY2((result).status == (expected),                                                                  \
             qPrintable(statusName((result).status) + QStringLiteral(": ") + (result).message                \
                        + QLatin1Char('\n') + TestDatabase::errorsOf(db.connection())))

class tst_DatabaseSetup : public QObject
{
    Q_OBJECT

private slots:
    void newDatabaseGetsTheSchema_data() { TestDatabase::addKindRows(); }
    void newDatabaseGetsTheSchema()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const DatabaseSetup::Result created = DatabaseSetup::prepare(c);
        COMPARE_STATUS(created, DatabaseSetup::Status::Created);
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(kDatabaseVersion));
        QCOMPARE(c.scalar(QStringLiteral("SELECT ORIMNumber FROM SYSPARA WHERE Code = 'DBVERSION'")).toInt(),
                 127);
        for (const TableDefinition &t : Schema::program().tables()) {
            QVERIFY2(c.dialect().tableExists(c.database(), t.name()), qPrintable(t.name()));
        }
        const DatabaseSetup::Result again = DatabaseSetup::prepare(c);
        COMPARE_STATUS(again, DatabaseSetup::Status::Current);
        QCOMPARE(again.foundVersion, kDatabaseVersion);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM SYSPARA WHERE Code = 'DBVERSION'")).toInt(),
                 1);
    }

    void newFileIsCreatedOnFirstOpen()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("PARV.sqlite"));
        Connection c;
        const DatabaseSetup::Result result = DatabaseSetup::open(c, s);
        QVERIFY2(result.status == DatabaseSetup::Status::Created, qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.isOpen());
        QVERIFY(QFileInfo::exists(s.file));
        // Set before the log mode and the first table, or SQLite keeps its default pages.
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA page_size")).toInt(), 16384);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        c.close();
        Connection reopened;
        QVERIFY(DatabaseSetup::open(reopened, s).status == DatabaseSetup::Status::Current);
    }

    void databaseThatCannotBeOpened()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("missing/PARV.sqlite"));
        Connection c;
        const DatabaseSetup::Result result = DatabaseSetup::open(c, s);
        QVERIFY(result.status == DatabaseSetup::Status::Failed);
        QVERIFY(!result.message.isEmpty());
        QVERIFY(!c.isOpen());
        QVERIFY(!c.errors().isEmpty());
        QVERIFY(!QFileInfo::exists(s.file));
    }

    void olderDatabaseIsUpgraded_data() { TestDatabase::addKindRows(); }
    void olderDatabaseIsUpgraded()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(1)), DatabaseSetup::Status::Created);
        QVERIFY(!c.dialect().tableExists(c.database(), QStringLiteral("Note")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Item WHERE Code = 'seeded'")).toInt(), 1);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('old')")));

        const DatabaseSetup::Result result = DatabaseSetup::prepare(c, historySchema(3));
        COMPARE_STATUS(result, DatabaseSetup::Status::Upgraded);
        QCOMPARE(result.foundVersion, 1);
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(3));
        // Rows kept, new column filled by its step, new table and its step's row there.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Price FROM Item WHERE Code = 'old'")).toDouble(), 1.0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Text FROM Note")).toString(), QStringLiteral("upgraded"));
        // The index of version 2 is there: a second 'old' is refused.
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('old')")));
    }

    void failedStepKeepsTheStepsBefore_data() { TestDatabase::addKindRows(); }
    void failedStepKeepsTheStepsBefore()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(1)), DatabaseSetup::Status::Created);
        const DatabaseSetup::Result result = DatabaseSetup::prepare(c, historySchema(3, true));
        COMPARE_STATUS(result, DatabaseSetup::Status::Failed);
        QVERIFY(result.message.contains(QLatin1String("version 3")));
        QVERIFY(!c.inTransaction());
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(2));
        QVERIFY(!c.dialect().tableExists(c.database(), QStringLiteral("Note")));
        // Run again with the step fixed: it goes on from version 2.
        const DatabaseSetup::Result retried = DatabaseSetup::prepare(c, historySchema(3));
        COMPARE_STATUS(retried, DatabaseSetup::Status::Upgraded);
        QCOMPARE(retried.foundVersion, 2);
    }

    // A database at an older version may lack more than what came after it: each step adds
    // whatever the schema has at its version and the database lacks.
    void upgradeAddsWhatTheDatabaseLacks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("removed");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" only the parameter table")))
                << kind
                << QStringList{QStringLiteral("DROP VIEW ItemView"), QStringLiteral("DROP TABLE Item"),
                               QStringLiteral("DROP TABLE Unit")};
            QTest::newRow(qPrintable(name + QStringLiteral(" a table")))
                << kind << QStringList{QStringLiteral("DROP TABLE Unit")};
            QTest::newRow(qPrintable(name + QStringLiteral(" a column")))
                << kind << QStringList{QStringLiteral("ALTER TABLE Item DROP COLUMN Colour")};
            QTest::newRow(qPrintable(name + QStringLiteral(" an index")))
                << kind << QStringList{QStringLiteral("DROP INDEX IX_Item_Size")};
            QTest::newRow(qPrintable(name + QStringLiteral(" a view")))
                << kind << QStringList{QStringLiteral("DROP VIEW ItemView")};
        }
    }
    void upgradeAddsWhatTheDatabaseLacks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, removed);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(1)), DatabaseSetup::Status::Created);
        for (const QString &sql : removed) {
            QVERIFY2(c.execute(sql), qPrintable(TestDatabase::errorsOf(c)));
        }
        QVERIFY(!lacking(c, historySchema(1)).isEmpty());

        const Schema target = historySchema(3);
        const DatabaseSetup::Result result = DatabaseSetup::prepare(c, target);
        COMPARE_STATUS(result, DatabaseSetup::Status::Upgraded);
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(3));
        QCOMPARE(lacking(c, target), QStringList());
    }

    // The program's own schema: a file with nothing but its version row gets every table.
    void parameterTableAloneGetsTheWholeSchema_data() { TestDatabase::addKindRows(); }
    void parameterTableAloneGetsTheWholeSchema()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const Schema &program = Schema::program();
        for (const QString &sql :
             program.table(QStringLiteral("SYSPARA"))->createStatements(c.dialect(), kDatabaseVersion)) {
            QVERIFY2(c.execute(sql), qPrintable(TestDatabase::errorsOf(c)));
        }
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('DBVERSION', ?)"),
                          {kDatabaseVersion - 1}));

        const DatabaseSetup::Result result = DatabaseSetup::prepare(c);
        COMPARE_STATUS(result, DatabaseSetup::Status::Upgraded);
        QCOMPARE(result.foundVersion, kDatabaseVersion - 1);
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(kDatabaseVersion));
        QCOMPARE(lacking(c, program), QStringList());
    }

    // The indexes by dossier that a longer index covers go with the upgrade; the longer ones stay.
    void coveredIndexesGoOnUpgrade_data() { TestDatabase::addKindRows(); }
    void coveredIndexesGoOnUpgrade()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const QString existing = indexCountSql(kind);
        QVERIFY2(createTables(c, {"SYSPARA", "ETLNPLSD", "ETLNPLSD_TH", "ENPLNHAP_TL"}, kDatabaseVersion),
                 qPrintable(TestDatabase::errorsOf(c)));
        for (const QString &index : coveredDossierIndexes()) {
            const QString table = index.mid(3, index.indexOf(QLatin1String("_MA_DV_")) - 3);
            QVERIFY2(
                c.execute(QStringLiteral("CREATE INDEX %1 ON %2 (MA_DV, MA_HQ, LAN_TL)").arg(index, table)),
                qPrintable(TestDatabase::errorsOf(c)));
        }
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('DBVERSION', ?)"),
                          {kCoveredDossierIndexes - 1}));

        COMPARE_STATUS(DatabaseSetup::prepare(c), DatabaseSetup::Status::Upgraded);
        for (const QString &index : coveredDossierIndexes()) {
            QCOMPARE(c.scalar(existing, {index}).toInt(), 0);
        }
        for (const char *index :
             {"IX_ETLNPLSD_MA_DV_MA_HQ_LAN_TL_MA_NPL", "IX_ETLNPLSD_MA_DV_MA_HQ_LAN_TL_STT",
              "IX_ETLNPLSD_TH_MA_DV_MA_HQ_LAN_TL_STT_TK", "IX_ENPLNHAP_TL_MA_DV_MA_HQ_LAN_TL_MA_NPL"}) {
            QCOMPARE(c.scalar(existing, {QString::fromLatin1(index)}).toInt(), 1);
        }
    }

    // A database from before the index of declared quantities gets it on upgrade, over the lines
    // it already holds.
    void declaredQuantityIndexComesOnUpgrade_data() { TestDatabase::addKindRows(); }
    void declaredQuantityIndexComesOnUpgrade()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const QString existing = indexCountSql(kind);
        const QString index = QStringLiteral("IX_DHANGMDDK_DToKhaiMDID_MA_PHU_MA_NPL_SP_LUONG");
        QVERIFY2(createTables(c, {"SYSPARA", "DHANGMDDK"}, kDeclaredQuantityIndex - 1),
                 qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(c.scalar(existing, {index}).toInt(), 0);
        QVERIFY(
            c.execute(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, LUONG, MA_HQ) "
                                     "VALUES (1, '1', 'M1', 5, 'HQ1')")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('DBVERSION', ?)"),
                          {kDeclaredQuantityIndex - 1}));

        COMPARE_STATUS(DatabaseSetup::prepare(c), DatabaseSetup::Status::Upgraded);
        QCOMPARE(c.scalar(existing, {index}).toInt(), 1);
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT SUM(LUONG) FROM DHANGMDDK WHERE MA_NPL_SP = 'M1'")).toDouble(),
            5.0);
    }

    // A step that cannot complete is undone; the steps before it stay, and the result names
    // what the database still lacks.
    void stoppedUpgradeTellsWhatIsMissing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("duplicateCodes");
        QTest::addColumn<bool>("failAtThree");
        QTest::addColumn<int>("stoppedAt");
        QTest::addColumn<QStringList>("missing");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" unique index on duplicate codes")))
                << kind << true << false << 1
                << QStringList{QStringLiteral("table Note"), QStringLiteral("column Item.Price"),
                               QStringLiteral("index Item.IX_Item_Code")};
            QTest::newRow(qPrintable(name + QStringLiteral(" work of the last step")))
                << kind << false << true << 2 << QStringList{QStringLiteral("table Note")};
        }
    }
    void stoppedUpgradeTellsWhatIsMissing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, duplicateCodes);
        QFETCH(bool, failAtThree);
        QFETCH(int, stoppedAt);
        QFETCH(QStringList, missing);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(1)), DatabaseSetup::Status::Created);
        if (duplicateCodes) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('seeded')")));
        }

        const DatabaseSetup::Result result = DatabaseSetup::prepare(c, historySchema(3, failAtThree));
        COMPARE_STATUS(result, DatabaseSetup::Status::Failed);
        QVERIFY(!c.inTransaction());
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(stoppedAt));
        QStringList named;
        for (const SchemaObject &o : result.missing) {
            switch (o.kind) {
            case SchemaObject::Kind::Table:
                named.append(QStringLiteral("table ") + o.name);
                break;
            case SchemaObject::Kind::Column:
                named.append(QStringLiteral("column ") + o.table + QLatin1Char('.') + o.name);
                break;
            case SchemaObject::Kind::Index:
                named.append(QStringLiteral("index ") + o.table + QLatin1Char('.') + o.name);
                break;
            case SchemaObject::Kind::View:
                named.append(QStringLiteral("view ") + o.name);
                break;
            }
        }
        QCOMPARE(named, missing);
        // The error report shows the statement that failed, not the look at the catalogue after it.
        QVERIFY2(!c.lastSql().contains(QLatin1String("sqlite_master"))
                     && !c.lastSql().contains(QLatin1String("pg_class")),
                 qPrintable(c.lastSql()));
    }

    // An index the current version gained after the database reached it is added at the next
    // opening; a missing table is left to the upgrade.
    void currentDatabaseGetsItsMissingIndexes_data() { TestDatabase::addKindRows(); }
    void currentDatabaseGetsItsMissingIndexes()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const Schema schema = historySchema(3);
        COMPARE_STATUS(DatabaseSetup::prepare(c, schema), DatabaseSetup::Status::Created);
        QVERIFY(c.execute(QStringLiteral("DROP INDEX IX_Item_Size")));
        QVERIFY(c.execute(QStringLiteral("DROP TABLE Unit")));
        COMPARE_STATUS(DatabaseSetup::prepare(c, schema), DatabaseSetup::Status::Current);
        QCOMPARE(lacking(c, schema), QStringList{QStringLiteral("table Unit")});
        QVERIFY(!c.inTransaction());
    }

    // A SQL function the program gained after the database reached its version is created at the
    // next opening, so that statements calling it run.
    void currentDatabaseGetsItsMissingFunctions()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        SystemFunctions::registerAll();
        Connection &c = db.connection();
        const Schema schema = historySchema(3);
        COMPARE_STATUS(DatabaseSetup::prepare(c, schema), DatabaseSetup::Status::Created);
        QVERIFY2(c.execute(QStringLiteral("DROP FUNCTION DMY_TEXT(timestamp)")),
                 qPrintable(TestDatabase::errorsOf(c)));
        COMPARE_STATUS(DatabaseSetup::prepare(c, schema), DatabaseSetup::Status::Current);
        QCOMPARE(c.scalar(QStringLiteral("SELECT DMY_TEXT(CAST('2024-01-05' AS timestamp))")).toString(),
                 QStringLiteral("05/01/2024"));
    }

    // A table the schema gives a fill factor has it in a new database, and gets it in one made
    // before it had it, at the upgrade or at the next opening at the current version.
    void tablesGetTheirFillFactor_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("madeAt"); // 0: made by the opening itself
        QTest::addColumn<int>("status");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            if (kind != DatabaseKind::PostgreSQL) {
                continue; // SQLite has no fill factor
            }
            QTest::newRow(qPrintable(name + QStringLiteral(" new")))
                << kind << 0 << int(DatabaseSetup::Status::Created);
            QTest::newRow(qPrintable(name + QStringLiteral(" upgraded")))
                << kind << 1 << int(DatabaseSetup::Status::Upgraded);
            QTest::newRow(qPrintable(name + QStringLiteral(" current")))
                << kind << 3 << int(DatabaseSetup::Status::Current);
        }
    }
    void tablesGetTheirFillFactor()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, madeAt);
        QFETCH(int, status);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        if (madeAt > 0) {
            COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(madeAt)), DatabaseSetup::Status::Created);
            QVERIFY(c.execute(QStringLiteral("ALTER TABLE Item RESET (fillfactor)")));
            QVERIFY(c.execute(QStringLiteral("ALTER TABLE Unit RESET (fillfactor)")));
            QCOMPARE(fillFactorOf(c, "Item"), 0);
        }
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(3)), DatabaseSetup::Status(status));
        QCOMPARE(fillFactorOf(c, "Item"), 50);
        QCOMPARE(fillFactorOf(c, "Unit"), 70);
        QVERIFY(!c.inTransaction());
    }

    void newerDatabaseIsLeftAlone_data() { TestDatabase::addKindRows(); }
    void newerDatabaseIsLeftAlone()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        COMPARE_STATUS(DatabaseSetup::prepare(c, historySchema(3)), DatabaseSetup::Status::Created);
        const DatabaseSetup::Result result = DatabaseSetup::prepare(c, historySchema(2));
        COMPARE_STATUS(result, DatabaseSetup::Status::Newer);
        QCOMPARE(result.foundVersion, 3);
        QVERIFY(result.message.contains(QLatin1String("3")));
        QCOMPARE(DatabaseSetup::version(c), std::optional<int>(3));
    }

    void foreignDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("statements");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" other tables")))
                << kind << QStringList{QStringLiteral("CREATE TABLE Customers (Name TEXT)")};
            QTest::newRow(qPrintable(name + QStringLiteral(" other product")))
                << kind
                << QStringList{
                       QStringLiteral("CREATE TABLE SYSPARA (Code VARCHAR(50), ORIMNumber DOUBLE PRECISION,"
                                      " LICENSECODE VARCHAR(50), DNCODE VARCHAR(50))"),
                       QStringLiteral(
                           "INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('VERSION_TYPE', 1102007)"),
                       QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('DBVERSION', 118)")};
        }
    }
    void foreignDatabaseIsLeftAlone()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, statements);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        for (const QString &sql : statements) {
            QVERIFY2(c.execute(sql), qPrintable(TestDatabase::errorsOf(c)));
        }
        const QStringList before = c.dialect().tables(c.database());
        COMPARE_STATUS(DatabaseSetup::prepare(c), DatabaseSetup::Status::Foreign);
        QCOMPARE(c.dialect().tables(c.database()), before);
    }

    // Not even the journal mode of a file that is refused changes: it is stored in the file.
    void refusedFileIsNotWritten_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("other tables") << QStringList{QStringLiteral("CREATE TABLE Customers (Name TEXT)"),
                                                     QStringLiteral("INSERT INTO Customers VALUES ('A')")};
        QTest::newRow("other product") << QStringList{
            QStringLiteral("CREATE TABLE SYSPARA (Code VARCHAR(50), ORIMNumber DOUBLE PRECISION)"),
            QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('VERSION_TYPE', 1102007)")};
    }
    void refusedFileIsNotWritten()
    {
        QFETCH(QStringList, statements);
        QTemporaryDir dir;
        ConnectionSettings settings;
        settings.file = dir.filePath(QStringLiteral("other.db"));
        {
            Connection other;
            QVERIFY(other.open(settings));
            // Another program's file, in the journal mode SQLite starts with.
            QVERIFY(other.execute(QStringLiteral("PRAGMA journal_mode = DELETE")));
            for (const QString &sql : statements) {
                QVERIFY2(other.execute(sql), qPrintable(TestDatabase::errorsOf(other)));
            }
        }
        const QByteArray before = bytesOf(settings.file);
        QVERIFY(!before.isEmpty());

        Connection c;
        const DatabaseSetup::Result result = DatabaseSetup::open(c, settings);
        QVERIFY(result.status == DatabaseSetup::Status::Foreign);
        c.close();
        QCOMPARE(bytesOf(settings.file), before);
        QVERIFY(!QFileInfo::exists(settings.file + QStringLiteral("-wal")));
    }
};

PARV_TEST(tst_DatabaseSetup)
#include "tst_databasesetup.moc"
