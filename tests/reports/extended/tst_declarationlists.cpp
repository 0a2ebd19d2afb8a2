#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/dialogs/Dialogs.h"
#include "reports/extended/DeclarationLists.h"
#include "reports/extended/clsThanhLyBCMoRongForm.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using SettlementReport::Outcome;

namespace {

using Member = Outcome (clsThanhLyBCMoRongForm::*)();

enum class Report { ExportList, Refunded, Settled, SettledBare };

struct Called
{
    Member member;
    const char *location;
};

Called called(Report report)
{
    switch (report) {
    case Report::ExportList:
        return {&clsThanhLyBCMoRongForm::InTKXTLByExcel, "InTKXTLByExcel"};
    case Report::Refunded:
        return {&clsThanhLyBCMoRongForm::InBC19, "InBC19"};
    case Report::Settled:
        return {&clsThanhLyBCMoRongForm::InBCMR6, "InBCMR6"};
    case Report::SettledBare:
        break;
    }
    return {&clsThanhLyBCMoRongForm::inBCMR6_EX, "BCMR6_EX"};
}

// The controller as the window's callers leave it: batch 3 of DN1 at HQ1, its row key 7 unless
// given.
Outcome run(Report report, qint32 rowKey = 7, qint32 batch = 3)
{
    clsThanhLyBCMoRongForm form(nullptr);
    form.Key_LanThanhLyID = rowKey;
    form.Key_TrangThaiTL = 1;
    form.Key_LAN_TL = batch;
    return (form.*called(report).member)();
}

void exported(EBcFixture &fx, int key, int number, const char *type, int year, const QDate &day,
              const char *enterprise = "DN1")
{
    fx.insert(QStringLiteral("DDSTKXFIFO"), {{QStringLiteral("_DLanThanhLyID"), key},
                                             {QStringLiteral("MA_DV"), QLatin1String(enterprise)},
                                             {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                             {QStringLiteral("LAN_TL"), 3},
                                             {QStringLiteral("SOTKX"), number},
                                             {QStringLiteral("MA_LHX"), QLatin1String(type)},
                                             {QStringLiteral("NAMDKX"), year},
                                             {QStringLiteral("MA_HQX"), QStringLiteral("HQ2")},
                                             {QStringLiteral("NGAY_THX"), day}});
}

// A declaration of the batch's tax summary, refunded or not, with its completion date when
// `completed` is valid.
void summary(EBcFixture &fx, int number, const char *type, int year, double refunded, const QDate &registered,
             const QDate &completed, int batch = 3, const char *enterprise = "DN1")
{
    const QHash<QString, QVariant> key = {{QStringLiteral("MA_DV"), QLatin1String(enterprise)},
                                          {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                          {QStringLiteral("LAN_TL"), batch},
                                          {QStringLiteral("SOTK"), number},
                                          {QStringLiteral("MA_LH"), QLatin1String(type)},
                                          {QStringLiteral("NAMDK"), year}};
    QHash<QString, QVariant> row = key;
    row.insert(QStringLiteral("NGAY_DK"), registered);
    row.insert(QStringLiteral("THUE_VAT_HOAN"), refunded);
    fx.insert(QStringLiteral("DTLNPLTH_TH"), row);
    if (completed.isValid()) {
        QHash<QString, QVariant> stock = key;
        stock.insert(QStringLiteral("MA_NPL"), QStringLiteral("C1"));
        stock.insert(QStringLiteral("NGAY_THN"), completed);
        fx.insert(QStringLiteral("DTLNPLTH"), stock);
    }
}

// Rows of other batches and enterprises, which no list may show.
void others(EBcFixture &fx)
{
    exported(fx, 8, 990, "XT79", 2024, QDate(2024, 1, 9));
    exported(fx, 7, 991, "XT79", 2024, QDate(2024, 1, 9), "DN2");
    summary(fx, 992, "NT79", 2024, 5, QDate(2024, 1, 9), QDate(2024, 1, 9), 4);
    summary(fx, 993, "NT79", 2024, 5, QDate(2024, 1, 9), QDate(2024, 1, 9), 3, "DN2");
}

// BK02 in the order entered: a type whose short name carries TCVN3 letters, one the catalogue
// lacks and a plain one. The tax summary: a refunded declaration of 2023 of a type the catalogue
// lacks, a refunded one and one not refunded without a completion date.
void cases(EBcFixture &fx)
{
    fx.exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH = 'XGC1'"));
    fx.exec(QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('XGC1', ?)"),
            {QStringLiteral("Xu\u00cat GC")});
    exported(fx, 7, 305, "XGC1", 2024, QDate(2024, 3, 5));
    exported(fx, 7, 12, "XZZ9", 2023, QDate(2023, 12, 28));
    exported(fx, 7, 118, "XT79", 2024, QDate(2024, 1, 2));
    summary(fx, 101, "NT79", 2024, 5, QDate(2024, 3, 5), QDate(2024, 3, 7));
    summary(fx, 102, "NT79", 2024, 0, QDate(2024, 1, 2), QDate());
    summary(fx, 7, "NZZ9", 2023, 2.5, QDate(2023, 11, 30), QDate(2023, 12, 1));
    others(fx);
}

// `count` refunded declarations 1, 2.. of 2024.
void refunded(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        summary(fx, i, "NT79", 2024, i, QDate(2024, 1, 1).addDays(i), QDate(2024, 1, 3).addDays(i));
    }
    others(fx);
}

using E2SmallYear::shownDump;

} // namespace

// The lists of a first-engine batch's export and import declarations written from the extended
// report window's controller.
class ExtListsTest : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("count"); // 0: the cases
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: export declarations", qPrintable(name))
                << kind << int(Report::ExportList) << 0 << QStringLiteral("reports/extlists-bk02.txt");
            QTest::addRow("%s: refunded, 39 lines to the least table", qPrintable(name))
                << kind << int(Report::Refunded) << 39 << QStringLiteral("reports/extlists-bc19-39.txt");
            QTest::addRow("%s: refunded, 40 lines past it", qPrintable(name))
                << kind << int(Report::Refunded) << 40 << QStringLiteral("reports/extlists-bc19-40.txt");
            QTest::addRow("%s: settled", qPrintable(name))
                << kind << int(Report::Settled) << 0 << QStringLiteral("reports/extlists-bcmr6.txt");
            QTest::addRow("%s: settled, bare workbook", qPrintable(name))
                << kind << int(Report::SettledBare) << 0 << QStringLiteral("reports/extlists-bcmr6ex.txt");
        }
    }
    // Each list as the clerk gets it.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, report);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        if (count == 0) {
            cases(fx);
        } else {
            refunded(fx, count);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(run(Report(report)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void empty_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("unrefunded"); // the batch holds a declaration, none refunded
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: export declarations", qPrintable(name))
                << kind << int(Report::ExportList) << false;
            QTest::addRow("%s: refunded", qPrintable(name)) << kind << int(Report::Refunded) << true;
            QTest::addRow("%s: settled", qPrintable(name)) << kind << int(Report::Settled) << false;
            QTest::addRow("%s: settled, bare", qPrintable(name)) << kind << int(Report::SettledBare) << false;
        }
    }
    // Only other batches' and enterprises' rows: the notice and no workbook.
    void empty()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, report);
        QFETCH(bool, unrefunded);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        others(fx);
        if (unrefunded) {
            summary(fx, 102, "NT79", 2024, 0, QDate(2024, 1, 2), QDate(2024, 1, 3));
        }
        ScriptedDialogs dialogs;
        dialogs.expectMessage(DeclarationLists::emptyText(), MsgResult::Ok);
        QCOMPARE(run(Report(report)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().title, QStringLiteral("Th\u00abng b\u00b8o"));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failed_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("missingTemplate"); // else the tax summary is gone
        QTest::newRow("export declarations, no template")
            << int(Report::ExportList) << QStringLiteral("BK02_A.xlsx");
        QTest::newRow("refunded, no tax summary") << int(Report::Refunded) << QString();
        QTest::newRow("settled, no template") << int(Report::Settled) << QStringLiteral("BCMR6.xlsx");
        QTest::newRow("settled bare, no tax summary") << int(Report::SettledBare) << QString();
    }
    // The error window with the member's location; nothing shown, the pointer back.
    void failed()
    {
        QFETCH(int, report);
        QFETCH(QString, missingTemplate);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        cases(fx);
        if (missingTemplate.isEmpty()) {
            QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DTLNPLTH_TH RENAME TO DTLNPLTH_TH_GONE")));
        } else {
            QVERIFY(QFile::remove(fx.folder() + QStringLiteral("/Template/") + missingTemplate));
        }
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(run(Report(report)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        const QString location = clsThanhLyBCMoRongForm::location(
            QStringLiteral("Sub"), QLatin1String(called(Report(report)).location));
        QVERIFY2(shown.contains(location), qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void importTable_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("end"); // the ruled table's last row
        QTest::newRow("one line") << 1 << 48;
        QTest::newRow("39 lines") << 39 << 48;
        QTest::newRow("40 lines") << 40 << 49;
    }
    // The ruled table down to row 48 at least, one empty row below the lines past it, and the
    // footer under it: the note, the place and date (day and month without a leading zero), the
    // preparer and the director over D and E.
    void importTable()
    {
        QFETCH(int, lines);
        QFETCH(int, end);
        ReportSheet::SourceRows rows;
        for (int i = 0; i < lines; ++i) {
            rows.append({{QStringLiteral("TKN_LH"), QStringLiteral(" %1/NSXXK ").arg(i + 1)},
                         {QStringLiteral("NGAY_DK"), QDate(2024, 3, 5)}});
        }
        const ReportSheet::Plan plan = DeclarationLists::planImportList(
            rows, QStringLiteral("C\u00abng ty May"), {QStringLiteral(" B\u00bec Ninh"), QDate(2024, 3, 5)});
        // The frame rules from row 9 to the larger of this and 48.
        QCOMPARE(plan.ends().last().end, 9 + lines);
        QCOMPARE(plan.at(8 + lines, "A")->value, QVariant(lines));
        QCOMPARE(plan.at(9, "B")->value.toString(), QStringLiteral("1/NSXXK"));
        QVERIFY(plan.at(9, "D")->value.isNull());
        // Unicode capitals: "CÔNG TY MAY".
        QCOMPARE(plan.at(4, "C")->value.toString(),
                 QStringLiteral("C") + QChar(0xd4) + QStringLiteral("NG TY MAY"));
        QVERIFY(plan.at(end + 1, "B")->italic);
        QVERIFY(plan.at(end + 2, "B")->value.toString().endsWith(QStringLiteral("thanh kho\u00b6n")));
        QCOMPARE(plan.at(end + 3, "D")->value.toString(),
                 QStringLiteral(" B\u00bec Ninh, ng\u00b5y 5 th\u00b8ng 3 n\u00a8m 2024"));
        QVERIFY(plan.at(end + 4, "B")->bold);
        QVERIFY(plan.at(end + 4, "D")->bold);
        QVERIFY(plan.at(end + 5, "D")->italic);
        QVERIFY(!plan.at(end + 6, "D"));
        QCOMPARE(plan.merges().size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ReportSheet::Merge &m = plan.merges().at(i);
            QCOMPARE(QList<int>({m.firstRow, m.firstColumn, m.lastRow, m.lastColumn}),
                     QList<int>({end + 3 + i, 4, end + 3 + i, 5}));
        }
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // On the synthetic year's first-engine run each list holds the batch's declarations: BK02's
    // export declarations, and the tax summary's import declarations, refunded or all.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);
        const qint32 rowKey = EngineRunner::lastDossier(box.connection());
        const QVariantList key{Global::state().Key_MADNCurr, Global::state().MaHQ, batch};
        const int exports
            = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKXFIFO WHERE _DLanThanhLyID = ?"), {rowKey})
                  .toInt();
        const QString summary
            = QStringLiteral("SELECT COUNT(*) FROM DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? "
                             "AND LAN_TL = ?");
        const int imports = box.scalar(summary, key).toInt();
        const int refunds
            = box.scalar(summary
                             + QStringLiteral(" AND COALESCE(THUE_XNK_HOAN, 0) + "
                                              "COALESCE(THUE_TTDB_HOAN, 0) + COALESCE(THUE_VAT_HOAN, 0) "
                                              "+ COALESCE(THUE_CLGIA_HOAN, 0) > 0"),
                         key)
                  .toInt();
        QVERIFY(exports > 0 && imports > 0);
        // The last line's running number on its row, and nothing below it.
        const struct
        {
            Report report;
            int lines;
            int firstRow;
            const char *column;
            const char *file; // each list's own, so one never replaces another
        } lists[] = {{Report::ExportList, exports, 2, "F", "BK02_A.xlsx"},
                     {Report::Refunded, refunds, 9, "A", "BC19.xlsx"},
                     {Report::Settled, imports, 9, "A", "BCMR6.xlsx"},
                     {Report::SettledBare, imports, 2, "C", "BCMR06_EX.xlsx"}};
        for (const auto &list : lists) {
            const Outcome outcome = list.lines > 0 ? Outcome::Written : Outcome::Empty;
            if (outcome == Outcome::Empty) {
                dialogs.expectMessage(DeclarationLists::emptyText(), MsgResult::Ok);
            }
            const qsizetype shown = dialogs.openedDocuments().size();
            QCOMPARE(run(list.report, rowKey, batch), outcome);
            if (outcome == Outcome::Empty) {
                continue;
            }
            QCOMPARE(dialogs.openedDocuments().size(), shown + 1);
            QCOMPARE(QFileInfo(dialogs.openedDocuments().constLast()).fileName(), QLatin1String(list.file));
            const QString dump = shownDump(dialogs, int(shown));
            const QString last = QStringLiteral("  %1%2 number").arg(QLatin1String(list.column));
            QVERIFY2(dump.contains(last.arg(list.firstRow + list.lines - 1)), called(list.report).location);
            QVERIFY2(!dump.contains(last.arg(list.firstRow + list.lines)), called(list.report).location);
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(ExtListsTest)
#include "tst_declarationlists.moc"
