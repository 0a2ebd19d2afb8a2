#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/Function.h"
#include "common/PrintKit.h"
#include "common/core/GlobalState.h"
#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QLocale>
#include <QTest>
#include <limits>

namespace {
QVariant nullDouble()
{
    return QVariant(QMetaType::fromType<double>());
}
} // namespace

Q_DECLARE_METATYPE(Rounding::Mode)

class ValueHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // One table for every rounding the program does through RoundNumber: half away from zero by
    // default, half to even where a caller asks for it.
    void roundNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Rounding::Mode>("mode");
        QTest::addColumn<QVariant>("rounded");
        const auto away = Rounding::Mode::HalfAwayFromZero;
        const auto even = Rounding::Mode::HalfToEven;
        QTest::newRow("8 decimals") << QVariant(1.23456789012) << 8 << away << QVariant(1.23456789);
        QTest::newRow("half up at 8") << QVariant(0.000000005) << 8 << away << QVariant(0.00000001);
        QTest::newRow("half away at 8") << QVariant(-0.000000005) << 8 << away << QVariant(-0.00000001);
        QTest::newRow("0 decimals") << QVariant(1234.5) << 0 << away << QVariant(1235.0);
        QTest::newRow("decimal form, not binary") << QVariant(2.675) << 2 << away << QVariant(2.68);
        QTest::newRow("0.125") << QVariant(0.125) << 2 << away << QVariant(0.13);
        QTest::newRow("-0.125") << QVariant(-0.125) << 2 << away << QVariant(-0.13);
        QTest::newRow("2.5") << QVariant(2.5) << 0 << away << QVariant(3.0);
        QTest::newRow("-2.5") << QVariant(-2.5) << 0 << away << QVariant(-3.0);
        QTest::newRow("carry") << QVariant(999.995) << 2 << away << QVariant(1000.0);
        QTest::newRow("below half of the last place") << QVariant(0.0049) << 2 << away << QVariant(0.0);
        QTest::newRow("15 digits decide") << QVariant(0.1 + 0.2) << 20 << away << QVariant(0.3);
        QTest::newRow("decimals capped") << QVariant(0.1 + 0.2) << 500 << away << QVariant(0.3);
        QTest::newRow("large") << QVariant(1e20) << 2 << away << QVariant(1e20);
        QTest::newRow("integer") << QVariant(7) << 2 << away << QVariant(7.0);
        QTest::newRow("number text") << QVariant(QStringLiteral(" 12.345 ")) << 2 << away << QVariant(12.35);
        QTest::newRow("empty value") << QVariant() << 2 << away << QVariant(0.0);
        QTest::newRow("not a number")
            << QVariant(QStringLiteral("abc")) << 2 << away << QVariant(QStringLiteral("abc"));
        QTest::newRow("empty text") << QVariant(QString()) << 2 << away << QVariant(QString());
        QTest::newRow("null") << nullDouble() << 2 << away << nullDouble();
        QTest::newRow("negative decimals") << QVariant(5.555) << -1 << away << QVariant(5.555);
        QTest::newRow("amount at 2") << QVariant(74599.785) << 2 << away << QVariant(74599.79);
        QTest::newRow("1e-9 at 8") << QVariant(1e-9) << 8 << away << QVariant(0.0);
        QTest::newRow("1e-9 at 9") << QVariant(1e-9) << 9 << away << QVariant(1e-9);
        QTest::newRow("1.5e-9 at 9") << QVariant(1.5e-9) << 9 << away << QVariant(2e-9);
        QTest::newRow("beyond 15 digits")
            << QVariant(123456789012345678.0) << 2 << away << QVariant(123456789012346000.0);
        QTest::newRow("largest double") << QVariant(std::numeric_limits<double>::max()) << 2 << away
                                        << QVariant(std::numeric_limits<double>::max());
        QTest::newRow("largest negative double") << QVariant(-std::numeric_limits<double>::max()) << 0 << away
                                                 << QVariant(-std::numeric_limits<double>::max());
        QTest::newRow("even: 2.5") << QVariant(2.5) << 0 << even << QVariant(2.0);
        QTest::newRow("even: 3.5") << QVariant(3.5) << 0 << even << QVariant(4.0);
        QTest::newRow("even: -2.5") << QVariant(-2.5) << 0 << even << QVariant(-2.0);
        QTest::newRow("even: 0.5") << QVariant(0.5) << 0 << even << QVariant(0.0);
        QTest::newRow("even: 0.125") << QVariant(0.125) << 2 << even << QVariant(0.12);
        QTest::newRow("even: 2.675") << QVariant(2.675) << 2 << even << QVariant(2.68);
        QTest::newRow("even: more than half") << QVariant(2.5000001) << 0 << even << QVariant(3.0);
        QTest::newRow("even: carry") << QVariant(9.95) << 1 << even << QVariant(10.0);
        QTest::newRow("even: 74599.785") << QVariant(74599.785) << 2 << even << QVariant(74599.78);
        QTest::newRow("even: text") << QVariant(QStringLiteral("abc")) << 2 << even
                                    << QVariant(QStringLiteral("abc"));
        QTest::newRow("even: empty value") << QVariant() << 2 << even << QVariant(0.0);
    }
    void roundNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(Rounding::Mode, mode);
        QFETCH(QVariant, rounded);
        const QVariant result = RoundNumber(value, decimals, mode);
        QCOMPARE(result.typeId(), rounded.typeId());
        QCOMPARE(result.isNull(), rounded.isNull());
        QCOMPARE(result, rounded);
        if (value.typeId() == QMetaType::Double) {
            QCOMPARE(RoundNumber(value.toDouble(), decimals, mode), rounded.toDouble());
        }
    }

    void roundedText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouping never") << 1234.567 << 2 << QStringLiteral("1234.57");
        QTest::newRow("no exponent") << 1e-8 << 8 << QStringLiteral("0.00000001");
        QTest::newRow("no trailing zeros") << 2.5 << 4 << QStringLiteral("2.5");
        QTest::newRow("negative whole") << -3.0 << 0 << QStringLiteral("-3");
        QTest::newRow("negative to zero") << -0.001 << 2 << QStringLiteral("0");
        QTest::newRow("large") << 1e20 << 0 << QStringLiteral("100000000000000000000");
        QTest::newRow("carry to a new digit") << 9.995 << 2 << QStringLiteral("10");
    }
    void roundedText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(roundedDecimalText(value, decimals), text);
    }

    void roundingIgnoresRegionalSeparators()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(RoundNumber(2.675, 2), 2.68);
        QCOMPARE(roundedDecimalText(1234.567, 2), QStringLiteral("1234.57"));
        QCOMPARE(RoundNumber(QVariant(QStringLiteral("2.675")), 2), QVariant(2.68));
        QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
        QCOMPARE(RoundNumber(0.125, 2), 0.13);
    }

    void checkNumberValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("ok");
        QTest::newRow("null") << nullDouble() << 0.0 << true;
        QTest::newRow("empty value") << QVariant() << 0.0 << true;
        QTest::newRow("empty text") << QVariant(QString()) << 0.0 << true;
        QTest::newRow("text") << QVariant(QStringLiteral("12.5")) << 12.5 << true;
        QTest::newRow("regional grouping") << QVariant(QStringLiteral("1,234.5")) << 1234.5 << true;
        QTest::newRow("number") << QVariant(7) << 7.0 << true;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0.0 << false;
    }
    void checkNumberValues()
    {
        QFETCH(QVariant, value);
        QFETCH(double, number);
        QFETCH(bool, ok);
        bool converted = !ok;
        QCOMPARE(checkNumber(value, &converted), number);
        QCOMPARE(converted, ok);
    }

    void longCellTexts()
    {
        const QString exact(990, QLatin1Char('x'));
        QCOMPARE(checkLenthStringEXCEL(exact), exact);
        const QString longer = exact + QLatin1Char('y');
        const QString cut = checkLenthStringEXCEL(longer);
        QCOMPARE(cut.size(), 993);
        QCOMPARE(cut, exact + QStringLiteral("..."));
        QCOMPARE(checkLenthStringEXCEL(QVariant(12)), QStringLiteral("12"));
        bool ok = true;
        QCOMPARE(checkLenthStringEXCEL(nullDouble(), &ok), QString());
        QVERIFY(!ok);
    }

    void numberAfterSlash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("number/year") << QStringLiteral("123/2009") << 2009.0;
        QTest::newRow("no slash") << QStringLiteral("45") << 45.0;
        QTest::newRow("letters before") << QStringLiteral("AB/12") << 12.0;
        QTest::newRow("nothing after") << QStringLiteral("2009/") << 0.0;
        QTest::newRow("nothing before") << QStringLiteral("/15") << 15.0;
        QTest::newRow("two slashes") << QStringLiteral("1/2/3") << 0.0;
        QTest::newRow("not a number") << QStringLiteral("12/AB") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
    }
    void numberAfterSlash()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(GetNumAfterSlash(text), number);
    }

    // A number in a text (a declaration's number before its type) as 'g' writes it to 15
    // digits, whole numbers by their digits whatever type they come as.
    void numberTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("64-bit") << QVariant(qint64(41006)) << QStringLiteral("41006");
        QTest::newRow("int, negative") << QVariant(-7) << QStringLiteral("-7");
        QTest::newRow("whole real") << QVariant(2950.0) << QStringLiteral("2950");
        QTest::newRow("zero") << QVariant(0.0) << QStringLiteral("0");
        QTest::newRow("negative zero") << QVariant(-0.0) << QStringLiteral("0");
        QTest::newRow("15 digits") << QVariant(999999999999999.0) << QStringLiteral("999999999999999");
        QTest::newRow("16 digits") << QVariant(qint64(1000000000000000)) << QStringLiteral("1e+15");
        QTest::newRow("fraction") << QVariant(12.5) << QStringLiteral("12.5");
        QTest::newRow("text") << QVariant(QStringLiteral(" 12A ")) << QStringLiteral("12A");
        QTest::newRow("Null") << QVariant(QMetaType::fromType<qint64>()) << QString();
    }
    void numberTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(PrintKit::numberText(value), text);
    }

    void yearFirstDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dayFirst");
        QTest::newRow("date") << QStringLiteral("2009-03-25") << QStringLiteral("25/03/2009");
        QTest::newRow("with time") << QStringLiteral("2009-03-25T10:11:12") << QStringLiteral("25/03/2009");
        QTest::newRow("short") << QStringLiteral("2009-03") << QStringLiteral("/03/2009");
        QTest::newRow("empty") << QString() << QStringLiteral("//");
    }
    void yearFirstDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, dayFirst);
        QCOMPARE(DateYMD2DMY(text), dayFirst);
    }

    void linePieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("piece");
        const QString four = QStringLiteral("A\r\nB\r\nC\r\nD");
        QTest::newRow("one line, 1") << QStringLiteral("one") << 1 << QStringLiteral("one");
        QTest::newRow("one line, 2") << QStringLiteral("one") << 2 << QString();
        QTest::newRow("two lines, 2") << QStringLiteral("A\r\nB") << 2 << QStringLiteral("B");
        QTest::newRow("two lines, 3") << QStringLiteral("A\r\nB") << 3 << QString();
        QTest::newRow("four lines, 1") << four << 1 << QStringLiteral("A");
        QTest::newRow("four lines, 2") << four << 2 << QStringLiteral("B");
        QTest::newRow("four lines, 3") << four << 3 << QStringLiteral("CD");
        QTest::newRow("other part") << four << 4 << QString();
        QTest::newRow("leading break, 1") << QStringLiteral("\r\nA") << 1 << QStringLiteral("\r\nA");
        QTest::newRow("leading break, 2") << QStringLiteral("\r\nA") << 2 << QString();
        QTest::newRow("lone CR dropped") << QStringLiteral("A\rX\r\nB\nC") << 1 << QStringLiteral("AX");
        QTest::newRow("lone LF kept") << QStringLiteral("A\rX\r\nB\nC") << 2 << QStringLiteral("B\nC");
    }
    void linePieces()
    {
        QFETCH(QString, text);
        QFETCH(int, part);
        QFETCH(QString, piece);
        QCOMPARE(Get3PartStrByLine(text, part), piece);
    }

    void carriageReturns()
    {
        QCOMPARE(RemoveCR(QStringLiteral("a\r\nb\r")), QStringLiteral("a\nb"));
        QCOMPARE(RemoveCRLeadingLF(QStringLiteral("\nabc")), QStringLiteral("abc"));
        QCOMPARE(RemoveCRLeadingLF(QStringLiteral("\r\nabc")), QStringLiteral("\nabc"));
        QCOMPARE(RemoveCRLeadingLF(QStringLiteral("a\rb\n")), QStringLiteral("ab\n"));
        QCOMPARE(RemoveCRLeadingLF(QString()), QString());
    }

    void fieldInRecordset()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr rs
            = Recordset::open(db.connection(), QStringLiteral("SELECT 1 AS Ma_HQ, 'x' AS Ten_HQ"));
        QVERIFY(IsFieldInRs(*rs, QStringLiteral("MA_HQ")));
        QVERIFY(IsFieldInRs(*rs, QStringLiteral("ten_hq")));
        QVERIFY(!IsFieldInRs(*rs, QStringLiteral("Ma")));
        QVERIFY(!IsFieldInRs(Recordset(), QStringLiteral("MA_HQ")));
    }

    void everySecondRowIsGrey()
    {
        for (int bookmark = 1; bookmark <= 6; ++bookmark) {
            RowStyle style;
            style.background = Qt::white;
            SetGridRowColor(bookmark, style, true);
            QCOMPARE(style.background, bookmark % 2 == 0 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
        }
        RowStyle style;
        SetGridRowColor(2, style, false);
        QVERIFY(!style.background.isValid());
        SetGridRowColor(QVariant(), style, true);
        QVERIFY(!style.background.isValid());
    }

    // The program-wide switch decides by default.
    void gridColouringFollowsTheSetting()
    {
        Global::reset();
        RowStyle style;
        SetGridRowColor(4, style);
        QCOMPARE(style.background, QColor(0xEE, 0xEE, 0xEE));
        Global::state().IsGridColor = 0;
        RowStyle plain;
        SetGridRowColor(4, plain);
        QVERIFY(!plain.background.isValid());
        Global::reset();
    }
};

PARV_TEST(ValueHelpersTest)
#include "tst_valuehelpers.moc"
