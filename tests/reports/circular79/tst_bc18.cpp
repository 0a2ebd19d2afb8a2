#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/circular79/EBcPlans.h"
#include "reports/circular79/ThanhLyE_BC.h"
#include "reports/frame/PagedPlan.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QTest>

#include <tuple>

using namespace ReportSheet;
using SettlementReport::Outcome;
using ThanhLyE_BC::Plans::Order;

Q_DECLARE_METATYPE(Order)

namespace {

// An allocation row of batch 3 or 4.
QHash<QString, QVariant> useRow(const char *material, int stt, int sotkn, double nhap,
                                const QVariant &product, const QVariant &sotkx, double used, double left,
                                const QVariant &note)
{
    return {{QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
            {QStringLiteral("STT"), stt},
            {QStringLiteral("SOTKN"), sotkn},
            {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("NGAY_DKN"), ebcDay(2)},
            {QStringLiteral("NGAY_THN"), ebcDay(3)},
            {QStringLiteral("MA_PHU"), QStringLiteral("a")},
            {QStringLiteral("NHAP"), nhap},
            {QStringLiteral("MA_SP"), product},
            {QStringLiteral("SOTKX"), sotkx},
            {QStringLiteral("MA_LHX"), QStringLiteral("XT79")},
            {QStringLiteral("MA_HQX"), QStringLiteral("HQ1")},
            {QStringLiteral("NAMDKX"), 2024},
            {QStringLiteral("NGAY_DKX"), ebcDay(5, 2)},
            {QStringLiteral("NGAY_THX"), ebcDay(6, 2)},
            {QStringLiteral("LUONG_SP"), 10},
            {QStringLiteral("DM_CHUNG"), 2},
            {QStringLiteral("LUONG_SD"), used},
            {QStringLiteral("TON"), left},
            {QStringLiteral("GHI_CHU"), note}};
}

// Batch 3: C1, one import line in two sub-codes used by two exports. Batch 4: A'1, two import
// lines of one export each; K1, a line used by a negative-stock export and by a re-export, a
// line of exports without a note and export date or without a type, and a re-exported line
// without a registration date.
void batches(EBcFixture &fx)
{
    const QVariant p1 = QStringLiteral("P1");
    const QVariant none;
    QHash<QString, QVariant> r = useRow("C1", 1, 101, 60, p1, 901, 20, 80, QStringLiteral("SX"));
    fx.use(r);
    r = useRow("C1", 2, 101, 40, p1, 902, 30, 50, none);
    r.insert(QStringLiteral("MA_PHU"), QStringLiteral("b"));
    fx.use(r);

    fx.use(useRow("A'1", 1, 201, 7, p1, 911, 2, 5, QStringLiteral("SX")), 4);
    fx.use(useRow("A'1", 2, 202, 8, p1, 912, 3, 5, QStringLiteral("SX")), 4);
    fx.use(useRow("K1", 3, 102, 10, p1, 904, 4, 6, QStringLiteral("ORIM_NPL_AM")), 4);
    fx.use(useRow("K1", 4, 102, 10, none, 905, 2, 4, QStringLiteral("TX")), 4);
    r = useRow("K1", 5, 103, 20, p1, 906, 3, 17, none);
    r.insert(QStringLiteral("NGAY_THX"), QVariant());
    fx.use(r, 4);
    r = useRow("K1", 6, 103, 20, p1, 907, 1, 16, QStringLiteral("SX"));
    r.insert(QStringLiteral("MA_LHX"), QVariant());
    fx.use(r, 4);
    r = useRow("K1", 7, 104, 5, none, 908, 2, 3, QStringLiteral("TX"));
    r.insert(QStringLiteral("NGAY_DKX"), QVariant());
    fx.use(r, 4);
    // Another enterprise's and another office's rows take no part.
    r = useRow("K1", 8, 105, 9, p1, 909, 1, 1, QStringLiteral("SX"));
    r.insert(QStringLiteral("MA_DV"), QStringLiteral("DN2"));
    fx.use(r, 4);
    r.insert(QStringLiteral("MA_DV"), QStringLiteral("DN1"));
    r.insert(QStringLiteral("MA_HQ"), QStringLiteral("HQ2"));
    fx.use(r, 4);
    fx.insert(QStringLiteral("DHANGMDKH"), {{QStringLiteral("SOTK"), 101},
                                            {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_NPL_SP"), QStringLiteral("C1")},
                                            {QStringLiteral("LUONG"), 99},
                                            {QStringLiteral("_DToKhaiMDID"), 1}});
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("_DToKhaiMDID"), 1},
                                            {QStringLiteral("SOTK"), 101},
                                            {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN1")}});
}

// A stock line of batch 5 as the run leaves it: `held` held back (BK03), `marked` when the run
// took it off the line.
void stockLine(EBcFixture &fx, const char *material, int sotk, double start, double left, double held,
               bool marked)
{
    fx.insert(QStringLiteral("ENPLNHAP_TL"),
              {{QStringLiteral("LAN_TL"), 5},
               {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
               {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
               {QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
               {QStringLiteral("SOTK"), sotk},
               {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
               {QStringLiteral("NAMDK"), 2024},
               {QStringLiteral("TON_DAU"), start},
               {QStringLiteral("TON"), left},
               {QStringLiteral("LUONG_CTL"), held},
               {QStringLiteral("_DToKhaiMDID"), marked ? QVariant(1) : QVariant()}});
}

// Batch 5, lines partly held back as the second engine leaves them. C1: 301 (20, 4 held) used
// up, 302 (15, 3 held) where the last use ended with 7 free, then 303 (9) and 304 (2, all held,
// never reached) on the rows' running stock 19 and 21, noted `unusedNote`; 25 left in all. K1:
// its one line 311 (10, 2 held) with 3 free after its last use, 5 left.
void heldBack(EBcFixture &fx, const QVariant &unusedNote = QVariant())
{
    const QVariant p1 = QStringLiteral("P1");
    const QVariant none;
    fx.use(useRow("C1", 1, 301, 20, p1, 911, 10, 6, none), 5);
    fx.use(useRow("C1", 2, 301, 20, p1, 912, 6, 0, none), 5);
    fx.use(useRow("C1", 3, 302, 15, p1, 913, 5, 7, none), 5);
    for (const auto &[stt, sotkn, nhap, running] : {std::tuple{4, 303, 9.0, 19.0}, {5, 304, 2.0, 21.0}}) {
        QHash<QString, QVariant> r = useRow("C1", stt, sotkn, nhap, none, none, 0, running, unusedNote);
        for (const char *empty : {"LUONG_SD", "LUONG_SP", "DM_CHUNG", "MA_LHX", "MA_HQX", "NAMDKX"}) {
            r.insert(QLatin1String(empty), QVariant());
        }
        fx.use(r, 5);
    }
    fx.use(useRow("K1", 6, 311, 10, p1, 914, 5, 3, none), 5);
    stockLine(fx, "C1", 301, 20, 4, 4, true);
    stockLine(fx, "C1", 302, 15, 10, 3, true);
    stockLine(fx, "C1", 303, 9, 9, 0, false);
    stockLine(fx, "C1", 304, 2, 2, 2, false);
    stockLine(fx, "K1", 311, 10, 5, 2, true);
}

QString shownDump(const ScriptedDialogs &dialogs, int index = 0)
{
    return dialogs.openedDocuments().size() <= index
               ? QString()
               : ShownWorkbook::dump(dialogs.openedDocuments().at(index));
}

// The batch's rows numbered and marked for the raw-material order, as the report's window leaves
// them before it plans.
bool numberedByMaterial(int batch)
{
    if (PagedPlan::build(QStringLiteral("BCTT79_18_E1_NPL"), DossierCommands::currentDossier(batch), 200)
        != PagedPlan::Planned::Written) {
        return false;
    }
    ThanhLyE_BC::Plans::markKinds(EBcFixture::dossier(batch));
    return true;
}

ThanhLyE_BC::Plans::Part noPart()
{
    return std::nullopt;
}

Plan planOf(const DossierKey &dossier, Order order, bool withoutNegative,
            const ThanhLyE_BC::Plans::Part &part = noPart())
{
    return ThanhLyE_BC::Plans::planBC18(dossier, ThanhLyE_BC::Plans::bc18Lines(dossier, part, order), part,
                                        order, withoutNegative);
}

// The export declarations a plan shows, in I (with a product) or O (without).
QStringList exportsOf(const Plan &plan)
{
    QStringList all;
    for (const Cell &c : plan.cells()) {
        if (c.column == columnNumber(QStringLiteral("I")) || c.column == columnNumber(QStringLiteral("O"))) {
            all << c.value.toString().section(QLatin1Char('/'), 0, 0);
        }
    }
    all.sort();
    return all;
}

// A row per database and order.
void addOrderRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Order>("order");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const QByteArray k = name.toLatin1();
        QTest::addRow("%s settlement order", k.constData()) << kind << Order::Settlement;
        QTest::addRow("%s raw-material order", k.constData()) << kind << Order::Material;
    }
}

const Cell *cellAt(const Plan &plan, int sheet, int row, const char *column)
{
    return plan.at(sheet, row, columnNumber(QLatin1String(column)));
}

} // namespace

// BC18 in settlement and raw-material order on second-engine results.
class EBc18Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Order>("order");
        QTest::addColumn<int>("batch");
        QTest::addColumn<bool>("withoutNegative");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s one line with two exports", k.constData())
                << kind << Order::Settlement << 3 << false << QStringLiteral("ebc18-one-line");
            QTest::addRow("%s two raw materials", k.constData())
                << kind << Order::Settlement << 4 << false << QStringLiteral("ebc18-two-materials");
            QTest::addRow("%s without negative stock", k.constData())
                << kind << Order::Settlement << 4 << true << QStringLiteral("ebc18-without-negative");
            QTest::addRow("%s raw-material order", k.constData())
                << kind << Order::Material << 4 << false << QStringLiteral("ebc18-material-order");
        }
    }
    // The workbooks as the clerk gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Order, order);
        QFETCH(int, batch);
        QFETCH(bool, withoutNegative);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batches(fx);
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QCOMPARE(PagedPlan::build(QStringLiteral("BCTT79_18_E1_NPL"),
                                      DossierCommands::currentDossier(batch), 200),
                     PagedPlan::Planned::Written);
        }
        const Outcome outcome
            = order == Order::Material
                  ? ThanhLyE_BC::InBCTT79_18_E1_NPL(EBcFixture::dossier(batch), 0, withoutNegative)
                  : ThanhLyE_BC::InBCTT79_18_E1(EBcFixture::dossier(batch), 0, withoutNegative);
        QCOMPARE(outcome, Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void withoutNegative_data()
    {
        QTest::addColumn<Order>("order");
        QTest::newRow("settlement order") << Order::Settlement;
        QTest::newRow("raw-material order") << Order::Material;
    }
    // The option leaves out the negative-stock uses and nothing else, a use without a note
    // included; their import line keeps its row and its quantity.
    void withoutNegative()
    {
        QFETCH(Order, order);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batches(fx);
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QVERIFY(numberedByMaterial(4));
        }
        QStringList all = exportsOf(planOf(EBcFixture::dossier(4), order, false));
        QVERIFY(all.contains(QStringLiteral("906")));
        QCOMPARE(all.removeAll(QStringLiteral("904")), 1);
        QCOMPARE(exportsOf(planOf(EBcFixture::dossier(4), order, true)), all);
        QCOMPARE(ebcRows(planOf(EBcFixture::dossier(4), order, true)).filter(QStringLiteral("6=10")).size(),
                 ebcRows(planOf(EBcFixture::dossier(4), order, false)).filter(QStringLiteral("6=10")).size());
    }

    void kinds_data() { TestDatabase::addKindRows(); }
    // Each unmarked row of the batch gets its kind once, a row without a note that of production;
    // a marked row and other enterprises' rows keep theirs.
    void kinds()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batches(fx);
        fx.exec(QStringLiteral("UPDATE ETLNPLSD SET LOAI = 'TX' WHERE STT = 1 AND LAN_TL = 4"));
        const QString before = fx.rows(QStringLiteral("ETLNPLSD"), QStringLiteral("MA_DV, MA_HQ, STT, LOAI"),
                                       QStringLiteral("MA_DV <> 'DN1' OR MA_HQ <> 'HQ1' OR LAN_TL <> 4"));
        ThanhLyE_BC::Plans::markKinds(EBcFixture::dossier(4));
        const QString marked
            = QStringLiteral("1|TX|SX\n2|SX|SX\n3|SX|ORIM_NPL_AM\n4|TX|TX\n5|SX|NULL\n6|SX|SX\n7|TX|TX");
        const auto mine = [&fx] {
            return fx.rows(QStringLiteral("ETLNPLSD"), QStringLiteral("STT, LOAI, GHI_CHU"),
                           QStringLiteral("MA_DV = 'DN1' AND MA_HQ = 'HQ1' AND LAN_TL = 4"));
        };
        QCOMPARE(mine(), marked);
        fx.exec(QStringLiteral("UPDATE ETLNPLSD SET GHI_CHU = 'TX' WHERE STT = 2 AND LAN_TL = 4"));
        ThanhLyE_BC::Plans::markKinds(EBcFixture::dossier(4));
        QCOMPARE(mine(), QString(marked).replace(QStringLiteral("2|SX|SX"), QStringLiteral("2|SX|TX")));
        QCOMPARE(fx.rows(QStringLiteral("ETLNPLSD"), QStringLiteral("MA_DV, MA_HQ, STT, LOAI"),
                         QStringLiteral("MA_DV <> 'DN1' OR MA_HQ <> 'HQ1' OR LAN_TL <> 4")),
                 before);
    }

    void sheets_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("sheet"); // of K1's first line
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("sheets");
        QTest::newRow("total below the limit") << 16 << 0 << 16 << 4 << 2;
        QTest::newRow("total on the limit") << 15 << 1 << 13 << 1 << 3;
        QTest::newRow("no limit reached") << 50000 << 0 << 16 << 4 << 1;
    }
    // A total on the limit row sends the next raw material to row 13 of the next sheet, numbered
    // from 1; a total past it after the last raw material leaves the next sheet empty.
    void sheets()
    {
        QFETCH(int, limit);
        QFETCH(int, sheet);
        QFETCH(int, row);
        QFETCH(int, number);
        QFETCH(int, sheets);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batches(fx);
        ScriptedDialogs dialogs;
        setRowLimit(limit);
        const Plan plan = planOf(EBcFixture::dossier(4), Order::Settlement, false);
        setRowLimit(50000);
        QCOMPARE(plan.sheets(), sheets);
        const Cell *first = cellAt(plan, sheet, row, "B");
        QVERIFY(first);
        QVERIFY(first->value.toString().endsWith(QStringLiteral("/K1")));
        QCOMPARE(cellAt(plan, sheet, row, "A")->value.toInt(), number);
        QCOMPARE(cellAt(plan, sheet, row + 5, "F")->value.toString(),
                 QStringLiteral("=SUM(F%1:F%2)").arg(row).arg(row + 4));
    }

    // Each order on its own, to keep a function's time well inside the watchdog's.
    void partsMakeTheWhole_data() { TestDatabase::addKindRows(); }
    void partsMakeTheWhole() { partsOf(Order::Settlement); }
    void partsMakeTheWholeByMaterial_data() { TestDatabase::addKindRows(); }
    void partsMakeTheWholeByMaterial() { partsOf(Order::Material); }

    void heldBackStock_data() { TestDatabase::addKindRows(); }
    // A raw material's total of stock left is what its lines keep after the run, the quantities
    // they hold back out of the settlement included.
    void heldBackStock()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        heldBack(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1(EBcFixture::dossier(5), 0, false), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true).Worksheets(1);
        QStringList totals;
        for (int row = 13; row < 40; ++row) {
            const QString label = sheet.Range(QStringLiteral("B%1").arg(row)).Text();
            if (label.startsWith(QStringLiteral("Tổng cộng:"))) {
                totals << QStringLiteral("%1 %2")
                              .arg(label.section(QLatin1Char('/'), -1))
                              .arg(sheet.Range(QStringLiteral("Q%1").arg(row)).Value().toDouble());
            }
        }
        QCOMPARE(totals, QStringList({QStringLiteral("C1 25"), QStringLiteral("K1 5")}));
    }

    void unusedLines_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QStringList>("stocks"); // of lines 303 and 304, then the totals
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s settlement order", k.constData())
                << kind << Order::Settlement
                << QStringList{QStringLiteral("303 9"), QStringLiteral("304 2"), QStringLiteral("C1 25"),
                               QStringLiteral("K1 5")};
            // This order's total repeats the stock of the row above it.
            QTest::addRow("%s raw-material order", k.constData())
                << kind << Order::Material
                << QStringList{QStringLiteral("303 9"), QStringLiteral("304 2"), QStringLiteral("C1 21"),
                               QStringLiteral("K1 3")};
        }
    }
    // A line no export used shows the stock it keeps, not the raw material's running stock its
    // row holds; the raw material's total stays as it was.
    void unusedLines()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Order, order);
        QFETCH(QStringList, stocks);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        heldBack(fx, QStringLiteral("Kh\u00abng tr\u00f5 cho t\u00ea khai xu\u00cat n\u00b5o"));
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QCOMPARE(
                PagedPlan::build(QStringLiteral("BCTT79_18_E1_NPL"), DossierCommands::currentDossier(5), 200),
                PagedPlan::Planned::Written);
        }
        const Outcome outcome = order == Order::Material
                                    ? ThanhLyE_BC::InBCTT79_18_E1_NPL(EBcFixture::dossier(5), 0, false)
                                    : ThanhLyE_BC::InBCTT79_18_E1(EBcFixture::dossier(5), 0, false);
        QCOMPARE(outcome, Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true).Worksheets(1);
        QStringList shown;
        for (int row = 13; row < 40; ++row) {
            const QString label = sheet.Range(QStringLiteral("B%1").arg(row)).Text();
            const QString line
                = sheet.Range(QStringLiteral("C%1").arg(row)).Text().section(QLatin1Char('/'), 0, 0);
            const double stock = sheet.Range(QStringLiteral("Q%1").arg(row)).Value().toDouble();
            if (label.startsWith(QStringLiteral("Tổng cộng:"))) {
                shown << QStringLiteral("%1 %2").arg(label.section(QLatin1Char('/'), -1)).arg(stock);
            } else if (line == QLatin1String("303") || line == QLatin1String("304")) {
                shown << QStringLiteral("%1 %2").arg(line).arg(stock);
            }
        }
        QCOMPARE(shown, stocks);
    }

    void linesOfOneDeclaration_data() { addOrderRows(); }
    // Rows of one import declaration with two inspection days make two lines, and each shows
    // every export that drew on the declaration: the first line planned does not take them from
    // the second.
    void linesOfOneDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Order, order);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const QVariant p1 = QStringLiteral("P1");
        fx.use(useRow("C1", 1, 101, 60, p1, 901, 20, 40, QStringLiteral("SX")), 6);
        QHash<QString, QVariant> r = useRow("C1", 2, 101, 60, p1, 902, 30, 10, QStringLiteral("SX"));
        r.insert(QStringLiteral("NGAY_THN"), ebcDay(4));
        fx.use(r, 6);
        fx.use(useRow("K1", 3, 102, 10, p1, 903, 4, 6, QStringLiteral("SX")), 6);
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QVERIFY(numberedByMaterial(6));
        }
        const Plan plan = planOf(EBcFixture::dossier(6), order, false);
        QCOMPARE(ebcRows(plan).filter(QStringLiteral("6=60")).size(), 2);
        QCOMPARE(exportsOf(plan),
                 QStringList({QStringLiteral("901"), QStringLiteral("901"), QStringLiteral("902"),
                              QStringLiteral("902"), QStringLiteral("903")}));
    }

    void exportGroups_data() { addOrderRows(); }
    // A line's rows of one export and product make one row, its quantities used summed and its
    // largest product quantity and stock shown, placed by the last of its rows in the order of
    // use however the rows were written.
    void exportGroups()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Order, order);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const QVariant p1 = QStringLiteral("P1");
        fx.use(useRow("C1", 1, 101, 60, p1, 902, 5, 55, QStringLiteral("SX")), 7);
        fx.use(useRow("C1", 2, 101, 60, p1, 901, 7, 48, QStringLiteral("SX")), 7);
        QHash<QString, QVariant> r = useRow("C1", 3, 101, 60, p1, 902, 2.5, 45.5, QStringLiteral("SX"));
        r.insert(QStringLiteral("MA_PHU"), QStringLiteral("b"));
        r.insert(QStringLiteral("LUONG_SP"), 12);
        fx.use(r, 7);
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QVERIFY(numberedByMaterial(7));
        }
        const Plan plan = planOf(EBcFixture::dossier(7), order, false);
        QStringList shown;
        for (int row = 13; row < 20; ++row) {
            const Cell *i = cellAt(plan, 0, row, "I");
            if (!i) {
                continue;
            }
            const auto number = [&](const char *column) {
                const Cell *c = cellAt(plan, 0, row, column);
                return c ? c->value.toString() : QStringLiteral("-");
            };
            shown << QStringLiteral("%1 K=%2 N=%3 Q=%4")
                         .arg(i->value.toString().section(QLatin1Char('/'), 0, 0), number("K"), number("N"),
                              number("Q"));
        }
        QCOMPARE(shown,
                 QStringList({QStringLiteral("901 K=10 N=7 Q=48"), QStringLiteral("902 K=12 N=7.5 Q=55")}));
    }

    void exportGroupsByKey_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("shown");
        const QStringList apart{QStringLiteral("N=5 Q=55"), QStringLiteral("N=7 Q=48")};
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const Order order : {Order::Settlement, Order::Material}) {
                const QByteArray k = name.toLatin1()
                                     + (order == Order::Settlement ? QByteArray(" settlement")
                                                                   : QByteArray(" raw-material"));
                // Keys that differ in a field the rows are told apart by at once.
                QTest::addRow("%s, another product", k.constData())
                    << kind << order << QStringLiteral("MA_SP") << QVariant(QStringLiteral("P2")) << apart;
                // Keys alike but for a day: the rows are sorted to be told apart.
                QTest::addRow("%s, another day done", k.constData())
                    << kind << order << QStringLiteral("NGAY_THX") << QVariant(ebcDay(7, 2)) << apart;
                QTest::addRow("%s, one export", k.constData())
                    << kind << order << QString() << QVariant() << QStringList{QStringLiteral("N=12 Q=55")};
            }
        }
    }
    // Two rows of a line make one row only when every field of their export's key is alike.
    void exportGroupsByKey()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Order, order);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QStringList, shown);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const QVariant p1 = QStringLiteral("P1");
        fx.use(useRow("C1", 1, 101, 60, p1, 901, 5, 55, QStringLiteral("SX")), 7);
        QHash<QString, QVariant> r = useRow("C1", 2, 101, 60, p1, 901, 7, 48, QStringLiteral("SX"));
        if (!field.isEmpty()) {
            r.insert(field, value);
        }
        fx.use(r, 7);
        ScriptedDialogs dialogs;
        if (order == Order::Material) {
            QVERIFY(numberedByMaterial(7));
        }
        const Plan plan = planOf(EBcFixture::dossier(7), order, false);
        QStringList rows;
        for (int row = 13; row < 20; ++row) {
            if (const Cell *i = cellAt(plan, 0, row, "I"); !i) {
                continue;
            }
            const auto number = [&](const char *column) {
                const Cell *c = cellAt(plan, 0, row, column);
                return c ? c->value.toString() : QStringLiteral("-");
            };
            rows << QStringLiteral("N=%1 Q=%2").arg(number("N"), number("Q"));
        }
        QCOMPARE(rows, shown);
    }

    void inspected_data() { TestDatabase::addKindRows(); }
    // A line shows what its declaration's lines of its raw material were inspected at, summed,
    // and nothing of another raw material's lines.
    void inspected()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        fx.use(useRow("C1", 1, 101, 60, QStringLiteral("P1"), 901, 20, 40, QStringLiteral("SX")), 8);
        fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("_DToKhaiMDID"), 1},
                                                {QStringLiteral("SOTK"), 101},
                                                {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                                {QStringLiteral("NAMDK"), 2024},
                                                {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                                {QStringLiteral("MA_DV"), QStringLiteral("DN1")}});
        const auto inspectedLine = [&](const char *phu, const char *material, double quantity) {
            fx.insert(QStringLiteral("DHANGMDKH"),
                      {{QStringLiteral("SOTK"), 101},
                       {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                       {QStringLiteral("NAMDK"), 2024},
                       {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                       {QStringLiteral("MA_PHU"), QString::fromLatin1(phu)},
                       {QStringLiteral("MA_NPL_SP"), QString::fromLatin1(material)},
                       {QStringLiteral("LUONG"), quantity},
                       {QStringLiteral("_DToKhaiMDID"), 1}});
        };
        inspectedLine("a", "C1", 40.5);
        inspectedLine("b", "K1", 7);
        inspectedLine("c", "C1", 2);
        const Plan plan = planOf(EBcFixture::dossier(8), Order::Settlement, false);
        const Cell *e = cellAt(plan, 0, 13, "E");
        QVERIFY(e);
        QCOMPARE(e->value.toDouble(), 42.5);
    }

    // Without lines the clerk is told and nothing opens.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batches(fx);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyE_BC::InBCTT79_18_E1(EBcFixture::dossier(9), 0, false), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

private:
    void partsOf(Order order)
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 2));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 batch
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        const QString code
            = order == Order::Material ? QStringLiteral("BCTT79_18_E1_NPL") : QStringLiteral("BCTT79_18_E1");
        // Parts of about one raw material each.
        const QVariantList key{batch, Global::state().Key_MADNCurr, Global::state().MaHQ};
        const double rows
            = box.scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM ETLNPLSD WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?"),
                         key)
                  .toDouble();
        const double groups
            = box.scalar(QStringLiteral("SELECT COUNT(DISTINCT MA_NPL) FROM ETLNPLSD WHERE LAN_TL = ? "
                                        "AND MA_DV = ? AND MA_HQ = ?"),
                         key)
                  .toDouble();
        QVERIFY(groups >= 2);
        const int pages = std::max(1, int(rows / groups / PagedPlan::kRowsPerPage + 0.5));
        // The year's enterprise is the one logged on.
        const DossierKey year = DossierCommands::currentDossier(batch);
        QCOMPARE(PagedPlan::build(code, year, pages), PagedPlan::Planned::Written);
        if (order == Order::Material) {
            ThanhLyE_BC::Plans::markKinds(year);
        }
        const QList<qint32> ids = [&] {
            QList<qint32> all;
            const RecordsetPtr rows = Recordset::open(
                c, QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? ORDER BY STT"),
                {code, batch});
            for (; !rows->eof(); rows->moveNext()) {
                all << rows->value(0).toInt();
            }
            return all;
        }();
        QVERIFY(ids.size() >= 2);
        QStringList fromParts;
        for (const qint32 id : ids) {
            const ThanhLyE_BC::Plans::Part part = PagedPlan::partOf(id, year);
            fromParts += ebcRows(planOf(year, order, false, part));
        }
        fromParts.sort();
        const QStringList whole = ebcRows(planOf(year, order, false));
        QVERIFY(!whole.isEmpty());
        QCOMPARE(fromParts, whole);

        const auto write = [order, year](qint32 id) {
            return order == Order::Material ? ThanhLyE_BC::InBCTT79_18_E1_NPL(year, id, true)
                                            : ThanhLyE_BC::InBCTT79_18_E1(year, id, true);
        };
        QCOMPARE(write(ids.first()), Outcome::Written);
        QCOMPARE(write(0), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QVERIFY(shownDump(dialogs, 1).contains(QStringLiteral("T\u1ed5ng c\u1ed9ng:")));
    }
};

PARV_TEST(EBc18Test)
#include "tst_bc18.moc"
