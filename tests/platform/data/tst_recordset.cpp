#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/data/ValueMisfit.h"
#include "tst_recordsetfixture.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <limits>

using namespace RecordsetFixture;

// Rows, cursor, pending edits, clones, find, filter and sort, on each database.
class RecordsetTest : public QObject
{
    Q_OBJECT

private:
    // Every cell of the recordset is what the driver reads for it, typed as its field.
    static void matchesTheDriver(Connection &c, const QString &sql, int rows)
    {
        const RecordsetPtr rs = Recordset::open(c, sql);
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        int row = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row) {
            QVERIFY(q.next());
            for (int f = 0; f < rs->fieldCount(); ++f) {
                const QVariant driver = c.dialect().readValue(q.value(f), rs->fieldType(f));
                const QVariant ours = rs->value(f);
                QCOMPARE(ours.isNull(), driver.isNull());
                if (!driver.isNull()) {
                    QCOMPARE(ours.typeId(), driver.typeId());
                    QCOMPARE(ours, driver);
                }
            }
        }
        QCOMPARE(row, rows);
    }

private slots:
    // Field names are found in any case, whatever characters they hold; a name the query does not
    // give, however close, is none.
    void fieldsByNameInAnyCase_data() { TestDatabase::addKindRows(); }
    void fieldsByNameInAnyCase()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(
            db.connection(),
            QStringLiteral("SELECT ID, Code AS \"Mã_Hàng\", QTY AS qty_z, NAME AS \"_Name9\" "
                           "FROM ITEMS"));
        const QList<std::pair<QString, int>> asked{
            {QStringLiteral("id"), 0},      {QStringLiteral("Id"), 0},
            {QStringLiteral("MÃ_HÀNG"), 1}, {QStringLiteral("mã_hàng"), 1},
            {QStringLiteral("Mã_Hàng"), 1}, {QStringLiteral("QTY_Z"), 2},
            {QStringLiteral("qty_Z"), 2},   {QStringLiteral("_NAME9"), 3},
            {QStringLiteral("_name9"), 3},  {QStringLiteral("ma_hang"), -1},
            {QStringLiteral("QTY_"), -1},   {QStringLiteral("_NAME9 "), -1},
            {QString(70, u'Q'), -1},        {QString(), -1},
        };
        for (const auto &[name, field] : asked) {
            QVERIFY2(rs->fieldIndex(name) == field, qPrintable(name));
        }
    }

    void openReadsEveryRow_data() { TestDatabase::addKindRows(); }
    void openReadsEveryRow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());

        Recordset rs;
        QSignalSpy reset(&rs, &Recordset::viewReset);
        rs.openQuery(db.connection(), itemsSql);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(rs.recordCount(), 5);
        QCOMPARE(rs.fieldCount(), 8);
        QVERIFY(rs.fieldIndex(QStringLiteral("code")) >= 0);
        QCOMPARE(rs.fieldIndex(QStringLiteral("Code")), rs.fieldIndex(QStringLiteral("CODE")));
        QCOMPARE(rs.fieldIndex(QStringLiteral("nope")), -1);
        QVERIFY(!rs.eof() && !rs.bof());
        QCOMPARE(rs.bookmark(), 1);
        QCOMPARE(rs.absolutePosition(), 1);
        QCOMPARE(rs.value(QStringLiteral("Name")).toString(), QStringLiteral("Apple"));
        QCOMPARE(rs.fieldType(rs.fieldIndex(QStringLiteral("QTY"))), QMetaType::fromType<qlonglong>());
        QCOMPARE(rs.value(QStringLiteral("day")).toDateTime(), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        QVERIFY(rs.isNull(QStringLiteral("note")));
        rs.moveNext();
        QCOMPARE(rs.value(QStringLiteral("NOTE")).toString(), QStringLiteral("ripe"));
        QCOMPARE(rs.value(QStringLiteral("PRICE")).toDouble(), 0.25);

        const RecordsetPtr one = Recordset::open(
            db.connection(), QStringLiteral("SELECT * FROM ITEMS WHERE CODE = ?"), {QStringLiteral("C03")});
        QCOMPARE(one->recordCount(), 1);
        QVERIFY(one->isNull(QStringLiteral("PRICE")));

        const RecordsetPtr none
            = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM ITEMS WHERE QTY < 0"));
        QVERIFY(none->eof() && none->bof());
        QCOMPARE(none->recordCount(), 0);
        QCOMPARE(none->fieldCount(), 8);
    }

    // Dates come back row by row as the driver gives them, a repeated one too (each distinct text
    // is converted once), with a time of day, Nulls and the same column twice.
    void datesMatchTheDriverRowByRow_data() { TestDatabase::addKindRows(); }
    void datesMatchTheDriverRowByRow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        Connection &c = db.connection();
        const QDateTime morning(QDate(2024, 1, 5), QTime(7, 5, 9));
        QVERIFY(c.execute(QStringLiteral("UPDATE ITEMS SET DAY = ? WHERE ID = 4"), {morning}));
        const QString sql
            = QStringLiteral("SELECT ID, DAY, DAY AS AGAIN FROM ITEMS WHERE ID > ? ORDER BY ID");
        const RecordsetPtr rs = Recordset::open(c, sql, {0});
        const QList<QVariant> expected{QDateTime(QDate(2024, 1, 5), QTime(0, 0)),
                                       QDateTime(QDate(2024, 2, 10), QTime(0, 0)), QVariant(), morning,
                                       QDateTime(QDate(2024, 3, 1), QTime(0, 0))};
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        QVERIFY(q.prepare(sql));
        q.addBindValue(0);
        QVERIFY(q.exec());
        int row = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row) {
            QVERIFY(q.next());
            const QVariant driver = c.dialect().readColumn(q, 1);
            for (const char *field : {"DAY", "AGAIN"}) {
                const QVariant value = rs->value(QString::fromLatin1(field));
                QCOMPARE(value.isNull(), expected.at(row).isNull());
                QCOMPARE(value.toDateTime(), expected.at(row).toDateTime());
                QCOMPARE(value.toDateTime(), driver.toDateTime());
                QCOMPARE(value.toDateTime().timeSpec(), driver.toDateTime().timeSpec());
            }
        }
        QCOMPARE(row, 5);
    }

    // SQLite's texts are read past the driver, and a text as the row before it shares that row's
    // value: every row still holds what the driver gives, typed as its field, through Nulls,
    // numbers and texts that are no well-formed UTF-8 between the repeats.
    void textsMatchTheDriverRowByRow_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addRow("plain") << QStringLiteral("'A01'");
        QTest::addRow("TCVN3") << QStringLiteral("'Th\u00abng b\u00b8o'");
        QTest::addRow("empty") << QStringLiteral("''");
        QTest::addRow("beyond the basic plane") << QStringLiteral("CAST(X'F09F9880' AS TEXT)");
        QTest::addRow("inner nul") << QStringLiteral("CAST(X'410042' AS TEXT)");
        QTest::addRow("malformed") << QStringLiteral("CAST(X'C341FF' AS TEXT)");
        QTest::addRow("byte order mark") << QStringLiteral("CAST(X'EFBBBF41' AS TEXT)");
    }
    void textsMatchTheDriverRowByRow()
    {
        QFETCH(QString, value);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        // One column of the value, repeated and broken by a Null, a number and other texts.
        const QString sql = QStringLiteral("SELECT column1 AS V, column2 AS W FROM (VALUES (%1, 1), (%1, 1), "
                                           "(NULL, 1), (%1, 2), ('other', 2), (%1, 2), (7, 3), (%1, 3), "
                                           "(%1, 'x'))")
                                .arg(value);
        matchesTheDriver(c, sql, 9);
    }

    // PostgreSQL's numbers and texts are read from the server's texts past the driver: each still
    // holds what the driver reads, at the edges of their ranges, repeated, and where the driver's
    // way is kept (an infinity, an integer beyond 64 bits).
    void numbersAndTextsMatchTheDriver_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("value");
        const QList<std::pair<const char *, const char *>> cases{
            {"real", "CAST('0.1' AS DOUBLE PRECISION)"},
            {"negative zero", "CAST('-0' AS DOUBLE PRECISION)"},
            {"large real", "CAST('1.7976931348623157e308' AS DOUBLE PRECISION)"},
            {"tiny real", "CAST('4.9e-324' AS DOUBLE PRECISION)"},
            {"infinity", "CAST('Infinity' AS DOUBLE PRECISION)"},
            {"decimal with many places", "CAST('12345678.123456789012345' AS NUMERIC(30, 15))"},
            {"negative decimal", "CAST('-0.0050' AS NUMERIC(18, 4))"},
            {"integer", "CAST(-2147483648 AS INTEGER)"},
            {"largest big integer", "CAST('9223372036854775807' AS BIGINT)"},
            {"smallest big integer", "CAST('-9223372036854775808' AS BIGINT)"},
            {"decimal beyond 64 bits", "CAST('92233720368547758070' AS NUMERIC(30, 0))"},
            {"TCVN3 text", "CAST('Th\u00abng b\u00b8o' AS VARCHAR(20))"},
            {"empty text", "CAST('' AS VARCHAR(20))"},
            {"padded text", "CAST('ab' AS CHAR(5))"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, value] : cases) {
                QTest::addRow("%s: %s", qPrintable(kindName), name) << kind << QString::fromUtf8(value);
            }
        }
    }
    void numbersAndTextsMatchTheDriver()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, value);
        PARV_TEST_DATABASE(db, kind);
        const QString sql
            = QStringLiteral("SELECT column1 AS V, column2 AS W FROM (VALUES (%1, 1), (%1, 2), (NULL, 3), "
                             "(%1, 4)) t ORDER BY column2")
                  .arg(value);
        matchesTheDriver(db.connection(), sql, 4);
    }

    // Cells stored as the row before's share its value on both databases: each still holds what
    // the driver reads, a Null and a change of column between equal cells included.
    void repeatedCellsMatchTheDriver_data() { TestDatabase::addKindRows(); }
    void repeatedCellsMatchTheDriver()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        PARV_CREATE_ITEMS(c);
        // Apple and apricot (QTY 10, the same day) last; the column S is Null, then 10, 10.
        QVERIFY(c.execute(QStringLiteral("UPDATE ITEMS SET PRICE = 10 WHERE ID = 2")));
        const QString sql = QStringLiteral(
            "SELECT ID, QTY, PRICE, DAY, CASE WHEN QTY = 10 THEN QTY END AS S, NAME FROM ITEMS "
            "ORDER BY QTY, ID");
        matchesTheDriver(c, sql, 5);
    }

    // Numbers and Nulls repeated down the rows, broken by others, and a column that turns real
    // under whole numbers repeated before it: each cell still holds what the driver reads.
    void repeatedNumbersMatchTheDriver_data() { TestDatabase::addKindRows(); }
    void repeatedNumbersMatchTheDriver()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        const QString sql = QStringLiteral(
            "SELECT column1 AS N, column2 AS R, column3 AS W, column4 AS O FROM (VALUES (7, 0.5, 4, 1), "
            "(7, 0.5, 4, 2), (NULL, 0.5, 4, 3), (NULL, NULL, 4.5, 4), (NULL, NULL, 4.5, 5), (8, 0.25, 4, 6), "
            "(8, 0.25, 4, 7), (7, 0.5, NULL, 8), (7, 0.5, NULL, 9)) t ORDER BY column4");
        matchesTheDriver(db.connection(), sql, 9);
    }

    // A query that fails part way raises and keeps the rows held before; read to its end or not,
    // it holds no lock that keeps another user from writing.
    void failurePartWayKeepsTheRows_data() { TestDatabase::addKindRows(); }
    void failurePartWayKeepsTheRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        PARV_CREATE_ITEMS(c);
        // The absolute value of the least whole number overflows on both databases.
        const RecordsetPtr rs = Recordset::open(
            c,
            QStringLiteral("SELECT ID, CASE WHEN QTY = 999 THEN ABS(-9223372036854775807 - 1 + 0 * QTY) "
                           "ELSE QTY END "
                           "AS Q FROM ITEMS WHERE ID > ? ORDER BY ID"),
            {0});
        QCOMPARE(rs->recordCount(), 5);
        Connection other;
        QVERIFY2(other.open(db.settings()), qPrintable(TestDatabase::errorsOf(other)));
        QVERIFY2(other.execute(QStringLiteral("UPDATE ITEMS SET QTY = 999 WHERE ID = 4")),
                 qPrintable(TestDatabase::errorsOf(other)));
        try {
            rs->requery();
            QFAIL("a failed row was passed over");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DatabaseFailure);
            QVERIFY(!e.providerErrors().isEmpty());
        }
        QCOMPARE(rs->recordCount(), 5);
        rs->setBookmark(4);
        QCOMPARE(rs->value(QStringLiteral("Q")).toInt(), 10);
        QVERIFY2(other.execute(QStringLiteral("UPDATE ITEMS SET QTY = 11 WHERE ID = 4")),
                 qPrintable(TestDatabase::errorsOf(other)));
        rs->requery();
        rs->setBookmark(4);
        QCOMPARE(rs->value(QStringLiteral("Q")).toInt(), 11);
        QVERIFY2(other.execute(QStringLiteral("UPDATE ITEMS SET QTY = 12 WHERE ID = 4")),
                 qPrintable(TestDatabase::errorsOf(other)));
    }

    // An expression column has the type of what it computes on both databases, whatever its
    // first row holds: a whole-number fallback (COALESCE(x, 0)) or a Null first never makes the
    // later reals whole numbers.
    void expressionColumnsKeepTheirValuesType_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QList<double>>("values");
        const QList<std::pair<const char *, const char *>> cases{
            {"fallback first", "COALESCE(PRICE, 0)"},
            {"null first", "CASE WHEN PRICE IS NULL THEN NULL ELSE PRICE END"},
            {"sum of reals after a whole zero",
             "COALESCE((SELECT SUM(I.PRICE) FROM ITEMS I WHERE I.ID = T.ID), 0)"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, expression] : cases) {
                QTest::addRow("%s on %s", name, qPrintable(kindName))
                    << kind << QString::fromLatin1(expression) << QList<double>{0, 1.5, 0.25, 2.0, 3.0};
            }
        }
    }
    void expressionColumnsKeepTheirValuesType()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, expression);
        QFETCH(QList<double>, values);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        // Cherry (no price) first.
        const RecordsetPtr rs = Recordset::open(
            db.connection(),
            QStringLiteral("SELECT ") + expression
                + QStringLiteral(" AS P FROM ITEMS T ORDER BY CASE WHEN T.PRICE IS NULL THEN 0 "
                                 "ELSE 1 END, T.ID"));
        QCOMPARE(rs->recordCount(), int(values.size()));
        QCOMPARE(rs->fieldType(0), QMetaType::fromType<double>());
        int row = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row) {
            const QVariant v = rs->value(0);
            if (row == 0 && v.isNull()) {
                continue;
            }
            QCOMPARE(v.typeId(), QMetaType::Double);
            QCOMPARE(v.toDouble(), values.at(row));
        }
    }

    // The declared length of a text column, which editors take as their limit.
    void fieldSizes_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("size");
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: short text", qPrintable(k)) << kind << "CODE" << 20;
            QTest::addRow("%s: longer text", qPrintable(k)) << kind << "NAME" << 100;
            QTest::addRow("%s: text of any length", qPrintable(k)) << kind << "NOTE" << 0;
            QTest::addRow("%s: number", qPrintable(k)) << kind << "QTY" << 0;
            QTest::addRow("%s: date", qPrintable(k)) << kind << "DAY" << 0;
            QTest::addRow("%s: expression", qPrintable(k)) << kind << "LABEL" << 0;
        });
    }
    void fieldSizes()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, field);
        QFETCH(int, size);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(
            db.connection(), QStringLiteral("SELECT ITEMS.*, CODE || NAME AS LABEL FROM ITEMS ORDER BY ID"));
        QCOMPARE(rs->fieldSize(rs->fieldIndex(field)), size);
    }

    // A text longer than its column is refused when it is set, the same on both databases (one
    // kept it whole, the other refused it at the save); a column of any length takes anything.
    void textsLongerThanTheirColumnAreRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: as long as the column", qPrintable(k))
                << kind << "CODE" << QVariant(QString(20, QLatin1Char('x'))) << true;
            QTest::addRow("%s: one character more", qPrintable(k))
                << kind << "CODE" << QVariant(QString(21, QLatin1Char('x'))) << false;
            QTest::addRow("%s: a number too long as text", qPrintable(k))
                << kind << "CODE" << QVariant(1.2345678901234567e25) << false;
            QTest::addRow("%s: ten megabytes", qPrintable(k))
                << kind << "NAME" << QVariant(QString(10 << 20, QLatin1Char('y'))) << false;
            QTest::addRow("%s: any length", qPrintable(k))
                << kind << "NOTE" << QVariant(QString(100000, QLatin1Char('z'))) << true;
        });
    }
    void textsLongerThanTheirColumnAreRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);
        try {
            rs->setValue(field, value);
            QVERIFY2(fits, "a text longer than its column was taken");
            rs->updateBatch();
            QCOMPARE(db.connection().scalar(QStringLiteral("SELECT %1 FROM ITEMS WHERE ID = 1").arg(field)),
                     QVariant(value.toString()));
        } catch (const Error &e) {
            QVERIFY2(!fits, qPrintable(e.description()));
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
            QVERIFY2(e.description().contains(field, Qt::CaseInsensitive),
                     qPrintable(e.description().left(300)));
            QVERIFY(e.description().size() < 400); // the text's beginning only
            QCOMPARE(rs->rowStatus(), int(Recordset::Unmodified));
        }
    }

    // A value its column cannot hold is refused when it is set, the same on both databases
    // (SQLite stored 1E+20 as the smallest whole number and NaN as Null): nothing is pending and
    // nothing is stored. What fits is stored as given.
    void valuesOutsideTheirColumnAreRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("reason");   // -1: it fits
        QTest::addColumn<QString>("told"); // a part of the clerk's reason
        using R = ValueMisfit::Reason;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        forEachKind([&](const QString &k, DatabaseKind kind) {
            const auto row = [&](const char *name) {
                return (k + QStringLiteral(": ") + QLatin1String(name)).toLocal8Bit();
            };
            QTest::newRow(row("integer, 20 digits as text"))
                << kind << "I" << QVariant(QStringLiteral("99999999999999999999")) << int(R::OutOfRange)
                << "2147483647";
            QTest::newRow(row("bigint, 20 digits as text"))
                << kind << "B" << QVariant(QStringLiteral("99999999999999999999")) << int(R::OutOfRange)
                << "9223372036854775807";
            QTest::newRow(row("bigint, its largest"))
                << kind << "B" << QVariant(QStringLiteral("9223372036854775807")) << -1 << "";
            QTest::newRow(row("integer, one past its largest"))
                << kind << "I" << QVariant(qlonglong(2147483648)) << int(R::OutOfRange) << "-2147483648";
            QTest::newRow(row("integer, its smallest"))
                << kind << "I" << QVariant(-2147483647 - 1) << -1 << "";
            QTest::newRow(row("integer, 1E+10 as a real"))
                << kind << "I" << QVariant(1e10) << int(R::OutOfRange) << "2147483647";
            QTest::newRow(row("smallint, 40000"))
                << kind << "S" << QVariant(40000) << int(R::OutOfRange) << "32767";
            QTest::newRow(row("smallint, its smallest"))
                << kind << "S" << QVariant(QStringLiteral("-32768")) << -1 << "";
            QTest::newRow(row("real, NaN as text"))
                << kind << "D" << QVariant(QStringLiteral("NaN")) << int(R::NotFinite) << "NaN";
            QTest::newRow(row("real, NaN")) << kind << "D" << QVariant(nan) << int(R::NotFinite) << "nan";
            QTest::newRow(row("real, infinity as text"))
                << kind << "D" << QVariant(QStringLiteral("inf")) << int(R::NotFinite) << "inf";
            QTest::newRow(row("integer, minus infinity"))
                << kind << "I" << QVariant(-inf) << int(R::NotFinite) << "inf";
            QTest::newRow(row("real, 400 digits"))
                << kind << "D" << QVariant(QStringLiteral("1") + QString(400, u'0')) << int(R::TooLarge)
                << "1000";
            QTest::newRow(row("real, not a number"))
                << kind << "D" << QVariant(QStringLiteral("12a")) << int(R::NotANumber) << "\"12a\"";
            QTest::newRow(row("decimal, five whole digits"))
                << kind << "N" << QVariant(12345.5) << int(R::TooManyDigits) << "4";
            QTest::newRow(row("decimal, four whole digits")) << kind << "N" << QVariant(-9999.25) << -1 << "";
            QTest::newRow(row("text, one character too many"))
                << kind << "T" << QVariant(QStringLiteral("abcdef")) << int(R::TooLong) << "5";
            QTest::newRow(row("date, no such day"))
                << kind << "W" << QVariant(QStringLiteral("31/02/2024")) << int(R::NotADate) << "31/02/2024";
        });
    }
    void valuesOutsideTheirColumnAreRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, reason);
        QFETCH(QString, told);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        const QList<SqlColumn> columns{
            {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
            {QStringLiteral("S"), SqlType::Int16, 0, 0, false, false, {}},
            {QStringLiteral("I"), SqlType::Int32, 0, 0, false, false, {}},
            {QStringLiteral("B"), SqlType::Int64, 0, 0, false, false, {}},
            {QStringLiteral("D"), SqlType::Double, 0, 0, false, false, {}},
            {QStringLiteral("N"), SqlType::Decimal, 6, 2, false, false, {}},
            {QStringLiteral("T"), SqlType::Text, 5, 0, false, false, {}},
            {QStringLiteral("W"), SqlType::DateTime, 0, 0, false, false, {}},
        };
        QVERIFY2(c.execute(c.dialect().createTable(QStringLiteral("KINDS"), columns)),
                 qPrintable(TestDatabase::errorsOf(c)));
        const RecordsetPtr rs = Recordset::open(c, QStringLiteral("SELECT * FROM KINDS WHERE 1 = 0"));
        rs->addNew();
        try {
            rs->setValue(field, value);
            QVERIFY2(reason < 0, "a value its column cannot hold was taken");
            rs->updateBatch();
            QCOMPARE(c.scalar(QStringLiteral("SELECT %1 FROM KINDS").arg(field)).toString(),
                     value.toString());
        } catch (const ValueMisfit &e) {
            QVERIFY2(reason >= 0, qPrintable(e.description()));
            QCOMPARE(int(e.reason()), reason);
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
            QCOMPARE(e.field().toUpper(), field);
            QVERIFY2(e.reasonText().contains(told), qPrintable(e.reasonText()));
            QVERIFY(e.description().contains(field, Qt::CaseInsensitive));
            // The row is saved without it.
            rs->updateBatch();
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM KINDS WHERE %1 IS NOT NULL").arg(field))
                         .toInt(),
                     0);
        }
    }

    void failuresRaiseErrors_data() { TestDatabase::addKindRows(); }
    void failuresRaiseErrors()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());

        try {
            Recordset::open(db.connection(), QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
            QFAIL("opened a missing table");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DatabaseFailure);
            QVERIFY(!e.providerErrors().isEmpty());
        }
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);
        QCOMPARE(errorOf([&] { rs->value(QStringLiteral("NOPE")); }), ErrorNumber::ItemNotFound);
        QCOMPARE(errorOf([&] { rs->value(99); }), ErrorNumber::ItemNotFound);
        QCOMPARE(errorOf([&] { rs->setAbsolutePosition(0); }), ErrorNumber::InvalidArgument);
        QCOMPARE(errorOf([&] { rs->setBookmark(99); }), ErrorNumber::InvalidArgument);
        QCOMPARE(errorOf([&] { rs->find(QStringLiteral("QTY = 'many'")); }), ErrorNumber::InvalidArgument);
        QCOMPARE(errorOf([&] { rs->setValue(QStringLiteral("QTY"), QStringLiteral("many")); }),
                 ErrorNumber::InvalidArgument);
        QCOMPARE(rs->rowStatus(), int(Recordset::Unmodified));
        rs->moveLast();
        rs->moveNext();
        QVERIFY(rs->eof());
        QCOMPARE(errorOf([&] { rs->value(QStringLiteral("CODE")); }), ErrorNumber::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs->deleteCurrent(); }), ErrorNumber::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs->moveNext(); }), ErrorNumber::NoCurrentRecord);
        rs->close();
        QCOMPARE(rs->state(), Recordset::State::Closed);
        QCOMPARE(errorOf([&] { rs->recordCount(); }), ErrorNumber::ObjectClosed);
        QCOMPARE(errorOf([&] { rs->clone(); }), ErrorNumber::ObjectClosed);
        QCOMPARE(errorOf([&] { rs->updateBatch(); }), ErrorNumber::ObjectClosed);
    }

    void navigation_data() { TestDatabase::addKindRows(); }
    void navigation()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);

        QList<int> walked;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            walked.append(rs->bookmark());
        }
        QCOMPARE(walked, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(rs->absolutePosition(), int(Recordset::PosEOF));
        rs->movePrevious();
        QCOMPARE(rs->bookmark(), 5);
        rs->move(-2);
        QCOMPARE(rs->bookmark(), 3);
        rs->move(10);
        QVERIFY(rs->eof());
        rs->move(-10);
        QVERIFY(rs->bof() && !rs->eof());
        QCOMPARE(rs->absolutePosition(), int(Recordset::PosBOF));
        rs->moveNext();
        QCOMPARE(rs->bookmark(), 1);
        rs->setAbsolutePosition(4);
        QCOMPARE(rs->bookmark(), 4);
        rs->moveLast();
        QCOMPARE(rs->absolutePosition(), 5);
    }

    // "Delete, then move next, and if at the end move previous", as the catalogue editors do.
    void deleteLeavesTheCursorOnTheGap_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("expected");
        forEachKind([](const QString &k, DatabaseKind kind) {
            QTest::addRow("%s: middle row, the next one follows", qPrintable(k)) << kind << 2 << 3;
            QTest::addRow("%s: first row", qPrintable(k)) << kind << 1 << 2;
            QTest::addRow("%s: last row, the one before follows", qPrintable(k)) << kind << 5 << 4;
        });
    }
    void deleteLeavesTheCursorOnTheGap()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, deleted);
        QFETCH(int, expected);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);

        rs->setBookmark(deleted);
        rs->deleteCurrent();
        QCOMPARE(rs->recordCount(), 4);
        QVERIFY(!rs->eof() && !rs->bof());
        QCOMPARE(errorOf([&] { rs->value(0); }), ErrorNumber::NoCurrentRecord);
        rs->moveNext();
        if (rs->eof()) {
            rs->movePrevious();
        }
        QCOMPARE(rs->bookmark(), expected);
    }

    void deletingTheOnlyRowEmptiesTheView_data() { TestDatabase::addKindRows(); }
    void deletingTheOnlyRowEmptiesTheView()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs
            = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM ITEMS WHERE CODE = 'C03'"));
        rs->deleteCurrent();
        rs->moveNext();
        QVERIFY(rs->eof() && rs->bof());
        QCOMPARE(rs->recordCount(), 0);
    }

    void bookmarksStayWithTheirRows_data() { TestDatabase::addKindRows(); }
    void bookmarksStayWithTheirRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);
        const int code = rs->fieldIndex(QStringLiteral("CODE"));

        rs->setBookmark(2);
        rs->deleteCurrent();
        rs->addNew({QStringLiteral("CODE"), QStringLiteral("NAME")},
                   {QStringLiteral("E06"), QStringLiteral("Elder")});
        QCOMPARE(rs->bookmark(), 6);
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 3, 4, 5, 6}));
        QCOMPARE(rs->positionOf(3), 2);
        QCOMPARE(rs->positionOf(2), 0);
        QVERIFY(!rs->hasBookmark(2));
        QCOMPARE(rs->rowStatusAt(2), int(Recordset::Deleted));
        QCOMPARE(rs->valueAt(4, code).toString(), QStringLiteral("a04"));

        rs->updateBatch();
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 3, 4, 5, 6}));
        QCOMPARE(rs->valueAt(4, code).toString(), QStringLiteral("a04"));
        rs->addNew({QStringLiteral("CODE")}, {QStringLiteral("F07")});
        QCOMPARE(rs->bookmark(), 7);

        rs->cancelBatch();
        rs->requery();
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(rs->valueAt(2, code).toString(), QStringLiteral("C03"));
    }

    void editsStayPendingUntilSavedOrCancelled_data() { TestDatabase::addKindRows(); }
    void editsStayPendingUntilSavedOrCancelled()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);

        rs->setValue(QStringLiteral("NAME"), QStringLiteral("Green apple"));
        rs->setValue(QStringLiteral("QTY"), QStringLiteral("12"));
        QCOMPARE(rs->rowStatus(), int(Recordset::Modified));
        QCOMPARE(rs->originalValue(QStringLiteral("NAME")).toString(), QStringLiteral("Apple"));
        QCOMPARE(rs->value(QStringLiteral("QTY")), QVariant(qlonglong(12)));
        rs->setBookmark(3);
        rs->deleteCurrent();
        rs->addNew();
        rs->setValue(QStringLiteral("CODE"), QStringLiteral("E06"));
        QCOMPARE(rs->rowStatus(), int(Recordset::New));
        QVERIFY(rs->originalValue(QStringLiteral("CODE")).isNull());
        QVERIFY(rs->hasPendingChanges());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Apple"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), 5);

        QSignalSpy reset(rs.get(), &Recordset::viewReset);
        rs->cancelBatch();
        QCOMPARE(reset.count(), 1);
        QVERIFY(!rs->hasPendingChanges());
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(rs->valueAt(1, rs->fieldIndex(QStringLiteral("NAME"))).toString(), QStringLiteral("Apple"));
        QCOMPARE(rs->valueAt(1, rs->fieldIndex(QStringLiteral("QTY"))), QVariant(qlonglong(10)));
        QCOMPARE(rs->rowStatusAt(1), int(Recordset::Unmodified));
        QVERIFY(!rs->hasBookmark(6));
        rs->addNew();
        QCOMPARE(rs->bookmark(), 7);
    }

    void clonesShareRowsAndChanges_data() { TestDatabase::addKindRows(); }
    void clonesShareRowsAndChanges()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const int name = rs->fieldIndex(QStringLiteral("NAME"));
        rs->setBookmark(4);

        const RecordsetPtr clone = rs->clone();
        QCOMPARE(clone->bookmark(), 1);
        QCOMPARE(rs->bookmark(), 4);
        QSignalSpy inserted(rs.get(), &Recordset::rowInserted);
        QSignalSpy removed(rs.get(), &Recordset::rowRemoved);
        QSignalSpy changed(rs.get(), &Recordset::valueChanged);
        QSignalSpy moved(rs.get(), &Recordset::currentChanged);

        clone->setValue(QStringLiteral("name"), QStringLiteral("Red apple"));
        QCOMPARE(rs->valueAt(1, name).toString(), QStringLiteral("Red apple"));
        QCOMPARE(rs->rowStatusAt(1), int(Recordset::Modified));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QVariantList{1, name}));

        clone->addNew({QStringLiteral("CODE")}, {QStringLiteral("F07")});
        QCOMPARE(rs->recordCount(), 6);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).toInt(), 6);

        clone->setBookmark(2);
        clone->deleteCurrent();
        QCOMPARE(rs->recordCount(), 5);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 2);
        QCOMPARE(rs->bookmark(), 4);
        QCOMPARE(rs->absolutePosition(), 3);
        QCOMPARE(moved.count(), 0);

        clone->setFilter(QStringLiteral("QTY = 10"));
        QCOMPARE(bookmarks(*clone), (QList<int>{1, 4}));
        QCOMPARE(rs->recordCount(), 5);
        const RecordsetPtr cloneOfClone = clone->clone();
        QCOMPARE(cloneOfClone->recordCount(), 5);

        rs->updateBatch();
        QCOMPARE(clone->rowStatusAt(1), int(Recordset::Unmodified));
        QVERIFY(!clone->hasPendingChanges());
        QCOMPARE(conn.scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = 1")).toString(),
                 QStringLiteral("Red apple"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 2")).toInt(), 0);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CODE = 'F07'")).toInt(), 1);
    }

    void find_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("start");    // start bookmark, 0 for the current row
        QTest::addColumn<int>("from");     // current row before: a bookmark, 0 first, -1 EOF
        QTest::addColumn<QString>("sort"); // the view's order
        QTest::addColumn<int>("expected"); // bookmark found, 0 for none
        forEachKind([](const QString &k, DatabaseKind kind) {
            const auto row
                = [&](const char *name) { return &(QTest::addRow("%s: %s", qPrintable(k), name) << kind); };
            *row("first row matches") << "CODE LIKE 'a%'" << 0 << false << 0 << 1 << "" << 1;
            *row("current row is tested") << "CODE LIKE 'A%'" << 0 << false << 0 << 4 << "" << 4;
            *row("skip passes the current row") << "CODE LIKE 'A%'" << 1 << false << 0 << 1 << "" << 4;
            *row("start bookmark with skip") << "QTY = 10" << 1 << false << 1 << 5 << "" << 4;
            *row("skip one tests the next row") << "QTY < 5" << 1 << false << 0 << 1 << "" << 2;
            *row("start with skip tests the next row") << "QTY = 10" << 1 << false << 3 << 1 << "" << 4;
            *row("backward start with skip tests the row before")
                << "QTY = 7" << 1 << true << 4 << 1 << "" << 3;
            *row("nothing after the start") << "QTY = 10" << 1 << false << 4 << 1 << "" << 0;
            *row("backward from the current row") << "QTY=10" << 0 << true << 0 << 5 << "" << 4;
            *row("backward with skip") << "QTY=10" << 1 << true << 4 << 5 << "" << 1;
            *row("backward nothing") << "CODE='D05'" << 0 << true << 0 << 4 << "" << 0;
            *row("apostrophe inside") << "NAME LIKE '%o''brien%'" << 0 << false << 0 << 1 << "" << 5;
            *row("contains") << "NAME LIKE '*RIC*'" << 0 << false << 0 << 0 << "" << 4;
            *row("number") << "QTY = 7" << 0 << false << 0 << 0 << "" << 3;
            *row("real number") << "PRICE < 1" << 0 << false << 0 << 0 << "" << 2;
            *row("date") << "DAY = #10/02/2024#" << 0 << false << 0 << 0 << "" << 2;
            *row("null") << "NOTE = Null" << 0 << false << 0 << 2 << "" << 3;
            *row("forward from EOF") << "QTY = 10" << 0 << false << 0 << -1 << "" << 0;
            *row("backward from EOF") << "CODE LIKE '%'" << 0 << true << 0 << -1 << "" << 5;
            *row("in sorted order") << "QTY = 10" << 0 << false << 0 << 0 << "NAME DESC" << 4;
            *row("sorted, skipping the start") << "QTY = 10" << 1 << false << 4 << 0 << "NAME DESC" << 1;
        });
    }
    void find()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, criteria);
        QFETCH(int, skip);
        QFETCH(bool, backward);
        QFETCH(int, start);
        QFETCH(int, from);
        QFETCH(QString, sort);
        QFETCH(int, expected);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);
        rs->setSort(sort);
        if (from > 0) {
            rs->setBookmark(from);
        } else {
            rs->moveFirst();
            if (from < 0) {
                rs->moveLast();
                rs->moveNext();
            }
        }

        const bool found = rs->find(
            criteria, skip,
            backward ? Recordset::SearchDirection::Backward : Recordset::SearchDirection::Forward, start);
        QCOMPARE(found, expected != 0);
        if (found) {
            QCOMPARE(rs->bookmark(), expected);
        } else {
            QVERIFY(backward ? rs->bof() : rs->eof());
        }
    }

    void filterAndSort_data() { TestDatabase::addKindRows(); }
    void filterAndSort()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        PARV_CREATE_ITEMS(db.connection());
        const RecordsetPtr rs = Recordset::open(db.connection(), itemsSql);
        rs->setBookmark(3);

        rs->setFilter(QStringLiteral("QTY=10 OR NAME LIKE 'b%'"));
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 2, 4}));
        QCOMPARE(rs->bookmark(), 1);
        rs->setFilter(QStringLiteral("(QTY=10 OR NAME LIKE 'b%') AND PRICE > 1"));
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4}));
        QCOMPARE(errorOf([&] { rs->setFilter(QStringLiteral("QTY=10 OR")); }), ErrorNumber::InvalidArgument);
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4}));
        QCOMPARE(rs->filter(), QStringLiteral("(QTY=10 OR NAME LIKE 'b%') AND PRICE > 1"));
        rs->setFilter(QString());
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 2, 3, 4, 5}));

        rs->setSort(QStringLiteral("QTY DESC, NAME"));
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4, 3, 2, 5}));
        rs->setSort(QStringLiteral("price"));
        QCOMPARE(bookmarks(*rs), (QList<int>{3, 2, 1, 4, 5}));
        QCOMPARE(rs->positionOf(4), 4);
        rs->setBookmark(2);
        rs->deleteCurrent();
        QCOMPARE(rs->positionOf(4), 3);
        rs->addNew({QStringLiteral("CODE"), QStringLiteral("PRICE")}, {QStringLiteral("E06"), 0.1});
        QCOMPARE(bookmarks(*rs), (QList<int>{3, 1, 4, 5, 6}));
        rs->setFilter(QStringLiteral("PRICE >= 1.5"));
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4, 5}));
        rs->setSort(QString());
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4, 5}));
        QCOMPARE(rs->sort(), QString());
    }

    void requeryKeepsFilterAndDropsChanges_data() { TestDatabase::addKindRows(); }
    void requeryKeepsFilterAndDropsChanges()
    {
        PARV_ITEMS_DATABASE(db, conn);
        const RecordsetPtr rs = Recordset::open(conn, itemsSql);
        const RecordsetPtr clone = rs->clone();
        rs->setFilter(QStringLiteral("QTY = 10"));
        rs->setValue(QStringLiteral("NAME"), QStringLiteral("changed"));
        QVERIFY(conn.execute(QStringLiteral("INSERT INTO ITEMS (CODE, QTY) VALUES ('G08', 10)")));

        QSignalSpy reset(rs.get(), &Recordset::viewReset);
        QSignalSpy cloneReset(clone.get(), &Recordset::viewReset);
        rs->requery();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(cloneReset.count(), 1);
        QVERIFY(!rs->hasPendingChanges());
        QCOMPARE(bookmarks(*rs), (QList<int>{1, 4, 6}));
        QCOMPARE(rs->bookmark(), 1);
        QCOMPARE(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Apple"));
        QCOMPARE(clone->recordCount(), 6);
    }
};

PARV_TEST(RecordsetTest)
#include "tst_recordset.moc"
