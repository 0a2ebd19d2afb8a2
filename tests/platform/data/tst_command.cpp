#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"

#include <QTest>

namespace {

CommandParameter in(const char *name, QMetaType type)
{
    return {QString::fromLatin1(name), ParameterDirection::Input, type, QVariant()};
}

CommandParameter out(const char *name, QMetaType type)
{
    return {QString::fromLatin1(name), ParameterDirection::Output, type, QVariant()};
}

// Procedures of these tests: they work on the table T (a INTEGER, b TEXT).
void registerTestProcedures()
{
    const QMetaType int32 = QMetaType::fromType<int>();
    const QMetaType text = QMetaType::fromType<QString>();
    ProcedureRegistry::add(
        {QStringLiteral("test_AddRow"),
         {in("@A", int32), in("@B", text), out("@TOTAL", int32), out("@ERRORSTRING", text)},
         [](ProcedureCall &call) {
             Connection &c = call.connection();
             if (!c.execute(QStringLiteral("INSERT INTO T (a, b) VALUES (?, ?)"),
                            {call.value(QStringLiteral("@A")), call.value(QStringLiteral("@b"))})) {
                 throw c.lastError(QStringLiteral("Adding the row"));
             }
             call.setValue(QStringLiteral("@TOTAL"),
                           c.scalar(QStringLiteral("SELECT sum(a) FROM T")).toInt());
             call.setValue(QStringLiteral("@ERRORSTRING"), QString());
         }});
    // Writes a row, then fails on a statement the database refuses.
    ProcedureRegistry::add({QStringLiteral("test_FailHalfway"), {in("@A", int32)}, [](ProcedureCall &call) {
                                Connection &c = call.connection();
                                if (!c.execute(QStringLiteral("INSERT INTO T (a, b) VALUES (?, 'half')"),
                                               {call.value(QStringLiteral("@A"))})) {
                                    throw c.lastError(QStringLiteral("Adding the row"));
                                }
                                if (!c.execute(QStringLiteral("INSERT INTO NoSuchTable (x) VALUES (1)"))) {
                                    throw c.lastError(QStringLiteral("Adding the detail"));
                                }
                            }});
    ProcedureRegistry::add({QStringLiteral("test_ListRows"), {in("@MIN", int32)}, [](ProcedureCall &call) {
                                call.setResult(QStringLiteral("SELECT a, b FROM T WHERE a >= ? ORDER BY a"),
                                               {call.value(QStringLiteral("@MIN"))});
                            }});
    ProcedureRegistry::add({QStringLiteral("test_NotBuilt"), {in("@A", int32)}, {}});
}

} // namespace

class tst_Command : public QObject
{
    Q_OBJECT

private:
    static int count(Connection &c, const QString &where = QStringLiteral("1 = 1"))
    {
        return c.scalar(QStringLiteral("SELECT count(*) FROM T WHERE ") + where).toInt();
    }

private slots:
    void initTestCase() { registerTestProcedures(); }

    void procedureParametersAreKnownByName()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Command cmd(db.connection(), QStringLiteral("TEST_ADDROW"), true);
        QCOMPARE(cmd.parameterCount(), 5);
        QCOMPARE(cmd.parameter(0).name, QStringLiteral("@RETURN_VALUE"));
        QCOMPARE(cmd.parameter(0).direction, ParameterDirection::ReturnValue);
        QCOMPARE(cmd.parameter(QStringLiteral("@total")).direction, ParameterDirection::Output);
        QCOMPARE(cmd.parameter(QStringLiteral("@B")).type, QMetaType::fromType<QString>());
        try {
            cmd.parameter(QStringLiteral("@NOPE"));
            QFAIL("an unknown parameter name was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::ItemNotFound);
        }
    }

    void unknownAndUnbuiltProceduresFail()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        try {
            Command cmd(db.connection(), QStringLiteral("test_NoSuchProcedure"), true);
            QFAIL("an unknown procedure was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::ProcedureNotFound);
            QVERIFY(e.description().contains(QLatin1String("test_NoSuchProcedure")));
        }
        Command cmd(db.connection(), QStringLiteral("test_NotBuilt"), true);
        cmd.setValue(QStringLiteral("@A"), 1);
        try {
            cmd.execute();
            QFAIL("a procedure without a body reported success");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::NotImplemented);
            QVERIFY(e.description().contains(QLatin1String("not available in this version")));
        }
    }

    // A procedure is one entry whatever case it is added, replaced or asked for in.
    void proceduresAreOneEntryWithoutCase_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("replacedAs");
        QTest::addColumn<QString>("askedAs");
        QTest::newRow("same case") << QStringLiteral("test_Replaced") << QStringLiteral("test_Replaced")
                                   << QStringLiteral("TEST_REPLACED");
        QTest::newRow("other case") << QStringLiteral("test_Swapped") << QStringLiteral("TEST_SWAPPED")
                                    << QStringLiteral("Test_sWapped");
    }
    void proceduresAreOneEntryWithoutCase()
    {
        QFETCH(QString, added);
        QFETCH(QString, replacedAs);
        QFETCH(QString, askedAs);
        const QMetaType int32 = QMetaType::fromType<int>();
        const qsizetype before = ProcedureRegistry::names().size();
        ProcedureRegistry::add({added, {in("@A", int32)}, {}});
        ProcedureRegistry::add({added + QStringLiteral("After"), {}, {}});
        ProcedureRegistry::add({replacedAs, {in("@A", int32), in("@B", int32)}, {}});
        const QStringList names = ProcedureRegistry::names();
        QCOMPARE(names.size(), before + 2);
        // Replaced where it stood, under the name it was replaced as.
        QCOMPARE(names.at(before), replacedAs);
        QCOMPARE(ProcedureRegistry::parameters(askedAs).size(), 3);
        QVERIFY(ProcedureRegistry::setBody(askedAs, [](ProcedureCall &) {}));
        QVERIFY(
            ProcedureRegistry::setWholeBody(askedAs.toLower(), {QStringLiteral("@A")}, [](ProcedureCall &) {}));
        const std::optional<Procedure> found = ProcedureRegistry::find(askedAs.toUpper());
        QVERIFY(found);
        QCOMPARE(found->name, replacedAs);
        QVERIFY(found->body && found->wholeBody);
        QVERIFY(!ProcedureRegistry::find(added + QLatin1Char('X')));
        QVERIFY(!ProcedureRegistry::setBody(added.chopped(1), [](ProcedureCall &) {}));
    }

    void outputParametersComeBack_data() { TestDatabase::addKindRows(); }
    void outputParametersComeBack()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)")));
        Command cmd(c, QStringLiteral("test_AddRow"), true);
        cmd.setValue(QStringLiteral("@A"), QStringLiteral(" 40 ")); // converted to the parameter's type
        cmd.setValue(QStringLiteral("@B"), QStringLiteral("x"));
        QVERIFY(!cmd.execute());
        cmd.setValue(QStringLiteral("@A"), 2);
        QVERIFY(!cmd.execute());
        QCOMPARE(cmd.value(QStringLiteral("@TOTAL")), QVariant(42));
        QCOMPARE(cmd.value(QStringLiteral("@ERRORSTRING")).toString(), QString());
        QCOMPARE(cmd.value(QStringLiteral("@RETURN_VALUE")), QVariant(0));
        QCOMPARE(cmd.value(QStringLiteral("@A")), QVariant(2)); // inputs are left as the caller set them
        // It ran in a transaction of its own, which is committed.
        QVERIFY(!c.inTransaction());
        Connection other;
        QVERIFY(other.open(db.settings()));
        QCOMPARE(count(other), 2);

        cmd.setValue(QStringLiteral("@A"), QStringLiteral("many"));
        try {
            cmd.execute();
            QFAIL("a text was taken as a number");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
        }
        QCOMPARE(count(c), 2);
    }

    void failingProcedureLeavesNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("callerTransaction");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" own transaction"))) << kind << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" caller's transaction"))) << kind << true;
        }
    }
    void failingProcedureLeavesNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, callerTransaction);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)")));
        if (callerTransaction) {
            QVERIFY(c.beginTransaction());
            QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a, b) VALUES (1, 'before')")));
        }
        Command cmd(c, QStringLiteral("test_FailHalfway"), true);
        cmd.setValue(QStringLiteral("@A"), 7);
        try {
            cmd.execute();
            QFAIL("a failing procedure reported success");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DatabaseFailure);
            QVERIFY(!e.providerErrors().isEmpty());
        }
        // The failure is kept for the error log.
        QVERIFY(c.lastSql().contains(QLatin1String("NoSuchTable")));
        QVERIFY(!c.errors().isEmpty());
        QCOMPARE(c.inTransaction(), callerTransaction);
        if (callerTransaction) {
            // The caller's transaction goes on without the procedure's half-done work.
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO T (a, b) VALUES (2, 'after')")),
                     qPrintable(TestDatabase::errorsOf(c)));
            QVERIFY(c.commit());
            QCOMPARE(count(c), 2);
        } else {
            QCOMPARE(count(c), 0);
        }
        QCOMPARE(count(c, QStringLiteral("b = 'half'")), 0);
    }

    void procedureJoinsCallerTransaction_data() { TestDatabase::addKindRows(); }
    void procedureJoinsCallerTransaction()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)")));
        QVERIFY(c.beginTransaction());
        Command cmd(c, QStringLiteral("test_AddRow"), true);
        cmd.setValue(QStringLiteral("@A"), 5);
        cmd.setValue(QStringLiteral("@B"), QStringLiteral("x"));
        cmd.execute();
        cmd.execute();
        QVERIFY(c.inTransaction());
        QCOMPARE(cmd.value(QStringLiteral("@TOTAL")), QVariant(10));
        QVERIFY(c.rollback());
        QCOMPARE(count(c), 0);
    }

    void procedureHandsBackRows_data() { TestDatabase::addKindRows(); }
    void procedureHandsBackRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)")));
        for (int a : {1, 5, 9}) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO T (a, b) VALUES (?, ?)"),
                              {a, QString::number(a * 10)}));
        }
        Command cmd(c, QStringLiteral("test_ListRows"), true);
        cmd.setValue(QStringLiteral("@MIN"), 5);
        const RecordsetPtr rows = cmd.execute();
        QVERIFY(rows);
        QCOMPARE(rows->recordCount(), 2);
        QCOMPARE(rows->value(QStringLiteral("B")).toString(), QStringLiteral("50"));
        rows->moveNext();
        QCOMPARE(rows->value(QStringLiteral("a")).toInt(), 9);
    }

    void textCommandsBindByName_data() { TestDatabase::addKindRows(); }
    void textCommandsBindByName()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (a INTEGER, b TEXT)")));

        // Parameters added in another order than the text names them.
        Command insert(c, QStringLiteral("INSERT INTO T (a, b) VALUES (@A, @B)"), false);
        insert.append(QStringLiteral("@B"), QStringLiteral("it's @A"));
        insert.append(QStringLiteral("@A"), 3);
        int rows = 0;
        QVERIFY(!insert.execute(&rows));
        QCOMPARE(rows, 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT b FROM T WHERE a = 3")).toString(),
                 QStringLiteral("it's @A"));

        // A name inside a literal is text, not a placeholder; a name may come twice.
        Command query(c, QStringLiteral("SELECT count(*) AS n FROM T WHERE b <> '@B' AND a = @a AND a >= @A"),
                      false);
        query.append(QStringLiteral("@A"), 3);
        const RecordsetPtr result = query.execute();
        QVERIFY(result);
        QCOMPARE(result->value(QStringLiteral("n")).toInt(), 1);

        // Without names, '?' placeholders take the parameters in order.
        Command positional(c, QStringLiteral("UPDATE T SET b = ? WHERE a = ?"), false);
        positional.append(QStringLiteral("p1"), QStringLiteral("new"));
        positional.append(QStringLiteral("p2"), 3);
        positional.execute(&rows);
        QCOMPARE(rows, 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT b FROM T")).toString(), QStringLiteral("new"));

        Command undeclared(c, QStringLiteral("DELETE FROM T WHERE a = @MISSING"), false);
        try {
            undeclared.execute();
            QFAIL("an undeclared variable was run");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
        }
        Command failing(c, QStringLiteral("DELETE FROM NoSuchTable WHERE a = @A"), false);
        failing.append(QStringLiteral("@A"), 1);
        try {
            failing.execute();
            QFAIL("a failed statement reported success");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DatabaseFailure);
            QCOMPARE(c.lastSql(), QStringLiteral("DELETE FROM NoSuchTable WHERE a = ?"));
        }
        QCOMPARE(count(c), 1);
    }

    void parameterValuesAreConverted_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QMetaType>("type");
        QTest::addColumn<QVariant>("expected"); // invalid: refused
        const QMetaType int16 = QMetaType::fromType<short>();
        const QMetaType int32 = QMetaType::fromType<int>();
        const QMetaType number = QMetaType::fromType<double>();
        const QMetaType date = QMetaType::fromType<QDateTime>();
        QTest::newRow("text to int32") << QVariant(QStringLiteral("12")) << int32 << QVariant(12);
        QTest::newRow("number to int16") << QVariant(7.0) << int16 << QVariant::fromValue(short(7));
        QTest::newRow("int16 overflow") << QVariant(40000) << int16 << QVariant();
        QTest::newRow("text to number") << QVariant(QStringLiteral("1.5")) << number << QVariant(1.5);
        QTest::newRow("empty text to number") << QVariant(QString(QLatin1String(""))) << number << QVariant();
        QTest::newRow("word to int32") << QVariant(QStringLiteral("abc")) << int32 << QVariant();
        QTest::newRow("day-first text to date") << QVariant(QStringLiteral("05/01/2024")) << date
                                                << QVariant(QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        QTest::newRow("date to date")
            << QVariant(QDate(2024, 1, 5)) << date << QVariant(QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        QTest::newRow("bad date") << QVariant(QStringLiteral("31/02/2024")) << date << QVariant();
        QTest::newRow("null stays null") << QVariant() << int32 << QVariant(int32);
    }
    void parameterValuesAreConverted()
    {
        QFETCH(QVariant, value);
        QFETCH(QMetaType, type);
        QFETCH(QVariant, expected);
        try {
            const QVariant converted = Command::convert(value, type, QStringLiteral("@X"));
            QVERIFY2(expected.isValid(), qPrintable(converted.toString()));
            QCOMPARE(converted.metaType(), type);
            QCOMPARE(converted.isNull(), expected.isNull());
            QCOMPARE(converted, expected);
        } catch (const Error &e) {
            QVERIFY2(!expected.isValid(), qPrintable(e.description()));
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
        }
    }
};

PARV_TEST(tst_Command)
#include "tst_command.moc"
