#include "TestRegistry.h"
#include "tst_transferletterfixture.h"

#include "declarations/letters/TransferLetterCells.h"
#include "platform/core/Error.h"
#include "platform/text/Tcvn3.h"

using namespace TransferLetterCells;

namespace {

const QVariant none;

} // namespace

/// The texts the transfer letter, the import request and the commitment letter compose, and the
/// running totals of their goods.
class TransferLetterCellsTest : public QObject
{
    Q_OBJECT

private slots:
    // G24 of the transfer letter: the count without decimals, the weight with two, both grouped.
    void packagesAndWeight_data()
    {
        QTest::addColumn<QVariant>("packages");
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << QVariant(12) << QVariant(1234.5)
                                 << QStringLiteral("12 ki\u1ec7n = 1,234.50  kgs");
        QTest::newRow("thousands of packages")
            << QVariant(1500) << QVariant(0.125) << QStringLiteral("1,500 ki\u1ec7n = 0.13  kgs");
        QTest::newRow("weight null") << QVariant(12) << none << QStringLiteral("12 ki\u1ec7n =   kgs");
        QTest::newRow("weight a text")
            << QVariant(3) << QVariant(QStringLiteral("abc")) << QStringLiteral("3 ki\u1ec7n = abc  kgs");
        QTest::newRow("packages null") << none << QVariant(10) << QStringLiteral(" ki\u1ec7n = 10.00  kgs");
    }
    void packagesAndWeight()
    {
        QFETCH(QVariant, packages);
        QFETCH(QVariant, weight);
        QFETCH(QString, expected);
        Sandbox sandbox;
        QCOMPARE(Tcvn3::toUnicode(TransferLetterCells::packagesAndWeight(packages, weight)), expected);
    }

    // K17 and K47 of the import request.
    void containerText_data()
    {
        QTest::addColumn<QVariant>("twenty");
        QTest::addColumn<QVariant>("forty");
        QTest::addColumn<QString>("expected");
        const QString bulk = QStringLiteral("H\u00e0ng r\u1eddi");
        QTest::newRow("both null") << none << none << bulk;
        QTest::newRow("both blank") << QVariant(QStringLiteral(" ")) << QVariant(QString()) << bulk;
        QTest::newRow("2 and 1") << QVariant(2) << QVariant(1) << QStringLiteral("2 (Cont20)\\ 1 (Cont40)");
        QTest::newRow("0 and 0") << QVariant(0) << QVariant(0) << QStringLiteral("0 (Cont20)\\ 0 (Cont40)");
        QTest::newRow("twenty only") << QVariant(3) << none << QStringLiteral("3 (Cont20)");
        QTest::newRow("forty only") << none << QVariant(4) << QStringLiteral("4 (Cont40)");
        QTest::newRow("forty blank") << QVariant(5) << QVariant(QStringLiteral("  "))
                                     << QStringLiteral("5 (Cont20)");
    }
    void containerText()
    {
        QFETCH(QVariant, twenty);
        QFETCH(QVariant, forty);
        QFETCH(QString, expected);
        Sandbox sandbox;
        QCOMPARE(Tcvn3::toUnicode(TransferLetterCells::containerText(twenty, forty)), expected);
    }

    // I17 and I47 of the import request.
    void grossWeightText_data()
    {
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << QVariant(1234.5) << QStringLiteral("1,234.50 KGS");
        QTest::newRow("whole") << QVariant(7) << QStringLiteral("7.00 KGS");
        QTest::newRow("null") << none << QStringLiteral(" KGS");
    }
    void grossWeightText()
    {
        QFETCH(QVariant, weight);
        QFETCH(QString, expected);
        QCOMPARE(TransferLetterCells::grossWeightText(weight), expected);
    }

    // D20 of the commitment letter: plain numbers, each part only when given, trimmed Unicode.
    void packagesAndWeights_data()
    {
        QTest::addColumn<QVariant>("packages");
        QTest::addColumn<QVariant>("gross");
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all three") << QVariant(12) << QVariant(1250.0) << QVariant(1200.0)
                                   << QStringLiteral("T.C\u1ed9ng: 12 Ki\u1ec7n GW:1250Kg, NW:1200Kg");
        QTest::newRow("nothing") << none << none << none << QStringLiteral("T.C\u1ed9ng:");
        QTest::newRow("no packages") << QVariant(0) << none << none << QStringLiteral("T.C\u1ed9ng:");
        QTest::newRow("negative packages")
            << QVariant(-2) << QVariant(10.5) << none << QStringLiteral("T.C\u1ed9ng:  GW:10.5Kg,");
        QTest::newRow("net after packages")
            << QVariant(5) << none << QVariant(900.0) << QStringLiteral("T.C\u1ed9ng: 5 Ki\u1ec7n NW:900Kg");
        QTest::newRow("no grouping") << QVariant(1500) << QVariant(12345.75) << none
                                     << QStringLiteral("T.C\u1ed9ng: 1500 Ki\u1ec7n GW:12345.75Kg,");
    }
    void packagesAndWeights()
    {
        QFETCH(QVariant, packages);
        QFETCH(QVariant, gross);
        QFETCH(QVariant, net);
        QFETCH(QString, expected);
        Sandbox sandbox;
        QCOMPARE(TransferLetterCells::packagesAndWeights(packages, gross, net), expected);
    }

    // Stored dates and numbers as the cells take them.
    void plainTexts()
    {
        QCOMPARE(dateText(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2026"));
        QCOMPARE(dateText(QDate(2026, 12, 25)), QStringLiteral("25/12/2026"));
        QCOMPARE(dateText(none), QString());
        QCOMPARE(plainNumber(QVariant(5062.5)), QStringLiteral("5062.5"));
        QCOMPARE(plainNumber(QVariant(1250.0)), QStringLiteral("1250"));
        QCOMPARE(plainNumber(none), QString());
    }

    // The border gate: its catalogue name, "/", its code; a code outside the catalogue names none
    // and a declaration without one gets the empty text instead of an error.
    void gateText_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row = [&name](const char *what) {
                return QString(name + QStringLiteral(": ") + QLatin1String(what)).toUtf8();
            };
            QTest::newRow(row("in the catalogue").constData())
                << kind << QVariant(QStringLiteral("C01")) << QStringLiteral("Cang 1/C01");
            QTest::newRow(row("leading zeros").constData())
                << kind << QVariant(QStringLiteral("007")) << QStringLiteral("C\u1eeda 7/007");
            QTest::newRow(row("outside the catalogue").constData())
                << kind << QVariant(QStringLiteral("X99")) << QStringLiteral("/X99");
            QTest::newRow(row("none").constData()) << kind << none << QString();
        }
    }
    void gateText()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, code);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TransferLetterSandbox s(db);
        QVERIFY(s.ready());
        QVERIFY(s.exec(QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES ('007', ?, -1)"),
                       {QStringLiteral("C\u00f6a 7")}));
        QCOMPARE(Tcvn3::toUnicode(TransferLetterCells::gateText(code)), expected);
    }

    // The running totals: each line added, then the sum rounded to a whole number, halves to even.
    void totals_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QVariantList>("quantities");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("error");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row = [&name](const char *what) {
                return QString(name + QStringLiteral(": ") + QLatin1String(what)).toUtf8();
            };
            QTest::newRow(row("no lines").constData())
                << kind << QVariantList{} << QVariantList{} << 0 << 0 << 0;
            QTest::newRow(row("1.5 and 1.5").constData())
                << kind << QVariantList{1.5, 1.5} << QVariantList{2.5, 2.5} << 4 << 4 << 0;
            QTest::newRow(row("2.5 and 1.25").constData())
                << kind << QVariantList{2.5, 1.25} << QVariantList{0.5, 0.5} << 3 << 0 << 0;
            QTest::newRow(row("one line").constData())
                << kind << QVariantList{100.4} << QVariantList{5062.5} << 100 << 5062 << 0;
            QTest::newRow(row("beyond 32 bits").constData())
                << kind << QVariantList{2147483647.0, 1.0} << QVariantList{1.0, 1.0} << 0 << 0 << 6;
            QTest::newRow(row("null quantity").constData())
                << kind << QVariantList{1.0, QVariant()} << QVariantList{1.0, 1.0} << 0 << 0 << 94;
            QTest::newRow(row("null value").constData())
                << kind << QVariantList{1.0} << QVariantList{QVariant()} << 0 << 0 << 94;
        }
    }
    void totals()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariantList, quantities);
        QFETCH(QVariantList, values);
        QFETCH(int, quantity);
        QFETCH(int, value);
        QFETCH(int, error);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TransferLetterSandbox s(db);
        QVERIFY(s.ready());
        const qint32 key = s.declaration();
        for (qsizetype i = 0; i < quantities.size(); ++i) {
            QVERIFY(s.line(key, {QStringLiteral("V\u00b6i %1").arg(i + 1), QStringLiteral("KG"),
                                 quantities.at(i), values.at(i)}));
        }
        long raised = 0;
        Goods goods;
        try {
            goods = TransferLetterCells::goods(key);
        } catch (const Error &e) {
            raised = e.number();
        }
        QCOMPARE(raised, long(error));
        if (error == 0) {
            QCOMPARE(goods.quantity, quantity);
            QCOMPARE(goods.value, value);
            QCOMPARE(goods.firstName, quantities.isEmpty() ? QString() : QStringLiteral("V\u00b6i 1"));
            QCOMPARE(goods.unitName, quantities.isEmpty() ? QString() : QStringLiteral("Kilogram"));
        }
    }
};

PARV_TEST(TransferLetterCellsTest)
#include "tst_transferlettercells.moc"
