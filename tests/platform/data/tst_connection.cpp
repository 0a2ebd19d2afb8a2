#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseFailure.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTcpServer>
#include <QTest>
#include <sqlite3.h>

Q_DECLARE_METATYPE(DatabaseFailure)

class tst_Connection : public QObject
{
    Q_OBJECT

private:
    static void createSample(Connection &c)
    {
        const SqlDialect &d = c.dialect();
        const QList<SqlColumn> columns{
            {QStringLiteral("ID"), SqlType::Int32, 0, 0, true, true, {}},
            {QStringLiteral("Name"), SqlType::Text, 50, 0, false, false, {}},
            {QStringLiteral("Qty"), SqlType::Decimal, 18, 4, false, false, {}},
            {QStringLiteral("Cnt"), SqlType::Int32, 0, 0, false, false, {}},
            {QStringLiteral("Day"), SqlType::Date, 0, 0, false, false, {}},
            {QStringLiteral("Stamp"), SqlType::DateTime, 0, 0, false, false, {}},
            {QStringLiteral("Data"), SqlType::Binary, 0, 0, false, false, {}},
        };
        QVERIFY2(c.execute(d.createTable(QStringLiteral("Sample"), columns)),
                 qPrintable(TestDatabase::errorsOf(c)));
    }

private slots:
    void connectionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("settings"); // host:port/dbname user password, or "wrong <key>"
        QTest::newRow("every key") << QStringLiteral(
            " host=db.local port=6543 dbname=sx user=u password=p=q ")
                                   << QStringLiteral("db.local:6543/sx u p=q");
        QTest::newRow("host and port by default")
            << QStringLiteral("user=u") << QStringLiteral("127.0.0.1:5432/ u ");
        QTest::newRow("unknown key") << QStringLiteral("host=h passwd=secret")
                                     << QStringLiteral("wrong passwd");
        QTest::newRow("port no number") << QStringLiteral("port=x") << QStringLiteral("wrong port");
    }
    void connectionTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, settings);
        QString wrongKey;
        const std::optional<ConnectionSettings> s = ConnectionSettings::fromConnectionText(text, &wrongKey);
        const QString got = s ? QStringLiteral("%1:%2/%3 %4 %5")
                                    .arg(s->server)
                                    .arg(s->port)
                                    .arg(s->database, s->user, s->password)
                              : QStringLiteral("wrong ") + wrongKey;
        QCOMPARE(got, settings);
        QVERIFY(!s || s->kind == DatabaseKind::PostgreSQL);
    }

    void failedStatementKeepsProviderErrors_data() { TestDatabase::addKindRows(); }
    void failedStatementKeepsProviderErrors()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const QString bad = QStringLiteral("UPDATE NoSuchTable SET a = ? WHERE b = ?");

        QVERIFY(!c.execute(bad, {1, 2}));
        QCOMPARE(c.lastSql(), bad);
        QCOMPARE(c.errors().size(), 1);
        const ProviderError e = c.errors().first();
        QCOMPARE(e.source,
                 kind == DatabaseKind::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
        QVERIFY2(e.description.contains(QLatin1String("nosuchtable"), Qt::CaseInsensitive),
                 qPrintable(e.description));
        if (kind == DatabaseKind::PostgreSQL) {
            QCOMPARE(e.sqlState, QStringLiteral("42P01")); // undefined table
        } else {
            QCOMPARE(e.number, 1L); // SQLITE_ERROR
        }
        QVERIFY(!c.select(bad, {1, 2}).has_value());
        QVERIFY(!c.scalar(bad, {1, 2}).isValid());

        const Error raised = c.lastError(QStringLiteral("Saving the row"));
        QCOMPARE(raised.number(), ErrorNumber::DatabaseFailure);
        QVERIFY(raised.description().startsWith(QLatin1String("Saving the row: ")));
        QCOMPARE(raised.providerErrors().size(), 1);

        // The connection goes on after a failure, and a success leaves the last errors for the log.
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T1 (a INTEGER)")));
        QCOMPARE(c.errors().size(), 1);
        c.clearErrors();
        QVERIFY(c.errors().isEmpty());
    }

    // Callers tell refusals apart by their SQLSTATE, most of which are all digits.
    void postgresErrorsKeepTheirSqlState_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sqlState");
        QTest::newRow("unique violation")
            << QStringLiteral("INSERT INTO Sample (ID, Name) VALUES (1, 'again')") << QStringLiteral("23505");
        QTest::newRow("value too long")
            << QStringLiteral("INSERT INTO Sample (Name) VALUES (repeat('x', 51))")
            << QStringLiteral("22001");
        QTest::newRow("division by zero")
            << QStringLiteral("SELECT 1 / (Cnt - Cnt) FROM Sample") << QStringLiteral("22012");
        QTest::newRow("undefined table")
            << QStringLiteral("SELECT * FROM NoSuchTable") << QStringLiteral("42P01");
    }
    void postgresErrorsKeepTheirSqlState()
    {
        QFETCH(QString, statement);
        QFETCH(QString, sqlState);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection &c = db.connection();
        createSample(c);
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Sample (ID, Name, Cnt) VALUES (1, 'first', 2)")),
                 qPrintable(TestDatabase::errorsOf(c)));

        QVERIFY(!c.execute(statement));
        QCOMPARE(c.errors().size(), 1);
        QCOMPARE(c.errors().constFirst().sqlState, sqlState);
        QCOMPARE(c.errors().constFirst().nativeError, sqlState);
    }

    // A refusal is told apart alike on both databases, from what each one's provider says.
    void refusalsToldApart_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("statement"); // or "lock", "closed", "ended": what the row does
        QTest::addColumn<DatabaseFailure>("failure");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&name](const char *what) { return qPrintable(name + u' ' + QLatin1String(what)); };
            QTest::newRow(row("code there already"))
                << kind << QStringLiteral("INSERT INTO R (ID, Code) VALUES (2, 'a')")
                << DatabaseFailure::Duplicate;
            QTest::newRow(row("required value missing"))
                << kind << QStringLiteral("INSERT INTO R (ID) VALUES (3)") << DatabaseFailure::Missing;
            QTest::newRow(row("related row missing"))
                << kind << QStringLiteral("INSERT INTO R (ID, Code, Parent) VALUES (4, 'd', 99)")
                << DatabaseFailure::RelatedRow;
            QTest::newRow(row("check refused"))
                << kind << QStringLiteral("INSERT INTO R (ID, Code, N) VALUES (5, 'e', -1)")
                << DatabaseFailure::InvalidValue;
            QTest::newRow(row("another workstation's lock"))
                << kind << QStringLiteral("lock") << DatabaseFailure::LockTimeout;
            QTest::newRow(row("connection closed"))
                << kind << QStringLiteral("closed") << DatabaseFailure::ConnectionLost;
            QTest::newRow(row("no such table"))
                << kind << QStringLiteral("SELECT * FROM NoSuchTable") << DatabaseFailure::None;
        }
        QTest::newRow("postgresql session ended by the server")
            << DatabaseKind::PostgreSQL << QStringLiteral("ended") << DatabaseFailure::ConnectionLost;
    }
    void refusalsToldApart()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, statement);
        QFETCH(DatabaseFailure, failure);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE P (ID INTEGER PRIMARY KEY)"),
              QStringLiteral("CREATE TABLE R (ID INTEGER PRIMARY KEY, Code VARCHAR(5) NOT NULL UNIQUE, "
                             "Parent INTEGER REFERENCES P (ID), N INTEGER CHECK (N >= 0))"),
              QStringLiteral("INSERT INTO R (ID, Code) VALUES (1, 'a')")}) {
            QVERIFY2(c.execute(sql), qPrintable(TestDatabase::errorsOf(c)));
        }
        ConnectionSettings settings = db.settings();
        settings.lockTimeoutMs = 300;
        Connection work;
        QVERIFY2(work.open(settings), qPrintable(TestDatabase::errorsOf(work)));
        if (statement == QLatin1String("lock")) {
            QVERIFY(c.beginTransaction());
            QVERIFY(c.execute(QStringLiteral("UPDATE R SET N = 2 WHERE ID = 1")));
            statement = QStringLiteral("UPDATE R SET N = 3 WHERE ID = 1");
        } else if (statement == QLatin1String("closed")) {
            work.close();
            statement = QStringLiteral("SELECT 1");
        } else if (statement == QLatin1String("ended")) {
            const QVariant pid = work.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(c.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
            statement = QStringLiteral("SELECT 1");
        }
        QVERIFY(!work.execute(statement));
        QCOMPARE(failureOf(work.errors()), failure);
        QCOMPARE(failureOf(work.lastError(QStringLiteral("Testing"))), failure);
        if (c.inTransaction()) {
            QVERIFY(c.rollback());
        }
    }

    void cannotOpen_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("sqlite missing folder") << DatabaseKind::SQLite << QStringLiteral("missing folder");
        QTest::newRow("sqlite not a database") << DatabaseKind::SQLite << QStringLiteral("not a database");
        QTest::newRow("sqlite folder as file") << DatabaseKind::SQLite << QStringLiteral("folder");
        QTest::newRow("postgresql unknown user") << DatabaseKind::PostgreSQL << QStringLiteral("password");
        QTest::newRow("postgresql no server") << DatabaseKind::PostgreSQL << QStringLiteral("no server");
        QTest::newRow("postgresql no database") << DatabaseKind::PostgreSQL << QStringLiteral("no database");
    }
    void cannotOpen()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, what);
        QTemporaryDir dir;
        ConnectionSettings s;
        s.kind = kind;
        if (kind == DatabaseKind::SQLite) {
            if (what == QLatin1String("missing folder")) {
                s.file = dir.filePath(QStringLiteral("no/such/folder/db.sqlite"));
            } else if (what == QLatin1String("folder")) {
                s.file = dir.path();
            } else {
                s.file = dir.filePath(QStringLiteral("notes.txt"));
                QFile f(s.file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("These are notes, not a database. ").repeated(100));
            }
        } else {
            const std::optional<ConnectionSettings> server = TestDatabase::postgresServer();
            if (!server) {
                QSKIP("PostgreSQL tests need PARV_TEST_PG");
            }
            s = *server;
            if (what == QLatin1String("password")) {
                s.user = QStringLiteral("parv_no_such_role");
                s.password = QStringLiteral("Wrong-Secret-4711");
            } else if (what == QLatin1String("no server")) {
                QTcpServer probe; // a port on which nothing listens
                QVERIFY(probe.listen(QHostAddress::LocalHost));
                s.port = probe.serverPort();
                probe.close();
            } else {
                s.database = QStringLiteral("parv_no_such_database");
            }
        }
        Connection c;
        const bool opened = c.open(s);
        for (const ProviderError &e : c.errors()) {
            QVERIFY(!e.description.contains(QLatin1String("Wrong-Secret-4711")));
        }
        QVERIFY(!opened);
        QVERIFY(!c.isOpen());
        QVERIFY(!c.errors().isEmpty());
        QVERIFY(!c.errors().first().description.isEmpty());
        if (what == QLatin1String("not a database")) {
            QVERIFY2(c.errors().first().description.contains(QLatin1String("not a database")),
                     qPrintable(c.errors().first().description));
        }
        // A server that cannot be reached is told as one.
        if (what == QLatin1String("no server")) {
            QCOMPARE(failureOf(c.errors()), DatabaseFailure::ConnectionLost);
        }
        QVERIFY(!c.execute(QStringLiteral("SELECT 1")));
    }

    void transactionsDoNotNest_data() { TestDatabase::addKindRows(); }
    void transactionsDoNotNest()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER)")));

        QVERIFY(!c.commit());
        QVERIFY(!c.rollback());
        QVERIFY(c.beginTransaction());
        QVERIFY(c.inTransaction());
        QVERIFY(!c.beginTransaction());
        QVERIFY(c.errors().first().description.contains(QLatin1String("already open")));
        QVERIFY(c.inTransaction());
        QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (?)"), {1}));
        QVERIFY(c.commit());
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);

        QVERIFY(c.beginTransaction());
        QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (?)"), {2}));
        QVERIFY(c.rollback());
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
    }

    void failedCommitIsReported_data() { TestDatabase::addKindRows(); }
    void failedCommitIsReported()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE P (a INTEGER PRIMARY KEY)")));
        QVERIFY(c.execute(
            QStringLiteral("CREATE TABLE C (a INTEGER REFERENCES P (a) DEFERRABLE INITIALLY DEFERRED)")));
        // The broken reference is only checked at commit: the commit must fail and keep nothing.
        QVERIFY(c.beginTransaction());
        QVERIFY(c.execute(QStringLiteral("INSERT INTO C (a) VALUES (?)"), {42}));
        QVERIFY(!c.commit());
        QVERIFY(!c.errors().isEmpty());
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM C")).toInt(), 0);
        QVERIFY(c.beginTransaction());
        QVERIFY(c.rollback());
    }

    void guardRollsBackUnlessCommitted_data() { TestDatabase::addKindRows(); }
    void guardRollsBackUnlessCommitted()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER)")));
        const auto count = [&] { return c.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(); };
        {
            Transaction t(c);
            QVERIFY(t.isActive());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (1)")));
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(count(), 0);
        {
            Transaction t(c);
            QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (1)")));
            QVERIFY(t.commit());
        }
        QCOMPARE(count(), 1);

        // A guard inside an open transaction joins it: the owner decides.
        QVERIFY(c.beginTransaction());
        {
            Transaction inner(c);
            QVERIFY(inner.isActive());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (2)")));
            QVERIFY(inner.commit());
            QVERIFY(c.inTransaction());
        }
        QVERIFY(c.inTransaction());
        QVERIFY(c.rollback());
        QCOMPARE(count(), 1);
    }

    void datesRoundTripAndCompare_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QDateTime>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" date")))
                << kind << QVariant(QDate(2024, 1, 5)) << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
            QTest::newRow(qPrintable(name + QStringLiteral(" date and time")))
                << kind << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)))
                << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58));
            QTest::newRow(qPrintable(name + QStringLiteral(" milliseconds dropped")))
                << kind << QVariant(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 7, 999)))
                << QDateTime(QDate(2024, 2, 29), QTime(8, 5, 7));
        }
    }
    void datesRoundTripAndCompare()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, bound);
        QFETCH(QDateTime, expected);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        // Neighbours on both sides, so a text comparison of day-first or unpadded forms would fail.
        const QList<QVariant> others{QDate(2023, 2, 1), QDateTime(QDate(2024, 11, 30), QTime(9, 0)),
                                     QDate(2024, 10, 5)};
        for (const QVariant &v : others) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Stamp, Day) VALUES ('other', ?, ?)"),
                              {v, v}));
        }
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Stamp, Day) VALUES ('this', ?, ?)"),
                          {bound, bound}));

        const QVariant stamp = c.scalar(QStringLiteral("SELECT Stamp FROM Sample WHERE Name = 'this'"));
        QCOMPARE(stamp.typeId(), QMetaType::QDateTime);
        QCOMPARE(stamp.toDateTime(), expected);
        const QVariant day = c.scalar(QStringLiteral("SELECT Day FROM Sample WHERE Name = 'this'"));
        QCOMPARE(day.typeId(), QMetaType::QDateTime);
        QCOMPARE(day.toDateTime(), expected);

        // Found by equality, by a range of whole days, and ordered by date.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE Stamp = ?"), {expected}).toString(),
                 QStringLiteral("this"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Stamp >= ? AND Stamp < ?"),
                          {expected.date(), expected.date().addDays(1)})
                     .toInt(),
                 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Day = ?"), {bound}).toInt(), 1);
        // An expression over a date column is a date too.
        const QVariant latest = c.scalar(QStringLiteral("SELECT max(Stamp) FROM Sample WHERE Name = 'this'"));
        QCOMPARE(latest.typeId(), QMetaType::QDateTime);
        QCOMPARE(latest.toDateTime(), expected);
        std::optional<QSqlQuery> q = c.select(QStringLiteral("SELECT Stamp FROM Sample ORDER BY Stamp"));
        QVERIFY(q);
        QDateTime previous;
        int rows = 0;
        while (q->next()) {
            const QDateTime dt = c.dialect().readColumn(*q, 0).toDateTime();
            QVERIFY2(!previous.isValid() || previous < dt, qPrintable(dt.toString(Qt::ISODate)));
            previous = dt;
            ++rows;
        }
        QCOMPARE(rows, 4);
    }

    // A date typed day first and bound as text is a date on either database: it compares and orders
    // as one. A text that is no real date is left as it is.
    void dayFirstDateTextsAreBoundAsDates_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" day first")))
                << kind << QStringLiteral("05/01/2024") << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
            QTest::newRow(qPrintable(name + QStringLiteral(" unpadded with a time")))
                << kind << QStringLiteral("5/1/2024 7:05") << QDateTime(QDate(2024, 1, 5), QTime(7, 5));
            QTest::newRow(qPrintable(name + QStringLiteral(" with seconds")))
                << kind << QStringLiteral("31/12/2023 23:59:58")
                << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58));
        }
    }
    void dayFirstDateTextsAreBoundAsDates()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Stamp) VALUES ('other', ?)"),
                          {QDateTime(QDate(2024, 11, 30), QTime(9, 0))}));
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Sample (Name, Stamp) VALUES ('this', ?)"), {text}),
                 qPrintable(TestDatabase::errorsOf(c)));

        QCOMPARE(c.scalar(QStringLiteral("SELECT Stamp FROM Sample WHERE Name = 'this'")).toDateTime(),
                 expected);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE Stamp >= ? AND Stamp < ?"),
                          {expected.date(), expected.date().addDays(1)})
                     .toString(),
                 QStringLiteral("this"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample ORDER BY Stamp")).toString(),
                 QStringLiteral("this"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE Stamp = ?"), {text}).toString(),
                 QStringLiteral("this"));

        for (const QString &notADate : {QStringLiteral("31/02/2024"), QStringLiteral("12/2024"),
                                        QStringLiteral("Hîp ®ång 05/01/2024")}) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name) VALUES (?)"), {notADate}));
            QCOMPARE(
                c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Name = ?"), {notADate}).toInt(),
                1);
        }
    }

    // A statement asked whether to go on reads what it reads without asks: values, their types,
    // the order; a '?' in a literal is no parameter. On PostgreSQL its rows come from a cursor the
    // server fills while the program waits, which is gone once the asks end.
    void askedStatementReadsTheSameRows_data() { TestDatabase::addKindRows(); }
    void askedStatementReadsTheSameRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        for (int i = 1; i <= 2500; ++i) {
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty, Cnt, Day) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("Hµng %1?").arg(i % 7), i * 0.25,
                                i % 3 ? QVariant(i) : QVariant(), QDate(2024, 1, 1).addDays(i % 300)}),
                     qPrintable(TestDatabase::errorsOf(c)));
        }
        // A day-first text stays as typed where it meets a text column, and is a date elsewhere.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty, Day) VALUES (?, 100, ?)"),
                          {QStringLiteral("05/01/2024"), QDate(2024, 3, 1)}));
        const QString sql = QStringLiteral(
            "SELECT Name, SUM(Qty) AS Qty, MAX(Cnt) AS Cnt, MIN(Day) AS Day, COUNT(*) AS n FROM Sample "
            "WHERE Name <> 'a?b' AND Day >= ? AND Day < ? AND Qty > ? AND (Name LIKE ? OR Name = ?) "
            "AND (Cnt IS NULL OR Cnt > ?) GROUP BY Name ORDER BY Name");
        const QVariantList params{QDate(2024, 2, 1),
                                  QStringLiteral("31/12/2024"),
                                  1.5,
                                  QStringLiteral("h\u00b5ng%"),
                                  QStringLiteral("05/01/2024"),
                                  10};
        const auto dump = [&](const RecordsetPtr &rs) {
            QStringList out;
            for (int f = 0; f < rs->fieldCount(); ++f) {
                out << rs->fieldName(f) + QLatin1Char(':') + QString::fromLatin1(rs->fieldType(f).name());
            }
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                for (int f = 0; f < rs->fieldCount(); ++f) {
                    out << rs->value(f).toString();
                }
            }
            return out;
        };
        const QStringList plain = dump(Recordset::open(c, sql, params));
        QCOMPARE(plain.size(), 5 + 8 * 5);
        int asked = 0;
        {
            const AskedStatements asks(c, [&asked] { return ++asked > 0; });
            QCOMPARE(dump(Recordset::open(c, sql, params)), plain);
            QVERIFY(!c.stopped());
            if (kind == DatabaseKind::PostgreSQL) {
                QSqlQuery held(c.database());
                QVERIFY(held.exec(QStringLiteral("SELECT COUNT(*) FROM pg_cursors WHERE is_holdable")));
                QVERIFY(held.next());
                QCOMPARE(held.value(0).toInt(), 1);
            }
            // A second statement lets the first one's rows go.
            QCOMPARE(dump(Recordset::open(c, sql, params)), plain);
        }
        QVERIFY(asked >= 1);
        if (kind == DatabaseKind::PostgreSQL) {
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_cursors")).toInt(), 0);
        }
        QCOMPARE(dump(Recordset::open(c, sql, params)), plain);
    }

    // A stop stops a long statement (the server's work on PostgreSQL, the program's steps on
    // SQLite) and every later one while the asks last; then the connection works as before.
    void stopEndsAStatement_data() { TestDatabase::addKindRows(); }
    void stopEndsAStatement()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        // Far longer than any test runs, unless stopped.
        const QString endless
            = QStringLiteral("SELECT COUNT(*) AS n FROM (WITH RECURSIVE s(i) AS (SELECT 1 UNION "
                             "ALL SELECT i + 1 FROM s WHERE i < 2000000000) SELECT i FROM s) t "
                             "WHERE t.i > ?");
        int asked = 0;
        {
            // Going on at the statement's start, stopped at the next ask while it runs.
            const AskedStatements asks(c, [&asked] { return ++asked < 2; });
            bool raised = false;
            try {
                Recordset::open(c, endless, {0});
            } catch (const Error &) {
                raised = true;
            }
            QVERIFY(raised);
            QVERIFY(c.stopped());
            QCOMPARE(asked, 2);
            if (kind == DatabaseKind::PostgreSQL) {
                QCOMPARE(c.errors().value(0).sqlState, QStringLiteral("57014"));
            }
            QVERIFY(!c.scalar(QStringLiteral("SELECT 1")).isValid());
            QCOMPARE(asked, 2);
        }
        QVERIFY(!c.stopped());
        QCOMPARE(c.scalar(QStringLiteral("SELECT 1 + ?"), {1}).toInt(), 2);
        QVERIFY(c.beginTransaction());
        QVERIFY(c.commit());
    }

    // A stop cancels a changing statement while the server runs it, inside a transaction, which
    // then rolls back whole; rows changed before it are gone, and the connection works after.
    void stopCancelsAChangingStatement_data() { TestDatabase::addKindRows(); }
    void stopCancelsAChangingStatement()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        // Long enough to tell a cancel from its end, unless stopped.
        const QString slow
            = kind == DatabaseKind::PostgreSQL
                  ? QStringLiteral(
                      "INSERT INTO Sample (Name, Qty) SELECT ?, 1 FROM (SELECT pg_sleep(20)) AS s")
                  : QStringLiteral("INSERT INTO Sample (Name, Qty) SELECT ?, COUNT(*) FROM (WITH RECURSIVE "
                                   "s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 2000000000) "
                                   "SELECT i FROM s) t");
        const int before = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample")).toInt();
        int asked = 0;
        {
            Transaction transaction(c);
            QVERIFY(transaction.isActive());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty) VALUES (?, 1)"),
                              {QStringLiteral("first")}));
            {
                // Going on at the statement's start, stopped at the next ask while it runs.
                const AskedStatements asks(c, [&asked] { return ++asked < 2; });
                QVERIFY(!c.execute(slow, {QStringLiteral("slow")}));
                QVERIFY(c.stopped());
                QCOMPARE(asked, 2);
                if (kind == DatabaseKind::PostgreSQL) {
                    QCOMPARE(c.errors().value(0).sqlState, QStringLiteral("57014"));
                }
            }
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample")).toInt(), before);
        int rows = 0;
        {
            // Asked and going on, a changed statement tells its rows as ever.
            const AskedStatements asks(c, [] { return true; });
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty) VALUES (?, 2), (?, 3)"),
                              {QStringLiteral("a"), QStringLiteral("b")}, &rows));
        }
        QCOMPARE(rows, 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample")).toInt(), before + 2);
    }

    // What the asks do meanwhile (a window's events) cannot run a statement on the connection that
    // asks: it is refused, and the statement asking goes on.
    void statementFromWithinTheAsksIsRefused_data() { TestDatabase::addKindRows(); }
    void statementFromWithinTheAsksIsRefused()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVariant inner = 0;
        QString refusal;
        {
            const AskedStatements asks(c, [&] {
                inner = c.scalar(QStringLiteral("SELECT 2"));
                refusal = c.errors().value(0).description;
                return true;
            });
            const RecordsetPtr rs = Recordset::open(c, QStringLiteral("SELECT 1 + ? AS n"), {1});
            QCOMPARE(rs->value(0).toInt(), 2);
        }
        QVERIFY(!inner.isValid());
        QVERIFY2(refusal.contains(QLatin1String("refused")), qPrintable(refusal));
    }

    // A text column keeps a day-first date text as typed (a note, a contract number), whether it is
    // inserted, updated or compared; a date column beside it still gets the date.
    void dateTextsInTextColumnsStayAsTyped_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("statement");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" insert")))
                << kind << QStringLiteral("INSERT INTO Sample (Name, Stamp) VALUES (?, ?)");
            QTest::newRow(qPrintable(name + QStringLiteral(" insert, lower case and spaced")))
                << kind << QStringLiteral("insert into Sample ( name , Stamp ) values ( ? , ? )");
            QTest::newRow(qPrintable(name + QStringLiteral(" update")))
                << kind << QStringLiteral("UPDATE Sample SET Name = ?, Stamp = ? WHERE ID > 0");
        }
    }
    void dateTextsInTextColumnsStayAsTyped()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, statement);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name) VALUES ('first')")));
        const QString text = QStringLiteral("05/01/2024");
        QVERIFY2(c.execute(statement, {text, text}), qPrintable(TestDatabase::errorsOf(c)));
        const QString where = statement.startsWith(QLatin1String("UPDATE"))
                                  ? QString()
                                  : QStringLiteral(" WHERE Name <> 'first'");
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample") + where).toString(), text);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Stamp FROM Sample") + where).toDateTime(),
                 QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Name = ?"), {text}).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample s WHERE s.Stamp = ?"), {text}).toInt(),
                 1);
        QVERIFY(c.errors().isEmpty());
    }

    void nullsKeepTheirColumnType_data() { TestDatabase::addKindRows(); }
    void nullsKeepTheirColumnType()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty, Cnt, Day, Stamp, Data)"
                                         " VALUES (?, ?, ?, ?, ?, ?)"),
                          {QVariant(), QVariant(QMetaType::fromType<double>()), QVariant(), QDate(),
                           QDateTime(), QVariant(QMetaType::fromType<QByteArray>())}));
        std::optional<QSqlQuery> q
            = c.select(QStringLiteral("SELECT ID, Name, Qty, Cnt, Day, Stamp, Data FROM Sample"));
        QVERIFY(q && q->next());
        const SqlDialect &d = c.dialect();
        const QList<int> types{QMetaType::LongLong,  QMetaType::QString,   QMetaType::Double,
                               QMetaType::LongLong,  QMetaType::QDateTime, QMetaType::QDateTime,
                               QMetaType::QByteArray};
        for (int i = 0; i < types.size(); ++i) {
            const QVariant v = d.readColumn(*q, i);
            QCOMPARE(d.columnType(*q, i).id(), types.at(i));
            QCOMPARE(v.isNull(), i != 0);
            QCOMPARE(v.typeId(), types.at(i));
        }

        // Null-safe equality finds the Null row; plain equality does not.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE ")
                              + d.nullSafeEqual(QStringLiteral("Name")),
                          {QVariant(QMetaType::fromType<QString>())})
                     .toInt(),
                 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Name = ?"), {QVariant()}).toInt(),
                 0);
        // No row at all is an invalid value, not a Null one.
        QVERIFY(!c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE 1 = 0")).isValid());
    }

    void valuesTravelAsParameters_data() { TestDatabase::addKindRows(); }
    void valuesTravelAsParameters()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        const QString hostile = QStringLiteral("O'Brien'); DROP TABLE Sample; -- \\ ?");
        const QString tcvn = QString::fromLatin1("Th\xab"
                                                 "ng b\xb8o");
        const QByteArray bytes("\x00\x01\xff'\\", 5);
        int rows = -1;
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Qty, Cnt, Data) VALUES (?, ?, ?, ?)"),
                          {hostile, 1234.5678, qlonglong(3000000000LL) / 2, bytes}, &rows));
        QCOMPARE(rows, 1);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Sample (Name, Cnt) VALUES (?, ?)"), {tcvn, true}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE Cnt = ?"), {1500000000}).toString(),
                 hostile);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Qty FROM Sample WHERE Name = ?"), {hostile}).toDouble(),
                 1234.5678);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Data FROM Sample WHERE Name = ?"), {hostile}).toByteArray(),
                 bytes);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE Cnt = 1")).toString(), tcvn);
        QVERIFY(c.execute(QStringLiteral("UPDATE Sample SET Cnt = Cnt + 1"), {}, &rows));
        QCOMPARE(rows, 2);
    }

    // A text with a NUL or another control character (pasted, copied from another program) is
    // stored without them the same way on both databases, whichever way it is written; tabs and
    // line breaks stay, and so do a blob's bytes. A search for the text as given finds it.
    void controlCharactersLeaveTexts_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("path");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *path : {"statement", "recordset", "row writer"}) {
                QTest::newRow(qPrintable(name + u' ' + QLatin1String(path)))
                    << kind << QString::fromLatin1(path);
            }
        }
    }
    void controlCharactersLeaveTexts()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, path);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        const QString typed = QStringLiteral("Nul") + QChar(0) + QStringLiteral("NSX01") + QChar(1)
                              + QChar(0x1f) + QString::fromLatin1("\xb8\x0b\x0c") + QStringLiteral(" end");
        const QString stored
            = QStringLiteral("NulNSX01") + QString::fromLatin1("\xb8") + QStringLiteral(" end");
        const QString lines = QStringLiteral("first\tline\r\nsecond\nthird");
        const QByteArray bytes("\x00\x01\x1f", 3);
        const QList<std::pair<int, QString>> rows{{1, typed}, {2, lines}};
        for (const auto &[id, text] : rows) {
            if (path == QLatin1String("statement")) {
                QVERIFY2(c.execute(QStringLiteral("INSERT INTO Sample (ID, Name, Data) VALUES (?, ?, ?)"),
                                   {id, text, bytes}),
                         qPrintable(TestDatabase::errorsOf(c)));
            } else if (path == QLatin1String("recordset")) {
                const RecordsetPtr rs
                    = Recordset::open(c, QStringLiteral("SELECT ID, Name, Data FROM Sample"));
                rs->addNew({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Data")},
                           {id, text, bytes});
                QCOMPARE(rs->value(QStringLiteral("Name")).toString(), id == 1 ? stored : lines);
                rs->updateBatch();
            } else {
                // It writes no blobs.
                RowWriter w(c, QStringLiteral("Sample"), {QStringLiteral("ID"), QStringLiteral("Name")});
                w.setInt(0, id);
                w.setText(1, text);
                QVERIFY2(w.addRow() && w.finish(), qPrintable(TestDatabase::errorsOf(c)));
            }
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE ID = 1")).toString(), stored);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE ID = 2")).toString(), lines);
        if (path != QLatin1String("row writer")) {
            QCOMPARE(c.scalar(QStringLiteral("SELECT Data FROM Sample WHERE ID = 1")).toByteArray(), bytes);
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT ID FROM Sample WHERE Name = ?"), {typed}).toInt(), 1);
    }

    // A statement asked again runs with its new values, also after its table was made anew
    // with other columns and after a failed transaction; a recordset of it read while another is
    // open gives each its own rows.
    void statementsAskedAgain_data() { TestDatabase::addKindRows(); }
    void statementsAskedAgain()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        createSample(c);
        const QString insert = QStringLiteral("INSERT INTO Sample (Name, Cnt) VALUES (?, ?)");
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(c.execute(insert, {QStringLiteral("n%1").arg(i), i}));
        }
        const QString byCount = QStringLiteral("SELECT Name FROM Sample WHERE Cnt = ?");
        for (int i = 5; i >= 1; --i) {
            QCOMPARE(c.scalar(byCount, {i}).toString(), QStringLiteral("n%1").arg(i));
        }
        QVERIFY(!c.scalar(byCount, {9}).isValid());

        const QString upTo = QStringLiteral("SELECT Name FROM Sample WHERE Cnt <= ? ORDER BY Cnt");
        const RecordsetPtr two = Recordset::open(c, upTo, {2});
        const RecordsetPtr four = Recordset::open(c, upTo, {4});
        QCOMPARE(two->recordCount(), 2);
        QCOMPARE(four->recordCount(), 4);
        QCOMPARE(Recordset::open(c, upTo, {1})->value(0).toString(), QStringLiteral("n1"));

        // The values of a failed run are not what the next run finds.
        {
            Transaction failed(c);
            QVERIFY(c.execute(insert, {QStringLiteral("gone"), 7}));
            QVERIFY(!c.execute(QStringLiteral("INSERT INTO Missing (X) VALUES (?)"), {1}));
        }
        QVERIFY(!c.scalar(byCount, {7}).isValid());
        QVERIFY(c.execute(insert, {QStringLiteral("n6"), 6}));
        QCOMPARE(c.scalar(byCount, {6}).toString(), QStringLiteral("n6"));

        // The same text over a table made again with other columns reads the new ones.
        const QString all = QStringLiteral("SELECT * FROM Again WHERE K = ?");
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Again (K INTEGER, A VARCHAR(10))")));
        QVERIFY(
            c.execute(QStringLiteral("INSERT INTO Again (K, A) VALUES (?, ?)"), {1, QStringLiteral("a")}));
        QCOMPARE(Recordset::open(c, all, {1})->fieldCount(), 2);
        QVERIFY(c.execute(QStringLiteral("DROP TABLE Again")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Again (K INTEGER, A VARCHAR(10), B INTEGER)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Again (K, A, B) VALUES (?, ?, ?)"),
                          {1, QStringLiteral("b"), 2}));
        const RecordsetPtr again = Recordset::open(c, all, {1});
        QCOMPARE(again->fieldCount(), 3);
        QCOMPARE(again->value(2).toInt(), 2);
    }

    void catalogueLookups_data() { TestDatabase::addKindRows(); }
    void catalogueLookups()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const SqlDialect &d = c.dialect();
        createSample(c);
        QVERIFY(c.execute(d.createTable(QStringLiteral("TwoKeys"),
                                        {{QStringLiteral("B"), SqlType::Text, 10, 0, true, false, {}},
                                         {QStringLiteral("A"), SqlType::Int16, 0, 0, true, false, {}},
                                         {QStringLiteral("V"), SqlType::Double, 0, 0, false, false, {}}},
                                        {QStringLiteral("A"), QStringLiteral("B")})));
        QVERIFY(c.execute(d.createTable(QStringLiteral("WorkRows"),
                                        {{QStringLiteral("K"), SqlType::Text, 0, 0, false, false, {}}}, {},
                                        true)));

        const auto lower = [](QStringList l) {
            for (QString &s : l) {
                s = s.toLower();
            }
            return l;
        };
        QCOMPARE(lower(d.primaryKey(c.database(), QStringLiteral("twokeys"))),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(lower(d.primaryKey(c.database(), QStringLiteral("SAMPLE"))),
                 QStringList{QStringLiteral("id")});
        QCOMPARE(lower(d.tableColumns(c.database(), QStringLiteral("TWOKEYS"))),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("v")}));
        QVERIFY(d.tableColumns(c.database(), QStringLiteral("NoSuchTable")).isEmpty());
        QVERIFY(d.tableExists(c.database(), QStringLiteral("sample")));
        QVERIFY(d.tableExists(c.database(), QStringLiteral("WORKROWS")));
        QVERIFY(!d.tableExists(c.database(), QStringLiteral("NoSuchTable")));
        // Session work tables are not part of the schema.
        QCOMPARE(lower(d.tables(c.database())),
                 (QStringList{QStringLiteral("sample"), QStringLiteral("twokeys")}));

        // Another connection does not see this session's work table.
        Connection other;
        QVERIFY(other.open(db.settings()));
        QVERIFY(!other.dialect().tableExists(other.database(), QStringLiteral("WorkRows")));

        // The generated key of a new row comes back through RETURNING.
        QVERIFY(d.supportsReturning());
        const QVariant first = c.scalar(QStringLiteral("INSERT INTO Sample (Name) VALUES (?)")
                                            + d.returningClause(QStringLiteral("ID")),
                                        {QStringLiteral("a")});
        const QVariant second = c.scalar(QStringLiteral("INSERT INTO Sample (Name) VALUES (?)")
                                             + d.returningClause(QStringLiteral("ID")),
                                         {QStringLiteral("b")});
        QCOMPARE(first.typeId(), QMetaType::LongLong);
        QCOMPARE(second.toLongLong(), first.toLongLong() + 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Name FROM Sample WHERE ID = ?"), {second}).toString(),
                 QStringLiteral("b"));
    }

    // A work table filled by statements or by the bulk writer has statistics when it is next
    // read (PostgreSQL never analyses a session's temporary tables on its own); one only written
    // to is not analysed yet.
    void workTablesAreAnalysedBeforeTheyAreRead_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::newRow("statement") << false;
        QTest::newRow("bulk writer") << true;
    }
    void workTablesAreAnalysedBeforeTheyAreRead()
    {
        QFETCH(bool, bulk);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection &c = db.connection();
        const auto rowsKnown = [&c] {
            return c
                .scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = ? AND "
                                       "relpersistence = 't'"),
                        {QStringLiteral("tempwork")})
                .toDouble();
        };
        QVERIFY(
            c.execute(QStringLiteral("CREATE TEMPORARY TABLE TempWork (ID INTEGER, Q DOUBLE PRECISION)")));
        if (bulk) {
            RowWriter writer(c, QStringLiteral("TempWork"), {QStringLiteral("ID"), QStringLiteral("Q")});
            for (int i = 0; i < 300; ++i) {
                writer.setInt(0, i);
                writer.setDouble(1, i / 2.0);
                QVERIFY(writer.addRow());
            }
            QVERIFY2(writer.finish(), qPrintable(TestDatabase::errorsOf(c)));
        } else {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO TempWork (ID, Q) SELECT g, g / 2.0 FROM "
                                             "generate_series(0, 299) g")));
            QVERIFY(c.execute(QStringLiteral("UPDATE TempWork SET Q = Q + 1 WHERE ID < ?"), {10}));
        }
        QCOMPARE(rowsKnown(), -1.0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TempWork WHERE Q > ?"), {0}).toInt(),
                 299 + !bulk);
        QCOMPARE(rowsKnown(), 300.0);
        // Written again, read again.
        QVERIFY(c.execute(QStringLiteral("DELETE FROM TempWork WHERE ID >= ?"), {100}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TempWork")).toInt(), 100);
        QCOMPARE(rowsKnown(), 100.0);
        // Dropped and made again under the same name: a new table to keep.
        QVERIFY(c.execute(QStringLiteral("DROP TABLE IF EXISTS TempWork")));
        QVERIFY(
            c.execute(QStringLiteral("CREATE TEMPORARY TABLE TempWork (ID INTEGER, Q DOUBLE PRECISION)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO TempWork (ID, Q) VALUES (1, 1)")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TempWork")).toInt(), 1);
        QCOMPARE(rowsKnown(), 1.0);
    }

    void secondConnectionSeesCommittedRows_data() { TestDatabase::addKindRows(); }
    void secondConnectionSeesCommittedRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER)")));
        Connection other;
        QVERIFY2(other.open(db.settings()), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY(c.beginTransaction());
        QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (1)")));
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
        QVERIFY(c.commit());
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
    }

    // A commit that leaves a long log still has it copied into the database file, though the
    // commit does not wait for the copy; the close leaves no log behind.
    void longLogReachesTheFile()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("log.sqlite"));
        Connection c;
        QVERIFY2(c.open(s), qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.select(QStringLiteral("PRAGMA journal_mode = WAL")).has_value());
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a TEXT)")));
        QVERIFY(c.beginTransaction());
        const QString text(4000, QLatin1Char('x'));
        for (int i = 0; i < 2000; ++i) {
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (?)"), {text}),
                     qPrintable(TestDatabase::errorsOf(c)));
        }
        QVERIFY(c.commit());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(s.file).size() > 2000 * 4000, TestWait::ms);
        Connection other;
        QVERIFY2(other.open(s), qPrintable(TestDatabase::errorsOf(other)));
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2000);
        other.close();
        c.close();
        QVERIFY(!QFile::exists(s.file + QStringLiteral("-wal")));
    }

    // A run's transaction may fill the whole page cache; once it is committed or undone the
    // connection keeps 64 MB of it (and the pages' headers), and the next run may fill it again.
    // A read outside a transaction (a print of a year) never holds more than is kept.
    void cacheIsGivenBackAfterTheWork_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void cacheIsGivenBackAfterTheWork()
    {
        QFETCH(bool, commit);
        QTemporaryDir dir;
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("cache.sqlite"));
        Connection c;
        QVERIFY2(c.open(s), qPrintable(TestDatabase::errorsOf(c)));
        const QVariant handle = c.database().driver()->handle();
        QCOMPARE(handle.typeName(), "sqlite3*");
        sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
        const auto cachedMB = [db] {
            int used = 0;
            int highest = 0;
            sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
            return used / (1024 * 1024);
        };
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE B (a BLOB)")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER)")));
        QVERIFY(c.beginTransaction());
        QVERIFY2(c.execute(QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g "
                                          "WHERE i < 96) INSERT INTO B (a) SELECT zeroblob(1048576) FROM g")),
                 qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.commit());
        QVERIFY2(cachedMB() < 72, qPrintable(QString::number(cachedMB())));

        const QString readBack = QStringLiteral("SELECT COUNT(*) FROM B WHERE substr(a, 1048576, 1) = x'00'");
        QCOMPARE(c.scalar(readBack).toInt(), 96);
        QVERIFY2(cachedMB() < 72, qPrintable(QString::number(cachedMB())));
        {
            // Nor while its rows are being read, a step at a time.
            QSqlQuery rows(c.database());
            rows.setForwardOnly(true);
            QVERIFY2(c.run(rows, QStringLiteral("SELECT substr(a, 1048576, 1) FROM B"), {}),
                     qPrintable(TestDatabase::errorsOf(c)));
            int read = 0;
            while (read < 90 && rows.next()) {
                ++read;
            }
            QCOMPARE(read, 90);
            QVERIFY2(cachedMB() < 72, qPrintable(QString::number(cachedMB())));
        }

        // Read back whole inside a transaction: the cache holds it all again.
        QVERIFY(c.beginTransaction());
        QCOMPARE(c.scalar(readBack).toInt(), 96);
        QVERIFY2(cachedMB() >= 96, qPrintable(QString::number(cachedMB())));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a) VALUES (1)")));
        QVERIFY(commit ? c.commit() : c.rollback());
        QVERIFY2(cachedMB() < 72, qPrintable(QString::number(cachedMB())));
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), -262144);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), commit ? 1 : 0);
    }

    // SQLite has statistics once a connection that looked rows up by an index has closed: the
    // next one plans from them (a look-up of a few lines is not driven from thousands of norms).
    void closingLeavesStatisticsOnSQLite()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("stats.sqlite"));
        Connection c;
        QVERIFY2(c.open(s), qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE L (ID INTEGER PRIMARY KEY, NO INTEGER, CODE TEXT)")));
        QVERIFY(c.execute(QStringLiteral("CREATE INDEX IX_L_NO ON L (NO)")));
        QVERIFY(
            c.execute(QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g "
                                     "WHERE i < 2000) INSERT INTO L (NO, CODE) SELECT CASE WHEN i % 100 = 0 "
                                     "THEN NULL ELSE i END, 'P' || (i % 40) FROM g")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM L WHERE NO IS NULL")).toInt(), 20);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"))
                     .toInt(),
                 0);
        c.close();
        Connection next;
        QVERIFY2(next.open(s), qPrintable(TestDatabase::errorsOf(next)));
        QCOMPARE(
            next.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE idx = 'IX_L_NO'")).toInt(),
            1);
    }

    void reservedNamesAreQuoted_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        const QString plain = QStringLiteral("SELECT a FROM t LEFT JOIN u ON t.x = u.left_x");
        QTest::newRow("sqlite call") << DatabaseKind::SQLite
                                     << QStringLiteral("SELECT left(MA_HS, 8), ISNULL (a, 0)")
                                     << QStringLiteral("SELECT \"left\"(MA_HS, 8), \"ISNULL\" (a, 0)");
        QTest::newRow("sqlite join untouched") << DatabaseKind::SQLite << plain << plain;
        QTest::newRow("sqlite literal untouched")
            << DatabaseKind::SQLite << QStringLiteral("SELECT 'RIGHT(x', RIGHT(b,2) -- LEFT(c)\nFROM t")
            << QStringLiteral("SELECT 'RIGHT(x', \"RIGHT\"(b,2) -- LEFT(c)\nFROM t");
        QTest::newRow("postgresql untouched")
            << DatabaseKind::PostgreSQL << QStringLiteral("SELECT LEFT(a, 1)")
            << QStringLiteral("SELECT LEFT(a, 1)");
        QTest::newRow("postgresql system column name")
            << DatabaseKind::PostgreSQL
            << QStringLiteral("SELECT t.CTID, ctid_x, 'ctid' FROM CTImages t WHERE ctid = ?")
            << QStringLiteral("SELECT t.\"CTID\", ctid_x, 'ctid' FROM CTImages t WHERE \"CTID\" = ?");
        QTest::newRow("postgresql search pattern")
            << DatabaseKind::PostgreSQL
            << QStringLiteral(
                   "SELECT a FROM t WHERE a LIKE ? AND b NOT like  ? AND c LIKE 'x%' AND 'LIKE ?' = d")
            << QStringLiteral(
                   "SELECT a FROM t WHERE a ILIKE ? COLLATE \"C\" AND b NOT ILIKE  ? COLLATE \"C\" AND "
                   "c LIKE 'x%' AND 'LIKE ?' = d");
        QTest::newRow("sqlite system column name untouched")
            << DatabaseKind::SQLite << QStringLiteral("SELECT CTID FROM t")
            << QStringLiteral("SELECT CTID FROM t");
    }
    void reservedNamesAreQuoted()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(SqlDialect(kind).nativeSql(sql), expected);
    }

    // Search boxes find "abc" in "ABC" on both databases, and never a different TCVN3 letter.
    void likeIgnoresAsciiCaseOnly_data() { TestDatabase::addKindRows(); }
    void likeIgnoresAsciiCaseOnly()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &conn = db.connection();
        QVERIFY(conn.execute(QStringLiteral("CREATE TABLE names (name VARCHAR(20))")));
        for (const QString &name :
             {QStringLiteral("Cong ty ABC"), QStringLiteral("\u00c2n"), QStringLiteral("\u00e2n")}) {
            QVERIFY(conn.execute(QStringLiteral("INSERT INTO names (name) VALUES (?)"), {name}));
        }
        const auto count = [&](const QString &pattern) {
            return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM names WHERE name LIKE ?"), {pattern})
                .toInt();
        };
        QCOMPARE(count(QStringLiteral("%abc%")), 1);
        QCOMPARE(count(QStringLiteral("CONG%")), 1);
        QCOMPARE(count(QStringLiteral("\u00c2%")), 1);
    }

    void dateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("stored form") << QStringLiteral("2024-01-05 13:14:15")
                                     << QDateTime(QDate(2024, 1, 5), QTime(13, 14, 15));
        QTest::newRow("day first") << QStringLiteral("05/01/2024")
                                   << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        QTest::newRow("day first unpadded")
            << QStringLiteral("5/1/2024 7:05") << QDateTime(QDate(2024, 1, 5), QTime(7, 5));
        QTest::newRow("iso with T") << QStringLiteral("2024-01-05T13:14:15.250")
                                    << QDateTime(QDate(2024, 1, 5), QTime(13, 14, 15, 250));
        QTest::newRow("not a date") << QStringLiteral("31/02/2024") << QDateTime();
        QTest::newRow("text") << QStringLiteral("abc") << QDateTime();
    }
    void dateTexts()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(SqlDialect::parseDateText(text), expected);
    }
};

PARV_TEST(tst_Connection)
#include "tst_connection.moc"
