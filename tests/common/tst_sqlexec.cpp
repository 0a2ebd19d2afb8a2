#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/SQLPro.h"
#include "common/TablePro.h"
#include "common/core/CommonHooks.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"

#include <QDate>
#include <QFile>
#include <QTest>

namespace {
bool makeTable(Connection &c)
{
    return c.execute(QStringLiteral("CREATE TABLE T (K VARCHAR(20), N INTEGER, D DATE, V VARCHAR(50))"))
           && c.execute(QStringLiteral("INSERT INTO T (K, N, D, V) VALUES ('a', 1, NULL, 'one')"))
           && c.execute(QStringLiteral("INSERT INTO T (K, N, D, V) VALUES ('b', 2, NULL, 'two')"))
           && c.execute(QStringLiteral("INSERT INTO T (K, N, D, V) VALUES ('b', 3, NULL, 'three')"))
           && c.execute(QStringLiteral("INSERT INTO T (K, N, D, V) VALUES ('c', 4, NULL, NULL)"));
}

QVariant valueOf(Connection &c, const QString &column, int n)
{
    return c.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM T WHERE N = ?"), {n});
}
} // namespace

class SqlExecTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void executeReportsFailureToCaller_data() { TestDatabase::addKindRows(); }
    void executeReportsFailureToCaller()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);

        const QString bad = QStringLiteral("UPDATE NOWHERE SET X = ?");
        QVERIFY(!ExecuteSQL(bad, {1}));
        QCOMPARE(Global::state().gsLastSQL, bad);
        QVERIFY(shown.startsWith(QStringLiteral("ErrorNumber:")));
        QVERIFY(shown.contains(QStringLiteral("\r\nSub:ExecuteSQL\\")));
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(log.readAll()).contains(QStringLiteral(". SQL:") + bad));
        QCOMPARE(gConn().commandTimeout(), 0);

        // The caller's next statement still runs, with its values bound.
        QVERIFY(ExecuteSQL(QStringLiteral("UPDATE T SET V = ? WHERE N = ?"), {QStringLiteral("it's"), 1}));
        QCOMPARE(valueOf(db.connection(), QStringLiteral("V"), 1).toString(), QStringLiteral("it's"));
        QCOMPARE(dialogs.pending(), 0);
    }

    void rootRunsOnSecondConnection()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state;
        QVERIFY(makeTable(db.connection()));
        Connection root;
        QVERIFY(root.open(db.settings()));
        Connection working; // never opened: a statement there would fail
        UseConnections(&working, &root);
        QVERIFY(ExecuteSQLRoot(QStringLiteral("DELETE FROM T WHERE K = ?"), {QStringLiteral("b")}));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
        QCOMPARE(working.commandTimeout(), 60000);
        CreateCommand(QStringLiteral("SELECT 1"), false);
        QCOMPARE(working.commandTimeout(), 0);
    }

    void commandOfProcedureKnowsItsParameters()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        std::unique_ptr<Command> command = CreateCommand(QStringLiteral("sp_password"), true);
        QVERIFY(command->isProcedure());
        command->setValue(QStringLiteral("@LOGIN_NAME"), QStringLiteral("sa"));
        QCOMPARE(command->value(QStringLiteral("@login_name")).toString(), QStringLiteral("sa"));
        QVERIFY_THROWS_EXCEPTION(Error, CreateCommand(QStringLiteral("NoSuchProcedure"), true));
    }

    void openConnectionFromSettings()
    {
        Sandbox state;
        QStringList panels;
        CommonHooks::statusPanel() = [&panels](int panel, const QString &text) {
            panels << QString::number(panel) + QLatin1Char(':') + text;
        };
        GlobalState &g = Global::state();
        g.DBServerName = QStringLiteral("HOST1");
        g.DataBaseName = QStringLiteral("TRIAL");
        QVERIFY(OpenConnection());
        QVERIFY(OpenConnection()); // closes and opens again
        QVERIFY(OpenConnectionRoot());
        QVERIFY(gConn().isOpen() && gConnRoot().isOpen());
        QCOMPARE(gConn().settings().file, AppPaths::databaseFile(QStringLiteral("TRIAL")));
        QCOMPARE(panels, QStringList(3, QStringLiteral("2:CSDL:HOST1\\TRIAL")));
        QCOMPARE(gConn().commandTimeout(), 60000);
    }

    void openConnectionFailureReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("database");
        QTest::newRow("file name with a path") << QStringLiteral("SQLite") << QStringLiteral("../elsewhere");
        QTest::newRow("unreachable server") << QStringLiteral("PostgreSQL") << QStringLiteral("SXXK");
    }
    void openConnectionFailureReportedOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, database);
        Sandbox state;
        int panelCalls = 0;
        CommonHooks::statusPanel() = [&panelCalls](int, const QString &) { ++panelCalls; };
        GlobalState &g = Global::state();
        g.DBKind = kind;
        g.DBServerName = QStringLiteral("127.0.0.1");
        g.DBPort = QStringLiteral("1");
        g.DataBaseName = database;
        g.gsPassWord = QStringLiteral("hush-hush");
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(!OpenConnection());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(panelCalls, 0);
        QVERIFY(!shown.contains(QStringLiteral("hush-hush")));
    }

    void openRs_data() { TestDatabase::addKindRows(); }
    void openRs()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));

        const QString sql = QStringLiteral("SELECT * FROM T WHERE K = ? ORDER BY N");
        RecordsetPtr rs = OpenRs(sql, {QStringLiteral("b")});
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(Global::state().gsLastSQL, sql);
        // Client-side and editable: the change goes back to the table.
        rs->setValue(QStringLiteral("V"), QStringLiteral("deux"));
        rs->setBaseTable(QStringLiteral("T"), {QStringLiteral("N")});
        rs->updateBatch();
        QCOMPARE(valueOf(db.connection(), QStringLiteral("V"), 2).toString(), QStringLiteral("deux"));

        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        dialogs.expectMessage(QStringLiteral("Class Module Name: TablePro\r\nSub/Function: OpenRs"),
                              MsgResult::Ok);
        QVERIFY(!OpenRs(QStringLiteral("SELECT * FROM NOWHERE")));
        QCOMPARE(Global::state().gsLastSQL, QStringLiteral("SELECT * FROM NOWHERE"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().last().title, QStringLiteral("Th\u00abng b\u00b8o"));
    }

    void closeTable()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));
        RecordsetPtr none;
        CloseTable(none);
        QVERIFY(!none);
        RecordsetPtr open = OpenRs(QStringLiteral("SELECT * FROM T"));
        RecordsetPtr same = open;
        CloseTable(open);
        QVERIFY(!open);
        QVERIFY(!same->isOpen());
        CloseTable(same); // already closed: only cleared
        QVERIFY(!same);
    }

    void getValueByKey()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));
        const auto lookup = [](const QVariant &key) {
            return GetValueByKey(QStringLiteral("K"), QStringLiteral("V"), QStringLiteral("T"), key);
        };
        QCOMPARE(lookup(QStringLiteral("a")), QStringLiteral("one"));
        QCOMPARE(lookup(QStringLiteral("b")), QStringLiteral("two"));
        QCOMPARE(lookup(QStringLiteral("zz")), QString());
        QVERIFY_THROWS_EXCEPTION(Error, lookup(QStringLiteral("c"))); // Null value
        QCOMPARE(GetValueByKey(QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("T"), 3),
                 QStringLiteral("three"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 GetValueByKey(QStringLiteral("K"), QStringLiteral("V"),
                                               QStringLiteral("T; DROP TABLE T"), QStringLiteral("a")));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 4);
    }

    void updateBuilderText_data()
    {
        QTest::addColumn<QVariantList>("sets");   // column, value, kind triples
        QTest::addColumn<QVariantList>("wheres"); // column, value, kind, joiner
        QTest::addColumn<QString>("sql");
        const QVariantList whereN{QStringLiteral("N"), 1, SqlValueKind::Number, QString()};
        QTest::newRow("text and number")
            << QVariantList{QStringLiteral("V"), QStringLiteral("x"), 1, QStringLiteral("N"), 5, 2} << whereN
            << QStringLiteral("UPDATE T SET V = ?, N = ? WHERE N = ?");
        QTest::newRow("non-numeric number left out")
            << QVariantList{QStringLiteral("V"), QStringLiteral("x"),  1,
                            QStringLiteral("N"), QStringLiteral("1A"), 2}
            << whereN << QStringLiteral("UPDATE T SET V = ? WHERE N = ?");
        QTest::newRow("unknown kind left out")
            << QVariantList{QStringLiteral("V"), QStringLiteral("x"), 1, QStringLiteral("N"), 5, 4} << whereN
            << QStringLiteral("UPDATE T SET V = ? WHERE N = ?");
        QTest::newRow("no date left out") << QVariantList{QStringLiteral("V"), QStringLiteral("x"),    1,
                                                          QStringLiteral("D"), QStringLiteral("soon"), 3}
                                          << whereN << QStringLiteral("UPDATE T SET V = ? WHERE N = ?");
        QTest::newRow("two conditions") << QVariantList{QStringLiteral("V"), QStringLiteral("x"), 1}
                                        << QVariantList{QStringLiteral("K"),
                                                        QStringLiteral("b"),
                                                        1,
                                                        QStringLiteral(" AND "),
                                                        QStringLiteral("N"),
                                                        2,
                                                        2,
                                                        QString()}
                                        << QStringLiteral("UPDATE T SET V = ? WHERE K = ?  AND  N = ?");
    }
    void updateBuilderText()
    {
        QFETCH(QVariantList, sets);
        QFETCH(QVariantList, wheres);
        QFETCH(QString, sql);
        InitUpdateSQL();
        for (qsizetype i = 0; i + 2 < sets.size(); i += 3) {
            AddSetSQL(sets.at(i).toString(), sets.at(i + 1), sets.at(i + 2).toInt());
        }
        for (qsizetype i = 0; i + 3 < wheres.size(); i += 4) {
            AddWhereSQL(wheres.at(i).toString(), wheres.at(i + 1), wheres.at(i + 2).toInt(),
                        wheres.at(i + 3).toString());
        }
        QCOMPARE(UpdateSQLText(QStringLiteral("T")).simplified(), sql.simplified());
        InitUpdateSQL();
    }

    void updateBuilderRuns_data() { TestDatabase::addKindRows(); }
    void updateBuilderRuns()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));

        InitUpdateSQL();
        AddSetSQL(QStringLiteral("V"), QStringLiteral("O'Brien"), SqlValueKind::Text);
        AddSetSQL(QStringLiteral("D"), QDate(2013, 4, 5), SqlValueKind::Date);
        AddWhereSQL(QStringLiteral("K"), QStringLiteral("b"), SqlValueKind::Text, QStringLiteral(" AND "));
        AddWhereSQL(QStringLiteral("N"), QStringLiteral("3"), SqlValueKind::Number, QString());
        QVERIFY(ExecUpdateSQL(QStringLiteral("T")));
        QCOMPARE(valueOf(db.connection(), QStringLiteral("V"), 3).toString(), QStringLiteral("O'Brien"));
        QCOMPARE(valueOf(db.connection(), QStringLiteral("V"), 2).toString(), QStringLiteral("two"));
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE D = ?"), {QDate(2013, 4, 5)})
                     .toInt(),
                 1);

        // An empty text is stored as one blank; a date condition matches by day.
        InitUpdateSQL();
        AddSetSQL(QStringLiteral("V"), QString(), SqlValueKind::Text);
        AddWhereSQL(QStringLiteral("D"), QStringLiteral("05/04/2013"), SqlValueKind::Date);
        QVERIFY(ExecUpdateSQL(QStringLiteral("T")));
        QCOMPARE(valueOf(db.connection(), QStringLiteral("V"), 3).toString(), QStringLiteral(" "));
    }

    void updateBuilderRefuses_data()
    {
        QTest::addColumn<bool>("setColumn");
        QTest::addColumn<QVariant>("whereValue");
        QTest::newRow("nothing set") << false << QVariant(1);
        QTest::newRow("no condition") << true << QVariant();
        QTest::newRow("condition left out") << true << QVariant(QStringLiteral("1A"));
    }
    void updateBuilderRefuses()
    {
        QFETCH(bool, setColumn);
        QFETCH(QVariant, whereValue);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        Sandbox state(db);
        QVERIFY(makeTable(db.connection()));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        InitUpdateSQL();
        if (setColumn) {
            AddSetSQL(QStringLiteral("V"), QStringLiteral("gone"), SqlValueKind::Text);
        }
        if (whereValue.isValid()) {
            AddWhereSQL(QStringLiteral("N"), whereValue, SqlValueKind::Number);
        }
        QVERIFY(!ExecUpdateSQL(QStringLiteral("T")));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(shown.contains(QStringLiteral("ExecUpdateSQL")));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE V = 'gone'")).toInt(),
                 0);
    }
};

PARV_TEST(SqlExecTest)
#include "tst_sqlexec.moc"
