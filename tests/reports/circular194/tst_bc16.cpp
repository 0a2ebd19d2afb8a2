#include "GoldenFile.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "tst_ett194fixture.h"

#include "reports/circular194/ThanhLyE_BC_TT194.h"

#include <QApplication>
#include <QTest>

using namespace Ett194;
using SettlementReport::Outcome;

namespace {

const QString kNegative = QStringLiteral("ORIM_NPL_AM");

// Batch 3: C1's declaration of 100 with a product, one repeating the last quantity and norm,
// one processed for others and a re-export; its second declaration repeats the figures of the
// one processed for others; K1 starts without figures to repeat, and its second declaration's
// only use went beyond the stock; L1 has a use with another note and one with none. Batch 4:
// one line; batch 5: 46 lines of L1 without uses; batch 6: four raw materials of one line each.
void batch(Fixture &fx)
{
    fx.alloc(1, "C1", 101, 100, {QStringLiteral("A1"), 201, 10, 3, 30, 70});
    fx.alloc(2, "C1", 101, 100, {QStringLiteral("A1"), 202, QVariant(), QVariant(), 50, 20});
    fx.alloc(3, "C1", 101, 100, {QStringLiteral("XGC"), 203, 7, 1, 5, 15});
    fx.alloc(4, "C1", 101, 100, {QVariant(), 204, QVariant(), QVariant(), 15, 0});
    Use untyped{QStringLiteral("A1"), 205, QVariant(), QVariant(), 4, 16};
    untyped.MA_LHX = QVariant();
    fx.alloc(5, "C1", 102, 20, untyped);
    fx.alloc(6, "K1", 103, 9, {QStringLiteral("A1"), 206, QVariant(), QVariant(), 9, 0});
    fx.alloc(7, "K1", 104, 5, {QStringLiteral("A1"), 207, 2, 3, 6, -1, kNegative});
    fx.alloc(8, "L1", 105, 3, {QStringLiteral("A1"), 208, 1, 1, 1, 2, QStringLiteral("KHAC")});
    fx.alloc(9, "L1", 105, 3, {QStringLiteral("A1"), 209, 1, 1, 1, 1});
    fx.inspected(101, "C1", 120);
    fx.stockLine("C1", 6);
    fx.stockLine("C1", 1000, "HQ2");
    fx.stockLine("K1", -3);
    fx.alloc(1, "K1", 401, 9, {QStringLiteral("A1"), 402, 3, 3, 9, 0}, 4);
    for (int k = 1; k <= 46; ++k) {
        fx.alloc(k, "L1", 500 + k, 1, {}, 5);
    }
    int stt = 0;
    for (const char *m : {"C1", "C1", "K1", "L1"}) {
        ++stt;
        fx.alloc(stt, m, 600 + stt, 1, {QStringLiteral("A1"), 700 + stt, 1, 1, 1, 0}, 6);
    }
}

ReportSheet::Plan planned(qint32 batch, bool option)
{
    AllocationRows::Names names(Fixture::dossier(batch));
    AllocationRows::Query query;
    query.byMaterial = true;
    query.leaveOutNegative = option;
    return ThanhLyE_BC_TT194::planInBCTT194_16_E1(
        AllocationRows::read(Fixture::dossier(batch), query),
        ThanhLyE_BC_TT194::Lookups16::of(Fixture::dossier(batch), names));
}

// The texts of a column over the plan's rows.
QStringList column(const ReportSheet::Plan &plan, const char *letters)
{
    QStringList all;
    for (const ReportSheet::Cell &c : plan.cells()) {
        if (c.column == ReportSheet::columnNumber(QLatin1String(letters))) {
            all << cellText(plan, c.sheet, c.row, c.column);
        }
    }
    all.sort();
    return all;
}

} // namespace

/// BC16 per circular 194 on the second engine's results: the workbooks, the option, the closing
/// and the continuation.
class Ebc16Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s whole", k.constData()) << kind << false << QStringLiteral("ebc16-whole");
            QTest::addRow("%s without negative uses", k.constData())
                << kind << true << QStringLiteral("ebc16-option");
        }
    }
    // Figures repeat within a raw material only; a declaration whose uses are all left out keeps
    // its own row; the totals' stock shows no negative.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, option);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_16_E1(Fixture::dossier(3), 0, option), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void optionLeavesOutTheMarkedUsesOnly_data() { TestDatabase::addKindRows(); }
    // The uses with another note or none stay; the declarations are the same.
    void optionLeavesOutTheMarkedUsesOnly()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        const ReportSheet::Plan all = planned(3, false);
        const ReportSheet::Plan kept = planned(3, true);
        QCOMPARE(column(kept, "C"), column(all, "C"));
        QStringList left = column(all, "I");
        left.removeOne(QStringLiteral("207/XSXXK 05/02/2024"));
        QCOMPARE(column(kept, "I"), left);
        QCOMPARE(column(kept, "O"), column(all, "O"));
    }

    void closing_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("lastTotal");
        QTest::addColumn<int>("bordered");
        QTest::newRow("short") << 4 << 14 << 37;
        QTest::newRow("next free row 60") << 5 << 59 << 60;
    }
    void closing()
    {
        QFETCH(int, batch);
        QFETCH(int, lastTotal);
        QFETCH(int, bordered);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        ::batch(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_16_E1(Fixture::dossier(batch), 0, false), Outcome::Written);
        const QString dump = shownDump(dialogs);
        QVERIFY(dumpLine(dump, QStringLiteral("R%1").arg(lastTotal)).startsWith(QStringLiteral("=Q")));
        QVERIFY(dumpLine(dump, QStringLiteral("S%1").arg(bordered)).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(dump, QStringLiteral("S%1").arg(bordered + 1)).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 2))
                    .contains(QStringLiteral("B\u1eafc Ninh, ng\u00e0y")));
        QVERIFY(dumpLine(dump, QStringLiteral("K%1").arg(bordered + 3))
                    .contains(QStringLiteral("Gi\u00e1m \u0111\u1ed1c")));
    }

    // Past the row limit the next raw material starts on the next sheet below its headings,
    // numbered from 1; the last one closes no sheet.
    void continuation()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        ReportSheet::setRowLimit(12);
        const ReportSheet::Plan plan = planned(6, false);
        QCOMPARE(plan.sheets(), 3);
        QCOMPARE(cellText(plan, 0, 15, 2), QStringLiteral("T\u1ed5ng c\u1ed9ng:V\u1ea3i/C1"));
        QCOMPARE(cellText(plan, 1, 11, 1), QStringLiteral("1"));
        QCOMPARE(cellText(plan, 1, 11, 2), QStringLiteral("V\u1ea3i/K1"));
        QCOMPARE(cellText(plan, 2, 11, 2), QStringLiteral("V\u1ea3i/L1"));
        QCOMPARE(plan.row(), 13);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC_TT194::InBCTT194_16_E1(Fixture::dossier(6), 0, false), Outcome::Written);
    }

    void unusedLines_data() { TestDatabase::addKindRows(); }
    // A declaration no export used shows the stock it keeps, its sub-codes' together, not the
    // raw material's running stock its rows hold.
    void unusedLines()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        const QString unused = QStringLiteral("Kh\u00abng tr\u00f5 cho t\u00ea khai xu\u00cat n\u00b5o");
        const auto stockRow = [&unused](double running) {
            return Use{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), running, unused};
        };
        fx.alloc(1, "C1", 801, 10, {QStringLiteral("A1"), 901, 5, 1, 5, 5}, 7);
        fx.alloc(2, "C1", 802, 4, stockRow(9), 7);
        fx.alloc(3, "C1", 803, 3, stockRow(12), 7);
        fx.alloc(4, "C1", 803, 2, stockRow(14), 7, "HQ1", "P2");
        fx.stockLine("C1", 14, "HQ1", 7);
        const ReportSheet::Plan plan = planned(7, false);
        QStringList shown;
        for (int r = 13; r <= 16; ++r) {
            shown << cellText(plan, 0, r, 3).section(QLatin1Char('/'), 0, 0) + QLatin1Char(' ')
                         + cellText(plan, 0, r, ReportSheet::columnNumber(QStringLiteral("Q")));
        }
        QCOMPARE(shown, QStringList({QStringLiteral("801 5"), QStringLiteral("802 4"),
                                     QStringLiteral("803 5"), QStringLiteral(" 14")}));
    }

    void partStock_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("material");
        QTest::addColumn<double>("stock");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s this batch and office only", k.constData())
                << kind << 1 << 5 << QStringLiteral("C1") << 6.0;
            QTest::addRow("%s negative shows 0", k.constData())
                << kind << 6 << 7 << QStringLiteral("K1") << 0.0;
            QTest::addRow("%s none", k.constData()) << kind << 8 << 9 << QStringLiteral("L1") << 0.0;
        }
    }
    // A part's totals show the stock of its raw materials as the whole report does.
    void partStock()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, material);
        QFETCH(double, stock);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        fx.stockLine("C1", 500, "HQ1", 4);
        AllocationRows::Names names(Fixture::dossier(3));
        AllocationRows::Query query;
        query.byMaterial = true;
        query.part = PagedPlan::Range{.from = from, .to = to};
        const ReportSheet::SourceRows rows = AllocationRows::read(Fixture::dossier(3), query);
        QCOMPARE(ThanhLyE_BC_TT194::Lookups16::of(Fixture::dossier(3), names, &rows).stock(material), stock);
        QCOMPARE(ThanhLyE_BC_TT194::Lookups16::of(Fixture::dossier(3), names).stock(material), stock);
    }

    void stockLookup_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<double>("stock");
        QTest::newRow("this office only") << QStringLiteral("C1") << 6.0;
        QTest::newRow("negative shows 0") << QStringLiteral("K1") << 0.0;
        QTest::newRow("none") << QStringLiteral("L1") << 0.0;
    }
    void stockLookup()
    {
        QFETCH(QString, material);
        QFETCH(double, stock);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        QCOMPARE(ThanhLyE_BC_TT194::GetLuongTonNPL_TL(Fixture::dossier(3), material), stock);
    }
};

PARV_TEST(Ebc16Test)
#include "tst_bc16.moc"
