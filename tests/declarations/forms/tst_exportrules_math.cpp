#include "TestRegistry.h"
#include "declarations/forms/ExportDeclarationMath.h"

#include <QTest>

using namespace ExportDeclarationMath;

namespace {

const QVariant text(const char *value)
{
    return QVariant(QString::fromLatin1(value));
}

} // namespace

/// The export goods grid's per-cell recomputation.
class ExportGridMathTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsAfterEdit_data()
    {
        QTest::addColumn<GridCells>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<GridCells>("written");
        QTest::newRow("quantity x price")
            << GridCells{{5, 10.0}, {7, 2.5}} << 7 << "20"
            << GridCells{{8, 25.0}, {9, 500.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("value gives the price")
            << GridCells{{5, 10.0}, {7, 2.5}, {8, 30.0}} << 8 << "20"
            << GridCells{{7, 3.0}, {9, 600.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("empty quantity divides by 1")
            << GridCells{{5, text("")}, {8, 30.0}} << 8 << "1"
            << GridCells{{7, 30.0}, {9, 30.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("quantity 0 keeps the price") << GridCells{{5, 0.0}, {7, 4.0}, {8, 30.0}} << 8 << "1"
                                                    << GridCells{{9, 30.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("unit price not rounded")
            << GridCells{{5, 3.0}, {8, 10.0}} << 8 << ""
            << GridCells{{7, 10.0 / 3}, {9, 0.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("three taxes") << GridCells{{5, 1.0}, {8, 10.0}, {10, 10.0}, {12, 20.0}, {14, 10.0}}
                                     << 8 << "20"
                                     << GridCells{{7, 10.0}, {9, 200.0}, {11, 20.0}, {13, 44.0}, {15, 26.0}};
        QTest::newRow("duty to 2 decimals, VAT whole") << GridCells{{9, 123.45}, {10, 2.0}, {14, 10.0}} << 10
                                                       << "1" << GridCells{{11, 2.47}, {13, 0.0}, {15, 13.0}};
        QTest::newRow("special tax to 2 decimals")
            << GridCells{{9, 100.5}, {12, 3.3}} << 12 << "1" << GridCells{{13, 3.32}, {15, 0.0}};
        QTest::newRow("value and taxable value to 2 decimals")
            << GridCells{{5, 3.0}, {7, 1.115}} << 7 << "1.5"
            << GridCells{{8, 3.35}, {9, 5.03}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("duty typed by hand") << GridCells{{9, 200.0}, {11, 30.0}, {12, 20.0}, {14, 10.0}} << 11
                                            << "20" << GridCells{{13, 46.0}, {15, 28.0}};
        QTest::newRow("rate no number") << GridCells{{5, 1.0}, {8, 10.0}, {10, 10.0}} << 8 << "abc"
                                        << GridCells{{7, 10.0}, {9, 0.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("other levy amount")
            << GridCells{{9, 100.0}, {14, 10.0}, {17, 50.0}} << 17 << "1" << GridCells{{15, 15.0}};
        QTest::newRow("HTS quantity")
            << GridCells{{8, 300.0}, {21, 4.0}} << 21 << "1" << GridCells{{22, 75.0}};
        QTest::newRow("value reaches the HTS price")
            << GridCells{{5, 10.0}, {8, 300.0}, {21, 4.0}} << 8 << "1"
            << GridCells{{7, 30.0}, {9, 300.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}, {22, 75.0}};
        QTest::newRow("HTS quantity no number")
            << GridCells{{8, 300.0}, {21, text("x")}, {22, 9.0}} << 21 << "1" << GridCells{};
        QTest::newRow("HTS quantity 0")
            << GridCells{{8, 300.0}, {21, 0.0}, {22, 9.0}} << 21 << "1" << GridCells{};
        QTest::newRow("quantity leaves the HTS price")
            << GridCells{{5, 2.0}, {7, 3.0}, {21, 4.0}} << 5 << "1"
            << GridCells{{8, 6.0}, {9, 6.0}, {11, 0.0}, {13, 0.0}, {15, 0.0}};
        QTest::newRow("VAT amount") << GridCells{{9, 100.0}, {14, 10.0}, {15, 3.0}} << 15 << "1"
                                    << GridCells{};
        QTest::newRow("other-levy rate")
            << GridCells{{9, 100.0}, {14, 10.0}, {16, 5.0}} << 16 << "1" << GridCells{};
        QTest::newRow("goods name") << GridCells{{5, 10.0}, {7, 2.5}} << 2 << "1" << GridCells{};
        QTest::newRow("HTS unit price") << GridCells{{8, 300.0}, {21, 4.0}} << 22 << "1" << GridCells{};
    }
    void cellsAfterEdit()
    {
        QFETCH(GridCells, row);
        QFETCH(int, column);
        QFETCH(QString, rate);
        QFETCH(GridCells, written);
        const GridResult got = TinhGiaTriHang(row, column, QVariant(rate));
        QVERIFY(!got.tooLarge);
        QCOMPARE(got.cells.size(), written.size());
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            QVERIFY2(got.cells.contains(it.key()), qPrintable(QStringLiteral("column %1").arg(it.key())));
            QCOMPARE(got.cells.value(it.key()).toDouble(), it.value().toDouble());
        }
    }

    void unitPriceLimit_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("10 to the 12th") << 1e-8 << 10000.0 << true;
        QTest::newRow("at the limit") << 1.0 << UnitPriceLimit << true;
        QTest::newRow("beyond a double") << 1e-300 << 1e300 << true;
        QTest::newRow("just below") << 1.0 << 99999999999.99 << false;
        QTest::newRow("negative") << 1e-8 << -10000.0 << false;
    }
    void unitPriceLimit()
    {
        QFETCH(double, quantity);
        QFETCH(double, value);
        QFETCH(bool, tooLarge);
        const GridCells row{{5, quantity}, {7, 4.0}, {8, value}, {9, 8.0}, {21, 2.0}};
        const GridResult got = TinhGiaTriHang(row, 8, QVariant(QStringLiteral("1")));
        QCOMPARE(got.tooLarge, tooLarge);
        // Refused: the unit price, the taxable value and the HTS price stay as they were.
        QCOMPARE(got.cells.isEmpty(), tooLarge);
        if (!tooLarge) {
            QCOMPARE(got.cells.value(7).toDouble(), value / quantity);
        }
        QCOMPARE(tooLargeMessage(), QStringLiteral("Sè qu¸ lín"));
    }
};

PARV_TEST(ExportGridMathTest)
#include "tst_exportrules_math.moc"
