#include "TestRegistry.h"
#include "common/AmountWords.h"
#include "common/Convert2Unicode.h"
#include "common/STRPro.h"
#include "common/mdFormatNumber.h"

#include <QTest>
#include <limits>

// Expected words are written in Unicode for reading; the results are TCVN3 and are converted
// through the program's tables before comparing.
class AmountWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void spellAmounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << QString();
        QTest::newRow("thousand") << 1000.0 << QStringLiteral("Một nghìn đồng");
        QTest::newRow("with hundredths")
            << 1234567.5
            << QStringLiteral("Một triệu hai trăm ba mươi tư nghìn năm trăm sáu mươi bảy đồng năm mươi");
        QTest::newRow("hundredths only") << 0.5 << QStringLiteral("Năm mươi");
        QTest::newRow("negative") << -15.0 << QStringLiteral("(Âm) Mười lăm đồng");
        QTest::newRow("empty groups skipped") << 1000001.0 << QStringLiteral("Một triệu một đồng");
        QTest::newRow("inner group without hundreds") << 1005.0 << QStringLiteral("Một nghìn năm đồng");
        QTest::newRow("third decimal dropped") << 21.009 << QStringLiteral("Hai mươi mốt đồng");
        QTest::newRow("rounded at three decimals") << 21.0096 << QStringLiteral("Hai mươi mốt đồng một");
        QTest::newRow("negative rounding to zero") << -0.0004 << QStringLiteral("(Âm) ");
        QTest::newRow("largest of twelve places")
            << 999999999999.0
            << QStringLiteral(
                   "Chín trăm chín mươi chín tỷ chín trăm chín mươi chín triệu chín trăm chín mươi "
                   "chín nghìn chín trăm chín mươi chín đồng");
        QTest::newRow("thousand thousand-millions") << 1e12 << QStringLiteral("Một nghìn tỷ đồng");
        QTest::newRow("beyond twelve places") << 2000000000005.0 << QStringLiteral("Hai nghìn tỷ năm đồng");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
    }
    void spellAmounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(TCVN3ToUnicode(SpellVN(amount)), words);
    }

    // The system's own TCVN3 text, byte for byte.
    void spellIsTcvn3()
    {
        QCOMPARE(SpellVN(1000), QStringLiteral("M\u00e9t ngh\u00d7n \u00ae\u00e5ng"));
        QCOMPARE(SpellVN(-15), QStringLiteral("(\u00a2m) M\u00ad\u00eai l\u00a8m \u00ae\u00e5ng"));
    }

    void spellGroups_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("groupWord");
        QTest::addColumn<QString>("words");
        const QString none;
        QTest::newRow("105") << QStringLiteral("105") << none << QStringLiteral("một trăm linh năm ");
        QTest::newRow("115") << QStringLiteral("115") << none << QStringLiteral("một trăm mười lăm ");
        QTest::newRow("021") << QStringLiteral("021") << none << QStringLiteral("hai mươi mốt ");
        QTest::newRow("024") << QStringLiteral("024") << none << QStringLiteral("hai mươi tư ");
        QTest::newRow("104") << QStringLiteral("104") << none << QStringLiteral("một trăm linh tư ");
        QTest::newRow("004") << QStringLiteral("004") << none << QStringLiteral("bốn ");
        QTest::newRow("014") << QStringLiteral("014") << none << QStringLiteral("mười bốn ");
        QTest::newRow("005") << QStringLiteral("005") << none << QStringLiteral("năm ");
        QTest::newRow("011") << QStringLiteral("011") << none << QStringLiteral("mười một ");
        QTest::newRow("100") << QStringLiteral("100") << none << QStringLiteral("một trăm ");
        QTest::newRow("000") << QStringLiteral("000") << none << QString();
        QTest::newRow("000 with word") << QStringLiteral("000") << QStringLiteral("ngh\u00d7n ") << QString();
        QTest::newRow("with word") << QStringLiteral("005") << QStringLiteral("ngh\u00d7n ")
                                   << QStringLiteral("năm nghìn ");
        QTest::newRow("not digits") << QStringLiteral("a7b") << none << QStringLiteral("bảy mươi ");
    }
    void spellGroups()
    {
        QFETCH(QString, group);
        QFETCH(QString, groupWord);
        QFETCH(QString, words);
        QCOMPARE(TCVN3ToUnicode(SubSpellVN(group, groupWord)), words);
    }

    void formatNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("decimals"); // -1: not given
        QTest::addColumn<QString>("formatted");
        QTest::newRow("empty") << QString() << -1 << QString();
        QTest::newRow("zero") << QStringLiteral("0") << -1 << QString();
        QTest::newRow("millions") << QStringLiteral("1234567.891") << -1 << QStringLiteral("1.234.567,891");
        QTest::newRow("negative") << QStringLiteral("-1234.5") << -1 << QStringLiteral("-1.234,5");
        QTest::newRow("short") << QStringLiteral("123") << -1 << QStringLiteral("123");
        QTest::newRow("eight digits") << QStringLiteral("12345678") << -1 << QStringLiteral("12.345.678");
        QTest::newRow("decimals kept") << QStringLiteral("0.50") << -1 << QStringLiteral("0,50");
        QTest::newRow("minus zero") << QStringLiteral("-0") << -1 << QStringLiteral("-0");
        QTest::newRow("minus anywhere") << QStringLiteral("12-34") << -1 << QStringLiteral("-1.234");
        QTest::newRow("third piece dropped") << QStringLiteral("1.2.3") << -1 << QStringLiteral("1,2");
        QTest::newRow("every character counts")
            << QStringLiteral("ab1234") << -1 << QStringLiteral("ab1.234");
        QTest::newRow("rounded to 2") << QStringLiteral("1234.567") << 2 << QStringLiteral("1.234,57");
        QTest::newRow("rounded to 0") << QStringLiteral("1234.567") << 0 << QStringLiteral("1.235");
        QTest::newRow("rounded negative") << QStringLiteral("-1234.565") << 2 << QStringLiteral("-1.234,57");
        QTest::newRow("rounded to zero") << QStringLiteral("0.004") << 2 << QString();
        QTest::newRow("small, no exponent") << QStringLiteral("0.00001") << 5 << QStringLiteral("0,00001");
        QTest::newRow("not a number, rounded") << QStringLiteral("abcd") << 2 << QStringLiteral("a.bcd");
    }
    void formatNumbers()
    {
        QFETCH(QString, number);
        QFETCH(int, decimals);
        QFETCH(QString, formatted);
        const QString result = decimals < 0 ? FormatNumberVN(number) : FormatNumberVN(number, decimals);
        QCOMPARE(result, formatted);
    }

    void textHelpers()
    {
        QCOMPARE(AsStr(QStringLiteral("HELLO")), QStringLiteral("Hello"));
        QCOMPARE(AsStr(QStringLiteral("hELLO")), QStringLiteral("hello"));
        QCOMPARE(AsStr(QString()), QString());
        QCOMPARE(AsStr(QStringLiteral("ĐÔNG")), QStringLiteral("Đông"));
        QCOMPARE(StandardString(QStringLiteral("'O''Brien's \u00ae\u00e5ng'")),
                 QStringLiteral("OBriens \u00ae\u00e5ng"));
        QCOMPARE(trimBlanks(QStringLiteral("  a b\t ")), QStringLiteral("a b\t"));
        QCOMPARE(trimBlanks(QStringLiteral("   ")), QString());
    }
};

PARV_TEST(AmountWordsTest)
#include "tst_amountwords.moc"
