#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationMath.h"

#include <QTest>

using namespace ImportDeclarationMath;

Q_DECLARE_METATYPE(ImportDeclarationMath::TaxHeader)
Q_DECLARE_METATYPE(ImportDeclarationMath::TaxLine)

namespace {

const QVariant null;

TaxHeader header(double rate, double total, const QVariant &freight = null, const QVariant &insurance = null)
{
    TaxHeader h;
    h.TYGIA_VND = QString::number(rate);
    h.TongTGKB = QString::number(total);
    h.PhiVC = freight;
    h.PhiBH = insurance;
    h.PHI_KHAC = QString();
    h.CurrentMaDV = QStringLiteral("0100100001");
    return h;
}

TaxLine line(const QVariant &value, const QVariant &quantity, const QVariant &duty = null,
             const QVariant &special = null, const QVariant &vat = null, const QVariant &levy = null)
{
    TaxLine l;
    l.TRIGIA_KB = value;
    l.LUONG = quantity;
    l.TS_XNK = duty;
    l.TS_TTDB = special;
    l.TS_VAT = vat;
    l.TRIGIA_THUKHAC = levy;
    return l;
}

} // namespace

/// The taxes computed at the save.
class ImportTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void computes_data()
    {
        QTest::addColumn<TaxHeader>("head");
        QTest::addColumn<QList<TaxLine>>("lines");
        // Per line: TRIGIA_TT TGKB_VND DGIA_TT THUE_XNK THUE_TTDB THUE_VAT, lines split by ';'.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("totalTaxable");
        QTest::addColumn<double>("totalTax");

        QTest::newRow("no lines") << header(20, 0) << QList<TaxLine>{} << "" << 0.0 << 0.0;
        QTest::newRow("no charges") << header(20, 10) << QList<TaxLine>{line(10, 8, 10, 0, 10)}
                                    << "200 200 25 20 0 22" << 200.0 << 42.0;

        const QList<TaxLine> shared{line(300, 1), line(100, 1)};
        QTest::newRow("charges shared") << header(2, 400, 40, QString()) << shared
                                        << "660 600 660 0 0 0;220 200 220 0 0 0" << 880.0 << 0.0;
        TaxHeader oneSwitch = header(2, 400, 40);
        oneSwitch.HeSoCIF = 1.2;
        oneSwitch.HeSoCIFDN = 1.1;
        oneSwitch.isUseHeSoCIFDN = 1;
        QTest::newRow("charges, one switch: no factor")
            << oneSwitch << shared << "660 600 660 0 0 0;220 200 220 0 0 0" << 880.0 << 0.0;
        TaxHeader bothSwitches = oneSwitch;
        bothSwitches.isUseHeSoI = 1;
        QTest::newRow("charges, both switches")
            << bothSwitches << shared << "726 600 726 0 0 0;242 200 242 0 0 0" << 968.0 << 0.0;
        TaxHeader onlyI = oneSwitch;
        onlyI.isUseHeSoCIFDN = 0;
        onlyI.isUseHeSoI = 1;
        QTest::newRow("charges, factor I alone")
            << onlyI << shared << "660 600 660 0 0 0;220 200 220 0 0 0" << 880.0 << 0.0;

        TaxHeader own = header(20, 10);
        own.HeSoCIF = 1.2;
        own.HeSoCIFDN = 1.05;
        own.isUseHeSoCIFDN = 1;
        QTest::newRow("no charges, own factor")
            << own << QList<TaxLine>{line(10, 1)} << "210 200 210 0 0 0" << 210.0 << 0.0;
        own.isUseHeSoI = 1;
        QTest::newRow("no charges, own factor, factor I")
            << own << QList<TaxLine>{line(10, 1)} << "210 200 210 0 0 0" << 210.0 << 0.0;
        TaxHeader delivery = header(20, 10);
        delivery.HeSoCIF = 1.05;
        delivery.HeSoCIFDN = 1.5;
        QTest::newRow("no charges, delivery factor")
            << delivery << QList<TaxLine>{line(10, 1)} << "210 200 210 0 0 0" << 210.0 << 0.0;

        const QList<TaxLine> cents{line(10.07, 1, 10, 10, 10)};
        QTest::newRow("whole VND") << header(1.005, 10.07) << cents << "10 10 10 1 1 1" << 10.0 << 3.0;
        TaxHeader twoDecimals = header(1.005, 10.07);
        twoDecimals.DSDNLamTron2 = QStringList{QStringLiteral("0100100001")};
        QTest::newRow("two-decimal enterprise")
            << twoDecimals << cents << "10.12 10.12 10.12 1.01 1.11 1.22" << 10.12 << 3.34;
        TaxHeader otherEnterprise = twoDecimals;
        otherEnterprise.DSDNLamTron2 = QStringList{QStringLiteral("0100100001 ")};
        QTest::newRow("code must match exactly")
            << otherEnterprise << cents << "10 10 10 1 1 1" << 10.0 << 3.0;
        TaxHeader fourWithCharges = header(1.00003, 10, 1);
        fourWithCharges.DSDNLamTron2 = twoDecimals.DSDNLamTron2;
        QTest::newRow("charges keep 4 decimals")
            << fourWithCharges << QList<TaxLine>{line(10, 1)} << "11.0003 10 11.0003 0 0 0" << 11.0003 << 0.0;

        QTest::newRow("negative and empty rates")
            << header(1, 100) << QList<TaxLine>{line(100, 0, -5, null, 10)} << "100 100 0 0 0 10" << 100.0
            << 10.0;
        QTest::newRow("other levy") << header(1, 100) << QList<TaxLine>{line(100, 2, 0, 0, 10, 50)}
                                    << "100 100 50 0 0 15" << 100.0 << 65.0;
        QTest::newRow("freight no number")
            << header(20, 10, QStringLiteral("abc")) << QList<TaxLine>{line(10, 8, 10, 0, 10)}
            << "200 200 25 20 0 22" << 200.0 << 42.0;
    }
    void computes()
    {
        QFETCH(TaxHeader, head);
        QFETCH(QList<TaxLine>, lines);
        QFETCH(QString, expected);
        QFETCH(double, totalTaxable);
        QFETCH(double, totalTax);
        const TaxResult result = TinhThue(head, lines);
        QVERIFY2(result.ok, qPrintable(result.message));
        const QStringList rows = expected.split(u';', Qt::SkipEmptyParts);
        QCOMPARE(result.lines.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QStringList v = rows.at(i).split(u' ');
            const TaxLine &got = result.lines.at(i);
            QCOMPARE(got.TRIGIA_TT.toDouble(), v.at(0).toDouble());
            QCOMPARE(got.TGKB_VND.toDouble(), v.at(1).toDouble());
            QCOMPARE(got.DGIA_TT.toDouble(), v.at(2).toDouble());
            QCOMPARE(got.THUE_XNK.toDouble(), v.at(3).toDouble());
            QCOMPARE(got.THUE_TTDB.toDouble(), v.at(4).toDouble());
            QCOMPARE(got.THUE_VAT.toDouble(), v.at(5).toDouble());
            // Empty rates are written back as 0; others stay as they were.
            QVERIFY(!got.TS_XNK.isNull() && !got.TS_TTDB.isNull() && !got.TS_VAT.isNull());
            QCOMPARE(got.TS_XNK.toDouble(), lines.at(i).TS_XNK.toDouble());
        }
        QCOMPARE(result.totalTaxable, totalTaxable);
        QCOMPARE(result.totalTax, totalTax);
    }

    void workbookLines_data()
    {
        QTest::addColumn<bool>("unitPriceFromValue");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<double>("valueAfter");
        QTest::addColumn<QVariant>("priceAfter");
        QTest::newRow("value from price")
            << false << QVariant(99.0) << QVariant(3.0) << QVariant(1.5) << 4.5 << QVariant(1.5);
        QTest::newRow("price from value")
            << true << QVariant(10.0) << QVariant(3.0) << QVariant(1.5) << 10.0 << QVariant(3.3333333333);
        QTest::newRow("price from value, quantity 0")
            << true << QVariant(10.0) << QVariant(0.0) << QVariant(1.5) << 10.0 << QVariant(1.5);
    }
    void workbookLines()
    {
        QFETCH(bool, unitPriceFromValue);
        QFETCH(QVariant, value);
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, price);
        QFETCH(double, valueAfter);
        QFETCH(QVariant, priceAfter);
        TaxHeader h = header(1, 10);
        h.isToKhaiImportEXCEL = true;
        if (unitPriceFromValue) {
            h.DSDNTinhDonGia = QStringList{h.CurrentMaDV};
        }
        TaxLine l = line(value, quantity);
        l.DGIA_KB = price;
        const TaxResult result = TinhThue(h, {l});
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.lines.at(0).TRIGIA_KB.toDouble(), valueAfter);
        QCOMPARE(result.lines.at(0).DGIA_KB.toDouble(), priceAfter.toDouble());
    }

    void refuses_data()
    {
        QTest::addColumn<TaxHeader>("head");
        QTest::addColumn<QList<TaxLine>>("lines");
        QTest::addColumn<QString>("says");
        TaxHeader noRate = header(1, 10);
        noRate.TYGIA_VND = QStringLiteral("abc");
        QTest::newRow("rate no number") << noRate << QList<TaxLine>{line(10, 1)} << "tû gi¸";
        QTest::newRow("zero total with charges")
            << header(2, 0, 40) << QList<TaxLine>{line(0, 1), line(0, 1)} << "b»ng 0";
        QTest::newRow("second line without value")
            << header(1, 10) << QList<TaxLine>{line(10, 1), line(null, 1)} << "dßng hµng 2";
        QTest::newRow("rate text no number")
            << header(1, 10) << QList<TaxLine>{line(10, 1, QStringLiteral("x"))} << "kh«ng ph¶i lµ sè";
        TaxHeader workbook = header(1, 10);
        workbook.isToKhaiImportEXCEL = true;
        QTest::newRow("workbook line without quantity")
            << workbook << QList<TaxLine>{line(10, null)} << "l­îng";
        QTest::newRow("beyond a double")
            << header(1e300, 1e300) << QList<TaxLine>{line(1e300, 1)} << "qu¸ lín";
    }
    void refuses()
    {
        QFETCH(TaxHeader, head);
        QFETCH(QList<TaxLine>, lines);
        QFETCH(QString, says);
        const TaxResult result = TinhThue(head, lines);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        // Nothing half computed reaches the caller.
        QVERIFY(result.lines.isEmpty());
        QCOMPARE(result.totalTax, 0.0);
    }
};

PARV_TEST(ImportTaxTest)
#include "tst_importrules_tax.moc"
