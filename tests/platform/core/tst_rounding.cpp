#include "TestRegistry.h"
#include "platform/core/Rounding.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

Q_DECLARE_METATYPE(Rounding::Mode)

// What the callers of the rounding lean on besides RoundNumber's cases: places before the point
// (workbook ROUND), the digits the display formats lay out, and results that stay numbers.
class RoundingTest : public QObject
{
    Q_OBJECT

private slots:
    void roundedText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<Rounding::Mode>("mode");
        QTest::addColumn<QString>("text");
        const auto away = Rounding::Mode::HalfAwayFromZero;
        const auto even = Rounding::Mode::HalfToEven;
        QTest::newRow("tens") << 1234.5 << -1 << away << QStringLiteral("1230");
        QTest::newRow("hundreds, half away") << -1250.0 << -2 << away << QStringLiteral("-1300");
        QTest::newRow("hundreds, half to even") << -1250.0 << -2 << even << QStringLiteral("-1200");
        QTest::newRow("below a tenth of the place") << 4.0 << -2 << away << QStringLiteral("0");
        QTest::newRow("carry to a new place") << 950.0 << -2 << away << QStringLiteral("1000");
        QTest::newRow("negative to zero has no sign") << -0.4 << 0 << away << QStringLiteral("0");
        QTest::newRow("negative zero") << -0.0 << 2 << away << QStringLiteral("0");
        QTest::newRow("small, no exponent") << 1e-9 << 9 << away << QStringLiteral("0.000000001");
        QTest::newRow("half at the first place") << 0.5 << 0 << away << QStringLiteral("1");
        QTest::newRow("tie to even at the first place") << 0.5 << 0 << even << QStringLiteral("0");
        QTest::newRow("large, no exponent") << 1e20 << 2 << away << QStringLiteral("100000000000000000000");
        QTest::newRow("more places than digits") << 2.675 << 300 << even << QStringLiteral("2.675");
        QTest::newRow("whole number") << -74599.0 << 8 << away << QStringLiteral("-74599");
        QTest::newRow("whole number of 16 digits keeps 15")
            << 1234567890123456.0 << 0 << away << QStringLiteral("1234567890123460");
    }
    void roundedText()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(Rounding::Mode, mode);
        QFETCH(QString, text);
        QCOMPARE(Rounding::text(value, places, mode), text);
        const double rounded = Rounding::round(value, places, mode);
        QCOMPARE(rounded, text.toDouble());
        QVERIFY(!std::signbit(rounded) || rounded != 0);
    }

    // The rounded value is always the value of the rounded text, for values of every size and
    // digit count (ties at the 16th digit, binary fractions, quantities and prices of the engines).
    void valueIsTheValueOfTheText()
    {
        QList<double> values{123456789012345.5, 12345678901234.25, 1234567890123.125, 0.1 + 0.2, 2.675,
                             74599.785, 1.0000000000000002, 999999999999999.4, 9.9999999999999995, 4e-8,
                             0.000123456789012345678, 3.999999999999999e-8,
                             // to whole units: just either side of a half, of a unit, at the
                             // largest magnitudes with a fraction, and below one
                             2.5000000000000004, 2.4999999999999996, -7.5000000000001, 12345678901234.501,
                             12345678901234.499, 99999999999999.49, 99999999999999.51, 999999999999.9999,
                             1000000000000.0001, 0.49999999999999994, -0.5000000000000001,
                             4503599627370495.5};
        quint64 seed = 12345;
        const auto next = [&seed] {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return seed >> 11;
        };
        for (int i = 0; i < 30000; ++i) {
            const quint64 r = next();
            switch (i % 4) {
            case 0: // quantities and prices with a few decimals, as typed
                values << double(qint64(r % 100000000000ull) - 50000000000ll) / std::pow(10.0, int(r % 9));
                break;
            case 1: // results of arithmetic: any 53-bit fraction
                values << double(r) / double(1ull << (r % 60));
                break;
            case 2: // binary fractions of 15 to 17 digits: ties at the 16th digit
                values << double(r % (1ull << 52)) / double(1ull << (r % 8));
                break;
            default: // any bit pattern of a normal number
                double v;
                const quint64 bits = (r << 11) ^ next();
                std::memcpy(&v, &bits, sizeof v);
                if (std::isnormal(v)) {
                    values << v;
                }
            }
        }
        for (const double v : values) {
            for (const int places : {-3, 0, 1, 2, 4, 6, 8, 15, 20}) {
                for (const auto mode : {Rounding::Mode::HalfAwayFromZero, Rounding::Mode::HalfToEven}) {
                    const double rounded = Rounding::round(v, places, mode);
                    const double expected = Rounding::text(v, places, mode).toDouble();
                    if (std::isfinite(expected) && rounded != expected) {
                        QFAIL(qPrintable(QStringLiteral("%1 at %2 places: %3, the text %4")
                                             .arg(v, 0, 'g', 17)
                                             .arg(places)
                                             .arg(rounded, 0, 'g', 17)
                                             .arg(Rounding::text(v, places, mode))));
                    }
                }
            }
        }
    }

    // A value met again at other places or in the other mode is rounded afresh.
    void repeatedValues()
    {
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(Rounding::round(2.675, 2), 2.68);
            QCOMPARE(Rounding::round(2.675, 1), 2.7);
            QCOMPARE(Rounding::round(2.5, 0, Rounding::Mode::HalfToEven), 2.0);
            QCOMPARE(Rounding::round(2.5, 0), 3.0);
        }
    }

    // Grouping and padding are the writers' business: they get the digits apart.
    void digitsForWriters()
    {
        Rounding::Digits d = Rounding::digits(-1234.5678, 2);
        QVERIFY(d.negative);
        QCOMPARE(d.whole, QStringLiteral("1234"));
        QCOMPARE(d.fraction, QStringLiteral("57"));
        d = Rounding::digits(0.0049, 2);
        QVERIFY(d.isZero());
        QVERIFY(!d.negative);
        d = Rounding::digits(0.1 + 0.2);
        QCOMPARE(d.whole, QString());
        QCOMPARE(d.fraction, QStringLiteral("3"));
    }

    void valuesThatAreNotFiniteOrTooLarge()
    {
        const double inf = std::numeric_limits<double>::infinity();
        QCOMPARE(Rounding::round(inf, 2), inf);
        QVERIFY(std::isnan(Rounding::round(std::nan(""), 2)));
        QVERIFY(Rounding::digits(inf, 2).isZero());
        const double largest = std::numeric_limits<double>::max();
        QCOMPARE(Rounding::round(largest, 0), largest); // its 15 digits would round past the largest
        QCOMPARE(Rounding::round(-largest, 0, Rounding::Mode::HalfToEven), -largest);
    }
};

PARV_TEST(RoundingTest)
#include "tst_rounding.moc"
