#include "OtherWorkstation.h"
#include "Sandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/TableWait.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSysInfo>
#include <QTest>
#include <algorithm>

// Long work behind another workstation's transaction says who holds its tables, with a stop, and
// a lock time-out names the holder.
class TableWaitTest : public QObject
{
    Q_OBJECT

private:
    // Table T with a row, and a second workstation in a transaction that wrote it.
    static void holdTable(TestDatabase &db, Connection &other)
    {
        QVERIFY(
            db.connection().execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER)")));
        QVERIFY(db.connection().execute(QStringLiteral("INSERT INTO T (ID, A) VALUES (1, 1)")));
        QVERIFY2(OtherWorkstation::open(db, other), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("UPDATE T SET A = 2 WHERE ID = 1")));
    }

    static bool waitingWindowShown()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](QWidget *w) { return qobject_cast<QProgressDialog *>(w) && w->isVisible(); });
    }

private slots:
    void cleanup() { TableWait::shownHook() = nullptr; }

    // The window names the holder; the stop ends the wait and the work writes nothing, or the
    // work goes on once the holder commits.
    void waitingWindow_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stopped") << true;
        QTest::newRow("holder commits") << false;
    }
    void waitingWindow()
    {
        QFETCH(bool, stop);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Sandbox sandbox(db);
        Connection other;
        holdTable(db, other);
        WaitingWindowScript script(other);
        script.stop = stop;
        const QStringList &shown = script.shown;
        const bool free = TableWait::waitForTables(gConn(), {QStringLiteral("T")});
        QCOMPARE(free, !stop);
        QVERIFY(!shown.isEmpty());
        const QString &text = shown.first();
        for (const QString &part :
             QStringList{OtherWorkstation::name(), QStringLiteral("người dùng ") + db.settings().user,
                         QStringLiteral("bảng T"), QStringLiteral("Dừng")}) {
            QVERIFY2(text.contains(part), qPrintable(text));
        }
        QVERIFY(!waitingWindowShown());
        if (stop) {
            QVERIFY(!gConn().inTransaction());
            QVERIFY(other.commit());
        }
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT A FROM T WHERE ID = 1")).toInt(), 2);
    }

    // Nobody holds the tables (or the database is SQLite): no window, at once.
    void noWindowWhenFree_data() { TestDatabase::addKindRows(); }
    void noWindowWhenFree()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Sandbox sandbox(db);
        QVERIFY(
            db.connection().execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER)")));
        bool shown = false;
        TableWait::shownHook() = [&shown](QProgressDialog *) { shown = true; };
        QVERIFY(TableWait::waitForTables(gConn(), {QStringLiteral("T")}));
        QVERIFY(!shown);
    }

    // What the clerk reads when a watched statement gives up: the usual refusal, then who holds it.
    void timeOutMessageNamesTheHolder()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection other;
        holdTable(db, other);
        ConnectionSettings settings = db.settings();
        settings.lockTimeoutMs = 500;
        Connection work;
        QVERIFY2(work.open(settings), qPrintable(TestDatabase::errorsOf(work)));
        {
            const LockWatch watch(work, 50);
            QVERIFY(work.beginTransaction());
            QVERIFY(!work.execute(QStringLiteral("UPDATE T SET A = 3 WHERE ID = 1")));
        }
        const QString shown = VnText::toScreen(ProviderRefusalText(work.errors()));
        QVERIFY2(
            shown.startsWith(QStringLiteral("Không ghi được dữ liệu: dữ liệu đang được máy khác cập nhật")),
            qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("\nDữ liệu đang bị giữ bởi: ") + OtherWorkstation::name()),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("bảng T")), qPrintable(shown));
        QVERIFY(work.rollback());
        QVERIFY(other.commit());
    }

    // Other workstations see this one by the program, the machine and the program user.
    void connectionsNameTheWorkstation()
    {
        Sandbox sandbox;
        Global::state().gsUserName = QStringLiteral(" an ");
        QCOMPARE(CurrentConnectionSettings().applicationName,
                 QStringLiteral("parv-tests/") + QSysInfo::machineHostName() + QStringLiteral("/an"));
    }
};

PARV_TEST(TableWaitTest)
#include "tst_tablewait.moc"
