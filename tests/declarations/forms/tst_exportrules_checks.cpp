#include "TestRegistry.h"
#include "declarations/forms/ExportDeclarationChecks.h"
#include "tst_headerchecks.h"

#include <QTest>

using namespace ExportDeclarationChecks;

namespace {

/// A goods line: "code|name|HS|quantity|unit|price|value[|origin]", "-" for Null.
GoodsLine goods(const QString &spec)
{
    const QStringList p = spec.split(u'|');
    const auto at = [&p](int i) { return p.at(i) == QLatin1String("-") ? QVariant() : QVariant(p.at(i)); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), p.size() > 7 ? at(7) : QVariant()};
}

} // namespace

/// The export declaration's header checks.
class ExportHeaderChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void table()
    {
        const QList<HeaderCheck> &checks = headerChecks();
        QCOMPARE(checks.size(), 16);
        for (qsizetype i = 0; i < checks.size(); ++i) {
            QCOMPARE(checks.at(i).number, int(i + 1));
            // Every export check shows its box before it moves the focus.
            QVERIFY(!checks.at(i).focusBeforeMessage);
        }
        HeaderValues v = HeaderChecks::validHeader(Direction::Export);
        QVERIFY(IsToKhaiXuatValid(v).passed());
    }

    void firstFailure_data()
    {
        HeaderChecks::addFirstFailureColumns();
        QTest::newRow("1 importer") << "txtDV_DT=" << 1 << UnchangedPage << "txtDV_DT"
                                    << QStringLiteral("Kh«ng ®­îc ®Ó trèng ng­êi nhËp khÈu");
        QTest::newRow("2 country") << "cmbSNUOC=" << 2 << 0 << "cmbSNUOC"
                                   << QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc nhËp khÈu");
        QTest::newRow("3 border gate") << "cmbSCUAKHAU=" << 3 << 0 << "cmbSCUAKHAU"
                                       << QStringLiteral("Kh«ng ®­îc ®Ó trèng cöa khÈu xuÊt hµng");
        QTest::newRow("4 delivery term") << "cmbSDKGH=" << 4 << 0 << "cmbSDKGH"
                                         << QStringLiteral("Kh«ng ®­îc ®Ó trèng ®iÒu kiÖn giao hµng");
        QTest::newRow("5 typed delivery term")
            << "cmbSDKGH=CIF" << 5 << 0 << "cmbSDKGH"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ®iÒu kiÖn giao hµng");
        QTest::newRow("5 no row chosen")
            << "cmbSDKGH_Ma_GH=-" << 5 << 0 << "cmbSDKGH"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ®iÒu kiÖn giao hµng");
        QTest::newRow("6 currency") << "txtMA_NT=" << 6 << 0 << "txtMA_NT"
                                    << QStringLiteral("Kh«ng ®­îc ®Ó trèng nguyªn tÖ");
        QTest::newRow("7 rate empty") << "txtTYGIA_VND=" << 7 << 0 << "txtTYGIA_VND"
                                      << QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ");
        QTest::newRow("7 rate no number") << "txtTYGIA_VND=abc" << 7 << 0 << "txtTYGIA_VND"
                                          << QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ");
        QTest::newRow("8 rate zero") << "txtTYGIA_VND=0" << 8 << 0 << "txtTYGIA_VND"
                                     << QStringLiteral("Tû gi¸ nguyªn tÖ ph¶i lín h¬n kh«ng");
        QTest::newRow("8 rate negative") << "txtTYGIA_VND=-3" << 8 << 0 << "txtTYGIA_VND"
                                         << QStringLiteral("Tû gi¸ nguyªn tÖ ph¶i lín h¬n kh«ng");
        QTest::newRow("9 payment") << "cmbSPTTT=" << 9 << 0 << "cmbSPTTT"
                                   << QStringLiteral("Kh«ng ®­îc ®Ó trèng ph­¬ng thøc thanh to¸n");
        QTest::newRow("10 typed payment")
            << "cmbSPTTT=LC" << 10 << 0 << "cmbSPTTT"
            << QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng thøc thanh to¸n");
        QTest::newRow("11 packages") << "txtSO_KIEN=ba" << 11 << 0 << "txtSO_KIEN"
                                     << QStringLiteral("Sè kiÖn ph¶i lµ sè");
        QTest::newRow("12 gross weight") << "txtTR_LUONG_Gross=x" << 12 << 0 << "txtTR_LUONG_Gross"
                                         << QStringLiteral("Träng l­îng ph¶i lµ sè");
        QTest::newRow("13 net weight") << "txtTR_LUONG_Net= " << 13 << 0 << "txtTR_LUONG_Net"
                                       << QStringLiteral("Träng l­îng ph¶i lµ sè");
        QTest::newRow("14 containers 20") << "txtSO_CONTAINER20=2x" << 14 << 0 << "txtSO_CONTAINER20"
                                          << QStringLiteral("Sè cont 20 ph¶i lµ sè");
        QTest::newRow("15 containers 40") << "txtSO_CONTAINER40=?" << 15 << 0 << "txtSO_CONTAINER40"
                                          << QStringLiteral("Sè cont 40 ph¶i lµ sè");
        QTest::newRow("16 dossier number") << "txtSoHSTK=" << 16 << UnchangedPage << "txtSoHSTK" << QString();
        QTest::newRow("first of two wins") << "txtSO_KIEN=x|cmbSNUOC=" << 2 << 0 << "cmbSNUOC"
                                           << QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc nhËp khÈu");
        QTest::newRow("blanks are a name") << "txtDV_DT= " << 0 << 0 << "" << QString();
        QTest::newRow("numbers of any sign pass")
            << "txtSO_KIEN=-2|txtTR_LUONG_Gross=1.5|txtTR_LUONG_Net=-0.25|txtSO_CONTAINER20=0" << 0 << 0 << ""
            << QString();
    }
    void firstFailure() { HeaderChecks::expectFirstFailure(Direction::Export); }

    void dossierAskedLast()
    {
        HeaderChecks::expectDossierAskedLast(Direction::Export, &HeaderValues::txtSO_CONTAINER40, 15);
    }
};

/// The export declaration's goods-line check.
class ExportGoodsChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("products");
        QTest::addColumn<int>("line");   // -1: every line passed
        QTest::addColumn<int>("column"); // of the refused cell
        QTest::addColumn<int>("split");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("numbered"); // lines that got their STTHANG
        QTest::addColumn<int>("withoutNorm");
        const QString good = QStringLiteral("SP1|ao|6109|10|CAI|2.5|25");
        QTest::newRow("all pass") << QStringList{good, good, QStringLiteral("SP2|quan|6203|4|CAI|10|40")}
                                  << true << -1 << 0 << 0 << QString() << 3 << 0;
        QTest::newRow("undeclared code")
            << QStringList{good, QStringLiteral("XX9|ao|6109|10|CAI|2.5|25")} << true << 1 << 1 << 0
            << QStringLiteral("Nguyªn phô liÖu hoÆc SP cã m·:XX9 ch­a ®­îc khai b¸o") << 1 << 0;
        QTest::newRow("no name") << QStringList{QStringLiteral("SP1|-|6109|10|CAI|2.5|25")} << true << 0 << 2
                                 << 0 << QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn hµng khai b¸o") << 0 << 0;
        QTest::newRow("blank name passes") << QStringList{QStringLiteral("SP1| |6109|10|CAI|2.5|25")} << true
                                           << -1 << 0 << 0 << QString() << 1 << 0;
        QTest::newRow("no HS code") << QStringList{QStringLiteral("SP1|ao||10|CAI|2.5|25")} << true << 0 << 3
                                    << 1 << QStringLiteral("Kh«ng ®­îc ®Ó trèng m· HS") << 0 << 0;
        QTest::newRow("quantity missing")
            << QStringList{QStringLiteral("SP1|ao|6109|-|CAI|2.5|25")} << true << 0 << 5 << 1
            << QStringLiteral("Sè l­îng ph¶i l¬n h¬n 0") << 0 << 0;
        QTest::newRow("quantity 0") << QStringList{QStringLiteral("SP1|ao|6109|0|CAI|2.5|25")} << true << 0
                                    << 5 << 1 << QStringLiteral("Sè l­îng ph¶i l¬n h¬n 0") << 0 << 0;
        QTest::newRow("second line without a unit")
            << QStringList{good, QStringLiteral("SP1|ao|6109|10|-|2.5|25"), good} << true << 1 << 6 << 1
            << QStringLiteral("Kh«ng ®­îc ®Ó trèng ®¬n vÞ tÝnh") << 1 << 0;
        QTest::newRow("value not above 0")
            << QStringList{QStringLiteral("SP1|ao|6109|10|CAI|2.5|-1")} << true << 0 << 8 << 1
            << QStringLiteral("TrÞ gi¸ NT ph¶i l¬n h¬n 0") << 0 << 0;
        QTest::newRow("two lines of a product without a norm")
            << QStringList{QStringLiteral("SP9|ao|6109|1|CAI|2|2"), QStringLiteral("SP9|ao|6109|1|CAI|3|3")}
            << true << -1 << 0 << 0 << QString() << 2 << 2;
        QTest::newRow("no code counts without a norm") << QStringList{QStringLiteral("-|ao|6109|1|CAI|2|2")}
                                                       << true << -1 << 0 << 0 << QString() << 1 << 1;
        QTest::newRow("raw materials need no norm")
            << QStringList{QStringLiteral("SP9|ao|6109|1|CAI|2|2"), QStringLiteral("-|ao|6109|1|CAI|2|2")}
            << false << -1 << 0 << 0 << QString() << 2 << 0;
    }
    void lines()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, products);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, split);
        QFETCH(QString, message);
        QFETCH(int, numbered);
        QFETCH(int, withoutNorm);
        GoodsCheckInput input;
        for (const QString &spec : lines) {
            input.lines.append(goods(spec));
        }
        input.countsNorms = products;
        input.isDeclared = [](const QString &code) { return code.startsWith(QLatin1String("SP")); };
        input.hasNorm = [](const QString &code) { return code != QLatin1String("SP9"); };
        const GoodsCheckResult r = IsValidHangDK(input);
        QVERIFY(!r.noLines);
        QCOMPARE(r.fault ? int(r.fault->line) : -1, line);
        if (r.fault) {
            QCOMPARE(r.fault->column, column);
            QCOMPARE(r.fault->split, split);
            QCOMPARE(r.fault->message, message);
        }
        QCOMPARE(r.STTHANG.size(), numbered);
        for (qsizetype i = 0; i < r.STTHANG.size(); ++i) {
            QCOMPARE(r.STTHANG.at(i), qint32(i + 1));
        }
        QCOMPARE(r.withoutNorm, withoutNorm);
        QCOMPARE(r.normWarning().isEmpty(), withoutNorm == 0);
    }

    void totals()
    {
        GoodsCheckInput input;
        input.lines
            = {goods(QStringLiteral("SP1|ao|6109|10|CAI|2.5|26")),
               goods(QStringLiteral("-|ao|6109|4|CAI|-|40")), goods(QStringLiteral("SP1|ao|6109|2|CAI|3|6"))};
        input.countsNorms = true;
        input.hasNorm = [](const QString &) { return false; };
        const GoodsCheckResult r = IsValidHangDK(input);
        QVERIFY(r.passed());
        // txtTongTGKB sums the values; TongTriGiaHang quantity x price, a missing price as 0.
        QCOMPARE(r.totalDeclared, 72.0);
        QCOMPARE(r.TongTriGiaHang, 31.0);
        QCOMPARE(r.emptiedCodes, QList<qsizetype>{1});
        QCOMPARE(r.normWarning(), QStringLiteral("Cã 3 m· s¶n phÈm trªn tê khai nµy ch­a cã ®Þnh møc"));
    }

    void manyLines()
    {
        // Beyond 32,767 lines the numbering goes on.
        GoodsCheckInput input;
        const GoodsLine line = goods(QStringLiteral("SP1|ao|6109|1|CAI|1|1"));
        for (int i = 0; i < 32770; ++i) {
            input.lines.append(line);
        }
        const GoodsCheckResult r = IsValidHangDK(input);
        QVERIFY(r.passed());
        QCOMPARE(r.STTHANG.last(), qint32(32770));
    }

    void noLines()
    {
        const GoodsCheckResult r = IsValidHangDK({});
        QVERIFY(r.noLines);
        QVERIFY(!r.passed());
        QCOMPARE(noLinesQuestion(), QStringLiteral("B¹n ch­a nhËp danh s¸ch hµng khai b¸o?\r"
                                                   "Chän [Yes] §Ó ghi th«ng tin chung cña tê khai\r"
                                                   "Chän [No] NhËp danh s¸ch hµng."));
    }
};

PARV_TEST(ExportHeaderChecksTest)
PARV_TEST(ExportGoodsChecksTest)
#include "tst_exportrules_checks.moc"
