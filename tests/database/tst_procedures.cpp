#include "TestDatabase.h"
#include "TestRegistry.h"
#include "database/DatabaseSetup.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"

#include <QTest>

// The program's procedures are known by name with the parameters their callers set.
class tst_Procedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Procedures::registerAll(); }

    void parametersAreKnownBeforeTheyAreSet_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<ParameterDirection>("direction");
        QTest::addColumn<QMetaType>("type");
        QTest::newRow("engine step error text")
            << QStringLiteral("tl_xoathanhly") << QStringLiteral("@ERRORSTRING") << ParameterDirection::Output
            << QMetaType::fromType<QString>();
        QTest::newRow("engine step batch")
            << QStringLiteral("TL_CapNhat_TRANGTHAI") << QStringLiteral("@DELTA") << ParameterDirection::Input
            << QMetaType::fromType<short>();
        QTest::newRow("new declaration key") << QStringLiteral("insert_DTOKHAIMD_2") << QStringLiteral("@ID")
                                             << ParameterDirection::Output << QMetaType::fromType<int>();
        QTest::newRow("declaration date")
            << QStringLiteral("update_DTOKHAIMD_2") << QStringLiteral("@NGAY_HDTM_41")
            << ParameterDirection::Input << QMetaType::fromType<QDateTime>();
        QTest::newRow("adjustment line as given")
            << QStringLiteral("DHANGMDDC_Update") << QStringLiteral("@LUONG") << ParameterDirection::Input
            << QMetaType();
        QTest::newRow("adjustment line error text")
            << QStringLiteral("DHANGMDDC_Update") << QStringLiteral("@ERRORSTRING")
            << ParameterDirection::Output << QMetaType::fromType<QString>();
        QTest::newRow("report batch") << QStringLiteral("BC01") << QStringLiteral("@LANTL")
                                      << ParameterDirection::Input << QMetaType::fromType<int>();
    }
    void parametersAreKnownBeforeTheyAreSet()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, parameter);
        QFETCH(ParameterDirection, direction);
        QFETCH(QMetaType, type);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Command cmd(db.connection(), procedure, true);
        QCOMPARE(cmd.parameter(0).direction, ParameterDirection::ReturnValue);
        const CommandParameter &p = cmd.parameter(parameter);
        QCOMPARE(p.direction, direction);
        QCOMPARE(p.type, type);
        QVERIFY(p.value.isNull());
    }

    void unbuiltProcedureIsReportedNotSkipped()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Command cmd(db.connection(), QStringLiteral("TL_XoaThanhLy"), true);
        cmd.setValue(QStringLiteral("@MADV"), QStringLiteral("0100100100"));
        cmd.setValue(QStringLiteral("@MAHQ"), QStringLiteral("C34C"));
        cmd.setValue(QStringLiteral("@LANTL"), 3);
        try {
            cmd.execute();
            QFAIL("an unbuilt procedure reported success");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::NotImplemented);
        }
        QVERIFY(cmd.value(QStringLiteral("@ERRORSTRING")).isNull());
    }

    // The optimise command's procedure runs inside or outside a transaction and keeps the data.
    void reindexAllKeepsTheData_data() { TestDatabase::addKindRows(); }
    void reindexAllKeepsTheData()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &conn = db.connection();
        QVERIFY(conn.execute(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES ('ZZ', 'Test')")));
        Command outside(conn, QStringLiteral("ReindexAll"), true);
        outside.execute();
        QVERIFY(conn.beginTransaction());
        Command inside(conn, QStringLiteral("ReindexAll"), true);
        inside.execute();
        QVERIFY(conn.commit());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT TEN_NUOC FROM SNUOC WHERE MA_NUOC = 'ZZ'")).toString(),
                 QStringLiteral("Test"));
    }
};

PARV_TEST(tst_Procedures)
#include "tst_procedures.moc"
