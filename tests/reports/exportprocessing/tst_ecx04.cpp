#include "GoldenFile.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "tst_ett194fixture.h"

#include "reports/exportprocessing/ThanhLyE_BC_CX.h"

#include <QApplication>
#include <QTest>

using namespace Ett194;
using SettlementReport::Outcome;

namespace {

// Batch 3: raw material C1's line of 100 used by 30, 50 and an empty quantity, its line of two
// sub-codes re-exported whole, then c1 (one block with C1) with a row recording no use; K1 with
// a use of no quantity and one without export type. C1 also has stock at another office's batch
// of the same number. K1's use of no quantity found no stock: its need of 2 at 1.5 a unit is
// none used. Batch 4: one line; batch 5: 47 lines of L1 without uses.
void batch(Fixture &fx)
{
    fx.alloc(1, "C1", 101, 100, {QStringLiteral("A1"), 201, 10, 3, 30, 70});
    fx.alloc(2, "C1", 101, 100, {QStringLiteral("A1"), 202, 25, 2, 50, 20});
    fx.alloc(3, "C1", 101, 100, {QStringLiteral("A1"), 203, 5, 2, QVariant(), 20});
    fx.alloc(4, "C1", 102, 20, {QVariant(), 204, QVariant(), QVariant(), 40, 0.5}, 3, "HQ1", "P1");
    fx.alloc(5, "C1", 102, 20, {QVariant(), 204, QVariant(), QVariant(), QVariant(), 0.25}, 3, "HQ1", "P2");
    fx.alloc(6, "c1", 103, 7, {});
    Use untyped{QStringLiteral("A1"), 206, 4, 0.75, 3, 5};
    untyped.MA_LHX = QVariant();
    fx.alloc(7, "K1", 104, 10, {QStringLiteral("A1"), 205, 2, 1.5, QVariant(), 10});
    fx.alloc(8, "K1", 105, 8, untyped);
    fx.inspected(101, "C1", 120);
    fx.stockLine("C1", 12.5);
    fx.stockLine("C1", 1000, "HQ2");
    fx.stockLine("K1", -4);
    fx.alloc(1, "K1", 401, 9, {QStringLiteral("A1"), 402, 3, 3, 9, 0}, 4);
    for (int k = 1; k <= 47; ++k) {
        fx.alloc(k, "L1", 500 + k, 1, {}, 5);
    }
}

} // namespace

/// Form 04/HSTK-CX on the second engine's results: the workbooks, their closing and the parts.
class Ecx04Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s whole", k.constData()) << kind << 0 << 0 << QStringLiteral("ecx04-whole");
            QTest::addRow("%s part of K1", k.constData()) << kind << 7 << 8 << QStringLiteral("ecx04-part");
        }
    }
    // A given-up row leaves nothing under the next one; the stock is the line's, down to the
    // engine's own figure when it is used up; the totals' stock is this office's batch's.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        const qint32 id = from > 0 ? fx.planRow("BCE_CX_04", 2, from, to) : 0;
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_CX::InBCE_CX_04(Fixture::dossier(3), id), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void closing_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("lastTotal");
        QTest::addColumn<int>("bordered");
        QTest::newRow("short") << 4 << 14 << 37;
        QTest::newRow("last total in row 60") << 5 << 60 << 61;
    }
    // The borders reach row 37 at least, the row under the last total included; the place and
    // date two rows below, the titles three, the hints four.
    void closing()
    {
        QFETCH(int, batch);
        QFETCH(int, lastTotal);
        QFETCH(int, bordered);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        ::batch(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_CX::InBCE_CX_04(Fixture::dossier(batch), 0), Outcome::Written);
        const QString dump = shownDump(dialogs);
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(lastTotal))
                    .contains(QStringLiteral("T\u1ed5ng c\u1ed9ng:")));
        QVERIFY(dumpLine(dump, QStringLiteral("Q%1").arg(bordered)).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(dump, QStringLiteral("Q%1").arg(bordered + 1)).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 2))
                    .contains(QStringLiteral("B\u1eafc Ninh, ng\u00e0y")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 3))
                    .contains(QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan")));
        QVERIFY(dumpLine(dump, QStringLiteral("K%1").arg(bordered + 4))
                    .contains(QStringLiteral("(K\u00fd, \u0111\u00f3ng d\u1ea5u")));
    }

    // Nothing to write is said and opens nothing; a part that is no plan row of this office is
    // reported with the writer's place.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC_CX::InBCE_CX_04(Fixture::dossier(9), 0), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(ThanhLyE_BC_CX::InBCE_CX_04(Fixture::dossier(3), 999), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyE_BC_CX\\Sub:InBCE_CX_04()\\")),
                 qPrintable(shownText));
        QVERIFY(!QApplication::overrideCursor());
    }

    void stockLookup_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<double>("stock");
        QTest::newRow("this office only") << QStringLiteral("C1") << 12.5;
        QTest::newRow("codes differing in case are one") << QStringLiteral("c1") << 12.5;
        QTest::newRow("negative kept") << QStringLiteral("K1") << -4.0;
        QTest::newRow("none") << QStringLiteral("L1") << 0.0;
    }
    void stockLookup()
    {
        QFETCH(QString, material);
        QFETCH(double, stock);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        QCOMPARE(ThanhLyE_BC_CX::GetLuongNPLTonTLV2(material, Fixture::dossier(3)), stock);
    }
};

PARV_TEST(Ecx04Test)
#include "tst_ecx04.moc"
