#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/TablePro.h"
#include "reports/statistics/StatisticsQuery.h"
#include "tst_statisticsfixture.h"

#include <QDateTime>
#include <QTest>

using namespace StatisticsQuery;

Q_DECLARE_METATYPE(StatisticsQuery::Report)
Q_DECLARE_METATYPE(StatisticsQuery::Run)
Q_DECLARE_METATYPE(StatisticsQuery::Filter)

namespace {

Filter march()
{
    Filter f;
    f.from = QDate(2024, 3, 1);
    f.to = QDate(2024, 3, 31);
    return f;
}

const Scope everyone{true, {}};

// The rows of a listing: "number/code" for goods rows, "code/enterprise" for the summary.
QStringList rowsOf(Report report, const RecordsetPtr &rs)
{
    QStringList rows;
    if (!rs) {
        return {QStringLiteral("failed")};
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString number = report == Report::GoodsSummary
                                   ? QString()
                                   : QString::number(rs->value(QStringLiteral("SOTK")).toInt());
        switch (report) {
        case Report::Declarations:
            rows << number;
            break;
        case Report::GoodsSummary:
            rows << rs->value(QStringLiteral("MA_NPL_SP")).toString() + QLatin1Char('/')
                        + rs->value(QStringLiteral("Ma_DV")).toString();
            break;
        default:
            rows << number + QLatin1Char('/') + rs->value(QStringLiteral("MA_NPL_SP")).toString();
        }
    }
    return rows;
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

/// The statements of the statistics windows: every condition of every report in both runs, on one
/// fixture of both databases, and the totals under a listing.
class StatisticsQueryTest : public QObject
{
    Q_OBJECT

private slots:
    void splitTerms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("blank item between")
            << QStringLiteral("8471, ,8473") << QStringList{QStringLiteral("8471"), QStringLiteral("8473")};
        QTest::newRow("only commas and blanks") << QStringLiteral(" , ,, ") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("wildcard and apostrophe kept")
            << QStringLiteral(" 84%1 ,O'Neil")
            << QStringList{QStringLiteral("84%1"), QStringLiteral("O'Neil")};
        QTest::newRow("one term trimmed")
            << QStringLiteral("  NPL1  ") << QStringList{QStringLiteral("NPL1")};
    }
    void splitTerms()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, terms);
        QCOMPARE(StatisticsQuery::splitTerms(text), terms);
    }

    void listing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Report>("report");
        QTest::addColumn<Run>("run");
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<bool>("c0");
        QTest::addColumn<QStringList>("rows");

        struct Case
        {
            const char *name;
            Report report;
            Run run;
            std::function<void(Filter &)> change;
            bool c0;
            const char *rows;
        };
        const auto none = [](Filter &) {};
        const Report D = Report::Declarations, G = Report::GoodsDetail, S = Report::GoodsSummary,
                     L = Report::GoodsLines;
        const Run F = Run::FirstLoad, R = Run::Filter;
        const QList<Case> cases{
            // Declarations: the first load keeps the official versions and takes declarations without
            // lines; the filter takes every version but needs a goods line.
            {"decl first load", D, F, none, true, "0 101 102 104 108"},
            {"decl filter", D, R, none, true, "0 101 102 103 108 112"},
            {"decl both kinds", D, F, [](Filter &f) { f.kind = 2; }, true, "0 101 102 104 107 108"},
            {"decl export", D, R, [](Filter &f) { f.kind = 1; }, true, "107"},
            {"decl enterprise", D, R, [](Filter &f) { f.enterprise = QStringLiteral("DN2"); }, true, "102"},
            {"decl to-date", D, F, [](Filter &f) { f.to = QDate(2024, 3, 30); }, true, "0 101 104 108"},
            {"decl no from-date", D, R, [](Filter &f) { f.from = {}; }, true, "0 101 102 103 108 112"},
            {"decl dossier trimmed, apostrophe dropped", D, F,
             [](Filter &f) { f.dossier = QStringLiteral(" HS'1 "); }, true, "101"},
            {"decl invoice beginning", D, R, [](Filter &f) { f.invoice = QStringLiteral("INV"); }, true,
             "101 102"},
            {"decl invoice not in first load", D, F, [](Filter &f) { f.invoice = QStringLiteral("X"); }, true,
             "0 101 102 104 108"},
            {"decl partner", D, R, [](Filter &f) { f.partner = QStringLiteral(" P1 "); }, true, "101"},
            {"decl partner not in first load", D, F, [](Filter &f) { f.partner = QStringLiteral("P1"); },
             true, "0 101 102 104 108"},
            {"decl importing country", D, R, [](Filter &f) { f.importCountry = QStringLiteral("Q3"); }, true,
             "102"},
            {"decl exporting country", D, R, [](Filter &f) { f.exportCountry = QStringLiteral("Q1"); }, true,
             ""},
            {"decl HS beginnings", D, R, [](Filter &f) { f.hsCodes = QStringLiteral("8471, ,8473"); }, true,
             "101 103 108 112"},
            {"decl HS only commas", D, R, [](Filter &f) { f.hsCodes = QStringLiteral(" , ,"); }, true,
             "0 101 102 103 108 112"},
            {"decl HS not in first load", D, F, [](Filter &f) { f.hsCodes = QStringLiteral("39"); }, true,
             "0 101 102 104 108"},
            {"decl goods code equal", D, R, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL"); }, true,
             ""},
            {"decl goods codes", D, R, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL4,NPL3"); }, true,
             "0 103"},
            {"decl name with apostrophe", D, R, [](Filter &f) { f.goodsNames = QStringLiteral("'A'"); }, true,
             "101"},
            {"decl name wildcard kept", D, R, [](Filter &f) { f.goodsNames = QStringLiteral("V¶i%lãt"); },
             true, "103"},
            {"decl HS and code on one line", D, R,
             [](Filter &f) {
                 f.hsCodes = QStringLiteral("8473");
                 f.goodsCodes = QStringLiteral("NPL1");
             },
             true, ""},
            {"decl scope of a clerk", D, R, none, false, "102"},
            {"decl clerk types another enterprise", D, R,
             [](Filter &f) { f.enterprise = QStringLiteral("DN1"); }, false, ""},
            // Goods per declaration and item: official versions in both runs, unit, enterprise and
            // origin must be in the catalogues; equal lines add up.
            {"detail first load", G, F, none, true, "101/NPL1 102/NPL1 101/NPL2 0/NPL4 108/NPL5"},
            {"detail filter", G, R, none, true, "101/NPL1 102/NPL1 101/NPL2 0/NPL4 108/NPL5"},
            {"detail export country of the declaration", G, R, [](Filter &f) { f.kind = 1; }, true,
             "107/SP1"},
            {"detail importing country in first load", G, F,
             [](Filter &f) { f.importCountry = QStringLiteral("Q3"); }, true, "102/NPL1"},
            {"detail dossier as typed", G, F, [](Filter &f) { f.dossier = QStringLiteral(" HS1"); }, true,
             ""},
            {"detail partner", G, R, [](Filter &f) { f.partner = QStringLiteral("P2"); }, true, "102/NPL1"},
            {"detail names", G, R, [](Filter &f) { f.goodsNames = QStringLiteral(" b«ng ,, ChØ"); }, true,
             "101/NPL1 102/NPL1 101/NPL2"},
            {"detail scope of a clerk", G, F, none, false, "102/NPL1"},
            // Goods per item and enterprise: the first load counts registered declarations only.
            {"summary first load", S, F, none, true, "NPL1/DN2 NPL2/DN1 NPL1/DN2 NPL1/DN1"},
            {"summary filter", S, R, none, true,
             "NPL4/DN1 NPL5/DN1 NPL1/DN2 NPL3/DN1 NPL2/DN1 NPL1/DN2 NPL1/DN1"},
            {"summary codes", S, R, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL1"); }, true,
             "NPL1/DN2 NPL1/DN2 NPL1/DN1"},
            {"summary HS", S, R, [](Filter &f) { f.hsCodes = QStringLiteral("85"); }, true,
             "NPL1/DN2 NPL1/DN2"},
            // Line by line: numbered declarations in any state, official version (an empty mark is
            // not one), every enterprise in the user's reach.
            {"lines first load", L, F, none, true,
             "105/NPL1 108/NPL5 101/NPL1 101/NPL1 101/NPL2 110/NPL1 111/NPL1 102/NPL1 102/NPL1"},
            {"lines code beginnings", L, R, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL5, NPL2"); },
             true, "108/NPL5 101/NPL2"},
            {"lines code not in first load", L, F, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL5"); },
             true, "105/NPL1 108/NPL5 101/NPL1 101/NPL1 101/NPL2 110/NPL1 111/NPL1 102/NPL1 102/NPL1"},
            {"lines code and name", L, R,
             [](Filter &f) {
                 f.goodsCodes = QStringLiteral("NPL");
                 f.goodsNames = QStringLiteral("ChØ");
             },
             true, "101/NPL2"},
            {"lines code wildcard", L, R, [](Filter &f) { f.goodsCodes = QStringLiteral("NPL_"); }, true,
             "105/NPL1 108/NPL5 101/NPL1 101/NPL1 101/NPL2 110/NPL1 111/NPL1 102/NPL1 102/NPL1"},
            {"lines export", L, R, [](Filter &f) { f.kind = 1; }, true, "107/SP1"},
            {"lines scope of a clerk", L, F, none, false, "102/NPL1 102/NPL1"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                Filter f = march();
                c.change(f);
                QTest::addRow("%s: %s", qPrintable(kindName), c.name)
                    << kind << c.report << c.run << f << c.c0 << words(c.rows);
            }
        }
    }
    void listing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Report, report);
        QFETCH(Run, run);
        QFETCH(Filter, filter);
        QFETCH(bool, c0);
        QFETCH(QStringList, rows);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        const Query q = StatisticsQuery::listing(report, run, filter, {c0, QStringLiteral("u1")});
        for (const char *value : {"DN1", "DN2", "NPL1", "NPL3", "847", "INV", "'P", "u1"}) {
            QVERIFY2(!q.sql.contains(QLatin1String(value)), qPrintable(q.sql));
        }
        QCOMPARE(rowsOf(report, OpenRs(q.sql, q.params)), rows);
    }

    // The stored tax totals that are still null become their lines' sums, for the declarations the
    // run may list only; a declaration without lines keeps a null total, and a set total stays.
    void taxUpkeep_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Run>("run");
        QTest::addColumn<bool>("c0");
        QTest::addColumn<QString>("totals");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: first load", qPrintable(kindName))
                << kind << Run::FirstLoad << true
                << QStringLiteral("0|0\n101|23\n102|3\n103|NULL\n104|NULL\n108|5\n110|NULL");
            QTest::addRow("%s: filter", qPrintable(kindName))
                << kind << Run::Filter << true
                << QStringLiteral("0|0\n101|23\n102|3\n103|0\n104|NULL\n108|5\n110|NULL");
            QTest::addRow("%s: clerk", qPrintable(kindName))
                << kind << Run::Filter << false
                << QStringLiteral("0|NULL\n101|NULL\n102|3\n103|NULL\n104|NULL\n108|5\n110|NULL");
        }
    }
    void taxUpkeep()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Run, run);
        QFETCH(bool, c0);
        QFETCH(QString, totals);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        const Query q = StatisticsQuery::taxUpkeep(run, march(), {c0, QStringLiteral("u1")});
        QVERIFY2(fx.exec(q.sql, q.params), qPrintable(q.sql));
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, CAST(TongTienThue AS INTEGER)"),
                         QStringLiteral("SOTK IN (0, 101, 102, 103, 104, 108, 110)")),
                 totals);
    }

    // Count, sums that skip nulls, whole units half away from zero; a row whose four tax sums are
    // not all known has no total tax.
    void totals_data() { TestDatabase::addKindRows(); }
    void totals()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        const Query q = StatisticsQuery::listing(Report::GoodsDetail, Run::FirstLoad, march(), everyone);
        const RecordsetPtr rs = OpenRs(q.sql, q.params);
        QVERIFY(rs);
        const Totals t = StatisticsQuery::totals(rs, QStringLiteral("TriGia"), QStringLiteral("TongThue"));
        QCOMPARE(t.count, 5);
        QCOMPARE(t.value, 410.0);
        QCOMPARE(t.tax, 21.0); // 20.5
        QCOMPARE(rs->absolutePosition(), 1);
        rs->moveNext();
        rs->moveNext();
        QCOMPARE(rs->value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("NPL2"));
        QVERIFY(rs->value(QStringLiteral("TongThue")).isNull());
        QCOMPARE(rs->value(QStringLiteral("Thu_khac")).toDouble(), 1.0);
        QCOMPARE(StatisticsQuery::totals(nullptr, {}, {}).count, 0);
    }

    // The pickers offer what the user may see: shown countries used on declarations, partners.
    void lists_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("c0");
        QTest::addColumn<QStringList>("lists");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: C0", qPrintable(kindName))
                << kind << true
                << QStringList{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("P1 P2")};
            QTest::addRow("%s: clerk", qPrintable(kindName))
                << kind << false
                << QStringList{QStringLiteral(""), QStringLiteral("Q2"), QStringLiteral("P2")};
        }
    }
    void lists()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, c0);
        QFETCH(QStringList, lists);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StatisticsFixture fx(db);
        QVERIFY(fx.isFilled());
        const Scope scope{c0, QStringLiteral("u1")};
        const auto column = [](const Query &q, int index) {
            QStringList values;
            const RecordsetPtr rs = OpenRs(q.sql, q.params);
            for (rs->moveFirst(); rs && !rs->eof(); rs->moveNext()) {
                values << rs->value(index).toString();
            }
            return values.join(QLatin1Char(' '));
        };
        QCOMPARE(column(StatisticsQuery::countryList(true, scope), 1), lists.at(0));
        QCOMPARE(column(StatisticsQuery::countryList(false, scope), 1), lists.at(1));
        QCOMPARE(column(StatisticsQuery::partnerList(scope), 0), lists.at(2));
    }
};

PARV_TEST(StatisticsQueryTest)
#include "tst_statisticsquery.moc"
