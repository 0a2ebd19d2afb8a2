#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/WorkProgress.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_pagedfixture.h"

#include <QApplication>
#include <QTest>

using namespace PagedReportTest;
using SettlementReport::Outcome;

namespace {

Case threeGroups()
{
    Case c;
    c.main = {bc01("A", 1, 10), bc01("A", 2, 20), bc01("B", 3, 30), bc01("C", 4, 40), bc01("C", 5, 50)};
    for (int sotk = 1; sotk <= 5; ++sotk) {
        c.products[sotk] = {product(sotk)};
    }
    return c;
}

// The block of raw materials used for nothing (V1, V2, V3), then X with a re-export and no main
// row, then K with one main row.
Case withBlock()
{
    Case c;
    c.reexportsOnly = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 50), reexport("V3", 7, 10, 5)};
    c.reexportsOf[QStringLiteral("X")] = {reexport("X", 8, 9, 4)};
    c.main = {bc01("X", 9, QVariant()), bc01("K", 10, 15)};
    c.products[10] = {product(3)};
    return c;
}

// G: two re-exports and no main row; H: two re-exports, a main row with three products and one
// without; Z: no re-export and no main row.
Case reexportTails()
{
    Case c;
    c.reexportsOf[QStringLiteral("G")] = {reexport("G", 1, 20, 5), reexport("G", 2, 10, 10)};
    c.reexportsOf[QStringLiteral("H")] = {reexport("H", 3, 8, 1), reexport("H", 4, 6, 2)};
    c.main = {bc01("G", 11, QVariant()), bc01("H", 12, 30), bc01("H", 13, 40), bc01("Z", 14, QVariant())};
    c.products[12] = {product(20), product(10, QStringLiteral("x")), product(5, 2, QStringLiteral("y"))};
    return c;
}

// Four raw materials of one main row and product each.
Case fourGroups()
{
    Case c;
    for (int k = 1; k <= 4; ++k) {
        const QByteArray code = "M" + QByteArray::number(k);
        c.main << bc01(code.constData(), 20 + k, k);
        c.products[20 + k] = {product(k)};
    }
    return c;
}

// A stored procedure answering the test's rows for the batch asked (@LANTL) or the import line
// (@SOTK); the built body comes back afterwards.
QStringList useRows(const QString &path)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    const QString footer = QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan");
    QStringList rows;
    for (int row = 13; row < 200000; ++row) {
        if (sheet.Range(QStringLiteral("B%1").arg(row)).Text().startsWith(footer)) {
            break;
        }
        if (!sheet.Range(QStringLiteral("A%1").arg(row)).Text().isEmpty()
            && sheet.Range(QStringLiteral("O%1").arg(row)).Text().isEmpty()) {
            rows << QStringList{sheet.Range(QStringLiteral("B%1").arg(row)).Text(),
                                sheet.Range(QStringLiteral("C%1").arg(row)).Text(),
                                QString::number(
                                    sheet.Range(QStringLiteral("F%1").arg(row)).Value().toDouble(), 'g', 15)}
                        .join(QLatin1Char('|'));
        }
    }
    return rows;
}

} // namespace

/// Form 04 per circular 59 by raw-material groups.
class Tt59Paged04Test : public QObject
{
    Q_OBJECT

private slots:
    void chosenGroups_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, int from, int to, const char *cell, const QString &expected) {
            QTest::newRow(name) << from << to << QString::fromLatin1(cell) << expected;
        };
        row("2-2: B first", 2, 2, "B13", QStringLiteral("B/B"));
        row("2-2: numbered from 1", 2, 2, "A13", QStringLiteral("1"));
        row("2-2: B's total", 2, 2, "B14", QStringLiteral("T\u00e6ng c\u00e9ng:B/B *"));
        row("2-2: its sum", 2, 2, "F14", QStringLiteral("=SUM(F13:F13) *"));
        row("2-2: its stock", 2, 2, "Q14", QStringLiteral("=Q13 *"));
        row("2-2: nothing more", 2, 2, "B15", QString());
        row("2-3: B's total", 2, 3, "B14", QStringLiteral("T\u00e6ng c\u00e9ng:B/B *"));
        row("2-3: C follows", 2, 3, "B15", QStringLiteral("C/C"));
        row("2-3: C numbered on", 2, 3, "A16", QStringLiteral("3"));
        row("2-3: C's total", 2, 3, "F17", QStringLiteral("=SUM(F15:F16) *"));
        row("2-3: C's stock", 2, 3, "Q17", QStringLiteral("=Q16 *"));
        row("2-3: R repeats Q", 2, 3, "R17", QStringLiteral("=Q17 *"));
        row("2-3: one total each", 2, 3, "B18", QString());
        row("1-3: A's total", 1, 3, "F15", QStringLiteral("=SUM(F13:F14) *"));
        row("0-0: nothing", 0, 0, "A13", QString());
        row("norm with its loss", 2, 2, "M13", QStringLiteral("2.1"));
    }
    void chosenGroups()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        const Case c = threeGroups();
        QCOMPARE(ReportRange::groupCount(c.main), 3);
        const ThanhLyBCTT59::Form04Rows rows = c.plan(from, to);
        QCOMPARE(shown(rows.plan, cell), expected);
        QVERIFY(rows.outlines.isEmpty());
    }

    void theBlockOfUnusedMaterials_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, int from, int to, const char *cell, const QString &expected) {
            QTest::newRow(name) << from << to << QString::fromLatin1(cell) << expected;
        };
        row("at row 13", 2, 2, "B13", QStringLiteral("V\u1ea3i V1/V1"));
        row("numbered 1 to 3", 2, 2, "A15", QStringLiteral("3"));
        row("its total's stock is a figure", 2, 2, "Q16", QStringLiteral("65 *"));
        row("its R points at its own row", 2, 2, "R16", QStringLiteral("=Q16 *"));
        row("its total shows no number", 2, 2, "A16", QString());
        row("numbering goes on without a gap", 2, 2, "A17", QStringLiteral("4"));
        row("the chosen main row", 2, 2, "B17", QStringLiteral("K/K"));
        row("its total follows", 2, 2, "F18", QStringLiteral("=SUM(F17:F17) *"));
        row("in a run without main rows too", 1, 1, "Q16", QStringLiteral("65 *"));
        row("a chosen re-export after it", 1, 1, "B17", QStringLiteral("V\u1ea3i X/X"));
        row("no total before a main row", 1, 1, "B18", QString());
        row("in an empty range", 0, 0, "B16", QStringLiteral("T\u1ed5ng c\u1ed9ng:V\u1ea3i V3/V3 *"));
    }
    void theBlockOfUnusedMaterials()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        const ThanhLyBCTT59::Form04Rows rows = withBlock().plan(from, to);
        QCOMPARE(shown(rows.plan, cell), expected);
    }

    void reexportsInTheBlock_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cell, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(cell) << expected;
        };
        row("re-exports alone get a total", "B15", QStringLiteral("T\u00e6ng c\u00e9ng:G/G *"));
        row("its sum takes them", "F15", QStringLiteral("=SUM(F13:F14) *"));
        row("its stock sums theirs", "Q15", QStringLiteral("=SUM(Q13:Q14) *"));
        row("the next block starts at its re-exports", "B16", QStringLiteral("V\u1ea3i H/H"));
        row("a main row with three products", "H18", QStringLiteral("Ao/A1"));
        row("a norm that is no number counts 0", "M19", QStringLiteral("0"));
        row("a loss rate that is no number counts 0", "M20", QStringLiteral("2"));
        row("a main row without products", "F21", QStringLiteral("40"));
        // Every stock line has its main row, its F the line's whole stock: the re-exports above
        // add nothing to the sum.
        row("the total sums the main rows only", "F22", QStringLiteral("=SUM(F18:F21) *"));
        row("ending on a main row, the stock of the row above", "Q22", QStringLiteral("=Q21 *"));
        row("a block without rows gets no total", "B23", QString());
    }
    void reexportsInTheBlock()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        const ThanhLyBCTT59::Form04Rows rows = reexportTails().plan(1, 3);
        QCOMPARE(shown(rows.plan, cell), expected);
        QCOMPARE(ranges(rows.plan.merges()),
                 QStringLiteral("B15:E15 A18:A20 B18:B20 C18:C20 D18:D20 E18:E20 F18:F20 G18:G20 B22:E22"));
        QCOMPARE(rows.plan.ends().constLast().end, 23);
    }

    void continuationSheets()
    {
        setRowLimit(14);
        const ThanhLyBCTT59::Form04Rows rows = fourGroups().plan(2, 4);
        setRowLimit(50000);
        QCOMPARE(rows.plan.sheets(), 2);
        QCOMPARE(shown(rows.plan, QStringLiteral("B13")), QStringLiteral("M2/M2"));
        QCOMPARE(shown(rows.plan, QStringLiteral("F14")), QStringLiteral("=SUM(F13:F13) *"));
        QCOMPARE(shown(rows.plan, QStringLiteral("1!A11")), QStringLiteral("1"));
        QCOMPARE(shown(rows.plan, QStringLiteral("1!B11")), QStringLiteral("M3/M3"));
        QCOMPARE(shown(rows.plan, QStringLiteral("1!A13")), QStringLiteral("2"));
        QCOMPARE(shown(rows.plan, QStringLiteral("1!F14")), QStringLiteral("=SUM(F13:F13) *"));
        QCOMPARE(rows.plan.ends().at(0).end, 15);
    }

    void formWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s empty", k.constData())
                << kind << 0 << 50000 << 0 << 0 << 0 << QStringLiteral("tt59paged04-empty");
            QTest::addRow("%s every group", k.constData())
                << kind << 3 << 50000 << 1 << 2 << 2 << QStringLiteral("tt59paged04-all");
            QTest::addRow("%s the second group", k.constData())
                << kind << 3 << 50000 << 2 << 2 << 2 << QStringLiteral("tt59paged04-second");
            QTest::addRow("%s continued", k.constData())
                << kind << 7 << 12 << 2 << 4 << 4 << QStringLiteral("tt59paged04-continued");
            QTest::addRow("%s past row 37", k.constData())
                << kind << 8 << 50000 << 2 << 15 << 15 << QStringLiteral("tt59paged04-long");
        }
    }
    void formWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, batch);
        QFETCH(int, limit);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, total);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PagedFixture fx(db);
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        RangeAnswer range({true, from, to});
        QVERIFY(DossierHooks::get(QStringLiteral("InBCTT59_04_PhanTrang"))(
            DossierCommands::currentDossier(batch), {}));
        QCOMPARE(range.asked, QList<int>{total});
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void noRangeChosen()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedFixture fx(db);
        ScriptedDialogs dialogs;
        RangeAnswer range({});
        QCOMPARE(ThanhLyBCTT59::InBCTT59_04_PhanTrang(DossierCommands::currentDossier(3)), Outcome::Empty);
        QVERIFY(!DossierHooks::get(QStringLiteral("InBCTT59_04_PhanTrang"))(
            DossierCommands::currentDossier(3), {}));
        QCOMPARE(range.asked, QList<int>({2, 2}));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The year's rows are read under the report's window: stopped there, no range is asked,
    // nothing is written and the clerk is told.
    void stoppedWhileReading_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(kindName.toLatin1().constData()) << kind;
        }
    }
    void stoppedWhileReading()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PagedFixture fx(db);
        ScriptedDialogs dialogs;
        dialogs.stopProgressAfter(1, QStringLiteral("dlgWritingReport"));
        dialogs.expectMessage(WorkProgress::reportStopped(), MsgResult::Ok);
        RangeAnswer range({true, 1, 2});
        QCOMPARE(ThanhLyBCTT59::InBCTT59_04_PhanTrang(DossierCommands::currentDossier(3)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(range.asked.isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.progresses().size(), 1);
        QVERIFY(dialogs.progresses().constFirst().stopped);
        QCOMPARE(dialogs.progresses().constFirst().texts, QStringList{WorkProgress::readingReport()});
    }

    void theDossierButtonIsEnabled() { QVERIFY(DossierHooks::has(QStringLiteral("InBCTT59_04_PhanTrang"))); }

    // The batch's groups written in two parts hold the whole report's use rows, each once, and
    // their quantities add up to BC01's.
    void partsOfTheSmallYear_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(kindName.toLatin1().constData()) << kind;
        }
    }
    void partsOfTheSmallYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);
        const SourceRows bc01
            = SettlementReport::batchRows(QStringLiteral("BC01"), DossierCommands::currentDossier(batch));
        const int groups = ReportRange::groupCount(bc01);
        QVERIFY(groups >= 2);
        double imported = 0;
        for (const SourceRow &row : bc01) {
            imported += row.number(QStringLiteral("NHAP"));
        }
        const int half = groups / 2;
        // Each workbook is read as soon as it is shown.
        QList<QStringList> runs;
        for (const Choice &choice :
             {Choice{true, 1, groups}, Choice{true, 1, half}, Choice{true, half + 1, groups}}) {
            RangeAnswer range(choice);
            QCOMPARE(ThanhLyBCTT59::InBCTT59_04_PhanTrang(DossierCommands::currentDossier(batch)),
                     Outcome::Written);
            QCOMPARE(range.asked, QList<int>{groups});
            QCOMPARE(dialogs.openedDocuments().size(), runs.size() + 1);
            runs << useRows(dialogs.openedDocuments().constLast());
        }
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        const QStringList whole = runs.at(0);
        QStringList parts = runs.at(1) + runs.at(2);
        QVERIFY(!whole.isEmpty());
        QVERIFY(!runs.at(1).isEmpty() && !runs.at(2).isEmpty());
        QStringList sortedWhole = whole;
        sortedWhole.sort();
        parts.sort();
        QCOMPARE(parts, sortedWhole);
        double written = 0;
        for (const QString &row : whole) {
            written += row.section(QLatin1Char('|'), 2).toDouble();
        }
        QVERIFY2(qAbs(written - imported) < 1e-6,
                 qPrintable(QStringLiteral("%1 / %2").arg(written).arg(imported)));
    }
};

PARV_TEST(Tt59Paged04Test)
#include "tst_tt59paged04.moc"
