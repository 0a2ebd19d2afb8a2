#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationMath.h"

#include <QTest>

using namespace ImportDeclarationMath;

namespace {

/// "5=10;7=2.5;23='500;9=-" : a number, a text after ', Null as -.
GridCells cells(const QString &spec)
{
    GridCells row;
    for (const QString &part : spec.split(u';', Qt::SkipEmptyParts)) {
        const QString column = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        if (value == QLatin1String("-")) {
            row.insert(column.toInt(), QVariant());
        } else if (value.startsWith(u'\'')) {
            row.insert(column.toInt(), QVariant(value.mid(1)));
        } else {
            row.insert(column.toInt(), QVariant(value.toDouble()));
        }
    }
    return row;
}

} // namespace

/// The goods grid's per-cell recomputation and the CIF factor.
class ImportGridMathTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsAfterEdit_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("yard");
        QTest::addColumn<QString>("written");
        const double m2 = 0.9144;
        QTest::newRow("quantity x price")
            << "5=10;7=2.5" << 7 << "20" << 1.0 << m2 << "8=25;9=500;11=0;13=0;15=0";
        QTest::newRow("value gives the price")
            << "5=10;7=2.5;8=30" << 8 << "20" << 1.0 << m2 << "7=3;9=600;11=0;13=0;15=0";
        QTest::newRow("empty quantity divides by 1")
            << "5=';8=30" << 8 << "1" << 1.0 << m2 << "7=30;9=30;11=0;13=0;15=0";
        QTest::newRow("quantity 0 keeps the price")
            << "5=0;7=4;8=30" << 8 << "1" << 1.0 << m2 << "9=30;11=0;13=0;15=0";
        QTest::newRow("three taxes") << "5=1;8=10;10=10;12=20;14=10" << 8 << "20" << 1.0 << m2
                                     << "7=10;9=200;11=20;13=44;15=26";
        QTest::newRow("duty rate edit")
            << "9=200;10=10;12=20;14=10" << 10 << "20" << 1.0 << m2 << "11=20;13=44;15=26";
        QTest::newRow("duty typed by hand")
            << "9=200;11=30;12=20;14=10" << 11 << "20" << 1.0 << m2 << "13=46;15=28";
        QTest::newRow("half goes away from zero")
            << "9=25;10=10" << 10 << "1" << 1.0 << m2 << "11=3;13=0;15=0";
        QTest::newRow("rate no number")
            << "5=1;8=10;10=10" << 8 << "abc" << 1.0 << m2 << "7=10;9=0;11=0;13=0;15=0";
        QTest::newRow("quantity without a price")
            << "5=1;8=10" << 5 << "20" << 1.05 << m2 << "8=0;9=0;11=0;13=0;15=0";
        QTest::newRow("CIF factor on the value")
            << "5=1;8=10" << 8 << "20" << 1.05 << m2 << "7=10;9=210;11=0;13=0;15=0";
        QTest::newRow("8 decimals of the taxable value")
            << "5=1;8=1" << 8 << "0.123456789" << 1.0 << m2 << "7=1;9=0.12345679;11=0;13=0;15=0";
        QTest::newRow("other levy") << "9=100;14=10;17=50" << 17 << "1" << 1.0 << m2 << "15=15";
        QTest::newRow("VAT amount") << "9=100;14=10;15=3" << 15 << "1" << 1.0 << m2 << "";
        QTest::newRow("other-levy rate") << "9=100;14=10;16=5" << 16 << "1" << 1.0 << m2 << "";
        QTest::newRow("goods name") << "5=10;7=2.5" << 2 << "1" << 1.0 << m2 << "";
        QTest::newRow("yards") << "5=3;21=100;22=1.5" << 21 << "1" << 1.0 << m2 << "5=137.16";
        QTest::newRow("width no number") << "5=3;21=100;22='x" << 22 << "1" << 1.0 << m2 << "";
        QTest::newRow("no yard setting") << "5=3;21=100;22=1.5" << 22 << "1" << 1.0 << 0.0 << "5=0";
        QTest::newRow("value by the yard") << "5=200;23=500" << 23 << "1" << 1.0 << m2 << "8='500;7=2.5";
        QTest::newRow("value by the yard, quantity 0")
            << "5=0;7=9;23=500" << 23 << "1" << 1.0 << m2 << "8='500";
        QTest::newRow("value by the yard no number") << "5=200;23='x" << 23 << "1" << 1.0 << m2 << "";
        QTest::newRow("beyond a double")
            << "5=1e300;7=1e300;8=4" << 7 << "1" << 1.0 << m2 << "9=4;11=0;13=0;15=0";
    }
    void cellsAfterEdit()
    {
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(QString, rate);
        QFETCH(double, factor);
        QFETCH(double, yard);
        QFETCH(QString, written);
        const GridCells got = TinhGiaTriHang(cells(row), column, {QVariant(rate), factor, yard});
        const GridCells expected = cells(written);
        QCOMPARE(got.size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(got.contains(it.key()), qPrintable(QStringLiteral("column %1").arg(it.key())));
            if (it.value().typeId() == QMetaType::QString) {
                QCOMPARE(got.value(it.key()).typeId(), int(QMetaType::QString));
                QCOMPARE(got.value(it.key()).toString(), it.value().toString());
            } else {
                QCOMPARE(got.value(it.key()).toDouble(), it.value().toDouble());
            }
        }
    }

    void usdRateMirror_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("follows");
        QTest::newRow("USD") << "USD" << true;
        QTest::newRow("lower case") << "usd" << false;
        QTest::newRow("with a blank") << "USD " << false;
        QTest::newRow("EUR") << "EUR" << false;
    }
    void usdRateMirror()
    {
        QFETCH(QString, currency);
        QFETCH(bool, follows);
        QCOMPARE(usdRateFollowsTaxRate(currency), follows);
    }

    void factors()
    {
        QCOMPARE(gridCifFactor(1, 1.05, 1.2), 1.05);
        QCOMPARE(gridCifFactor(0, 1.05, 1.2), 1.2);
        QCOMPARE(HeSoCIFOfRow(true, 0.01, 1.04), 1.05);
        QCOMPARE(HeSoCIFOfRow(false, 0.01, 1.04), 1.0);
        QCOMPARE(HeSoCIFOfRow(true, QVariant(), 1.04), 1.0);
    }

    void cifLookup_data()
    {
        QTest::addColumn<QString>("deliveryTerm");
        QTest::addColumn<QVariant>("transport");
        QTest::addColumn<QString>("focus"); // empty: the lookup runs
        QTest::newRow("both") << "CIF" << QVariant(QStringLiteral("1")) << "";
        QTest::newRow("no delivery term") << "" << QVariant(QStringLiteral("1")) << "cmbSDKGH";
        QTest::newRow("no transport row") << "CIF" << QVariant() << "cmbPTVT";
        QTest::newRow("empty transport code") << "FOB" << QVariant(QString()) << "cmbPTVT";
    }
    void cifLookup()
    {
        QFETCH(QString, deliveryTerm);
        QFETCH(QVariant, transport);
        QFETCH(QString, focus);
        const auto refusal = checkCifLookup(deliveryTerm, transport);
        QCOMPARE(refusal ? refusal->focus : QString(), focus);
        if (refusal) {
            QVERIFY(refusal->message.startsWith(QStringLiteral("Ch­a chän ®iÒu ")));
        }
    }

    void subCodes()
    {
        QVERIFY(needsMaPhu(QVariant()));
        QVERIFY(needsMaPhu(QVariant(QString())));
        QVERIFY(!needsMaPhu(QVariant(QStringLiteral("571"))));
        // Two lines without a code on key 57 whose counter is Null.
        QVariant counter;
        QStringList codes;
        for (int line = 0; line < 2; ++line) {
            const qint32 next = nextMaPhuCounter(counter);
            codes << maPhuText(57, next);
            counter = next;
        }
        QCOMPARE(codes, QStringList({QStringLiteral("571"), QStringLiteral("572")}));
        QCOMPARE(counter.toInt(), 2);
        QCOMPARE(maPhuText(25, 3), QStringLiteral("253"));
    }
};

PARV_TEST(ImportGridMathTest)
#include "tst_importrules_math.moc"
