#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/data/Recordset.h"
#include "reports/extended/TaxUsd.h"
#include "reports/extended/clsThanhLyBCMoRongForm.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>

using SettlementReport::Outcome;
using namespace ExtendedUsd;

namespace {

enum class Report { BCMR7, BCMR08, BCMR09 };

Outcome writeReport(Report report, qint32 batch)
{
    clsThanhLyBCMoRongForm controller(nullptr);
    controller.Key_LanThanhLyID = 77;
    controller.Key_LAN_TL = batch;
    switch (report) {
    case Report::BCMR7:
        return controller.InBCMR7();
    case Report::BCMR08:
        return controller.InBCMR08();
    case Report::BCMR09:
        return controller.InBCMR09();
    }
    return Outcome::Failed;
}

using Row = QHash<QString, QVariant>;

// Four taxes of a stage: duty and VAT as given, excise and levy 0.
Row stage(const char *name, const QVariant &duty, const QVariant &vat = 0)
{
    const QString n = QLatin1String(name);
    return {{QStringLiteral("THUE_XNK_") + n, duty},
            {QStringLiteral("THUE_VAT_") + n, vat},
            {QStringLiteral("THUE_TTDB_") + n, 0},
            {QStringLiteral("THUE_CLGIA_") + n, 0}};
}

// The tax summary of import declaration `sotk` (type NT79 of 2024) in batch `batch` of DN1 at HQ1.
void summary(EBcFixture &fx, int sotk, const Row &taxes, int batch = 3,
             const QString &enterprise = QStringLiteral("DN1"))
{
    Row row{{QStringLiteral("MA_DV"), enterprise},
            {QStringLiteral("LAN_TL"), batch},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("SOTK"), sotk},
            {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
            {QStringLiteral("NAMDK"), 2024},
            {QStringLiteral("NGAY_DK"), ebcDay(sotk % 28 + 1)}};
    row.insert(taxes);
    fx.insert(QStringLiteral("DTLNPLTH_TH"), row);
}

// Left before, refunded (duty, VAT), not collected (duty), left after.
Row amounts(double before, double refundedDuty, double refundedVat, double notCollected, double after)
{
    Row row = stage("HOAN", refundedDuty, refundedVat);
    row.insert(stage("KHONGTHU", notCollected));
    row.insert(stage("TON_DAU", before));
    row.insert({{QStringLiteral("TON_XNK"), after},
                {QStringLiteral("TON_VAT"), 0},
                {QStringLiteral("TON_TTDB"), 0},
                {QStringLiteral("TON_CLGIA"), 0}});
    return row;
}

void header(EBcFixture &fx, int sotk, const QString &currency, const QVariant &rateVnd,
            const QVariant &rateUsd)
{
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("SOTK"), sotk},
                                            {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                            {QStringLiteral("_XorN"), QStringLiteral("N")},
                                            {QStringLiteral("MA_NT"), currency},
                                            {QStringLiteral("TyGia_VND"), rateVnd},
                                            {QStringLiteral("TyGia_USD"), rateUsd}});
}

// The currency table: dollars at their own rate, euros and dong at the dollar rate (each in one
// group or both), "usd" as another currency, a currency without a dollar rate at 1, a negative
// refund leaving its group empty.
void taxCases(EBcFixture &fx)
{
    summary(fx, 101, amounts(60000, 40000, 8000, 0, 12000));
    header(fx, 101, QStringLiteral("USD"), 24000, 24000);
    summary(fx, 102, amounts(49000, 0, 0, 49000, 0));
    header(fx, 102, QStringLiteral("EUR"), 26000, 24500);
    summary(fx, 103, amounts(40000, 12000, 0, 24000, 4000));
    header(fx, 103, QStringLiteral("VND"), 1, 24000);
    summary(fx, 104, amounts(2400, 2400, 0, 0, 0));
    header(fx, 104, QStringLiteral("usd"), 24000, 24000);
    summary(fx, 105, amounts(1500, 1500, 0, 0, 0));
    header(fx, 105, QStringLiteral("JPY"), 160, QVariant());
    summary(fx, 106, amounts(800, -500, 0, 300, 1000));
    header(fx, 106, QStringLiteral("USD"), 24000, 24000);
}

void taxMany(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        summary(fx, 200 + i, amounts(1000 + i, 480, 0, 0, 520 + i));
        header(fx, 200 + i, QStringLiteral("USD"), 24000, 24000);
    }
}

// An allocation row of DN1's batch 3 at HQ1: import `sotkn`'s material to export `sotkx`.
void use(EBcFixture &fx, int sotkn, const QString &material, const QVariant &sotkx,
         const QString &type = QStringLiteral("XT79"), const QString &office = QStringLiteral("X01"),
         const QString &enterprise = QStringLiteral("DN1"))
{
    const int number = sotkx.isNull() ? 0 : sotkx.toInt();
    fx.insert(QStringLiteral("DTLNPLSD"), {{QStringLiteral("MA_DV"), enterprise},
                                           {QStringLiteral("LAN_TL"), 3},
                                           {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                           {QStringLiteral("MA_NPL"), material},
                                           {QStringLiteral("SOTKN"), sotkn},
                                           {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                           {QStringLiteral("NAMDKN"), 2024},
                                           {QStringLiteral("SOTKX"), sotkx},
                                           {QStringLiteral("MA_LHX"), type},
                                           {QStringLiteral("NAMDKX"), 2024},
                                           {QStringLiteral("MA_HQX"), office},
                                           {QStringLiteral("NGAY_DKX"), ebcDay(number % 28 + 1, 2)},
                                           {QStringLiteral("STT"), number},
                                           {QStringLiteral("LUONG_SD"), 1}});
}

void offices(EBcFixture &fx)
{
    fx.exec(QStringLiteral("DELETE FROM SHAIQUAN WHERE MA_HQ = 'X01'"));
    fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES ('X01', ?)"),
            {QStringLiteral("  Chi c\u00f4c H\u00b6i quan B\u00bec Ninh ")});
}

// Imports 11 and 12 refunded, 13 not collected, 14 neither, 15 refunded in batch 2 only, 16
// with its VAT refunded Null. Export 901 (imports 11 twice and 12) and 907 (import 12, an
// office without a name) in BCMR08; 902 (11 and 13) in both; 903 to 905 (imports 14 to 16) in
// neither; nor 906 (a type the catalogue lacks), a row without an export and DN2's row.
void exportCases(EBcFixture &fx)
{
    offices(fx);
    summary(fx, 11, amounts(10, 5, 0, 0, 5));
    summary(fx, 12, amounts(10, 0, 3, 0, 7));
    summary(fx, 13, amounts(10, 0, 0, 4, 6));
    summary(fx, 14, amounts(10, 0, 0, 0, 10));
    summary(fx, 15, amounts(10, 0, 0, 0, 10));
    summary(fx, 15, amounts(10, 5, 0, 5, 0), 2);
    Row withNull = amounts(10, 5, 0, 0, 5);
    withNull.insert(QStringLiteral("THUE_VAT_HOAN"), QVariant());
    withNull.insert(QStringLiteral("THUE_VAT_KHONGTHU"), QVariant());
    summary(fx, 16, withNull);
    summary(fx, 11, amounts(10, 5, 0, 5, 0), 3, QStringLiteral("DN2"));
    use(fx, 11, QStringLiteral("C1"), 901);
    use(fx, 11, QStringLiteral("K1"), 901);
    use(fx, 12, QStringLiteral("C1"), 901);
    use(fx, 11, QStringLiteral("C1"), 902);
    use(fx, 13, QStringLiteral("C1"), 902);
    use(fx, 14, QStringLiteral("C1"), 903);
    use(fx, 15, QStringLiteral("C1"), 904);
    use(fx, 16, QStringLiteral("C1"), 905);
    use(fx, 11, QStringLiteral("C1"), 906, QStringLiteral("XZZ"));
    use(fx, 12, QStringLiteral("K1"), 907, QStringLiteral("XT79"), QStringLiteral("X99"));
    use(fx, 11, QStringLiteral("K1"), QVariant());
    use(fx, 11, QStringLiteral("C1"), 908, QStringLiteral("XT79"), QStringLiteral("X01"),
        QStringLiteral("DN2"));
}

// `count` exports each using import 11, refunded.
void exportMany(EBcFixture &fx, int count)
{
    offices(fx);
    summary(fx, 11, amounts(10, 5, 0, 0, 5));
    for (int i = 1; i <= count; ++i) {
        use(fx, 11, QStringLiteral("C1"), 1000 + i);
    }
}

using E2SmallYear::shownDump;

} // namespace

Q_DECLARE_METATYPE(Report)
Q_DECLARE_METATYPE(ExtendedUsd::Tax)

// Tax refunded and not collected of a first-engine batch in US dollars, and the export
// declarations related to them.
class ExtUsdTest : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Report>("report");
        QTest::addColumn<int>("count"); // 0: the report's cases
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray bytes = name.toUtf8();
            const char *n = bytes.constData();
            QTest::addRow("%s: BCMR07, currencies", n)
                << kind << Report::BCMR7 << 0 << QStringLiteral("reports/extusd-bcmr07-cases.txt");
            QTest::addRow("%s: BCMR07, 33 lines, totals on 42", n)
                << kind << Report::BCMR7 << 33 << QStringLiteral("reports/extusd-bcmr07-33.txt");
            QTest::addRow("%s: BCMR07, 34 lines, totals on 43", n)
                << kind << Report::BCMR7 << 34 << QStringLiteral("reports/extusd-bcmr07-34.txt");
            QTest::addRow("%s: BCMR08, cases", n)
                << kind << Report::BCMR08 << 0 << QStringLiteral("reports/extusd-bcmr08-cases.txt");
            QTest::addRow("%s: BCMR09, one line, block to 48", n)
                << kind << Report::BCMR09 << 0 << QStringLiteral("reports/extusd-bcmr09-1.txt");
            QTest::addRow("%s: BCMR08, 39 lines, block to 48", n)
                << kind << Report::BCMR08 << 39 << QStringLiteral("reports/extusd-bcmr08-39.txt");
            QTest::addRow("%s: BCMR08, 45 lines, block to 54", n)
                << kind << Report::BCMR08 << 45 << QStringLiteral("reports/extusd-bcmr08-45.txt");
        }
    }
    // The workbooks as the clerk gets them from the controller's members.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Report, report);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        Global::state().Key_TenDNCurr = QStringLiteral("C\u00abng ty May \u00a7\u00f8c");
        if (report == Report::BCMR7) {
            count == 0 ? taxCases(fx) : taxMany(fx, count);
        } else {
            count == 0 ? exportCases(fx) : exportMany(fx, count);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(writeReport(report, 3), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void currency_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QVariant>("rateVnd");
        QTest::addColumn<QVariant>("rateUsd");
        QTest::addColumn<double>("refunded");
        QTest::addColumn<double>("notCollected");
        // Each group as "code rate dollar-rate formula", "*" in front of a bold code, "-" unwritten.
        QTest::addColumn<QString>("refundGroup");
        QTest::addColumn<QString>("notCollectedGroup");
        QTest::newRow("USD, its own rate")
            << QStringLiteral("USD") << QVariant(24000) << QVariant(23000) << 100.0 << 0.0
            << QStringLiteral("USD 24000 24000 =E9/H9") << QStringLiteral("-");
        QTest::newRow("EUR, the dollar rate")
            << QStringLiteral("EUR") << QVariant(26000) << QVariant(24500) << 0.0 << 50.0
            << QStringLiteral("-") << QStringLiteral("*EUR 26000 24500 =J9/M9");
        QTest::newRow("VND, the dollar rate, both groups")
            << QStringLiteral("VND") << QVariant(1) << QVariant(24000) << 10.0 << 20.0
            << QStringLiteral("*VND 1 24000 =E9/H9") << QStringLiteral("*VND 1 24000 =J9/M9");
        QTest::newRow("usd in lower case")
            << QStringLiteral("usd") << QVariant(24000) << QVariant(24100) << 1.0 << 0.0
            << QStringLiteral("*usd 24000 24100 =E9/H9") << QStringLiteral("-");
        QTest::newRow("USD with a blank")
            << QStringLiteral("USD ") << QVariant(24000) << QVariant(24100) << 1.0 << 0.0
            << QStringLiteral("*USD 24000 24100 =E9/H9") << QStringLiteral("-");
        QTest::newRow("no dollar rate: 1")
            << QStringLiteral("JPY") << QVariant(160) << QVariant() << 1.0 << 0.0
            << QStringLiteral("*JPY 160 1 =E9/H9") << QStringLiteral("-");
        QTest::newRow("dollar rate 0: 1")
            << QStringLiteral("JPY") << QVariant(160) << QVariant(0) << 0.0 << 1.0 << QStringLiteral("-")
            << QStringLiteral("*JPY 160 1 =J9/M9");
        QTest::newRow("negative refund, zero not collected")
            << QStringLiteral("USD") << QVariant(24000) << QVariant(24000) << -5.0 << 0.0
            << QStringLiteral("-") << QStringLiteral("-");
    }
    // The refunded and not-collected groups of a line by currency, and when each is written.
    void currency()
    {
        QFETCH(QString, currency);
        QFETCH(QVariant, rateVnd);
        QFETCH(QVariant, rateUsd);
        QFETCH(double, refunded);
        QFETCH(double, notCollected);
        QFETCH(QString, refundGroup);
        QFETCH(QString, notCollectedGroup);
        const ReportSheet::SourceRows rows{{{QStringLiteral("TKN_LH"), QStringLiteral("1/NSXXK")},
                                            {QStringLiteral("TON_DAU"), 100},
                                            {QStringLiteral("HOAN"), refunded},
                                            {QStringLiteral("Ma_NT"), currency},
                                            {QStringLiteral("TyGia_VND"), rateVnd},
                                            {QStringLiteral("TYGIA_USD"), rateUsd},
                                            {QStringLiteral("KHONG_THU"), notCollected},
                                            {QStringLiteral("TON_CUOI"), 0}}};
        const ReportSheet::Plan plan = planTaxUsd(rows, {QStringLiteral("B\u00bec Ninh"), ebcDay(5, 3)});
        const auto group = [&plan](const char *code, const char *rate, const char *usd, const char *inUsd) {
            const ReportSheet::Cell *c = plan.at(9, code);
            if (!c) {
                return QStringLiteral("-");
            }
            QStringList parts{(c->bold ? QStringLiteral("*") : QString()) + c->value.toString()};
            for (const char *column : {rate, usd, inUsd}) {
                const ReportSheet::Cell *cell = plan.at(9, column);
                parts << (cell ? cell->value.toString() : QStringLiteral("?"));
            }
            return parts.join(QLatin1Char(' '));
        };
        QCOMPARE(group("F", "G", "H", "I"), refundGroup);
        QCOMPARE(group("K", "L", "M", "N"), notCollectedGroup);
        QCOMPARE(plan.at(9, "E")->value.toDouble(), refunded);
        QCOMPARE(plan.at(9, "J")->value.toDouble(), notCollected);
    }

    void related_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<ExtendedUsd::Tax>("tax");
        QTest::addColumn<QStringList>("exports");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: refunded", qPrintable(name))
                << kind << Tax::Refunded
                << QStringList{QStringLiteral("901/XSXXK X01"), QStringLiteral("902/XSXXK X01"),
                               QStringLiteral("907/XSXXK X99")};
            QTest::addRow("%s: not collected", qPrintable(name))
                << kind << Tax::NotCollected << QStringList{QStringLiteral("902/XSXXK X01")};
        }
    }
    // One row per export declaration of the batch's summaries passing the test: never one per
    // import or material, never another batch's or enterprise's summary, a Null amount, an
    // unknown type or a line without an export.
    void related()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(ExtendedUsd::Tax, tax);
        QFETCH(QStringList, exports);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        exportCases(fx);
        QStringList found;
        for (const ReportSheet::SourceRow &r : relatedExportsRows(tax, EBcFixture::dossier(3))) {
            found << r.value(QStringLiteral("SOTKX")).toString() + QLatin1Char('/')
                         + r.value(QStringLiteral("TEN_VT")).toString() + QLatin1Char(' ')
                         + r.value(QStringLiteral("MA_HQX")).toString();
        }
        QCOMPARE(found, exports);
    }

    void refused_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<bool>("broken"); // a table the report reads is gone
        QTest::addColumn<QString>("text");
        QTest::newRow("BCMR07 empty")
            << Report::BCMR7 << false
            << QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o");
        QTest::newRow("BCMR08 empty")
            << Report::BCMR08 << false << QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
        QTest::newRow("BCMR09 empty")
            << Report::BCMR09 << false << QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
        QTest::newRow("BCMR07 failed")
            << Report::BCMR7 << true << QStringLiteral("Class:clsThanhLyBCMoRongForm\\Sub:InBCMR7()\\");
        QTest::newRow("BCMR08 failed")
            << Report::BCMR08 << true << QStringLiteral("Class:clsThanhLyBCMoRongForm\\Sub:InBCMR08()\\");
        QTest::newRow("BCMR09 failed")
            << Report::BCMR09 << true << QStringLiteral("Class:clsThanhLyBCMoRongForm\\Sub:InBCMR09()\\");
    }
    // Nothing of the batch for the enterprise (DN2's summary and row, DN1's summary of another
    // batch): the notice and no workbook. A failing read: the error with the member's place, no
    // workbook.
    void refused()
    {
        QFETCH(Report, report);
        QFETCH(bool, broken);
        QFETCH(QString, text);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        summary(fx, 11, amounts(10, 5, 0, 5, 0), 3, QStringLiteral("DN2"));
        summary(fx, 11, amounts(10, 5, 0, 5, 0), 2);
        use(fx, 11, QStringLiteral("C1"), 908, QStringLiteral("XT79"), QStringLiteral("X01"),
            QStringLiteral("DN2"));
        ScriptedDialogs dialogs;
        QString shown;
        if (broken) {
            QVERIFY(fx.exec(QStringLiteral("DROP TABLE DTLNPLTH_TH")));
            expectErrorWindow(dialogs, &shown);
        } else {
            dialogs.expectMessage(text, MsgResult::Ok);
        }
        QCOMPARE(writeReport(report, 3), broken ? Outcome::Failed : Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        if (broken) {
            QVERIFY2(shown.contains(text), qPrintable(shown));
        } else {
            QCOMPARE(dialogs.shown().size(), 1);
            QCOMPARE(dialogs.shown().first().text, text);
            QCOMPARE(dialogs.shown().first().title, QStringLiteral("Th\u00abng b\u00b8o"));
        }
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // On the small year's first-engine run each member writes its workbook or says there is
    // nothing; the export lists are those the allocation and the summary give, worked out here.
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
        const QVariantList scope{Global::state().Key_MADNCurr, batch, Global::state().MaHQ};
        QHash<QString, QPair<bool, bool>> summaries; // import declaration: refunded, not collected
        {
            const RecordsetPtr rs = Recordset::open(
                box.connection(),
                QStringLiteral(
                    "SELECT SOTK, MA_LH, NAMDK, THUE_XNK_HOAN, THUE_TTDB_HOAN, THUE_VAT_HOAN, "
                    "THUE_CLGIA_HOAN, THUE_XNK_KHONGTHU, THUE_TTDB_KHONGTHU, THUE_VAT_KHONGTHU, "
                    "THUE_CLGIA_KHONGTHU FROM DTLNPLTH_TH WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ?"),
                scope);
            QVERIFY(rs);
            for (; !rs->eof(); rs->moveNext()) {
                const ReportSheet::SourceRow r = ReportSheet::SourceRow::of(*rs);
                const auto above = [&r](const char *stage) {
                    double sum = 0;
                    for (const char *tax : {"XNK", "TTDB", "VAT", "CLGIA"}) {
                        const QString name
                            = QStringLiteral("THUE_%1_%2").arg(QLatin1String(tax), QLatin1String(stage));
                        if (r.isNull(name)) {
                            return false;
                        }
                        sum += r.number(name);
                    }
                    return sum > 0;
                };
                summaries.insert(r.value(QStringLiteral("SOTK")).toString() + QLatin1Char('/')
                                     + r.value(QStringLiteral("MA_LH")).toString() + QLatin1Char('/')
                                     + r.value(QStringLiteral("NAMDK")).toString(),
                                 {above("HOAN"), above("KHONGTHU")});
            }
        }
        QSet<QString> types;
        {
            const RecordsetPtr rs
                = Recordset::open(box.connection(), QStringLiteral("SELECT MA_LH FROM SLHINHMD"));
            QVERIFY(rs);
            for (; !rs->eof(); rs->moveNext()) {
                types.insert(rs->value(0).toString());
            }
        }
        QSet<QString> expected[2];
        {
            const RecordsetPtr rs = Recordset::open(
                box.connection(),
                QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN, SOTKX, MA_LHX, NAMDKX, MA_HQX FROM DTLNPLSD "
                               "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? AND SOTKX IS NOT NULL"),
                scope);
            QVERIFY(rs);
            for (; !rs->eof(); rs->moveNext()) {
                const auto tests
                    = summaries.value(rs->value(0).toString() + QLatin1Char('/') + rs->value(1).toString()
                                      + QLatin1Char('/') + rs->value(2).toString());
                const QString exported = rs->value(3).toString() + QLatin1Char('/') + rs->value(4).toString()
                                         + QLatin1Char('/') + rs->value(5).toString() + QLatin1Char('/')
                                         + rs->value(6).toString();
                if (types.contains(rs->value(4).toString())) {
                    if (tests.first) {
                        expected[0].insert(exported);
                    }
                    if (tests.second) {
                        expected[1].insert(exported);
                    }
                }
            }
        }
        // The year's enterprise is the one logged on.
        const DossierKey year = DossierCommands::currentDossier(batch);
        int written = 0;
        const Report reports[] = {Report::BCMR08, Report::BCMR09};
        for (int i = 0; i < 2; ++i) {
            QStringList listed;
            for (const ReportSheet::SourceRow &r :
                 relatedExportsRows(i == 0 ? Tax::Refunded : Tax::NotCollected, year)) {
                listed << r.value(QStringLiteral("SOTKX")).toString() + QLatin1Char('/')
                              + r.value(QStringLiteral("MA_LHX")).toString() + QLatin1Char('/')
                              + r.value(QStringLiteral("NAMDKX")).toString() + QLatin1Char('/')
                              + r.value(QStringLiteral("MA_HQX")).toString();
            }
            QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()), expected[i]);
            QCOMPARE(listed.size(), expected[i].size());
            if (listed.isEmpty()) {
                dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o"),
                                      MsgResult::Ok);
            } else {
                ++written;
            }
            QCOMPARE(writeReport(reports[i], batch), listed.isEmpty() ? Outcome::Empty : Outcome::Written);
        }
        const bool taxed = !SettlementReport::batchRows(QStringLiteral("BCMR7"), year).isEmpty();
        if (!taxed) {
            dialogs.expectMessage(
                QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o"),
                MsgResult::Ok);
        }
        QCOMPARE(writeReport(Report::BCMR7, batch), taxed ? Outcome::Written : Outcome::Empty);
        written += taxed ? 1 : 0;
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), written);
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(ExtUsdTest)
#include "tst_taxusd.moc"
