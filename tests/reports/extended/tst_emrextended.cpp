#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "reports/Install.h"
#include "reports/extended/MrExtended.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

using SettlementReport::Outcome;
using namespace ThanhLyE_BC_MR;

namespace {

enum class Report { Machine05, Used, Refund };

Outcome writeReport(Report report, qint32 batch)
{
    switch (report) {
    case Report::Machine05:
        return BCMAY_05(EBcFixture::dossier(batch));
    case Report::Used:
        return InBCMR10_V2(EBcFixture::dossier(batch));
    case Report::Refund:
        return InBCMR7_V2(EBcFixture::dossier(batch));
    }
    return Outcome::Failed;
}

QHash<QString, QVariant> key(int sotk, const QString &material = QString(), int batch = 3)
{
    QHash<QString, QVariant> k{{QStringLiteral("LAN_TL"), batch},
                               {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                               {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                               {QStringLiteral("SOTK"), sotk},
                               {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                               {QStringLiteral("NAMDK"), 2024}};
    if (!material.isEmpty()) {
        k.insert(QStringLiteral("MA_NPL"), material);
    }
    return k;
}

QHash<QString, QVariant> with(QHash<QString, QVariant> row, const QHash<QString, QVariant> &more)
{
    row.insert(more);
    return row;
}

// A stock line of the batch's copy: registered on 5 January unless told, arrived the day after.
void line(EBcFixture &fx, const QString &material, int sotk, const QVariant &tonDau, const QVariant &ton,
          const QHash<QString, QVariant> &more = {})
{
    fx.insert(QStringLiteral("ENPLNHAP_TL"),
              with(with(key(sotk, material), {{QStringLiteral("NGAY_DK"), ebcDay(5)},
                                              {QStringLiteral("NGAY_THN_THX"), ebcDay(6)},
                                              {QStringLiteral("TON_DAU"), tonDau},
                                              {QStringLiteral("TON"), ton}}),
                   more));
}

void schedule(EBcFixture &fx, const char *table, const char *quantity, const QString &material, int sotk,
              double amount, int batch = 3)
{
    fx.insert(QLatin1String(table), with(key(sotk, material, batch), {{QLatin1String(quantity), amount}}));
}

// C1 on declaration 101 (two lines, re-exported 3 + 2, destroyed 1, tax-paid 4: used 60) and on
// 102 (registered earlier, in no schedule); a line of DN2, one of batch 4 and a re-export of
// batch 4 that do not count.
void twoDeclarations(EBcFixture &fx)
{
    line(fx, QStringLiteral("C1"), 101, 60, 20);
    line(fx, QStringLiteral("C1"), 101, 40, 10);
    line(fx, QStringLiteral("C1"), 102, 50, 50, {{QStringLiteral("NGAY_DK"), ebcDay(3)}});
    schedule(fx, "DNPLTXMAN", "LUONG_TX", QStringLiteral("C1"), 101, 3);
    schedule(fx, "DNPLTXMAN", "LUONG_TX", QStringLiteral("C1"), 101, 2);
    schedule(fx, "DNPLTXMAN", "LUONG_TX", QStringLiteral("C1"), 101, 9, 4);
    schedule(fx, "DNPLXHMAN", "LUONG_HUY", QStringLiteral("C1"), 101, 1);
    schedule(fx, "DNPLNTMAN", "LUONG_NT", QStringLiteral("C1"), 101, 4);
    line(fx, QStringLiteral("C1"), 103, 7, 7, {{QStringLiteral("MA_DV"), QStringLiteral("DN2")}});
    line(fx, QStringLiteral("C1"), 104, 7, 7, {{QStringLiteral("LAN_TL"), 4}});
}

// C1 on declarations 101 and 102, then K1 on one: past a limit of 10 rows K1 starts the second
// sheet and the footer comes on a third.
void continuation(EBcFixture &fx)
{
    ReportSheet::setRowLimit(10);
    line(fx, QStringLiteral("C1"), 101, 10, 4);
    line(fx, QStringLiteral("C1"), 102, 20, 5);
    line(fx, QStringLiteral("K1"), 201, 8, 2);
}

// BCMR11: C1 on 101 in two lines of one day (100 at start, 40 left, prices 2 and 1.5, rate 10,
// 7 not yet settled), K1 on 101 without a duty rate, A'1 on 102 arrived on two days.
void usedCases(EBcFixture &fx)
{
    const QHash<QString, QVariant> priced{
        {QStringLiteral("DGIA_TT"), 2}, {QStringLiteral("TS_XNK"), 10}, {QStringLiteral("TYGIA_VND"), 20000}};
    line(fx, QStringLiteral("C1"), 101, 70, 25, priced);
    line(fx, QStringLiteral("C1"), 101, 30, 15, with(priced, {{QStringLiteral("DGIA_TT"), 1.5}}));
    schedule(fx, "DNPLCHUATL", "LUONG", QStringLiteral("C1"), 101, 7);
    line(fx, QStringLiteral("K1"), 101, 10, 4,
         {{QStringLiteral("DGIA_TT"), 3}, {QStringLiteral("TYGIA_VND"), 20000}});
    line(fx, QStringLiteral("A'1"), 102, 5, 1, priced);
    line(fx, QStringLiteral("A'1"), 102, 6, 2, with(priced, {{QStringLiteral("NGAY_THN_THX"), ebcDay(9)}}));
}

// A deduction the run took off a stock line of C1 or K1 (registered on 5 January), in `table`
// (ETLNPLTX_CT, ETLNPLXH_CT or ETLNPLNT_CT).
void deducted(EBcFixture &fx, const char *table, const QString &material, int sotk, const QVariant &arrived,
              double amount, int batch = 3, const QString &enterprise = QStringLiteral("DN1"))
{
    fx.insert(QLatin1String(table), {{QStringLiteral("MA_DV"), enterprise},
                                     {QStringLiteral("LAN_TL"), batch},
                                     {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                     {QStringLiteral("MA_NPL"), material},
                                     {QStringLiteral("SOTKN"), sotk},
                                     {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                     {QStringLiteral("NAMDKN"), 2024},
                                     {QStringLiteral("NGAY_DKN"), ebcDay(5)},
                                     {QStringLiteral("NGAY_THN"), arrived},
                                     {QStringLiteral("LUONG_SD"), amount}});
}

// C1 on 101 arrived on 6 January (100 at start, 40 left; re-exported 3 + 2, destroyed 1,
// tax-paid 4: 50 used) and on 9 January (20, 10 left, re-exported 2: 8 used); K1 on 102 without
// an arrival date (10, 4 left, tax-paid 1: 5 used). A re-export of batch 4 and a destruction of
// DN2 do not count.
void usedBesideDeductions(EBcFixture &fx)
{
    const QString c1 = QStringLiteral("C1");
    line(fx, c1, 101, 100, 40);
    line(fx, c1, 101, 20, 10, {{QStringLiteral("NGAY_THN_THX"), ebcDay(9)}});
    line(fx, QStringLiteral("K1"), 102, 10, 4, {{QStringLiteral("NGAY_THN_THX"), QVariant()}});
    deducted(fx, "ETLNPLTX_CT", c1, 101, ebcDay(6), 3);
    deducted(fx, "ETLNPLTX_CT", c1, 101, ebcDay(6), 2);
    deducted(fx, "ETLNPLXH_CT", c1, 101, ebcDay(6), 1);
    deducted(fx, "ETLNPLNT_CT", c1, 101, ebcDay(6), 4);
    deducted(fx, "ETLNPLTX_CT", c1, 101, ebcDay(9), 2);
    deducted(fx, "ETLNPLNT_CT", QStringLiteral("K1"), 102, QVariant(), 1);
    deducted(fx, "ETLNPLTX_CT", c1, 101, ebcDay(6), 9, 4);
    deducted(fx, "ETLNPLXH_CT", c1, 101, ebcDay(6), 7, 3, QStringLiteral("DN2"));
}

void usedMany(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        line(fx, QStringLiteral("C1"), 100 + i, 10 + i, i,
             {{QStringLiteral("DGIA_TT"), 2},
              {QStringLiteral("TS_XNK"), 5},
              {QStringLiteral("TYGIA_VND"), 20000}});
    }
}

// A declaration's tax result with its header; `paid` the BK09 rows' four amounts summed.
void taxResult(EBcFixture &fx, int sotk, double start, double end, const QString &currency,
               const QList<double> &paid = {}, const QVariant &version = QVariant(), int year = 2024)
{
    QHash<QString, QVariant> k = key(sotk);
    k.insert(QStringLiteral("NAMDK"), year);
    fx.insert(QStringLiteral("ETHUE_TL"), with(k, {{QStringLiteral("THUE_TONG_TON_DAU"), start},
                                                   {QStringLiteral("THUE_TONG_TON"), end}}));
    QHash<QString, QVariant> header = k;
    header.remove(QStringLiteral("LAN_TL"));
    fx.insert(QStringLiteral("DTOKHAIMD"),
              with(header, {{QStringLiteral("NGAY_DK"), ebcDay(sotk % 28 + 1)},
                            {QStringLiteral("SO_HD"), QStringLiteral("HD%1").arg(sotk)},
                            {QStringLiteral("NGAY_HD"), sotk % 2 ? QVariant(ebcDay(2)) : QVariant()},
                            {QStringLiteral("MA_NT"), currency},
                            {QStringLiteral("TYGIA_VND"), currency == QLatin1String("USD") ? 24000 : 26000},
                            {QStringLiteral("TyGia_USD"), 24000},
                            {QStringLiteral("PhienBan_TK"), version}}));
    for (const double amount : paid) {
        fx.insert(QStringLiteral("DCHITIETNT"), with(k, {{QStringLiteral("NOP_NK"), amount},
                                                         {QStringLiteral("NOP_VAT"), 0},
                                                         {QStringLiteral("NOP_TTDB"), 0},
                                                         {QStringLiteral("NOP_CLGIA"), 0}}));
    }
}

// T 1000 each: paid none, 300 (in two rows), 1000 and 1500; "USD", "EUR" and "usd"; a BK09 row
// without its excise does not count; a declaration of another version and one of an empty version
// mark left out; 401 of 2023 before 401 of 2024.
void refundCases(EBcFixture &fx)
{
    taxResult(fx, 301, 5000, 4000, QStringLiteral("USD"));
    taxResult(fx, 302, 5000, 4000, QStringLiteral("EUR"), {100, 200});
    taxResult(fx, 303, 3000, 2000, QStringLiteral("usd"), {1000}, QStringLiteral("CT"));
    taxResult(fx, 304, 2500, 1500, QStringLiteral("USD"), {1500});
    fx.insert(QStringLiteral("DCHITIETNT"), with(key(301), {{QStringLiteral("NOP_NK"), 50}}));
    taxResult(fx, 305, 2000, 1000, QStringLiteral("USD"), {}, QStringLiteral("SD"));
    taxResult(fx, 306, 2000, 1000, QStringLiteral("USD"), {}, QString(QLatin1String("")));
    taxResult(fx, 401, 700, 700, QStringLiteral("USD"), {}, QVariant(), 2024);
    taxResult(fx, 401, 900, 100, QStringLiteral("EUR"), {}, QVariant(), 2023);
}

void refundMany(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        taxResult(fx, 500 + i, 1000 + i, 500, QStringLiteral("USD"), {100});
    }
}

using E2SmallYear::shownDump;

Names fakeNames()
{
    return {[](const QVariant &c) -> QString { return QStringLiteral("N-") + c.toString(); },
            [](const QVariant &) { return QStringLiteral("kg"); },
            [](const QVariant &c) { return c.toString(); }};
}

QString rowText(const ReportSheet::SourceRow &r, const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields) {
        const QVariant v = ReportSheet::numberValue(ReportSheet::dateValue(r.value(f)));
        parts << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("d/M")) : v.toString());
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(Report)

// Machine report 05, BCMR11 and BCMR07 of a second-engine batch.
class EMrExtendedTest : public QObject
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
            QTest::addRow("%s: 05, two declarations of one material", n)
                << kind << Report::Machine05 << 0 << QStringLiteral("reports/emr-bcmay05-two.txt");
            QTest::addRow("%s: 05, continued on further sheets", n)
                << kind << Report::Machine05 << -1 << QStringLiteral("reports/emr-bcmay05-continued.txt");
            QTest::addRow("%s: BCMR11, cases", n)
                << kind << Report::Used << 0 << QStringLiteral("reports/emr-bcmr11-cases.txt");
            QTest::addRow("%s: BCMR11, 27 rows, totals on 36", n)
                << kind << Report::Used << 27 << QStringLiteral("reports/emr-bcmr11-27.txt");
            QTest::addRow("%s: BCMR11, 28 rows, totals on 37", n)
                << kind << Report::Used << 28 << QStringLiteral("reports/emr-bcmr11-28.txt");
            QTest::addRow("%s: BCMR07, cases", n)
                << kind << Report::Refund << 0 << QStringLiteral("reports/emr-bcmr07-cases.txt");
            QTest::addRow("%s: BCMR07, 1 declaration, totals on 42", n)
                << kind << Report::Refund << 1 << QStringLiteral("reports/emr-bcmr07-1.txt");
            QTest::addRow("%s: BCMR07, 40 declarations, totals on 49", n)
                << kind << Report::Refund << 40 << QStringLiteral("reports/emr-bcmr07-40.txt");
        }
    }
    // The workbooks as the clerk gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Report, report);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        switch (report) {
        case Report::Machine05:
            count == 0 ? twoDeclarations(fx) : continuation(fx);
            break;
        case Report::Used:
            count == 0 ? usedCases(fx) : usedMany(fx, count);
            break;
        case Report::Refund:
            count == 0 ? refundCases(fx) : refundMany(fx, count);
            break;
        }
        ScriptedDialogs dialogs;
        QCOMPARE(writeReport(report, 3), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void groupedRows_data() { TestDatabase::addKindRows(); }
    // Lines of one declaration and dates summed, other dates a row of their own that the
    // schedules' sums go to whole, a declaration in no schedule 0.
    void groupedRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        twoDeclarations(fx);
        line(fx, QStringLiteral("K1"), 101, 9, 1, {{QStringLiteral("NGAY_THN_THX"), ebcDay(8)}});
        line(fx, QStringLiteral("K1"), 101, 4, 1);
        schedule(fx, "DNPLNTMAN", "LUONG_NT", QStringLiteral("K1"), 101, 2);
        QStringList rows;
        for (const ReportSheet::SourceRow &r : ThanhLyE_BC_MR::machine05Rows(EBcFixture::dossier(3))) {
            rows << rowText(r,
                            {QStringLiteral("MA_NPL"), QStringLiteral("SOTK"), QStringLiteral("NGAY_THN_THX"),
                             QStringLiteral("TON_DAU"), QStringLiteral("LUONG_TX"),
                             QStringLiteral("LUONG_HUY"), QStringLiteral("LUONG_NT"), QStringLiteral("TON")});
        }
        QCOMPARE(
            rows,
            QStringList({QStringLiteral("C1 102 6/1 50 0 0 0 50"), QStringLiteral("C1 101 6/1 100 5 1 4 30"),
                         QStringLiteral("K1 101 6/1 4 0 0 2 1"), QStringLiteral("K1 101 8/1 9 0 0 2 1")}));
    }

    void usedInProduction_data() { TestDatabase::addKindRows(); }
    // BCMR11's quantity used is what the exports used of each line: the run's re-exports,
    // destructions and tax-paid quantities of the line and its dates are no use.
    void usedInProduction()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        usedBesideDeductions(fx);
        const ReportSheet::Plan plan = planUsedByDeclaration(
            ThanhLyE_BC_MR::usedByDeclarationRows(EBcFixture::dossier(3)), fakeNames(), {});
        QStringList rows;
        for (int r = 9; plan.at(r, "E"); ++r) {
            const QDate arrived = plan.at(r, "D")->value.toDate();
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(plan.at(r, "E")->value.toString(), plan.at(r, "B")->value.toString(),
                             arrived.isValid() ? arrived.toString(QStringLiteral("d/M"))
                                               : QStringLiteral("-"))
                        .arg(plan.at(r, "J")->value.toDouble());
        }
        QCOMPARE(rows, QStringList({QStringLiteral("C1 101/NT79 6/1 50"), QStringLiteral("C1 101/NT79 9/1 8"),
                                    QStringLiteral("K1 102/NT79 - 5")}));
    }

    // Codes that differ in case or a trailing blank are groups of their own, each numbered, its
    // sub-total right below it.
    void machine05ExactCodes()
    {
        ReportSheet::SourceRows rows;
        for (const char *code : {"C1", "C1", "C1 ", "c1", "C1"}) {
            rows << ReportSheet::SourceRow{{QStringLiteral("MA_NPL"), QLatin1String(code)},
                                           {QStringLiteral("TON_DAU"), 5},
                                           {QStringLiteral("TON"), 2}};
        }
        const ReportSheet::Plan plan
            = planMachine05(rows, 3, QStringLiteral("C\u00abng ty"), QStringLiteral("DN1"), fakeNames());
        QList<int> numbered;
        QStringList totals;
        for (const ReportSheet::Cell &c : plan.cells()) {
            if (c.column == 1) {
                numbered << c.row;
            }
            if (c.formula && c.column == ReportSheet::columnNumber(QStringLiteral("F"))) {
                totals << QStringLiteral("%1 %2").arg(c.row).arg(c.value.toString());
            }
        }
        QCOMPARE(numbered, QList<int>({9, 12, 14, 16}));
        QCOMPARE(totals,
                 QStringList({QStringLiteral("11 =SUM(F9:F10)"), QStringLiteral("13 =SUM(F12:F12)"),
                              QStringLiteral("15 =SUM(F14:F14)"), QStringLiteral("17 =SUM(F16:F16)")}));
        QCOMPARE(plan.at(9, "H")->value.toDouble(), 3.0);
        QCOMPARE(plan.at(12, "B")->value.toString(), QStringLiteral("N-C1 /C1"));
    }

    void taxSplit_data()
    {
        QTest::addColumn<double>("tax");
        QTest::addColumn<QVariant>("paid");
        QTest::addColumn<QVariant>("refunded");
        QTest::addColumn<double>("uncollected");
        QTest::newRow("none paid") << 1000.0 << QVariant() << QVariant() << 1000.0;
        QTest::newRow("300 paid") << 1000.0 << QVariant(300.0) << QVariant(300.0) << 700.0;
        QTest::newRow("all paid") << 1000.0 << QVariant(1000.0) << QVariant(1000.0) << 0.0;
        QTest::newRow("more paid") << 1000.0 << QVariant(1500.0) << QVariant(1000.0) << 0.0;
        QTest::newRow("no tax, none paid") << 0.0 << QVariant() << QVariant() << 0.0;
        QTest::newRow("a fraction") << 0.3 << QVariant(0.1) << QVariant(0.1) << 0.2;
    }
    // The refunded part is at most what was paid; the rest is not collected.
    void taxSplit()
    {
        QFETCH(double, tax);
        QFETCH(QVariant, paid);
        QFETCH(QVariant, refunded);
        QFETCH(double, uncollected);
        const TaxSplit split = ThanhLyE_BC_MR::splitTax(
            tax, paid.isNull() ? std::nullopt : std::optional<double>(paid.toDouble()));
        QCOMPARE(split.refunded.has_value(), !refunded.isNull());
        if (split.refunded) {
            QCOMPARE(*split.refunded, refunded.toDouble());
        }
        QCOMPARE(split.uncollected, uncollected);
    }

    void refused_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<QString>("text");
        QTest::newRow("05") << Report::Machine05 << QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o");
        QTest::newRow("BCMR11") << Report::Used << QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
        QTest::newRow("BCMR07") << Report::Refund
                                << QStringLiteral(
                                       "Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o");
    }
    // A batch with nothing of the current enterprise (a line and a tax result of DN2, a result
    // whose declaration is of another version): the notice and no workbook.
    void refused()
    {
        QFETCH(Report, report);
        QFETCH(QString, text);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        line(fx, QStringLiteral("C1"), 101, 7, 7, {{QStringLiteral("MA_DV"), QStringLiteral("DN2")}});
        taxResult(fx, 305, 2000, 1000, QStringLiteral("USD"), {}, QStringLiteral("SD"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(text, MsgResult::Ok);
        QCOMPARE(writeReport(report, 3), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year the dossier's three buttons write their
    // workbooks.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        installReports();
        QCOMPARE(E2SmallYear::callHooks({QStringLiteral("BCMAY_05"), QStringLiteral("InBCMR10_V2"),
                                         QStringLiteral("InBCMR7_V2")},
                                        lanTL),
                 QString());
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 3);
        // Report 11 is shown under its own number, not its template's.
        QCOMPARE(QFileInfo(dialogs.openedDocuments().at(1)).fileName(), QStringLiteral("BCMR11.xlsx"));
    }
};

PARV_TEST(EMrExtendedTest)
#include "tst_emrextended.moc"
