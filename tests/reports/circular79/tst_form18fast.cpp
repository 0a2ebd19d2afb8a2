#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "reports/circular79/Form18Fast.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_pagedfixture.h"

#include <QApplication>
#include <QTest>

using namespace PagedReportTest;
using SettlementReport::Outcome;

namespace {

Form04Layout form18(int *yields = nullptr)
{
    return ThanhLyBCTT79::layoutBCTT79_18_PhanTrang_TocDo([yields] {
        if (yields) {
            ++*yields;
        }
    });
}

// G: two re-exports, a main row with three products and one without; H: a re-export and a main
// row without NHAP; K: a main row with two products.
Case outlined()
{
    Case c;
    c.reexportsOf[QStringLiteral("G")] = {reexport("G", 1, 20, 5), reexport("G", 2, 10, 10)};
    c.reexportsOf[QStringLiteral("H")] = {reexport("H", 3, 8, 1)};
    c.main = {bc01("G", 11, 30), bc01("G", 12, 40), bc01("H", 13, QVariant()), bc01("K", 14, 5)};
    c.products[11] = {product(20), product(10), product(5)};
    c.products[14] = {product(4), product(2)};
    return c;
}

} // namespace

/// Form 18 per circular 79 by raw-material groups, the fast way.
class Form18FastTest : public QObject
{
    Q_OBJECT

private slots:
    void outlines_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cell, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(cell) << expected;
        };
        row("re-exports first", "B13", QStringLiteral("V\u1ea3i G/G"));
        row("the main row", "B15", QStringLiteral("G/G"));
        row("numbered on from the re-exports", "A15", QStringLiteral("3"));
        row("A to G in the main row only", "A16", QString());
        row("F in the main row only", "F17", QString());
        row("its products below it", "H17", QStringLiteral("Ao/A1"));
        row("a main row without products takes one row", "F18", QStringLiteral("40"));
        row("the total sums the main rows only", "F19", QStringLiteral("=SUM(F15:F18) *"));
        row("the total's stock is the row above's", "Q19", QStringLiteral("=Q18 *"));
        row("re-exports alone get no total", "B20", QStringLiteral("V\u1ea3i H/H"));
        row("the next group follows them", "B21", QStringLiteral("K/K"));
        row("the last total", "F23", QStringLiteral("=SUM(F21:F22) *"));
        row("the last total's stock", "Q23", QStringLiteral("=Q22 *"));
    }
    void outlines()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        const ThanhLyBCTT59::Form04Rows rows = outlined().plan(1, 3, form18());
        QCOMPARE(shown(rows.plan, cell), expected);
        // Main rows are outlined, never merged; a total is outlined with the row above it.
        QCOMPARE(ranges(rows.outlines), QStringLiteral("A15:G17 A18:G18 A18:G19 A21:G22 A22:G23"));
        QCOMPARE(ranges(rows.plan.merges()), QStringLiteral("B19:E19 B23:E23"));
    }

    void theBlockOfUnusedMaterialsIsNotOutlined()
    {
        Case c;
        c.reexportsOnly = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 50)};
        c.main = {bc01("K", 10, 15)};
        c.products[10] = {product(3)};
        int yields = 0;
        const ThanhLyBCTT59::Form04Rows rows = c.plan(1, 1, form18(&yields));
        QCOMPARE(shown(rows.plan, QStringLiteral("Q15")), QStringLiteral("60 *"));
        QCOMPARE(shown(rows.plan, QStringLiteral("A16")), QStringLiteral("3"));
        QCOMPARE(ranges(rows.outlines), QStringLiteral("A16:G16 A16:G17"));
        // The block is written without a yield: one for the main row, one for its product.
        QCOMPARE(yields, 2);
    }

    void yieldsWhileWritingTheGroups()
    {
        // 500 rows in 50 groups, of which groups 3 and 4 (20 rows) are chosen: a yield per row,
        // per re-export and product written.
        Case c;
        c.reexportsOnly = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 50)};
        for (int g = 1; g <= 50; ++g) {
            const QByteArray code = "M" + QByteArray::number(g);
            c.reexportsOf[QString::fromLatin1(code)] = {reexport(code.constData(), g, 3, 1)};
            for (int k = 0; k < 10; ++k) {
                const int sotk = g * 100 + k;
                c.main << bc01(code.constData(), sotk, 1);
                c.products[sotk] = {product(1)};
            }
        }
        int yields = 0;
        c.plan(3, 4, form18(&yields));
        QCOMPARE(yields, 500 + 2 + 20);
    }

    void aTotalAtRow50001()
    {
        // A group of two main rows, then groups of one main row and its total: the total of group
        // 24994 lands on row 50001 and the last group goes on to the next sheet, numbered from 1.
        Case c;
        c.main << bc01("M0", 1, 1);
        for (int g = 1; g <= 24995; ++g) {
            const QByteArray code = "M" + QByteArray::number(g);
            c.main << bc01(g == 1 ? "M0" : code.constData(), g + 1, 1);
        }
        const ThanhLyBCTT59::Form04Rows rows = c.plan(1, 24995, form18());
        QCOMPARE(rows.plan.sheets(), 2);
        QCOMPARE(shown(rows.plan, QStringLiteral("F50001")), QStringLiteral("=SUM(F50000:F50000) *"));
        QCOMPARE(rows.plan.ends().at(0).end, 50002);
        QCOMPARE(shown(rows.plan, QStringLiteral("1!A11")), QStringLiteral("1"));
        QCOMPARE(shown(rows.plan, QStringLiteral("1!F12")), QStringLiteral("=SUM(F11:F11) *"));
        QCOMPARE(rows.outlines.constLast().sheet, 1);
        QCOMPARE(ranges({rows.outlines.constLast()}), QStringLiteral("A11:G12"));
    }

    void formWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s short", k.constData())
                << kind << 3 << 50000 << 1 << 2 << QStringLiteral("form18fast-short");
            QTest::addRow("%s continued", k.constData())
                << kind << 7 << 12 << 1 << 4 << QStringLiteral("form18fast-continued");
            QTest::addRow("%s past row 37", k.constData())
                << kind << 8 << 50000 << 1 << 15 << QStringLiteral("form18fast-long");
        }
    }
    void formWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, batch);
        QFETCH(int, limit);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PagedFixture fx(db);
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        RangeAnswer range({true, from, to});
        QCOMPARE(ThanhLyBCTT79::InBCTT79_18_PhanTrang_TocDo(DossierCommands::currentDossier(batch)),
                 Outcome::Written);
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
        QCOMPARE(ThanhLyBCTT79::InBCTT79_18_PhanTrang_TocDo(DossierCommands::currentDossier(3)),
                 Outcome::Empty);
        QCOMPARE(range.asked, QList<int>{2});
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void aFailureIsReportedWithItsLocation()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedFixture fx(db);
        ScriptedDialogs dialogs;
        RangeAnswer range({true, 1, 2});
        fx.exec(QStringLiteral("DROP TABLE DTLNPLTX"));
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(ThanhLyBCTT79::InBCTT79_18_PhanTrang_TocDo(DossierCommands::currentDossier(3)),
                 Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Module:ThanhLyBCTT79\\Sub:InBCTT79_18_PhanTrang_TocDo()\\")),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(Form18FastTest)
#include "tst_form18fast.moc"
