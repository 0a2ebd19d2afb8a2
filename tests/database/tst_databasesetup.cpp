#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/DatabaseSetup.h"
#include "database/constants.h"

#include <QFileInfo>
#include <QTest>

namespace {

// A small history: Item came first, Price in version 2 (with a data fix), Note in version 3.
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
              .column("Price", SqlType::Decimal, 18, 4).since(2)
              .index("IX_Item_Code", {"Code"}, true, 2));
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
                 118);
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
};

PARV_TEST(tst_DatabaseSetup)
#include "tst_databasesetup.moc"
