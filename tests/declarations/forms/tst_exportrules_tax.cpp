#include "TestRegistry.h"
#include "declarations/forms/ExportDeclarationMath.h"

#include <QTest>

using namespace ExportDeclarationMath;

namespace {

const QVariant null;

/// A goods line: quantity, unit price, the three rates and the other levy.
TaxLine goods(const QVariant &quantity, const QVariant &price, const QVariant &duty = null,
              const QVariant &special = null, const QVariant &vat = null, const QVariant &levy = null)
{
    TaxLine l;
    l.LUONG = quantity;
    l.DGIA_KB = price;
    l.TS_XNK = duty;
    l.TS_TTDB = special;
    l.TS_VAT = vat;
    l.TRIGIA_THUKHAC = levy;
    return l;
}

TaxHeader header(const QString &rate, double total, const QVariant &freight = null,
                 const QVariant &insurance = null, const QString &office = QStringLiteral("C01A"))
{
    TaxHeader h;
    h.TYGIA_VND = rate;
    h.TongTriGiaHang = total;
    h.PhiVC = freight;
    h.PhiBH = insurance;
    h.CurrentMaHQ = office;
    return h;
}

} // namespace

/// The export taxes computed at the save.
class ExportTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void chargesShared_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QVariant>("freight");
        QTest::addColumn<QVariant>("insurance");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("valuesWritten");
        const QVariant sixty(QStringLiteral("60"));
        const QVariant forty(QStringLiteral("40"));
        QTest::newRow("added elsewhere") << "C01A" << sixty << forty << 330.0 << 770.0 << true;
        QTest::newRow("taken off at N34H") << "N34H" << sixty << forty << 270.0 << 630.0 << false;
        QTest::newRow("taken off at C34E") << "C34E" << sixty << forty << 270.0 << 630.0 << false;
        QTest::newRow("lower-case office adds") << "n34h" << sixty << forty << 330.0 << 770.0 << true;
        QTest::newRow("no charges") << "C01A" << null << null << 300.0 << 700.0 << false;
        QTest::newRow("texts that are no numbers")
            << "C01A" << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral(" ")) << 300.0 << 700.0
            << false;
        QTest::newRow("insurance alone")
            << "C01A" << null << QVariant(QStringLiteral("100")) << 330.0 << 770.0 << true;
        QTest::newRow("negative charges added")
            << "C01A" << QVariant(QStringLiteral("-100")) << null << 270.0 << 630.0 << false;
    }
    void chargesShared()
    {
        QFETCH(QString, office);
        QFETCH(QVariant, freight);
        QFETCH(QVariant, insurance);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, valuesWritten);
        const TaxResult r = TinhThue(header(QStringLiteral("1"), 1000, freight, insurance, office),
                                     {goods(10.0, 30.0), goods(QStringLiteral("7"), 100.0)});
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.lines.size(), 2);
        QCOMPARE(r.lines.at(0).TRIGIA_TT.toDouble(), first);
        QCOMPARE(r.lines.at(1).TRIGIA_TT.toDouble(), second);
        QCOMPARE(r.lines.at(0).TRIGIA_KB, valuesWritten ? QVariant(first) : null);
        QCOMPARE(r.lines.at(1).TRIGIA_KB, valuesWritten ? QVariant(second) : null);
        QCOMPARE(r.totalDeclared, first + second);
        QCOMPARE(r.totalTaxable, first + second);
    }

    void lineValues_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        // TRIGIA_TT, TGKB_VND, DGIA_TT
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("inVnd");
        QTest::addColumn<double>("unitTaxable");
        QTest::newRow("taxable whole, VND to 4 decimals")
            << "23000.5" << 5.0 << 0.25 << 28751.0 << 28750.625 << 5750.2;
        QTest::newRow("unit price to 12 decimals") << "1" << 3.0 << 1.0 << 3.0 << 3.0 << 1.0;
        QTest::newRow("unit price rounded") << "1" << 3.0 << 10.0 / 3 << 10.0 << 10.0 << 3.333333333333;
        QTest::newRow("half away from zero") << "1" << 1.0 << 2.5 << 3.0 << 2.5 << 3.0;
    }
    void lineValues()
    {
        QFETCH(QString, rate);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, taxable);
        QFETCH(double, inVnd);
        QFETCH(double, unitTaxable);
        const TaxResult r = TinhThue(header(rate, quantity * price), {goods(quantity, price)});
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.lines.at(0).TRIGIA_TT.toDouble(), taxable);
        QCOMPARE(r.lines.at(0).TGKB_VND.toDouble(), inVnd);
        QCOMPARE(r.lines.at(0).DGIA_TT.toDouble(), unitTaxable);
    }

    void taxes_data()
    {
        QTest::addColumn<QVariant>("duty");
        QTest::addColumn<QVariant>("special");
        QTest::addColumn<QVariant>("vat");
        QTest::addColumn<QVariant>("levy");
        // THUE_XNK, THUE_TTDB, THUE_VAT and the rates as stored back
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("rounded bases chain")
            << QVariant(3.0) << QVariant(7.5) << QVariant(10.0) << QVariant(12.345)
            << QList<double>{37, 95.4, 137.9745, 3, 7.5, 10};
        QTest::newRow("nulls stored as 0") << null << null << null << null << QList<double>{0, 0, 0, 0, 0, 0};
        QTest::newRow("negative rate stays, taxes nothing")
            << QVariant(-5.0) << null << QVariant(QStringLiteral("10")) << null
            << QList<double>{0, 0, 123.5, -5, 0, 10};
        QTest::newRow("rate texts") << QVariant(QStringLiteral("3")) << QVariant(QString()) << null
                                    << QVariant(QStringLiteral("1.5")) << QList<double>{37, 0, 0, 3, 0, 0};
    }
    void taxes()
    {
        QFETCH(QVariant, duty);
        QFETCH(QVariant, special);
        QFETCH(QVariant, vat);
        QFETCH(QVariant, levy);
        QFETCH(QList<double>, expected);
        // 1234.5 at rate 1: taxable 1235.
        const TaxResult r
            = TinhThue(header(QStringLiteral("1"), 1234.5), {goods(1.0, 1234.5, duty, special, vat, levy)});
        QVERIFY2(r.ok, qPrintable(r.message));
        const TaxLine &l = r.lines.at(0);
        QCOMPARE(l.TRIGIA_TT.toDouble(), 1235.0);
        const QList<QVariant> got{l.THUE_XNK, l.THUE_TTDB, l.THUE_VAT, l.TS_XNK, l.TS_TTDB, l.TS_VAT};
        for (qsizetype i = 0; i < got.size(); ++i) {
            QVERIFY2(!got.at(i).isNull(), qPrintable(QString::number(i)));
            QCOMPARE(got.at(i).toDouble(), expected.at(i));
        }
    }

    void noLines()
    {
        const TaxResult r = TinhThue(header(QStringLiteral("abc"), 0, QStringLiteral("100")), {});
        QVERIFY(r.ok);
        QVERIFY(r.lines.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("freight");
        QTest::addColumn<QVariant>("secondPrice");
        QTest::addColumn<QVariant>("secondVat");
        QTest::addColumn<QString>("message");
        QTest::newRow("rate no number")
            << "abc" << 400.0 << null << QVariant(30.0) << null
            << QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tû gi¸ tÝnh thuÕ kh«ng ph¶i lµ sè.");
        QTest::newRow("unit price missing")
            << "1" << 400.0 << null << null << null
            << QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng 2 ch­a cã l­îng hoÆc ®¬n gi¸ nguyªn tÖ.");
        QTest::newRow("VAT rate no number")
            << "1" << 400.0 << null << QVariant(30.0) << QVariant(QStringLiteral("x"))
            << QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng 2 cã gi¸ trÞ kh«ng ph¶i lµ sè.");
        QTest::newRow("charges without a total")
            << "1" << 0.0 << QVariant(QStringLiteral("100")) << QVariant(30.0) << null
            << QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tæng trÞ gi¸ nguyªn tÖ b»ng 0 nªn kh«ng ph©n bæ "
                              "®­îc phÝ vËn chuyÓn, phÝ b¶o hiÓm vµ phÝ kh¸c cho c¸c dßng hµng.");
        QTest::newRow("beyond a double")
            << "1e300" << 400.0 << null << QVariant(1e300) << null
            << QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: sè tiÒn cña dßng hµng 2 qu¸ lín.");
    }
    void refusals()
    {
        QFETCH(QString, rate);
        QFETCH(double, total);
        QFETCH(QVariant, freight);
        QFETCH(QVariant, secondPrice);
        QFETCH(QVariant, secondVat);
        QFETCH(QString, message);
        // Nothing half-computed: a refusal hands back no line at all.
        const TaxResult r
            = TinhThue(header(rate, total, freight),
                       {goods(10.0, 10.0, 5.0), goods(10.0, secondPrice, null, null, secondVat)});
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        QVERIFY(r.lines.isEmpty());
    }

    void offices_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("takesOff");
        for (const char *office : {"N34G", "N34H", "C34C", "C34E"}) {
            QTest::newRow(office) << QString::fromLatin1(office) << true;
        }
        QTest::newRow("lower case") << "c34c" << false;
        QTest::newRow("with a blank") << "N34G " << false;
        QTest::newRow("another office") << "C34D" << false;
        QTest::newRow("empty") << "" << false;
    }
    void offices()
    {
        QFETCH(QString, office);
        QFETCH(bool, takesOff);
        QCOMPARE(IsHaiQuan_DaNang(office), takesOff);
    }
};

PARV_TEST(ExportTaxTest)
#include "tst_exportrules_tax.moc"
