#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"

#include <QTest>
#include <QTimer>

// Long work on PostgreSQL waits for other workstations' transactions on the tables it writes,
// knowing who they are, and a statement that still meets a lock names its holder.
class tst_LockWait : public QObject
{
    Q_OBJECT

private:
    static const QString &otherName()
    {
        static const QString name = QStringLiteral("PARV_SX/WS2/an");
        return name;
    }

    // Two tables with a row each, and a second workstation's connection to the same database.
    static void prepare(TestDatabase &db, Connection &other)
    {
        for (const char *table : {"T", "U"}) {
            const QString name = QLatin1String(table);
            QVERIFY2(db.connection().execute(QStringLiteral("CREATE TABLE ") + name
                                             + QStringLiteral(" (ID INTEGER PRIMARY KEY, A INTEGER)")),
                     qPrintable(TestDatabase::errorsOf(db.connection())));
            QVERIFY(db.connection().execute(QStringLiteral("INSERT INTO ") + name
                                            + QStringLiteral(" (ID, A) VALUES (1, 1)")));
        }
        ConnectionSettings settings = db.settings();
        settings.applicationName = otherName();
        QVERIFY2(other.open(settings), qPrintable(TestDatabase::errorsOf(other)));
    }

private slots:
    // What another transaction does decides whether the work waits for it; the work then goes on
    // once the other commits, and its own write goes through.
    void waitsForWritersOnly_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("waits");
        const DatabaseKind pg = DatabaseKind::PostgreSQL;
        QTest::newRow("row written") << pg << QStringLiteral("UPDATE T SET A = 2 WHERE ID = 1") << true;
        QTest::newRow("row added") << pg << QStringLiteral("INSERT INTO T (ID, A) VALUES (2, 2)") << true;
        QTest::newRow("row locked for writing")
            << pg << QStringLiteral("SELECT A FROM T WHERE ID = 1 FOR UPDATE") << true;
        QTest::newRow("table only read") << pg << QStringLiteral("SELECT A FROM T") << false;
        QTest::newRow("another table written") << pg << QStringLiteral("UPDATE U SET A = 2") << false;
        // SQLite keeps its busy time-out: no waiting here.
        QTest::newRow("sqlite") << DatabaseKind::SQLite << QStringLiteral("UPDATE T SET A = 2") << false;
    }
    void waitsForWritersOnly()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, held);
        QFETCH(bool, waits);
        PARV_TEST_DATABASE(db, kind);
        Connection other;
        prepare(db, other);
        QVERIFY(other.beginTransaction());
        QVERIFY2(other.execute(held), qPrintable(TestDatabase::errorsOf(other)));
        // The server's own start of that transaction, to compare the holder's with: the test
        // machine's clock need not agree with the server's.
        const QDateTime began = kind == DatabaseKind::PostgreSQL
                                    ? other.scalar(QStringLiteral("SELECT now()")).toDateTime()
                                    : QDateTime();

        QList<QList<LockHolder>> seen;
        const bool free = LockWait::waitUntilFree(
            db.connection(), {QStringLiteral("t")},
            [&](const QList<LockHolder> &holders) {
                if (seen.isEmpty()) {
                    // Commits from inside the wait (its windows go on), before its next look.
                    QTimer::singleShot(0, [&other] { other.commit(); });
                }
                seen << holders;
                return seen.size() < 100;
            },
            20);
        QVERIFY(free);
        if (!waits) {
            QVERIFY(seen.isEmpty());
            QVERIFY(other.commit());
            return;
        }
        QVERIFY(seen.size() >= 2);
        QVERIFY(seen.last().isEmpty()); // told once more when they have gone
        QCOMPARE(seen.first().size(), 1);
        const LockHolder &h = seen.first().first();
        QCOMPARE(h.application, otherName());
        QCOMPARE(h.user, db.settings().user);
        QCOMPARE(h.tables, QStringList{QStringLiteral("t")});
        QVERIFY(h.since.isValid());
        QCOMPARE(h.since, began);
        const QString told = LockWait::describe(seen.first());
        QVERIFY2(told.contains(otherName()) && told.contains(QStringLiteral("b¶ng T")), qPrintable(told));
        QVERIFY(!other.inTransaction());
        QVERIFY2(db.connection().execute(QStringLiteral("UPDATE T SET A = 5 WHERE ID = 1")),
                 qPrintable(TestDatabase::errorsOf(db.connection())));
    }

    // One server holds other enterprises' databases, made from the same template (so with the
    // same table numbers): a transaction in one of them holds nothing in this one.
    void locksOfAnotherDatabaseAreNotHeld()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(elsewhere, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        const QString number = QStringLiteral("SELECT 'dlanthanhly'::regclass::oid");
        QCOMPARE(elsewhere.connection().scalar(number), db.connection().scalar(number));
        Connection other;
        ConnectionSettings settings = elsewhere.settings();
        settings.applicationName = otherName();
        QVERIFY2(other.open(settings), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY(other.beginTransaction());
        QVERIFY2(other.execute(QStringLiteral("UPDATE DLANTHANHLY SET _ErrLog = 'other'")),
                 qPrintable(TestDatabase::errorsOf(other)));

        QCOMPARE(LockWait::holders(db.connection(), {QStringLiteral("DLANTHANHLY")}).size(), 0);
        const QList<LockHolder> there
            = LockWait::holders(elsewhere.connection(), {QStringLiteral("DLANTHANHLY")});
        QCOMPARE(there.size(), 1);
        QCOMPARE(there.first().application, otherName());
        QVERIFY(other.rollback());
    }

    // A stop while waiting ends the wait with nothing done; the other's write stands alone.
    void stopEndsTheWait()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection other;
        prepare(db, other);
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("UPDATE T SET A = 2 WHERE ID = 1")));
        int polls = 0;
        const bool free = LockWait::waitUntilFree(
            db.connection(), {QStringLiteral("T"), QStringLiteral("U")},
            [&polls](const QList<LockHolder> &) { return ++polls < 3; }, 20);
        QVERIFY(!free);
        QCOMPARE(polls, 3);
        QVERIFY(!db.connection().inTransaction());
        QVERIFY(other.commit());
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT A FROM T WHERE ID = 1")).toInt(), 2);
    }

    // Work that runs into a lock anyway gives up after the time-out naming who holds it; without
    // a watch the refusal stays as it was.
    void timeOutNamesTheHolder_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::newRow("watched") << true;
        QTest::newRow("not watched") << false;
    }
    void timeOutNamesTheHolder()
    {
        QFETCH(bool, watched);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection other;
        prepare(db, other);
        ConnectionSettings settings = db.settings();
        settings.lockTimeoutMs = 100;
        settings.applicationName = QStringLiteral("PARV_SX/WS1/binh");
        Connection work;
        QVERIFY2(work.open(settings), qPrintable(TestDatabase::errorsOf(work)));
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("UPDATE U SET A = 3")));
        QVERIFY(other.execute(QStringLiteral("UPDATE T SET A = 2 WHERE ID = 1")));

        std::optional<LockWatch> watch;
        if (watched) {
            watch.emplace(work, 50);
            // The watch sees blockers only while the work waits, and on a busy machine its first
            // look may come after a refusal: the work tries again until it has had one. The
            // refusal checked below then comes after the watch saw its holder, whatever the load.
            for (int attempt = 0; watch->blockers().isEmpty(); ++attempt) {
                QVERIFY2(attempt < 1000, "the watch never saw the work wait");
                QVERIFY(work.beginTransaction());
                QVERIFY(!work.execute(QStringLiteral("UPDATE T SET A = 4 WHERE ID = 1")));
                QCOMPARE(work.errors().first().sqlState, QStringLiteral("55P03"));
                QVERIFY(work.rollback());
            }
        }
        QVERIFY(work.beginTransaction());
        QVERIFY(!work.execute(QStringLiteral("UPDATE T SET A = 4 WHERE ID = 1")));
        QCOMPARE(work.errors().size(), 1);
        const ProviderError &refused = work.errors().first();
        QCOMPARE(refused.sqlState, QStringLiteral("55P03"));
        const QString note = LockWait::holderNote(refused);
        if (watched) {
            QVERIFY2(note.contains(otherName()), qPrintable(refused.description));
            // The table the work waited on, not every table the holder wrote.
            QVERIFY2(note.contains(QStringLiteral("b¶ng T, tõ ")), qPrintable(note));
        } else {
            QVERIFY2(note.isEmpty(), qPrintable(refused.description));
        }
        watch.reset();
        QVERIFY(work.rollback());
        QVERIFY(other.commit());
        // The watch has gone: a later refusal carries nothing of it.
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("UPDATE T SET A = 6 WHERE ID = 1")));
        QVERIFY(work.beginTransaction());
        QVERIFY(!work.execute(QStringLiteral("UPDATE T SET A = 7 WHERE ID = 1")));
        QVERIFY(LockWait::holderNote(work.errors().first()).isEmpty());
        QVERIFY(work.rollback());
        QVERIFY(other.commit());
    }

    // A name the server already has for the session is kept.
    void applicationNameKept()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        ConnectionSettings settings = db.settings();
        settings.applicationName = QStringLiteral("PARV_SX/WS3/chi");
        Connection named;
        QVERIFY2(named.open(settings), qPrintable(TestDatabase::errorsOf(named)));
        QCOMPARE(named.scalar(QStringLiteral("SELECT current_setting('application_name')")).toString(),
                 settings.applicationName);
        qputenv("PGAPPNAME", "set-by-the-site");
        Connection preset;
        const bool opened = preset.open(settings);
        qunsetenv("PGAPPNAME");
        QVERIFY2(opened, qPrintable(TestDatabase::errorsOf(preset)));
        QCOMPARE(preset.scalar(QStringLiteral("SELECT current_setting('application_name')")).toString(),
                 QStringLiteral("set-by-the-site"));
    }
};

PARV_TEST(tst_LockWait)
#include "tst_lockwait.moc"
