#include "TestRegistry.h"
#include "platform/grid/DisplayFormat.h"

#include <QTest>

class DisplayFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void separatorsFollowTheLocale();
    void readsDates_data();
    void readsDates();
};

void DisplayFormatTest::format_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));

    // numbers
    QTest::newRow("grouped whole") << QVariant(1234567.891) << "#,##0"
                                   << "1,234,568";
    QTest::newRow("two decimals") << QVariant(1234.5) << "#,##0.00"
                                  << "1,234.50";
    QTest::newRow("optional decimals") << QVariant(1234.5) << "#,##0.###"
                                       << "1,234.5";
    QTest::newRow("no decimal point left") << QVariant(1234) << "#,##0.###"
                                           << "1,234";
    QTest::newRow("fixed three") << QVariant(12.3456) << "0.000"
                                 << "12.346";
    QTest::newRow("half away from zero, not binary") << QVariant(2.675) << "0.00"
                                                     << "2.68";
    QTest::newRow("negative half away") << QVariant(-2.5) << "0"
                                        << "-3";
    QTest::newRow("carry into the whole part") << QVariant(9.9996) << "#,##0.000"
                                               << "10.000";
    QTest::newRow("rounds to zero without sign") << QVariant(-0.001) << "0.00"
                                                 << "0.00";
    QTest::newRow("negative grouped") << QVariant(-1234567) << "#,##0"
                                      << "-1,234,567";
    QTest::newRow("large value") << QVariant(123456789012.5) << "#,##0.00"
                                 << "123,456,789,012.50";
    QTest::newRow("zero with only #") << QVariant(0) << "###,###,###"
                                      << "";
    QTest::newRow("zero with 0") << QVariant(0) << "#,##0.00"
                                 << "0.00";
    QTest::newRow("integer type") << QVariant(qlonglong(42)) << "#,##0.00"
                                  << "42.00";
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12.5")) << "#,##0.00"
                                  << "12.50";
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("abc")) << "#,##0"
                                            << "abc";
    QTest::newRow("percent") << QVariant(0.256) << "0.0%"
                             << "25.6%";
    QTest::newRow("literal prefix and suffix") << QVariant(5) << "\"USD \"0.00\" net\""
                                               << "USD 5.00 net";
    QTest::newRow("negative section") << QVariant(-5) << "#,##0;(#,##0)"
                                      << "(5)";
    QTest::newRow("zero section") << QVariant(0) << "#,##0;(#,##0);\"-\""
                                  << "-";
    QTest::newRow("Standard") << QVariant(1234.5) << "Standard"
                              << "1,234.50";
    QTest::newRow("General Number") << QVariant(1234.5) << "General Number"
                                    << "1234.5";
    QTest::newRow("null is empty") << QVariant() << "#,##0"
                                   << "";

    // no format: values as they are, dates day first
    QTest::newRow("plain double") << QVariant(0.1 + 0.2) << ""
                                  << "0.3";
    QTest::newRow("plain large double") << QVariant(1e15) << ""
                                        << "1000000000000000";
    QTest::newRow("plain negative") << QVariant(-12.25) << ""
                                    << "-12.25";
    QTest::newRow("plain text") << QVariant(QStringLiteral("00123")) << ""
                                << "00123";
    QTest::newRow("plain date") << QVariant(QDate(2024, 3, 5)) << ""
                                << "05/03/2024";
    QTest::newRow("plain date-time at midnight") << QVariant(midnight) << ""
                                                 << "05/03/2024";
    QTest::newRow("plain date-time") << QVariant(afternoon) << ""
                                     << "05/03/2024 14:07:09";
    QTest::newRow("text format keeps leading zeros") << QVariant(QStringLiteral("00123")) << "@"
                                                     << "00123";
    QTest::newRow("text format of a number") << QVariant(12.5) << "@"
                                             << "12.5";

    // dates
    QTest::newRow("day first") << QVariant(QDate(2024, 3, 5)) << "dd/mm/yyyy"
                               << "05/03/2024";
    QTest::newRow("upper case letters") << QVariant(QDate(2024, 3, 5)) << "DD/MM/YYYY"
                                        << "05/03/2024";
    QTest::newRow("with hours and minutes") << QVariant(afternoon) << "dd/mm/yyyy hh:mm"
                                            << "05/03/2024 14:07";
    QTest::newRow("MM after HH is minutes") << QVariant(afternoon) << "dd/mm/yyyy HH:MM:SS"
                                            << "05/03/2024 14:07:09";
    QTest::newRow("short forms") << QVariant(QDate(2024, 3, 5)) << "d/m/yy"
                                 << "5/3/24";
    QTest::newRow("Short Date") << QVariant(QDate(2024, 3, 5)) << "Short Date"
                                << "05/03/2024";
    QTest::newRow("stored as ISO text") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << "dd/mm/yyyy"
                                        << "05/03/2024";
    QTest::newRow("text that is no date") << QVariant(QStringLiteral("soon")) << "dd/mm/yyyy"
                                          << "soon";
}

void DisplayFormatTest::format()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::format(value, format, QLocale::c()), expected);
}

void DisplayFormatTest::separatorsFollowTheLocale()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(DisplayFormat::format(1234567.5, QStringLiteral("#,##0.00"), german),
             QStringLiteral("1.234.567,50"));
    QCOMPARE(DisplayFormat::generalNumber(-0.5, german), QStringLiteral("-0,5"));
}

void DisplayFormatTest::readsDates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("ISO date") << QVariant(QStringLiteral("2009-03-25"))
                              << QDateTime(QDate(2009, 3, 25), QTime(0, 0));
    QTest::newRow("ISO with T") << QVariant(QStringLiteral("2009-03-25T10:20:30"))
                                << QDateTime(QDate(2009, 3, 25), QTime(10, 20, 30));
    QTest::newRow("day first") << QVariant(QStringLiteral("25/03/2009"))
                               << QDateTime(QDate(2009, 3, 25), QTime(0, 0));
    QTest::newRow("day first short") << QVariant(QStringLiteral("5/3/2009"))
                                     << QDateTime(QDate(2009, 3, 5), QTime(0, 0));
    QTest::newRow("not a day") << QVariant(QStringLiteral("31/02/2009")) << QDateTime();
    QTest::newRow("month first is not read") << QVariant(QStringLiteral("03/25/2009")) << QDateTime();
    QTest::newRow("a number") << QVariant(20090325) << QDateTime();
}

void DisplayFormatTest::readsDates()
{
    QFETCH(QVariant, value);
    QFETCH(QDateTime, expected);
    const auto read = DisplayFormat::toDateTime(value);
    QCOMPARE(read.has_value(), expected.isValid());
    if (read) {
        QCOMPARE(*read, expected);
    }
}

PARV_TEST(DisplayFormatTest)
#include "tst_displayformat.moc"
