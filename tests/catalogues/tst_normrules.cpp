#include "TestRegistry.h"
#include "catalogues/NormRecompute.h"
#include "catalogues/NormStates.h"

#include <QTest>

using NormRecompute::Keep;

Q_DECLARE_METATYPE(NormRecompute::Keep)
Q_DECLARE_METATYPE(NormDisplayState)

/// The recomputation of a norm line and the window's state table.
class NormRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void recompute_data()
    {
        QTest::addColumn<QVariant>("norm");
        QTest::addColumn<QVariant>("loss");
        QTest::addColumn<QVariant>("withLoss");
        QTest::addColumn<int>("column");
        QTest::addColumn<Keep>("keep");
        // Which figure is written (4, 5, 6; 0 none) and its value.
        QTest::addColumn<int>("written");
        QTest::addColumn<double>("value");
        const QVariant none;
        QTest::newRow("norm 2 loss 5") << QVariant(2.0) << QVariant(5.0) << none << 4 << Keep::LossRate << 6 << 2.1;
        QTest::newRow("loss to 0") << QVariant(2.0) << QVariant(0.0) << QVariant(2.1) << 5 << Keep::LossRate << 6
                                   << 2.0;
        QTest::newRow("norm 3 loss 10") << QVariant(3.0) << QVariant(10.0) << none << 4 << Keep::Norm << 6 << 3.3;
        QTest::newRow("8 decimals") << QVariant(1.0) << QVariant(0.333333333) << none << 5 << Keep::LossRate << 6
                                    << 1.00333333;
        QTest::newRow("typed text") << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral(" 5 ")) << none << 4
                                    << Keep::LossRate << 6 << 2.1;
        QTest::newRow("keep loss: norm from 2.2 at 10") << QVariant(1.0) << QVariant(10.0) << QVariant(2.2) << 6
                                                        << Keep::LossRate << 4 << 2.0;
        QTest::newRow("keep loss: norm from 2.1 at 5") << none << QVariant(5.0) << QVariant(2.1) << 6 << Keep::LossRate
                                                       << 4 << 2.0;
        QTest::newRow("keep norm: loss from 2.5 on 2") << QVariant(2.0) << QVariant(1.0) << QVariant(2.5) << 6
                                                       << Keep::Norm << 5 << 25.0;
        QTest::newRow("keep norm: loss from 2.1 on 2") << QVariant(2.0) << none << QVariant(2.1) << 6 << Keep::Norm
                                                       << 5 << 5.0;
        QTest::newRow("keep norm: norm 0") << QVariant(0.0) << QVariant(1.0) << QVariant(2.5) << 6 << Keep::Norm << 0
                                           << 0.0;
        QTest::newRow("keep norm: no norm") << none << QVariant(1.0) << QVariant(2.5) << 6 << Keep::Norm << 0 << 0.0;
        QTest::newRow("keep loss: -100 stays as typed") << QVariant(1.0) << QVariant(-100.0) << QVariant(2.5) << 6
                                                        << Keep::LossRate << 0 << 0.0;
        QTest::newRow("no option") << QVariant(1.0) << QVariant(5.0) << QVariant(2.5) << 6 << Keep::None << 0 << 0.0;
        QTest::newRow("empty loss") << QVariant(2.0) << none << none << 4 << Keep::LossRate << 0 << 0.0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << QVariant(5.0) << none << 4 << Keep::LossRate
                                      << 0 << 0.0;
        QTest::newRow("note column") << QVariant(2.0) << QVariant(5.0) << none << 7 << Keep::LossRate << 0 << 0.0;
        QTest::newRow("code column") << QVariant(2.0) << QVariant(5.0) << none << 1 << Keep::Norm << 0 << 0.0;
    }
    void recompute()
    {
        QFETCH(QVariant, norm);
        QFETCH(QVariant, loss);
        QFETCH(QVariant, withLoss);
        QFETCH(int, column);
        QFETCH(Keep, keep);
        QFETCH(int, written);
        QFETCH(double, value);
        const NormRecompute::Change change = NormRecompute::recompute({norm, loss, withLoss}, column, keep);
        QCOMPARE(bool(change.norm), written == 4);
        QCOMPARE(bool(change.lossRate), written == 5);
        QCOMPARE(bool(change.withLoss), written == 6);
        const std::optional<double> got = written == 4 ? change.norm : written == 5 ? change.lossRate : change.withLoss;
        if (written != 0) {
            QCOMPARE(*got, value);
        }
    }

    void states_data()
    {
        QTest::addColumn<NormDisplayState>("state");
        // choose, choose domestic, save, delete, print, print DN, copy, locked
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("label");
        QTest::newRow("no product") << NormDisplayState::NoProduct << QStringLiteral("00000001")
                                    << QStringLiteral("Ch­a chän s¶n phÈm!");
        QTest::newRow("new") << NormDisplayState::NotDeclared << QStringLiteral("11011110")
                             << QStringLiteral("NhËp míi b¶ng ®Þnh møc");
        QTest::newRow("editing") << NormDisplayState::Editing << QStringLiteral("11111110")
                                 << QStringLiteral("§ang nhËp b¶ng ®Þnh møc");
        QTest::newRow("declared") << NormDisplayState::Declared << QStringLiteral("00001101")
                                  << QStringLiteral("D· khai b¸o,ch­a duyÖt");
        QTest::newRow("approved") << NormDisplayState::Approved << QStringLiteral("00001101")
                                  << QStringLiteral("§· duyÖt");
    }
    void states()
    {
        QFETCH(NormDisplayState, state);
        QFETCH(QString, flags);
        QFETCH(QString, label);
        const NormStateRow &row = NormStates::row(state);
        const QString got = QString::number(row.chooseMaterials) + QString::number(row.chooseDomestic)
                            + QString::number(row.save) + QString::number(row.remove) + QString::number(row.print)
                            + QString::number(row.printEnterprise) + QString::number(row.copy)
                            + QString::number(row.locked);
        QCOMPARE(got, flags);
        QCOMPARE(row.label, label);
    }

    void declarationState_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("state"); // -1: none
        QTest::newRow("empty") << QVariant() << int(NormDisplayState::NotDeclared);
        QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << int(NormDisplayState::NotDeclared);
        QTest::newRow("0") << QVariant(0) << int(NormDisplayState::NotDeclared);
        QTest::newRow("1") << QVariant(1) << int(NormDisplayState::Declared);
        QTest::newRow("2") << QVariant(2) << int(NormDisplayState::Approved);
        QTest::newRow("3") << QVariant(3) << -1;
    }
    void declarationState()
    {
        QFETCH(QVariant, value);
        QFETCH(int, state);
        const auto got = NormStates::forDeclaration(value);
        QCOMPARE(got ? int(*got) : -1, state);
    }
};

PARV_TEST(NormRulesTest)
#include "tst_normrules.moc"
