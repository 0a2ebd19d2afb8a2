#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/SqlDialect.h"

#include <QTest>

// The functions the program's SQL calls give the same answers on both databases.
class tst_SystemFunctions : public QObject
{
    Q_OBJECT

private:
    // One database of each kind, shared by the rows of the table test.
    std::map<DatabaseKind, std::unique_ptr<TestDatabase>> m_samples;

    // One row with values and one Null of each kind.
    static bool fillSample(Connection &c)
    {
        const SqlDialect &d = c.dialect();
        const QList<SqlColumn> columns{
            {QStringLiteral("t"), SqlType::Text, 0, 0, false, false, {}},
            {QStringLiteral("tn"), SqlType::Text, 0, 0, false, false, {}},
            {QStringLiteral("tc"), SqlType::Text, 0, 0, false, false, {}},
            {QStringLiteral("n"), SqlType::Double, 0, 0, false, false, {}},
            {QStringLiteral("nn"), SqlType::Double, 0, 0, false, false, {}},
            {QStringLiteral("d"), SqlType::DateTime, 0, 0, false, false, {}},
            {QStringLiteral("d2"), SqlType::Date, 0, 0, false, false, {}},
            {QStringLiteral("dn"), SqlType::DateTime, 0, 0, false, false, {}},
        };
        return c.execute(d.createTable(QStringLiteral("F"), columns))
               && c.execute(
                   QStringLiteral(
                       "INSERT INTO F (t, tn, tc, n, nn, d, d2, dn) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("Abc  "), QVariant(),
                    QString::fromLatin1("Th\xab"
                                        "ng b\xb8o"),
                    2.5, QVariant(), QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30)), QDate(2024, 3, 1),
                    QDateTime()});
    }

private slots:
    void sameResultsOnBothDatabases_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected"); // Null: a Null result; invalid: the statement fails
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        const struct
        {
            const char *expression;
            QVariant expected;
        } cases[] = {
            {"LEFT(t, 2)", QStringLiteral("Ab")},
            {"left(t, 10)", QStringLiteral("Abc  ")},
            {"RIGHT(t, 3)", QStringLiteral("c  ")},
            {"LEFT(tn, 2)", null},
            {"LEN(t)", 3},
            {"LEN('')", 0},
            {"LEN(tn)", null},
            {"ISNULL(tn, 'x')", QStringLiteral("x")},
            {"ISNULL(t, 'x')", QStringLiteral("Abc  ")},
            {"ISNULL(nn, 0)", 0.0},
            {"ISNULL(n, 0)", 2.5},
            {"YEAR(d)", 2024},
            {"MONTH(d)", 1},
            {"DAY(d)", 31},
            {"YEAR(dn)", null},
            {"DAY('05/01/2024')", 5},
            {"DMY_TEXT(d)", QStringLiteral("31/01/2024")},
            {"DMY_TEXT(d2)", QStringLiteral("01/03/2024")},
            {"DMY_TEXT('05/01/2024')", QStringLiteral("05/01/2024")},
            {"DMY_TEXT(dn)", null},
            {"DMY_TEXT('x')", QVariant()},
            {"DATEDIFF('day', d, d2)", 30},
            {"DATEDIFF('Day', d2, d)", -30},
            {"DATEDIFF('month', d, d2)", 2},
            {"DATEDIFF('year', d, d2)", 0},
            {"DATEDIFF('day', '31/12/2023', d)", 31},
            {"DATEDIFF('day', dn, d)", null},
            {"DATEDIFF('week', d, d2)", QVariant()},
            {"DATEADD('month', 1, d)", QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30))},
            {"DATEADD('day', -1, d2)", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
            {"DATEADD('year', 1, DATEADD('day', -1, d2))", QDateTime(QDate(2025, 2, 28), QTime(0, 0))},
            {"DATEADD('day', 1, dn)", null},
            {"DATEADD('hour', 1, d)", QVariant()},
            {"TCVN2Unicode(tc)", QString::fromUtf8("Th\xc3\xb4ng b\xc3\xa1o")},
            {"TCVN2Unicode(t)", QStringLiteral("Abc  ")},
            {"TCVN2Unicode(tn)", null},
        };
        for (const auto &[rowName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(rowName + QLatin1Char(' ') + QLatin1String(c.expression)))
                    << kind << QString::fromLatin1(c.expression) << c.expected;
            }
        }
    }
    void sameResultsOnBothDatabases()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        std::unique_ptr<TestDatabase> &db = m_samples[kind];
        if (!db) {
            db = std::make_unique<TestDatabase>(kind, TestDatabase::Contents::Schema);
            if (db->isOpen()) {
                QVERIFY2(fillSample(db->connection()), qPrintable(TestDatabase::errorsOf(db->connection())));
            }
        }
        if (db->skipped()) {
            QSKIP("PostgreSQL tests need PARV_TEST_PG (see scripts/test-postgres)");
        }
        QVERIFY2(db->isOpen(), qPrintable(db->errorText()));
        Connection &c = db->connection();

        std::optional<QSqlQuery> q
            = c.select(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM F"));
        if (!expected.isValid()) {
            QVERIFY2(!q, "an invalid call was not refused");
            QVERIFY(!c.errors().isEmpty());
            return;
        }
        QVERIFY2(q && q->next(), qPrintable(TestDatabase::errorsOf(c)));
        const QVariant actual = c.dialect().readColumn(*q, 0);
        if (expected.isNull()) {
            QVERIFY2(actual.isNull(), qPrintable(actual.toString()));
        } else if (expected.typeId() == QMetaType::QDateTime) {
            QCOMPARE(actual.typeId(), QMetaType::QDateTime);
            QCOMPARE(actual.toDateTime(), expected.toDateTime());
        } else if (expected.typeId() == QMetaType::QString) {
            QCOMPARE(actual.typeId(), QMetaType::QString);
            QCOMPARE(actual.toString(), expected.toString());
        } else {
            QVERIFY2(!actual.isNull() && actual.canConvert<double>(), qPrintable(actual.toString()));
            QCOMPARE(actual.toDouble(), expected.toDouble());
        }
    }

    void cleanupTestCase() { m_samples.clear(); }

    void getDateIsNow_data() { TestDatabase::addKindRows(); }
    void getDateIsNow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QVariant now = db.connection().scalar(QStringLiteral("SELECT GETDATE()"));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(now.typeId(), QMetaType::QDateTime);
        QVERIFY2(before <= now.toDateTime() && now.toDateTime() <= after, qPrintable(now.toString()));
    }

    void functionsWorkInWhereAndUpdate_data() { TestDatabase::addKindRows(); }
    void functionsWorkInWhereAndUpdate()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        QVERIFY(fillSample(c));
        int rows = 0;
        QVERIFY2(
            c.execute(QStringLiteral("UPDATE F SET tn = TCVN2Unicode(tc), t = LEFT(t, 1) WHERE tn IS NULL"
                                     " AND YEAR(d) = ? AND DATEDIFF('day', d, ?) > 0"),
                      {2024, QDate(2024, 2, 1)}, &rows),
            qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(rows, 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT tn FROM F")).toString(),
                 QString::fromUtf8("Th\xc3\xb4ng b\xc3\xa1o"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT t FROM F")).toString(), QStringLiteral("A"));
    }
};

PARV_TEST(tst_SystemFunctions)
#include "tst_systemfunctions.moc"
