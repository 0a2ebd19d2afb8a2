#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <ctime>
#include <limits>

class RowWriterTest : public QObject
{
    Q_OBJECT

private:
    // Every column type of the schema but binary; K is the row's key.
    static QList<SqlColumn> bulkColumns()
    {
        return {
            {QStringLiteral("K"), SqlType::Int32, 0, 0, true, false, {}},
            {QStringLiteral("I32"), SqlType::Int32, 0, 0, false, false, {}},
            {QStringLiteral("I64"), SqlType::Int64, 0, 0, false, false, {}},
            {QStringLiteral("D"), SqlType::Double, 0, 0, false, false, {}},
            {QStringLiteral("N"), SqlType::Decimal, 0, 0, false, false, {}},
            {QStringLiteral("T"), SqlType::Text, 0, 0, false, false, {}},
            {QStringLiteral("V"), SqlType::Text, 50, 0, false, false, {}},
            {QStringLiteral("DAY"), SqlType::Date, 0, 0, false, false, {}},
            {QStringLiteral("STAMP"), SqlType::DateTime, 0, 0, false, false, {}},
            {QStringLiteral("B"), SqlType::Bit, 0, 0, false, false, {}},
        };
    }
    static QStringList valueColumns()
    {
        return {QStringLiteral("I32"), QStringLiteral("I64"),   QStringLiteral("D"),
                QStringLiteral("N"),   QStringLiteral("T"),     QStringLiteral("V"),
                QStringLiteral("DAY"), QStringLiteral("STAMP"), QStringLiteral("B")};
    }

    // Each value through the setter of its type; dates by their day number.
    static void setTyped(RowWriter &w, int column, const QVariant &v)
    {
        if (v.isNull()) {
            w.setNull(column);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            w.setBit(column, v.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            w.setInt(column, v.toLongLong());
            break;
        case QMetaType::Double:
            w.setDouble(column, v.toDouble());
            break;
        case QMetaType::QString:
            w.setText(column, v.toString());
            break;
        case QMetaType::QDate:
            w.setDay(column, v.toDate().toJulianDay());
            break;
        case QMetaType::QDateTime:
            w.setDateTime(column, v.toDateTime());
            break;
        default: // no setter of its own
            w.setValue(column, v);
        }
    }

    // A value with its type, so that 1 and "1", 0 and -0 or a Null of another type differ.
    static QString render(const QVariant &v)
    {
        const QString type = v.isValid() ? QLatin1String(v.typeName()) : QStringLiteral("invalid");
        if (v.isNull()) {
            return type + QStringLiteral(" Null");
        }
        switch (v.typeId()) {
        case QMetaType::Double:
            return type + QLatin1Char(' ') + QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDateTime:
            return type + QLatin1Char(' ') + v.toDateTime().toString(Qt::ISODateWithMs);
        default:
            return type + QLatin1Char(' ') + v.toString();
        }
    }

    // What the driver hands back and what callers read, column by column.
    static QStringList readBack(Connection &c, const QString &table)
    {
        QStringList values;
        std::optional<QSqlQuery> q
            = c.select(QStringLiteral("SELECT ") + valueColumns().join(QStringLiteral(", "))
                       + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY K"));
        if (!q) {
            return {TestDatabase::errorsOf(c)};
        }
        while (q->next()) {
            for (int i = 0; i < valueColumns().size(); ++i) {
                values << valueColumns().at(i) + QStringLiteral(": ") + render(q->value(i))
                              + QStringLiteral(" / ") + render(c.dialect().readColumn(*q, i));
            }
        }
        return values;
    }

private slots:
    // In the zone of the program's users, whose 1900 is seven hours and some seconds from UTC.
    void initTestCase()
    {
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Ho_Chi_Minh");
        tzset();
    }
    void cleanupTestCase()
    {
        qputenv("TZ", m_zone);
        tzset();
    }

    void roundTrips_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariantMap>("values");
        const auto v = [](std::initializer_list<std::pair<const char *, QVariant>> pairs) {
            QVariantMap map;
            for (const auto &[column, value] : pairs) {
                map.insert(QLatin1String(column), value);
            }
            return map;
        };
        const QDateTime leapSecondBefore(QDate(2000, 2, 29), QTime(23, 59, 59));
        const QList<std::pair<const char *, QVariantMap>> rows{
            {"nulls of each type", v({{"I32", QVariant(QMetaType::fromType<int>())},
                                      {"I64", QVariant(QMetaType::fromType<qlonglong>())},
                                      {"D", QVariant(QMetaType::fromType<double>())},
                                      {"N", QVariant(QMetaType::fromType<double>())},
                                      {"T", QVariant(QMetaType::fromType<QString>())},
                                      {"V", QVariant(QString())},
                                      {"DAY", QVariant(QMetaType::fromType<QDate>())},
                                      {"STAMP", QVariant(QDateTime())},
                                      {"B", QVariant(QMetaType::fromType<bool>())}})},
            {"empty texts", v({{"T", QStringLiteral("")}, {"V", QStringLiteral("")}})},
            {"tab, newline, carriage return",
             v({{"T", QStringLiteral("a\tb\nc\r\nd\t")}, {"V", QStringLiteral("\n")}})},
            {"backslashes and quotes",
             v({{"T", QStringLiteral("C:\\dir\\new\\table")}, {"V", QStringLiteral("it's \"quoted\"")}})},
            {"the null and end marks as texts",
             v({{"T", QStringLiteral("\\N")}, {"V", QStringLiteral("\\.")}})},
            {"Vietnamese in TCVN3 and in Unicode", v({{"T", QStringLiteral("Th«ng b¸o h¶i quan §µ N½ng")},
                                                      {"V", QStringLiteral("Thông báo hải quan Đà Nẵng")}})},
            {"beyond the first plane", v({{"T", QStringLiteral("h\U0001F600\\\t")}})},
            {"first day of 1900",
             v({{"DAY", QDate(1900, 1, 1)}, {"STAMP", QDateTime(QDate(1900, 1, 1), QTime(0, 0))}})},
            {"leap days", v({{"DAY", QDate(2024, 2, 29)}, {"STAMP", leapSecondBefore}})},
            {"milliseconds dropped", v({{"STAMP", QDateTime(QDate(2024, 2, 29), QTime(8, 5, 7, 999))}})},
            {"date-time in UTC", v({{"STAMP", QDateTime(QDate(2024, 3, 1), QTime(23, 30), Qt::UTC)}})},
            {"dates into text columns",
             v({{"T", QDate(2024, 2, 29)}, {"V", QDateTime(QDate(2024, 2, 29), QTime(8, 5, 7))}})},
            {"day-first texts", v({{"DAY", QStringLiteral("05/01/2024")},
                                   {"STAMP", QStringLiteral("5/1/2024 7:05")},
                                   {"T", QStringLiteral("05/01/2024")},
                                   {"I32", QStringLiteral("12")}})},
            {"a sum of tenths", v({{"D", 0.1 + 0.2}, {"N", 0.1 + 0.2}})},
            {"a tiny number", v({{"D", 1e-8}, {"N", 1e-8}})},
            {"negative zero", v({{"D", -0.0}, {"N", -0.0}})},
            {"large with a half", v({{"D", 1e15 + 0.5}, {"N", 1e15 + 0.5}})},
            {"largest integers",
             v({{"I32", std::numeric_limits<int>::max()}, {"I64", std::numeric_limits<qlonglong>::max()}})},
            {"smallest integers",
             v({{"I32", std::numeric_limits<int>::min()}, {"I64", std::numeric_limits<qlonglong>::min()}})},
            {"halves into whole-number columns", v({{"I32", 2.5}, {"I64", -2.5}, {"B", 1.0}})},
            {"numbers into text columns", v({{"T", 42}, {"V", 0.5}})},
            {"infinities and not a number",
             v({{"D", std::numeric_limits<double>::infinity()}, {"N", std::nan("")}})},
            {"narrow, wide and real numbers of other types",
             v({{"I32", QVariant::fromValue(short(-7))},
                {"I64", QVariant::fromValue(quint64(1) << 63 >> 1)},
                {"D", QVariant::fromValue(std::numeric_limits<quint64>::max())},
                {"N", QVariant::fromValue(0.1f)},
                {"V", QVariant::fromValue(ushort(7))}})},
            {"bit set", v({{"B", true}})},
            {"bit clear", v({{"B", false}})},
        };
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const auto &[row, values] : rows) {
                QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(row))) << kind << values;
            }
        }
    }
    // Rows written by the writer, through its typed setters and by value, read back as rows
    // written by a bound INSERT do.
    void roundTrips()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariantMap, values);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        for (const char *table : {"BOUND", "TYPED", "BYVALUE"}) {
            QVERIFY2(c.execute(
                         c.dialect().createTable(QLatin1String(table), bulkColumns(), {QStringLiteral("K")})),
                     qPrintable(TestDatabase::errorsOf(c)));
        }
        QVariantList bound{1};
        for (const QString &column : valueColumns()) {
            bound << values.value(column);
        }
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO BOUND (K, ")
                               + valueColumns().join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           bound),
                 qPrintable(TestDatabase::errorsOf(c)));

        const QStringList columns = QStringList{QStringLiteral("K")} + valueColumns();
        RowWriter typed(c, QStringLiteral("TYPED"), columns);
        RowWriter byValue(c, QStringLiteral("BYVALUE"), columns);
        typed.setInt(0, 1);
        byValue.setValue(0, 1);
        for (int i = 0; i < valueColumns().size(); ++i) {
            const QVariant value = values.value(valueColumns().at(i));
            if (value.isValid()) {
                setTyped(typed, i + 1, value);
                byValue.setValue(i + 1, value);
            }
        }
        QVERIFY2(typed.addRow() && typed.finish(), qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY2(byValue.addRow() && byValue.finish(), qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(typed.writtenRows(), 1);

        const QStringList expected = readBack(c, QStringLiteral("BOUND"));
        QCOMPARE(expected.size(), valueColumns().size());
        QCOMPARE(readBack(c, QStringLiteral("TYPED")), expected);
        QCOMPARE(readBack(c, QStringLiteral("BYVALUE")), expected);
    }

    void binaryCopyStoresWhatTextCopyStores_data()
    {
        QTest::addColumn<QVariantList>("values"); // S, I, L, D, N, NS, STAMP, DAY, V, T
        QTest::addColumn<bool>("binary");         // else the values go as text
        QTest::addColumn<bool>("ok");             // else both writes are refused alike
        const QVariant null;
        const double inf = std::numeric_limits<double>::infinity();
        const auto row = [](const char *name, const QVariantList &values, bool binary = true,
                            bool ok = true) { QTest::newRow(name) << values << binary << ok; };
        row("nulls", {null, null, null, null, null, null, null, null, null, null});
        row("integers at their limits",
            {-32768, std::numeric_limits<int>::max(), std::numeric_limits<qlonglong>::min(),
             std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::min(), 123, null, null,
             12345, -1});
        row("integers at their other limits",
            {32767, std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::max(),
             -(qlonglong(1) << 53) - 1, std::numeric_limits<qlonglong>::max(), -7, null, null, -1234, 0});
        row("tenths and halves", {2.5, -2.5, 1e18, 0.1, 0.1, 0.1, null, null, 0.5, 0.1 + 0.2});
        row("tiny numbers", {-0.4, 0.0, -1e-9, 1e-300, 1e-300, 0.0005, null, null, null, 5e-324});
        row("negative zero", {-0.0, -0.0, -0.0, -0.0, -0.0, -0.0, null, null, null, -0.0});
        row("thirds", {null, null, null, 1.0 / 3, 1.0 / 3, -1.0 / 3, null, null, null, -2.0 / 3});
        row("huge numbers", {null, null, -9.1e18, std::numeric_limits<double>::max(), 1e300, 99999.9995, null,
                             null, null, -1.5e21});
        row("many decimals", {null, null, null, -123456789.123456789, -123456789.123456789, -0.1234564, null,
                              null, null, std::numeric_limits<double>::denorm_min()});
        row("infinities and not a number", {null, null, null, inf, 7, null, null, null, null, -inf});
        row("not a number", {null, null, null, std::nan(""), null, null, null, null, null, std::nan("")});
        row("seconds that drop their fraction",
            {null, null, null, null, null, null, QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59, 999)),
             QDate(1899, 12, 31), null, QDate(1999, 12, 31)});
        row("dates into time stamps",
            {null, null, null, null, null, null, QDate(1600, 2, 29), QDate(1, 1, 1), null, null});
        row("the last second",
            {null, null, null, null, null, null, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
             QDate(9999, 12, 31), null, null});
        row("empty and non-ASCII texts", {null, null, null, null, null, null, null, null, QStringLiteral(""),
                                          QStringLiteral("Thông báo \U0001F600 ư\t\n\\N\\.")});
        row("a text as wide as its column", {null, null, null, null, null, null, null, null,
                                             QStringLiteral("ắắắắắ"), QStringLiteral("Th«ng b¸o m\u00adêi")});
        row("texts into other types",
            {null, QStringLiteral("12"), null, QStringLiteral("0.1"), QStringLiteral("-1.50"),
             QStringLiteral("2.0005"), QStringLiteral("5/1/2024 7:05"), QStringLiteral("05/01/2024"), null,
             null},
            false);
        row("a moment into a text",
            {null, null, null, null, null, null, null, null, null,
             QDateTime(QDate(2024, 2, 29), QTime(8, 5, 7))},
            false);
        row("too wide for a small integer", {32768, null, null, null, null, null, null, null, null, null},
            false, false);
        row("a number too long for its text", {null, null, null, null, null, null, null, null, 123456, null},
            true, false);
        row("a real number beyond the whole numbers",
            {null, null, 1e19, null, null, null, null, null, null, null}, false, false);
    }
    // On PostgreSQL a write in the binary format stores each value as the text format does, and
    // a value the binary one cannot hold goes as text; what the server refuses it refuses alike.
    void binaryCopyStoresWhatTextCopyStores()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, binary);
        QFETCH(bool, ok);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Connection &c = db.connection();
        const QStringList columns{QStringLiteral("K"),  QStringLiteral("S"),     QStringLiteral("I"),
                                  QStringLiteral("L"),  QStringLiteral("D"),     QStringLiteral("N"),
                                  QStringLiteral("NS"), QStringLiteral("STAMP"), QStringLiteral("DAY"),
                                  QStringLiteral("V"),  QStringLiteral("T")};
        for (const char *table : {"BINARY_COPY", "TEXT_COPY"}) {
            QVERIFY2(c.execute(QStringLiteral("CREATE TABLE %1 (K INTEGER, S SMALLINT, I INTEGER, L BIGINT, "
                                              "D DOUBLE PRECISION, N NUMERIC, NS NUMERIC(12, 3), "
                                              "STAMP TIMESTAMP(0), DAY DATE, V VARCHAR(5), T TEXT)")
                                   .arg(QLatin1String(table))),
                     qPrintable(TestDatabase::errorsOf(c)));
        }
        QStringList results;
        for (const bool text : {false, true}) {
            const QString table = text ? QStringLiteral("TEXT_COPY") : QStringLiteral("BINARY_COPY");
            RowWriter w(c, table, columns);
            w.setTextCopy(text);
            // Two rows, so that a row's end is seen.
            for (int k = 1; k <= 2; ++k) {
                QVERIFY(w.addRow(QVariantList{k} + values));
            }
            QVERIFY(c.beginTransaction());
            QVERIFY2(w.flush() == ok, qPrintable(TestDatabase::errorsOf(c)));
            QCOMPARE(c.lastSql().contains(QLatin1String("binary")), binary && !text);
            QVERIFY(c.commit());
            if (!ok) {
                // The server's message without the context, which names the table and the format.
                const ProviderError e = c.errors().constLast();
                results << e.sqlState + QLatin1Char(' ') + e.description.section(QLatin1Char('\n'), 0, 0);
                c.clearErrors();
                continue;
            }
            QStringList stored;
            std::optional<QSqlQuery> q = c.select(
                QStringLiteral("SELECT K::text, S::text, I::text, L::text, D::text, N::text, NS::text, "
                               "STAMP::text, DAY::text, V::text, T::text, md5(T), float8send(D)::text FROM ")
                + table + QStringLiteral(" ORDER BY K"));
            QVERIFY2(q, qPrintable(TestDatabase::errorsOf(c)));
            while (q->next()) {
                for (int i = 0; i < 13; ++i) {
                    stored << (q->isNull(i) ? QStringLiteral("Null") : q->value(i).toString());
                }
            }
            QCOMPARE(stored.size(), 26);
            results << stored.join(QLatin1Char('|'));
        }
        QCOMPARE(results.at(0), results.at(1));
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("unknownColumn"); // else a Null into a NOT NULL column
        QTest::addColumn<bool>("callerTransaction");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const bool unknownColumn : {true, false}) {
                for (const bool callerTransaction : {false, true}) {
                    QTest::newRow(qPrintable(
                        name
                        + (unknownColumn ? QStringLiteral(" unknown column") : QStringLiteral(" not null"))
                        + (callerTransaction ? QStringLiteral(", caller's transaction")
                                             : QStringLiteral(", own transaction"))))
                        << kind << unknownColumn << callerTransaction;
                }
            }
        }
    }
    // A write the database refuses fails with the database's message in the connection's errors,
    // takes back its own rows and leaves the connection (and its transaction) to the next writer;
    // a transaction rolled back keeps nothing of any of them.
    void failedWriteLeavesNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, unknownColumn);
        QFETCH(bool, callerTransaction);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY2(c.execute(QStringLiteral("CREATE TABLE W (K INTEGER NOT NULL, T VARCHAR(20) NOT NULL)")),
                 qPrintable(TestDatabase::errorsOf(c)));
        if (callerTransaction) {
            QVERIFY(c.beginTransaction());
        }
        const QStringList columns{QStringLiteral("K"), QStringLiteral("T")};
        const auto queue = [](RowWriter &w, int from, int to) {
            for (int k = from; k <= to; ++k) {
                w.setInt(0, k);
                w.setText(1, QStringLiteral("row %1").arg(k));
                if (!w.addRow()) {
                    return false;
                }
            }
            return true;
        };
        const auto write
            = [&queue](RowWriter &w, int from, int to) { return queue(w, from, to) && w.flush(); };
        const auto count = [&c] { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM W")).toInt(); };

        RowWriter before(c, QStringLiteral("W"), columns);
        QVERIFY2(write(before, 1, 2), qPrintable(TestDatabase::errorsOf(c)));

        RowWriter failing(c, QStringLiteral("W"),
                          unknownColumn ? columns + QStringList{QStringLiteral("NoSuchColumn")} : columns);
        // Good rows first, then the one refused, in one write.
        QVERIFY(queue(failing, 3, 4));
        failing.setInt(0, 5);
        QVERIFY(failing.addRow());
        QVERIFY(!failing.flush());
        QCOMPARE(failing.queuedRows(), 0);
        QCOMPARE(c.errors().size(), 1);
        const ProviderError e = c.errors().constFirst();
        QCOMPARE(e.source, c.dialect().sourceName());
        QVERIFY2(e.description.contains(unknownColumn ? QLatin1String("nosuchcolumn") : QLatin1String("null"),
                                        Qt::CaseInsensitive),
                 qPrintable(e.description));
        QVERIFY(!c.lastSql().isEmpty());
        QCOMPARE(c.inTransaction(), callerTransaction);

        RowWriter after(c, QStringLiteral("W"), columns);
        QVERIFY2(write(after, 6, 6), qPrintable(TestDatabase::errorsOf(c)));
        QCOMPARE(count(), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(K) FROM W")).toInt(), 1 + 2 + 6);
        if (callerTransaction) {
            QVERIFY(c.rollback());
            QCOMPARE(count(), 0);
        }

        // The database's own error, as a bound statement refused the same way reports it.
        QVERIFY(!c.execute(unknownColumn
                               ? QStringLiteral("INSERT INTO W (K, T, NoSuchColumn) VALUES (?, ?, ?)")
                               : QStringLiteral("INSERT INTO W (K, T) VALUES (?, ?)"),
                           unknownColumn ? QVariantList{7, QStringLiteral("x"), 1}
                                         : QVariantList{7, QVariant(QMetaType::fromType<QString>())}));
        QCOMPARE(e.number, c.errors().constFirst().number);
        QCOMPARE(e.sqlState, c.errors().constFirst().sqlState);
    }

    // A text longer than its column fails the write on both databases (one kept it whole), naming
    // the column and the row, with nothing of the write kept; one as long as the column is kept.
    void textLongerThanItsColumnIsRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("length");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" as long as the column"))) << kind << 20;
            QTest::newRow(qPrintable(name + QStringLiteral(" one more"))) << kind << 21;
            QTest::newRow(qPrintable(name + QStringLiteral(" ten megabytes"))) << kind << (10 << 20);
        }
    }
    void textLongerThanItsColumnIsRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, length);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY2(c.execute(QStringLiteral("CREATE TABLE W (K INTEGER NOT NULL, T VARCHAR(20))")),
                 qPrintable(TestDatabase::errorsOf(c)));
        RowWriter w(c, QStringLiteral("W"), {QStringLiteral("K"), QStringLiteral("T")});
        for (int k = 1; k <= 3; ++k) {
            w.setInt(0, k);
            w.setText(1, k == 2 ? QString(length, QLatin1Char('x')) : QStringLiteral("short"));
            QVERIFY(w.addRow());
        }
        const bool fits = length <= 20;
        QCOMPARE(w.flush(), fits);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM W")).toInt(), fits ? 3 : 0);
        if (!fits) {
            const QString message = c.errors().constFirst().description;
            QVERIFY2(message.startsWith(QLatin1String("Row 2:"))
                         && message.contains(QLatin1String("column T")) && message.size() < 300,
                     qPrintable(message.left(300)));
        }
    }

    void wrongUseIsRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("index"); // -1: the value is a whole row
        QTest::addColumn<QVariant>("value");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" column out of range")))
                << kind << QStringLiteral("W") << QStringLiteral("T") << 2 << QVariant(QStringLiteral("x"));
            QTest::newRow(qPrintable(name + QStringLiteral(" row longer than the columns")))
                << kind << QStringLiteral("W") << QStringLiteral("T") << -1
                << QVariant(QVariantList{2, QStringLiteral("x"), 3});
            QTest::newRow(qPrintable(name + QStringLiteral(" value of no column type")))
                << kind << QStringLiteral("W") << QStringLiteral("T") << 1 << QVariant(QByteArray("x"));
            QTest::newRow(qPrintable(name + QStringLiteral(" statement as a table name")))
                << kind << QStringLiteral("W (K, T) VALUES (9, 'x'); DELETE FROM W; --")
                << QStringLiteral("T") << 1 << QVariant(QStringLiteral("x"));
            QTest::newRow(qPrintable(name + QStringLiteral(" expression as a column name")))
                << kind << QStringLiteral("W") << QStringLiteral("T) SELECT 1, 'x' --") << 1
                << QVariant(QStringLiteral("x"));
        }
    }
    // What the writer cannot write makes the row's write fail, with nothing written.
    void wrongUseIsRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, index);
        QFETCH(QVariant, value);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE W (K INTEGER, T VARCHAR(20))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO W (K, T) VALUES (1, 'kept')")));
        RowWriter w(c, table, {QStringLiteral("K"), column});
        if (index < 0) {
            QVERIFY(!(w.addRow(value.toList()) && w.flush()));
        } else {
            w.setInt(0, 2);
            w.setValue(index, value);
            QVERIFY(!(w.addRow() && w.flush()));
        }
        QCOMPARE(c.errors().size(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM W")).toInt(), 1);
        QCOMPARE(w.writtenRows(), 0);
    }

    void manyRowsInSeveralWrites_data() { TestDatabase::addKindRows(); }
    // More rows than one write takes go out as they are added, all of them once.
    void manyRowsInSeveralWrites()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE M (K INTEGER NOT NULL, T VARCHAR(20))")));
        constexpr int rows = 40000;
        QVERIFY(c.beginTransaction());
        RowWriter w(c, QStringLiteral("M"), {QStringLiteral("K"), QStringLiteral("T")});
        for (int k = 1; k <= rows; ++k) {
            w.setInt(0, k);
            w.setText(1, QString::number(k) + QStringLiteral("ư"));
            QVERIFY2(w.addRow(), qPrintable(TestDatabase::errorsOf(c)));
        }
        QVERIFY2(w.queuedRows() < rows, "nothing was written before the end");
        QVERIFY2(w.finish(), qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.commit());
        QCOMPARE(w.writtenRows(), rows);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), rows);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM M WHERE T = CAST(K AS VARCHAR(20)) || ?"),
                          {QStringLiteral("ư")})
                     .toInt(),
                 rows);
        if (kind == DatabaseKind::SQLite) {
            // Rows go in in the order they were added, several a statement.
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM M WHERE rowid = K")).toInt(), rows);
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(K) FROM M")).toLongLong(),
                 qint64(rows) * (rows + 1) / 2);
    }

    void streamedRowsGoInOnceAtTheEnd_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("callerTransaction");
        QTest::addColumn<QString>("ending"); // finished, refused at the end, or left unfinished
        for (const DatabaseKind kind : {DatabaseKind::SQLite, DatabaseKind::PostgreSQL}) {
            const QString on
                = kind == DatabaseKind::SQLite ? QStringLiteral("SQLite, ") : QStringLiteral("PostgreSQL, ");
            for (const bool caller : {false, true}) {
                const QString in
                    = caller ? QStringLiteral(", caller's transaction") : QStringLiteral(", own transaction");
                for (const QString &ending :
                     {QStringLiteral("finished"), QStringLiteral("refused at the end"),
                      QStringLiteral("left unfinished")}) {
                    QTest::newRow(qPrintable(on + ending + in)) << kind << caller << ending;
                }
            }
        }
    }
    // Streamed rows are stored once the write is finished, and a write refused or left unfinished
    // keeps none of them and leaves the connection to the next statement. On PostgreSQL they go
    // into one COPY, one format after the other where a row needs the text format midway; on
    // SQLite into one savepoint, which spares the database a copy of every page each batch
    // touches again.
    void streamedRowsGoInOnceAtTheEnd()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, callerTransaction);
        QFETCH(QString, ending);
        PARV_TEST_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE M (K INTEGER NOT NULL, T VARCHAR(20), I INTEGER)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO M (K) VALUES (0)")));
        if (callerTransaction) {
            QVERIFY(c.beginTransaction());
        }
        constexpr int rows = 40000;
        {
            RowWriter w(c, QStringLiteral("M"),
                        {QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("I")});
            w.setStreaming(true);
            for (int k = 1; k <= rows; ++k) {
                if (k < rows || ending != QStringLiteral("refused at the end")) {
                    w.setInt(0, k);
                }
                w.setText(1, QString::number(k) + QStringLiteral("ư\\t"));
                // A text into a number column goes in the text format.
                if (k == rows / 2) {
                    w.setText(2, QStringLiteral("12"));
                } else {
                    w.setInt(2, k % 7);
                }
                QVERIFY2(w.addRow(), qPrintable(TestDatabase::errorsOf(c)));
            }
            QVERIFY2(w.queuedRows() < rows, "nothing was sent before the end");
            QCOMPARE(w.writtenRows(), 0);
            if (ending == QStringLiteral("finished")) {
                QVERIFY2(w.finish(), qPrintable(TestDatabase::errorsOf(c)));
                QCOMPARE(w.writtenRows(), rows);
            } else if (ending == QStringLiteral("refused at the end")) {
                QVERIFY(!w.finish());
                QCOMPARE(c.errors().size(), 1);
                QVERIFY2(
                    c.errors().constFirst().description.contains(QLatin1String("null"), Qt::CaseInsensitive),
                    qPrintable(TestDatabase::errorsOf(c)));
                QCOMPARE(w.writtenRows(), 0);
            } else {
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("never written")));
            }
        }
        QCOMPARE(c.inTransaction(), callerTransaction);
        QVERIFY(c.execute(QStringLiteral("INSERT INTO M (K) VALUES (-1)")));
        if (callerTransaction) {
            QVERIFY(c.commit());
        }
        const int stored = ending == QStringLiteral("finished") ? rows : 0;
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), stored + 2);
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM M WHERE T = CAST(K AS VARCHAR(20)) || ? AND I = "
                                    "CASE WHEN K = ? THEN 12 ELSE MOD(K, 7) END"),
                     {QStringLiteral("ư\\t"), rows / 2})
                .toInt(),
            stored);
    }

private:
    QByteArray m_zone;
};

PARV_TEST(RowWriterTest)
#include "tst_rowwriter.moc"
