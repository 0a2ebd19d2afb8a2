#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/Function.h"
#include "platform/data/Recordset.h"
#include "reports/Install.h"
#include "reports/enterpriselayout/EDtCells.h"
#include "reports/enterpriselayout/EDtNormsTax.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_enterprisefixture.h"

#include <QApplication>
#include <QTest>

#include <cmath>

using namespace ThanhLyE_BC_DT;
using namespace ReportSheet;
using SettlementReport::Outcome;

namespace {

// Batch 3 of DN1 at HQ1 with `count` import declarations 101... of type NSX01, registered two a
// day, the later number of a day stored first. Declaration 101 carries `first` in two used lines
// (duty, VAT, no excise) beside a line used 0; every other declaration a duty of 1. Their import
// lines: 10 at 100 (rate 20, duty and VAT 10 %: tax 210, value 50 USD), 4 at the start (400).
// 101 is first settled in this batch (210 left at the start, 150 after), 102 was settled before
// (160 and 100), 103 has no tax row; contracts "HD-101" and "HD-102". DN2 and batch 4 hold the
// same keys with other figures, which must never count.
class TaxFixture : public EdtTest::Fixture
{
public:
    TaxFixture(TestDatabase &db, int count, double first)
        : Fixture(db)
    {
        for (int i = count; i >= 1; --i) {
            const int sotk = 100 + i;
            const QDate registered = EdtTest::day(1 + (i - 1) / 2);
            if (i == 1) {
                used("DN1", 3, sotk, registered, 600, QVariant(), first - 1000, QVariant());
                used("DN1", 3, sotk, registered, 400, QVariant(), 0, QVariant());
                used("DN1", 3, sotk, registered, 500, 500, 500, 500, 0);
            } else {
                used("DN1", 3, sotk, registered, 1, 0, 0, 0);
            }
            stock("DN1", 3, sotk, 10, 4);
            used("DN2", 3, sotk, registered, 7, 7, 7, 7);
            used("DN1", 4, sotk, registered, 9, 9, 9, 9);
            stock("DN2", 3, sotk, 99, 99);
            if (i != 3) {
                const double start = i == 2 ? 160 : 210;
                const double left = i == 1 ? 150 : i == 2 ? 100 : 200;
                tax("DN1", 3, sotk, start, left);
                tax("DN2", 3, sotk, 1, 1);
            }
        }
        ok &= exec(
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, SO_HD, _XorN) VALUES "
                           "('DN1', 'HQ1', 'NSX01', 101, 2024, ' HD-101 ', 'N'), "
                           "('DN1', 'HQ1', 'NSX01', 102, 2024, 'HD-102', 'N'), "
                           "('DN2', 'HQ1', 'NSX01', 103, 2024, 'HD-DN2', 'N')"));
    }

    bool ok = true;

    void used(const char *dv, int batch, int sotk, const QDate &registered, const QVariant &duty,
              const QVariant &excise, const QVariant &vat, const QVariant &levy, double quantity = 1)
    {
        ok &= exec(
            QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                           "MA_NPL, LUONG_SD, THUE_XNK, THUE_TTDB, THUE_VAT, THUE_CLGIA) "
                           "VALUES (?, ?, 'HQ1', ?, 'NSX01', 2024, ?, 'V1', ?, ?, ?, ?, ?)"),
            {QLatin1String(dv), batch, sotk, registered, quantity, duty, excise, vat, levy});
    }
    void stock(const char *dv, int batch, int sotk, double quantity, double atStart)
    {
        ok &= exec(QStringLiteral(
                       "INSERT INTO ENPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG, "
                       "TON, TON_DAU, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC) "
                       "VALUES (?, ?, ?, 'NSX01', 'HQ1', 2024, 'V1', ?, 0, ?, 100, 20, 10, NULL, 10, NULL)"),
                   {QLatin1String(dv), batch, sotk, quantity, atStart});
    }
    void tax(const char *dv, int batch, int sotk, double atStart, double left)
    {
        ok &= exec(
            QStringLiteral("INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, "
                           "THUE_TONG_TON_DAU, THUE_TONG_TON) VALUES (?, ?, ?, 'NSX01', 'HQ1', 2024, ?, ?)"),
            {QLatin1String(dv), batch, sotk, atStart, left});
    }
};

SourceRow summary(int sotk, const QVariant &tax, const QDate &registered = EdtTest::day(2))
{
    return SourceRow{
        {QStringLiteral("SOTKN"), sotk},          {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},
        {QStringLiteral("NAMDKN"), 2024},         {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
        {QStringLiteral("NGAY_DKN"), registered}, {QStringLiteral("TONGTHUEHOAN"), tax}};
}

QString typeName(const QString &code)
{
    return code == QLatin1String("NSX01") ? QStringLiteral("NSXXK") : QString();
}

QString cell(const Plan &plan, int row, const char *column)
{
    const Cell *c = plan.at(row, column);
    return c ? EdtTest::cellText(*c) : QString();
}

// A look-up's text as the number it stands for, Null for the empty text.
QVariant numberOf(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(checkNumber(text));
}

bool sameNumber(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    return std::fabs(a.toDouble() - b.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(a.toDouble()));
}

// What differs between the batch's ledger values and the look-ups asked one by one.
QStringList lookUpDifferences(const DossierKey &dossier)
{
    QStringList out;
    const LedgerLookups values = LedgerLookups::read(dossier);
    for (const SourceRow &r : refundRows(dossier, true)) {
        const qint32 sotk = r.value(QStringLiteral("SOTKN")).toInt();
        const QString type = r.value(QStringLiteral("MA_LHN")).toString();
        const qint32 year = r.value(QStringLiteral("NAMDKN")).toInt();
        const QString office = r.value(QStringLiteral("MA_HQ")).toString();
        const LedgerValues v = values.of(r);
        const QList<std::tuple<const char *, QVariant, QString>> pairs{
            {"value", v.valueUsd, GetTGBanDauTKN_USD(sotk, type, year, office, dossier)},
            {"initial tax", v.initialTax, GetThueBanDauTKN(sotk, type, year, office, dossier)},
            {"tax at the start", v.taxAtStart, GetThueTonDauTKN(sotk, type, year, office, dossier)},
            {"stock value", v.stockValue, GetTGNPLSDNayTKN(sotk, type, year, office, dossier)},
            {"tax left", v.taxLeft, GetThueTonTKN(sotk, type, year, office, dossier)},
        };
        for (const auto &[what, batchValue, single] : pairs) {
            if (!sameNumber(batchValue, numberOf(single))) {
                out << QStringLiteral("%1 %2: %3 against %4")
                           .arg(sotk)
                           .arg(QLatin1String(what), batchValue.toString(), single);
            }
        }
        const QString contract = GetHDTMTKN(sotk, type, year, office, dossier);
        if (v.contract.toString() != contract) {
            out << QStringLiteral("%1 contract: %2 against %3")
                       .arg(sotk)
                       .arg(v.contract.toString(), contract);
        }
    }
    return out;
}

} // namespace

// The summaries of tax refunded or not collected, per import declaration of a batch.
class EdtTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void refundTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("first"); // every other declaration 1
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<QString>("total");
        QTest::newRow("one declaration: total on 47") << 1 << 12.25 << 47 << QStringLiteral("12");
        QTest::newRow("39 declarations: total on 47, 1234.5 shows 1234")
            << 39 << 1196.5 << 47 << QStringLiteral("1234");
        QTest::newRow("40 declarations: total on 48, 1235.5 shows 1236")
            << 40 << 1196.5 << 48 << QStringLiteral("1236");
        QTest::newRow("a half below zero goes to the even neighbour")
            << 1 << -2.5 << 47 << QStringLiteral("-2");
    }
    // The total row under the last declaration but never above 47; its sum rounded half to even
    // while the rows keep their decimals.
    void refundTotal()
    {
        QFETCH(int, count);
        QFETCH(double, first);
        QFETCH(int, totalRow);
        QFETCH(QString, total);
        SourceRows rows{summary(101, first)};
        for (int i = 2; i <= count; ++i) {
            rows << summary(100 + i, 1.0);
        }
        const Plan plan = planRefund(rows, typeName);
        QCOMPARE(cell(plan, 8, "B"), QStringLiteral("101/NSXXK"));
        QCOMPARE(cell(plan, 8, "C"), QStringLiteral("02/01/2024"));
        QCOMPARE(cell(plan, 8, "D"), QString::number(first, 'g', 15));
        QCOMPARE(cell(plan, 7 + count, "A"), QString::number(count));
        QCOMPARE(plan.ends().constLast().end, totalRow);
        QCOMPARE(cell(plan, totalRow, "A"), QStringLiteral("Tổng thuế được hoàn/ không thu"));
        QCOMPARE(cell(plan, totalRow, "D"), total);
        QVERIFY(plan.at(totalRow, "D")->bold);
        QVERIFY(!plan.at(totalRow, "D")->formula);
        QCOMPARE(plan.merges().size(), 1);
        QCOMPARE(plan.merges().first().firstRow, totalRow);
        QCOMPARE(plan.merges().first().lastColumn, 3);
    }

    // A type without a short name leaves the number and "/" alone.
    void label()
    {
        const SourceRow row = summary(7, 1.0);
        QCOMPARE(declarationLabel(row, [](const QString &) { return QString(); }), QStringLiteral("7/"));
        const Plan plan = planLedger(
            {row}, [](const QString &) { return QString(); }, LedgerLookups());
        QCOMPARE(cell(plan, 6, "B"), QStringLiteral("7/(02/01/2024)"));
    }

    void ledgerValues_data()
    {
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("atStart");
        QTest::addColumn<QStringList>("cells"); // E, G, I
        QTest::newRow("first settled in this batch: nothing settled before, 0 at the start")
            << QVariant(210.0) << QVariant(210.0)
            << QStringList{QStringLiteral("210"), QStringLiteral("0"), QStringLiteral("0")};
        QTest::newRow("settled before: the part settled and what was left")
            << QVariant(210.0) << QVariant(160.0)
            << QStringList{QStringLiteral("210"), QStringLiteral("50"), QStringLiteral("160")};
        QTest::newRow("no tax row: nothing computed from it")
            << QVariant(210.0) << QVariant() << QStringList{QStringLiteral("210"), QString(), QString()};
        QTest::newRow("no initial tax: the tax at the start still shown")
            << QVariant() << QVariant(160.0) << QStringList{QString(), QString(), QStringLiteral("160")};
    }
    // Columns G and I from T0 and T1; an empty one leaves what is computed from it empty.
    void ledgerValues()
    {
        QFETCH(QVariant, initial);
        QFETCH(QVariant, atStart);
        QFETCH(QStringList, cells);
        LedgerLookups values;
        LedgerValues v;
        v.contract = QStringLiteral("HD-1");
        v.valueUsd = 50.0;
        v.initialTax = initial;
        v.taxAtStart = atStart;
        v.stockValue = 400.0;
        v.taxLeft = 100.0;
        values.set(101, QStringLiteral("NSX01"), 2024, QStringLiteral("HQ1"), v);
        const Plan plan = planLedger({summary(101, 12.5)}, typeName, values);
        QCOMPARE(cell(plan, 6, "A"), QStringLiteral("1"));
        QCOMPARE(cell(plan, 6, "B"), QStringLiteral("101/NSXXK(02/01/2024)"));
        QCOMPARE(cell(plan, 6, "C"), QStringLiteral("HD-1"));
        QCOMPARE(cell(plan, 6, "D"), QStringLiteral("50"));
        QCOMPARE((QStringList{cell(plan, 6, "E"), cell(plan, 6, "G"), cell(plan, 6, "I")}), cells);
        QCOMPARE(cell(plan, 6, "L"), QStringLiteral("400"));
        QCOMPARE(cell(plan, 6, "M"), QStringLiteral("12.5"));
        QCOMPARE(cell(plan, 6, "P"), QStringLiteral("100"));
        for (const char *free : {"F", "H", "J", "K", "N", "O"}) {
            QVERIFY2(!plan.at(6, free), free);
        }
    }

    void ledgerTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("totalRow");
        QTest::newRow("one declaration: total on 30") << 1 << 30;
        QTest::newRow("24 declarations: total on 30") << 24 << 30;
        QTest::newRow("25 declarations: total on 31") << 25 << 31;
    }
    // The total row's sums run from row 6 to the row above it.
    void ledgerTotal()
    {
        QFETCH(int, count);
        QFETCH(int, totalRow);
        SourceRows rows;
        for (int i = 1; i <= count; ++i) {
            rows << summary(100 + i, 1.0);
        }
        const Plan plan = planLedger(rows, typeName, LedgerLookups());
        QCOMPARE(plan.ends().constLast().end, totalRow);
        QCOMPARE(cell(plan, totalRow, "A"), QStringLiteral("Tổng"));
        for (const char *column : {"D", "E", "G", "I", "L", "M", "P"}) {
            const Cell *sum = plan.at(totalRow, column);
            QVERIFY2(sum && sum->formula && sum->bold, column);
            QCOMPARE(sum->value.toString(),
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(6).arg(totalRow - 1));
        }
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("first");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: 39 declarations, 1234.5 shows 1234", qPrintable(name))
                << kind << false << 39 << 1196.5 << QStringLiteral("reports/edttax-refund-39.txt");
            QTest::addRow("%s: 40 declarations, 1235.5 shows 1236", qPrintable(name))
                << kind << false << 40 << 1196.5 << QStringLiteral("reports/edttax-refund-40.txt");
            QTest::addRow("%s: ledger of 24 declarations", qPrintable(name))
                << kind << true << 24 << 1000.0 << QStringLiteral("reports/edttax-ledger-24.txt");
            QTest::addRow("%s: ledger of 25 declarations", qPrintable(name))
                << kind << true << 25 << 1000.0 << QStringLiteral("reports/edttax-ledger-25.txt");
        }
    }
    // Both summaries as the clerk gets them: the declarations by date then number, their taxes
    // of the used lines of the current enterprise only, the totals, the grid and the footer.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, ledger);
        QFETCH(int, count);
        QFETCH(double, first);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db, count, first);
        QVERIFY(fx.ok);
        ScriptedDialogs dialogs;
        QCOMPARE(ledger ? InBC_THU_HKT3(EdtTest::Fixture::dossier(3))
                        : InBC_THU_HKT(EdtTest::Fixture::dossier(3)),
                 Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = EdtTest::lastShown(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void order_data() { TestDatabase::addKindRows(); }
    // By registration date, an undated declaration first, then by number; the lines of one
    // declaration summed into one row.
    void order()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db, 0, 0);
        fx.used("DN1", 3, 205, EdtTest::day(1), 1, 0, 0, 0);
        fx.used("DN1", 3, 201, EdtTest::day(2), 1, 0, 0, 0);
        fx.used("DN1", 3, 209, QDate(), 1, 0, 0, 0);
        fx.used("DN1", 3, 203, EdtTest::day(1), 1, 0, 0, 0);
        fx.used("DN1", 3, 203, EdtTest::day(1), 2.5, 0, 0, 0);
        QVERIFY(fx.ok);
        for (const bool ledger : {false, true}) {
            QStringList listed;
            for (const SourceRow &r : refundRows(EdtTest::Fixture::dossier(3), ledger)) {
                listed << Cells::plain(r.value(QStringLiteral("SOTKN"))) + QLatin1Char('=')
                              + Cells::plain(r.value(QStringLiteral("TONGTHUEHOAN")));
            }
            QCOMPARE(listed, (QStringList{QStringLiteral("209=1"), QStringLiteral("203=3.5"),
                                          QStringLiteral("205=1"), QStringLiteral("201=1")}));
        }
    }

    void sameValues_data() { TestDatabase::addKindRows(); }
    // The ledger's values read once for the batch are the look-ups' values one by one, a line
    // without a rate and another enterprise's and batch's rows included.
    void sameValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db, 4, 1000);
        QVERIFY(fx.ok);
        QVERIFY(fx.exec(QStringLiteral(
            "INSERT INTO ENPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG, TON, TON_DAU, "
            "DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC) VALUES "
            "('DN1', 3, 102, 'NSX01', 'HQ1', 2024, 'V2', 3, 0, 1.5, 7.25, 0, 5, 20, 10, 2)")));
        ScriptedDialogs dialogs;
        QCOMPARE(lookUpDifferences(EdtTest::Fixture::dossier(3)), QStringList());
        const LedgerValues v = LedgerLookups::read(EdtTest::Fixture::dossier(3)).of(summary(101, 0.0));
        QCOMPARE(v.contract.toString(), QStringLiteral(" HD-101 "));
        QCOMPARE(v.initialTax.toDouble(), 210.0);
        QVERIFY(LedgerLookups::read(EdtTest::Fixture::dossier(3)).of(summary(103, 0.0)).taxAtStart.isNull());
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void empty_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<QString>("rows");
        for (const bool ledger : {false, true}) {
            const char *report = ledger ? "ledger" : "summary";
            QTest::addRow("%s: no row", report) << ledger << QString();
            QTest::addRow("%s: nothing used", report)
                << ledger << QStringLiteral("('DN1', 3, 'HQ1', 101, 0, 10), ('DN1', 3, 'HQ1', 102, -1, 10)");
            QTest::addRow("%s: another enterprise's and another batch's", report)
                << ledger
                << QStringLiteral("('DN2', 3, 'HQ1', 101, 1, 10), ('DN1', 4, 'HQ1', 101, 1, 10), "
                                  "('DN1', 3, 'HQ2', 101, 1, 10)");
        }
    }
    // Nothing used in the batch: no workbook and no message.
    void empty()
    {
        QFETCH(bool, ledger);
        QFETCH(QString, rows);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EdtTest::Fixture fx(db);
        if (!rows.isEmpty()) {
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, LUONG_SD, "
                                           "THUE_XNK) VALUES ")
                            + rows));
        }
        ScriptedDialogs dialogs;
        QCOMPARE(ledger ? InBC_THU_HKT3(EdtTest::Fixture::dossier(3))
                        : InBC_THU_HKT(EdtTest::Fixture::dossier(3)),
                 Outcome::Empty);
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failed_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<QString>("table");
        QTest::newRow("summary: the used lines unreadable") << false << QStringLiteral("ETLNPLSD_TH");
        QTest::newRow("ledger: the used lines unreadable") << true << QStringLiteral("ETLNPLSD_TH");
        QTest::newRow("ledger: the taxes unreadable once the workbook is open")
            << true << QStringLiteral("ETHUE_TL");
        QTest::newRow("ledger: the contracts unreadable") << true << QStringLiteral("DTOKHAIMD");
    }
    // A failed read is reported once with the report's location; a workbook begun is closed,
    // never shown.
    void failed()
    {
        QFETCH(bool, ledger);
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TaxFixture fx(db, 2, 1000);
        QVERIFY(fx.ok);
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE ") + table));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(ledger ? InBC_THU_HKT3(EdtTest::Fixture::dossier(3))
                        : InBC_THU_HKT(EdtTest::Fixture::dossier(3)),
                 Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        const QString location = ledger ? QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:InBC_THU_HKT3()\\")
                                        : QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:InBC_THU_HKT()\\");
        QVERIFY2(shown.contains(location), qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year the dossier's buttons and the menu's hook write
    // their workbooks, and the ledger's values are the look-ups' on the engine's own rows.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        // The year's enterprise is the one logged on.
        const DossierKey year = DossierCommands::currentDossier(lanTL);
        QVERIFY(!refundRows(year, true).isEmpty());
        QCOMPARE(lookUpDifferences(year), QStringList());
        installReports();
        QCOMPARE(E2SmallYear::callHooks({QStringLiteral("InBCTHDINHMUC_SP_E_DT"),
                                         QStringLiteral("InBC_THU_HKT"), QStringLiteral("InBC_THU_HKT3")},
                                        lanTL),
                 QString());
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 3);
    }
};

PARV_TEST(EdtTaxTest)
#include "tst_taxrefunded.moc"
