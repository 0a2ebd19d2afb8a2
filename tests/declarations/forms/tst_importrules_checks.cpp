#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationChecks.h"
#include "tst_headerchecks.h"

#include <QTest>

using namespace ImportDeclarationChecks;

/// The header checks of the import declaration's save.
class ImportHeaderChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void tableOrder()
    {
        const QList<HeaderCheck> &checks = headerChecks();
        QCOMPARE(checks.size(), 27);
        for (qsizetype i = 0; i < checks.size(); ++i) {
            QCOMPARE(checks.at(i).number, int(i + 1));
        }
    }

    void firstFailure_data()
    {
        HeaderChecks::addFirstFailureColumns();
        const QString vehicle = QStringLiteral("Kh«ng ®­îc ®Ó trèng lo¹i ph­¬ng tiÖn vËn t¶i");
        QTest::newRow("all pass") << "" << 0 << 0 << ""
                                  << "";
        QTest::newRow("spaces are content") << "txtDV_DT= |txtMA_NT= " << 0 << 0 << ""
                                            << "";
        QTest::newRow("optional numbers empty") << "txtSO_KIEN=|txtPHI_KHAC=" << 0 << 0 << ""
                                                << "";
        QTest::newRow("1 exporter") << "txtDV_DT=" << 1 << 0 << "txtDV_DT"
                                    << QStringLiteral("Kh«ng ®­îc ®Ó trèng ng­êi xuÊt khÈu");
        QTest::newRow("2 transport text") << "cmbPTVT=" << 2 << 0 << "cmbPTVT" << vehicle;
        QTest::newRow("3 transport code") << "Ma_PTVT=null" << 3 << 0 << "cmbPTVT" << vehicle;
        QTest::newRow("4 transport typed")
            << "cmbPTVT=Tµu" << 4 << 0 << "cmbPTVT"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng tiÖn vËn t¶i");
        QTest::newRow("5 vehicle name") << "txtTen_PTVT=" << 5 << 0 << "txtTen_PTVT"
                                        << QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn ph­¬ng tiÖn vËn t¶i");
        QTest::newRow("6 no such date") << "txtNGAYDEN=31/02/2026" << 6 << 0 << "txtNGAYDEN"
                                        << QStringLiteral("Kh«ng ®­îc ®Ó trèng ngµy ®Õn ph­¬ng tiÖn vËn t¶i");
        QTest::newRow("7 country") << "cmbSNUOC=" << 7 << 0 << "cmbSNUOC"
                                   << QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc xuÊt khÈu");
        QTest::newRow("8 country code")
            << "txtNUOC_XK=" << 8 << 0 << "cmbSNUOC" << QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc xuÊt khÈu");
        QTest::newRow("9 port") << "cmbSCUAKHAU=" << 9 << 0 << "cmbSCUAKHAU"
                                << QStringLiteral("Kh«ng ®­îc ®Ó trèng c¶ng ®Þa ®iÓm dì hµng");
        QTest::newRow("10 port code") << "txtMa_CK=" << 10 << 0 << "cmbSCUAKHAU"
                                      << QStringLiteral("Kh«ng ®­îc ®Ó trèng c¶ng ®Þa ®iÓm dì hµng");
        QTest::newRow("11 delivery term") << "cmbSDKGH=" << 11 << 0 << "cmbSDKGH"
                                          << QStringLiteral("Kh«ng ®­îc ®Ó trèng ®iÒu kiÖn giao hµng");
        QTest::newRow("12 delivery term typed")
            << "cmbSDKGH=cif" << 12 << 0 << "cmbSDKGH"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ®iÒu kiÖn giao hµng");
        QTest::newRow("13 currency") << "txtMA_NT=" << 13 << 0 << "txtMA_NT"
                                     << QStringLiteral("Kh«ng ®­îc ®Ó trèng nguyªn tÖ");
        QTest::newRow("14 rate empty") << "txtTYGIA_VND=" << 14 << 0 << "txtTYGIA_VND"
                                       << QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ");
        QTest::newRow("14 rate no number") << "txtTYGIA_VND=abc" << 14 << 0 << "txtTYGIA_VND"
                                           << QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ");
        QTest::newRow("15 rate 0") << "txtTYGIA_VND=0" << 15 << 0 << "txtTYGIA_VND"
                                   << QStringLiteral("Tû gi¸ tÝnh thuÕ ph¶i lín h¬n kh«ng");
        QTest::newRow("15 rate negative") << "txtTYGIA_VND=-1" << 15 << 0 << "txtTYGIA_VND"
                                          << QStringLiteral("Tû gi¸ tÝnh thuÕ ph¶i lín h¬n kh«ng");
        QTest::newRow("16 USD rate") << "txtTYGIA_USD=x" << 16 << 0 << "txtTYGIA_USD"
                                     << QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ USD");
        QTest::newRow("17 USD rate 0") << "txtTYGIA_USD=0" << 17 << 0 << "txtTYGIA_USD"
                                       << QStringLiteral("Tû gi¸ USD ph¶i lín h¬n kh«ng");
        QTest::newRow("18 payment") << "cmbSPTTT=" << 18 << 0 << "cmbSPTTT"
                                    << QStringLiteral("Kh«ng ®­îc ®Ó trèng ph­¬ng thøc thanh to¸n");
        QTest::newRow("19 payment typed")
            << "cmbSPTTT=LC" << 19 << 0 << "cmbSPTTT"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng thøc thanh to¸n");
        QTest::newRow("20 packages") << "txtSO_KIEN=a" << 20 << 0 << "txtSO_KIEN"
                                     << QStringLiteral("Sè kiÖn ph¶i lµ sè");
        QTest::newRow("21 gross") << "txtTR_LUONG_Gross= " << 21 << 0 << "txtTR_LUONG_Gross"
                                  << QStringLiteral("Träng l­îng ph¶i lµ sè");
        QTest::newRow("22 net") << "txtTR_LUONG_Net=1.2.3" << 22 << 0 << "txtTR_LUONG_Net"
                                << QStringLiteral("Träng l­îng ph¶i lµ sè");
        QTest::newRow("23 cont 20") << "txtSO_CONTAINER20=x" << 23 << 0 << "txtSO_CONTAINER20"
                                    << QStringLiteral("Sè cont 20 ph¶i lµ sè");
        QTest::newRow("24 cont 40") << "txtSO_CONTAINER40=x" << 24 << 0 << "txtSO_CONTAINER40"
                                    << QStringLiteral("Sè cont 40 ph¶i lµ sè");
        QTest::newRow("25 own factor 0")
            << "txtHeSoDoiCIFDN=0" << 25 << 1 << "txtHeSoDoiCIFDN"
            << QStringLiteral("HÖ sè ®æi trÞ gia CIF cña DN ph¶i lµ sè lín h¬n 0");
        QTest::newRow("25 own factor negative")
            << "txtHeSoDoiCIFDN=-2" << 25 << 1 << "txtHeSoDoiCIFDN"
            << QStringLiteral("HÖ sè ®æi trÞ gia CIF cña DN ph¶i lµ sè lín h¬n 0");
        QTest::newRow("25 unused factor negative") << "isUseHeSoCIFDN=0|txtHeSoDoiCIFDN=-2" << 0 << 0 << ""
                                                   << "";
        QTest::newRow("26 other fee")
            << "txtPHI_KHAC=x" << 26 << 1 << "txtPHI_KHAC" << QStringLiteral("PhÝ kh¸c ph¶i lµ sè");
        QTest::newRow("27 dossier number") << "txtSoHSTK=" << 27 << UnchangedPage << "txtSoHSTK"
                                           << "";
        QTest::newRow("first of several")
            << "txtPHI_KHAC=x|txtSO_KIEN=a|txtTYGIA_USD=0" << 17 << 0 << "txtTYGIA_USD"
            << QStringLiteral("Tû gi¸ USD ph¶i lín h¬n kh«ng");
    }
    void firstFailure() { HeaderChecks::expectFirstFailure(Direction::Import); }

    void enterpriseFactorReset_data()
    {
        QTest::addColumn<int>("use");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("otherFee");
        QTest::addColumn<QString>("usdRate");
        QTest::addColumn<int>("check");
        QTest::addColumn<double>("factorAfter");
        QTest::newRow("unused 0 becomes 1") << 0 << 0.0 << ""
                                            << "1" << 0 << 1.0;
        QTest::newRow("reset comes before check 26") << 0 << 0.0 << "x"
                                                     << "1" << 26 << 1.0;
        QTest::newRow("not reached after check 17") << 0 << 0.0 << ""
                                                    << "0" << 17 << 0.0;
        QTest::newRow("unused 2 stays") << 0 << 2.0 << ""
                                        << "1" << 0 << 2.0;
        QTest::newRow("used 0 refused") << 1 << 0.0 << ""
                                        << "1" << 25 << 0.0;
    }
    void enterpriseFactorReset()
    {
        QFETCH(int, use);
        QFETCH(double, factor);
        QFETCH(QString, otherFee);
        QFETCH(QString, usdRate);
        QFETCH(int, check);
        QFETCH(double, factorAfter);
        HeaderValues values = HeaderChecks::validHeader(Direction::Import);
        values.isUseHeSoCIFDN = qint16(use);
        values.txtHeSoDoiCIFDN = factor;
        values.txtPHI_KHAC = otherFee;
        values.txtTYGIA_USD = usdRate;
        const HeaderCheckResult result = IsToKhaiNhapValid(values);
        QCOMPARE(result.failed ? result.failed->number : 0, check);
        QCOMPARE(values.txtHeSoDoiCIFDN, factorAfter);
        QCOMPARE(result.enterpriseFactorReset, factor != factorAfter);
    }

    void dossierNumberAskedLast()
    {
        HeaderChecks::expectDossierAskedLast(Direction::Import, &HeaderValues::txtPHI_KHAC, 26);
    }

    // The shared goods check with the import window's data.
    void goodsLines_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("origin");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("column"); // 0: passed
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("total"); // of the two lines, when they pass
        QTest::newRow("passes") << QVariant(QStringLiteral("NPL1")) << QVariant(QStringLiteral("JP"))
                                << QVariant(25.0) << 0 << QString() << 50.0;
        QTest::newRow("undeclared raw material")
            << QVariant(QStringLiteral("X1")) << QVariant(QStringLiteral("JP")) << QVariant(25.0) << 1
            << QStringLiteral("Nguyªn phô liÖu cã m·:X1 ch­a ®­îc khai b¸o") << 0.0;
        QTest::newRow("no origin") << QVariant(QStringLiteral("NPL1")) << QVariant() << QVariant(25.0) << 4
                                   << QStringLiteral("Kh«ng ®­îc ®Ó trèng xuÊt xø") << 0.0;
        QTest::newRow("value no number counts 0") << QVariant() << QVariant(QStringLiteral("JP"))
                                                  << QVariant(QStringLiteral("x")) << 0 << QString() << 0.0;
    }
    void goodsLines()
    {
        QFETCH(QVariant, code);
        QFETCH(QVariant, origin);
        QFETCH(QVariant, value);
        QFETCH(int, column);
        QFETCH(QString, message);
        QFETCH(double, total);
        DeclarationCheckRules::GoodsCheckInput input;
        DeclarationCheckRules::GoodsLine line;
        line.MA_NPL_SP = code;
        line.TEN_HANG = QStringLiteral("Vai");
        line.MA_HANGKB = QStringLiteral("5208");
        line.NUOC_XX = origin;
        line.LUONG = 10.0;
        line.MA_DVT = QStringLiteral("MET");
        line.TRIGIA_KB = value;
        input.lines = {line, line};
        input.isDeclared = [](const QString &c) { return c.startsWith(QLatin1String("NPL")); };
        const auto r = DeclarationCheckRules::checkGoodsLines(input, goodsRules());
        QCOMPARE(r.fault ? r.fault->column : 0, column);
        QCOMPARE(r.fault ? r.fault->message : QString(), message);
        QCOMPARE(r.withoutNorm, 0);
        if (!r.fault) {
            QCOMPARE(r.totalDeclared, total);
            QCOMPARE(r.zeroedValues.size(), total == 0 ? 2 : 0);
            QCOMPARE(r.emptiedCodes.size(), code.isNull() ? 2 : 0);
        }
    }
};

PARV_TEST(ImportHeaderChecksTest)
#include "tst_importrules_checks.moc"
