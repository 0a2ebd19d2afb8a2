#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "reports/frame/PagedPlan.h"
#include "reports/windows/PagedReports.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QDate>
#include <QTest>

using PagedPlan::AtOne;
using PagedPlan::Planned;

namespace {

class PlanFixture : public Sandbox
{
public:
    explicit PlanFixture(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES ('DN1', 'HQ1', 3)"));
    }

    // Allocation rows of a raw material, STT from `first` to `last`.
    void lines(const char *material, int first, int last, const char *office = "HQ1")
    {
        for (int stt = first; stt <= last; ++stt) {
            exec(QStringLiteral(
                     "INSERT INTO ETLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, STT) VALUES ('DN1', 3, ?, ?, ?)"),
                 {QLatin1String(office), QLatin1String(material), stt});
        }
    }
    // Summary rows of an import declaration.
    void declaration(int sotkn, const QDate &imported, int rows = 1, const QVariant &number = {},
                     const char *office = "HQ1")
    {
        for (int r = 0; r < rows; ++r) {
            exec(QStringLiteral(
                     "INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_THN, "
                     "STT_TK, MA_NPL) VALUES ('DN1', 3, ?, ?, 'NSX01', 2024, ?, ?, ?)"),
                 {QLatin1String(office), sotkn, imported, number, QStringLiteral("N%1").arg(r)});
        }
    }
    QString plan(const QString &code, const QString &office = QStringLiteral("HQ1"))
    {
        return rows(
            QStringLiteral("EINBC_TL_NPL"),
            QStringLiteral("STT, FROM_STT, FROM_MA_NPL_TEN, TO_STT, TO_MA_NPL_TEN, SO_DONG, SO_TRANG, "
                           "TRANG_THAI, TT_TRANG"),
            QStringLiteral("MA_BC = ? AND MA_HQ = ? ORDER BY STT"), {code, office});
    }
};

} // namespace

class PagedPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void cut_data()
    {
        const int kOne = int(AtOne::OnePart);
        const int kPerGroup = int(AtOne::PartPerGroup);
        const int kBelow = int(AtOne::PartPerGroupBelowToo);
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("atOne");
        QTest::addColumn<QString>("expected"); // groups/TT_TRANG of each part
        // 12,000 rows over 300 materials: 40 a group, 275 groups a part.
        QTest::newRow("12000 over 300 at 200 pages")
            << qint64(12000) << 300 << 200 << kPerGroup << QStringLiteral("275/1 25/3");
        // 40 rows a group at two pages: 110 / 40 rounds to 3 groups a part.
        QTest::newRow("N groups") << qint64(120) << 3 << 2 << kPerGroup << QStringLiteral("3/3");
        QTest::newRow("N+1 groups") << qint64(160) << 4 << 2 << kPerGroup << QStringLiteral("3/1 1/3");
        QTest::newRow("2N+1 groups") << qint64(280) << 7 << 2 << kPerGroup << QStringLiteral("3/1 3/2 1/3");
        // 2.5 rows a group average 2 (half to even): 55 / 2 = 27.5 gives 28 a part; 3.5 average 4,
        // 55 / 4 = 13.75 gives 14.
        QTest::newRow("2.5 a group") << qint64(250) << 100 << 1 << kPerGroup
                                     << QStringLiteral("28/1 28/2 28/2 16/3");
        QTest::newRow("3.5 a group") << qint64(350) << 100 << 1 << kPerGroup
                                     << QStringLiteral("14/1 14/2 14/2 14/2 14/2 14/2 14/2 2/3");
        // 120 rows over 40 groups at one page: average 3, 55 / 3 = 18.33 gives 18.
        QTest::newRow("120 over 40 at 1 page")
            << qint64(120) << 40 << 1 << kPerGroup << QStringLiteral("18/1 18/2 4/3");
        // One group a part: every group its own part, or one part where the counter never meets it.
        QTest::newRow("G 1, part per group")
            << qint64(120) << 3 << 1 << kPerGroup << QStringLiteral("1/1 1/2 1/3");
        QTest::newRow("G 1, one part") << qint64(120) << 3 << 1 << kOne << QStringLiteral("3/3");
        QTest::newRow("0 pages") << qint64(120) << 3 << 0 << kPerGroup << QStringLiteral("3/3");
        // Groups larger than two parts: one part, or a group a part for BC18 and BC19.
        QTest::newRow("G 0, one part") << qint64(1200) << 3 << 1 << kPerGroup << QStringLiteral("3/3");
        QTest::newRow("G 0, part per group")
            << qint64(1200) << 3 << 1 << kBelow << QStringLiteral("1/1 1/2 1/3");
        QTest::newRow("-5 pages") << qint64(120) << 3 << -5 << kPerGroup << QStringLiteral("3/3");
        QTest::newRow("1000 pages") << qint64(110000) << 2000 << 1000 << kPerGroup
                                    << QStringLiteral("1000/1 1000/3");
        QTest::newRow("one group") << qint64(1) << 1 << 200 << kPerGroup << QStringLiteral("1/3");
    }
    // Groups of consecutive row numbers: parts of whole groups, bounds their first and last.
    void cut()
    {
        QFETCH(qint64, rows);
        QFETCH(int, groups);
        QFETCH(int, pages);
        QFETCH(int, atOne);
        QFETCH(QString, expected);
        QList<PagedPlan::Group> all;
        for (int g = 0; g < groups; ++g) {
            all.append({g * 10 + 1, g * 10 + 7, QStringLiteral("N%1").arg(g)});
        }
        const QList<PagedPlan::Part> parts = PagedPlan::parts(rows, all, pages, AtOne(atOne));
        QStringList got;
        int next = 0;
        for (const PagedPlan::Part &p : parts) {
            got << QStringLiteral("%1/%2").arg(p.groups).arg(p.position);
            QCOMPARE(p.number, qint32(got.size()));
            QCOMPARE(p.fromStt, all.at(next).first);
            QCOMPARE(p.fromCode, all.at(next).code);
            next += p.groups;
            QCOMPARE(p.toStt, all.at(next - 1).last);
            QCOMPARE(p.toCode, all.at(next - 1).code);
        }
        QCOMPARE(next, groups);
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    // Every code of the window plans and writes; the builders' and the window's tables agree.
    void everyCodeHasABuilder()
    {
        QCOMPARE(PagedReports::reports().size(), PagedPlan::builders().size());
        for (const PagedReports::Report &r : PagedReports::reports()) {
            const PagedPlan::Builder *b = PagedPlan::builderOf(r.code);
            QVERIFY2(b, qPrintable(r.code));
            QCOMPARE(b->procedure, r.planner);
            QCOMPARE(b->byDeclaration, r.from == QLatin1String("TK"));
        }
        QVERIFY(!PagedReports::find(QStringLiteral("bctt79_18_e1")));
    }

    void byMaterial_data() { TestDatabase::addKindRows(); }
    // Groups in the order of their largest row number: B (rows 1-2 and 9) after A (3-5); the
    // other office's rows and plan stay apart.
    void byMaterial()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        fx.lines("B", 1, 2);
        fx.lines("A", 3, 5);
        fx.lines("B", 9, 9);
        fx.lines("C", 6, 6);
        fx.lines("Z", 1, 40, "HQ2");
        fx.exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, TRANG_THAI) "
                               "VALUES ('DN1', 'HQ2', 'BCTT79_18_E1', 3, 1, 1)"));
        const QString other = fx.plan(QStringLiteral("BCTT79_18_E1"), QStringLiteral("HQ2"));
        ScriptedDialogs dialogs;
        // 7 rows over 3 groups average 2; one page holds 28 groups.
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_18_E1"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_18_E1")), QStringLiteral("1|3|A|9|B|6|1|0|3"));
        // At one group a part of the second engine's rule (0 pages give one part).
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT194_16_E1"), DossierCommands::currentDossier(3), 0),
                 Planned::Written);
        QCOMPARE(fx.plan(QStringLiteral("BCTT194_16_E1")), QStringLiteral("1|3|A|9|B|6|0|0|3"));
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_18_E1"), QStringLiteral("HQ2")), other);
        // Form 04/HSTK-CX writes codes differing in case as one block: one group, at one page a
        // group a part.
        fx.lines("a", 10, 10);
        QCOMPARE(PagedPlan::build(QStringLiteral("BCE_CX_04"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(fx.plan(QStringLiteral("BCE_CX_04")), QStringLiteral("1|6|C|10|A|4|1|0|3"));
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT194_16_E1"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(fx.plan(QStringLiteral("BCTT194_16_E1")), QStringLiteral("1|3|A|10|a|7|1|0|3"));
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void numberedByMaterial_data() { TestDatabase::addKindRows(); }
    // STT_NPL by material then STT for rows without one; a second plan keeps the numbers.
    void numberedByMaterial()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        fx.lines("B", 1, 2);
        fx.lines("A", 3, 4);
        fx.lines("B", 5, 5);
        fx.lines("A", 1, 1, "HQ2");
        ScriptedDialogs dialogs;
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_18_E1_NPL"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        const QString numbers
            = fx.rows(QStringLiteral("ETLNPLSD"), QStringLiteral("MA_HQ, MA_NPL, STT, STT_NPL"),
                      QStringLiteral("1 = 1 ORDER BY MA_HQ, STT_NPL, STT"));
        QCOMPARE(numbers,
                 QStringLiteral("HQ1|A|3|1\nHQ1|A|4|2\nHQ1|B|1|3\nHQ1|B|2|4\nHQ1|B|5|5\nHQ2|A|1|NULL"));
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_18_E1_NPL")), QStringLiteral("1|1|A|5|B|4|1|0|3"));
        // A later row of the batch goes after the numbers given.
        fx.lines("A", 6, 6);
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_18_E1_NPL"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT STT_NPL FROM ETLNPLSD WHERE MA_HQ = 'HQ1' AND STT = 6")).toInt(),
            6);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(DISTINCT STT_NPL) FROM ETLNPLSD WHERE MA_HQ = 'HQ1'"))
                     .toInt(),
                 6);
    }

    void numberedByDeclaration_data() { TestDatabase::addKindRows(); }
    // STT_TK by import date then number, one a declaration on all its rows; labels the numbers.
    void numberedByDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        fx.declaration(30, QDate(2024, 2, 1), 2);
        fx.declaration(20, QDate(2024, 3, 1));
        fx.declaration(10, QDate(2024, 2, 1), 3);
        fx.declaration(40, QDate(2024, 1, 1), 1, {}, "HQ2");
        ScriptedDialogs dialogs;
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_19_E"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(fx.rows(QStringLiteral("ETLNPLSD_TH"), QStringLiteral("SOTKN, STT_TK"),
                         QStringLiteral("MA_HQ = 'HQ1' GROUP BY SOTKN, STT_TK ORDER BY STT_TK")),
                 QStringLiteral("10|1\n20|3\n30|2"));
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_19_E")), QStringLiteral("1|1|10|3|20|2|1|0|3"));
        QVERIFY(fx.scalar(QStringLiteral("SELECT STT_TK FROM ETLNPLSD_TH WHERE MA_HQ = 'HQ2'")).isNull());
        // Numbers given stay, and the offices' set plans over them.
        fx.exec(QStringLiteral("UPDATE ETLNPLSD_TH SET STT_TK = STT_TK + 10 WHERE SOTKN = 20"));
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_19_E_DT"), DossierCommands::currentDossier(3), 1),
                 Planned::Written);
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_19_E_DT")), QStringLiteral("1|1|10|13|20|12|1|0|3"));
    }

    void numberingRefreshesTheStatistics_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("table");
        QTest::newRow("by raw material") << QStringLiteral("BCTT79_18_E1_NPL") << QStringLiteral("ETLNPLSD");
        QTest::newRow("by declaration") << QStringLiteral("BCTT79_19_E") << QStringLiteral("ETLNPLSD_TH");
    }
    // A part reads its rows by the numbers just given: PostgreSQL plans that read by what it
    // knows of them, so the numbered table's statistics are taken again.
    void numberingRefreshesTheStatistics()
    {
        QFETCH(QString, code);
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        fx.lines("A", 1, 2);
        fx.declaration(10, QDate(2024, 2, 1), 2);
        const QString analysed
            = QStringLiteral("SELECT last_analyze FROM pg_stat_user_tables WHERE relname = lower(?)");
        const QDateTime before = fx.scalar(analysed, {table}).toDateTime();
        ScriptedDialogs dialogs;
        QCOMPARE(PagedPlan::build(code, DossierCommands::currentDossier(3), 1), Planned::Written);
        const QDateTime after = fx.scalar(analysed, {table}).toDateTime();
        QVERIFY2(after.isValid() && (!before.isValid() || after > before), qPrintable(after.toString()));
    }

    void nothingToPlan_data() { TestDatabase::addKindRows(); }
    // No rows: said so, the old plan and the numbers stay.
    void nothingToPlan()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        fx.lines("A", 1, 3, "HQ2");
        fx.exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, TRANG_THAI) "
                               "VALUES ('DN1', 'HQ1', 'BCTT194_17_E', 3, 1, 1)"));
        const QString before = fx.plan(QStringLiteral("BCTT194_17_E"));
        ScriptedDialogs dialogs;
        for (const char *code : {"BCTT194_17_E", "BCTT79_18_E1_NPL"}) {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
            QCOMPARE(PagedPlan::build(QString::fromLatin1(code), DossierCommands::currentDossier(3), 200),
                     Planned::NoGroups);
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.plan(QStringLiteral("BCTT194_17_E")), before);
        QVERIFY(fx.scalar(QStringLiteral("SELECT COUNT(STT_NPL) FROM ETLNPLSD")).toInt() == 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void failedPlanKeepsPlanAndNumbers_data() { TestDatabase::addKindRows(); }
    // A refused plan row: the old plan and the declarations' missing numbers stay as they were.
    void failedPlanKeepsPlanAndNumbers()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PlanFixture fx(db);
        for (int k = 1; k <= 60; ++k) {
            fx.declaration(k, QDate(2024, 1, 1).addDays(k));
        }
        fx.exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, TRANG_THAI) "
                               "VALUES ('DN1', 'HQ1', 'BCTT79_19_E', 3, 1, 1)"));
        const QString before = fx.plan(QStringLiteral("BCTT79_19_E"));
        if (kind == DatabaseKind::SQLite) {
            QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON EINBC_TL_NPL "
                                           "WHEN NEW.STT = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        } else {
            QVERIFY(fx.exec(QStringLiteral("CREATE FUNCTION refuse_part() RETURNS trigger AS $$ BEGIN "
                                           "IF NEW.STT = 2 THEN RAISE EXCEPTION 'refused'; END IF; "
                                           "RETURN NEW; END $$ LANGUAGE plpgsql")));
            QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON EINBC_TL_NPL "
                                           "FOR EACH ROW EXECUTE FUNCTION refuse_part()")));
        }
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_19_E"), DossierCommands::currentDossier(3), 1),
                 Planned::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyE_BC\\Sub:InBCTT79_19_E_KHOITAO()\\")),
                 qPrintable(shownText));
        QCOMPARE(fx.plan(QStringLiteral("BCTT79_19_E")), before);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(STT_TK) FROM ETLNPLSD_TH")).toInt(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(PagedPlanTest)
#include "tst_pagedplan.moc"
