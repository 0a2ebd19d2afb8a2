#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "database/procedures/Procedures.h"
#include "reports/extended/NormsUse.h"
#include "reports/extended/clsThanhLyBCMoRongForm.h"
#include "settlement/engine/FirstEngine.h"
#include "tst_e2smallyear.h"
#include "tst_extendedfixture.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

using ReportSheet::SourceRow;
using SettlementReport::Outcome;

namespace {

constexpr int kBatch = 3;

// Batch 3 of DN1 at HQ1 with the first engine's results written by hand: the norm headers and
// allocation rows of the norm tables, the stock per import declaration and raw material with the
// rows each line looks up.
class NormsFixture : public EBcFixture
{
public:
    using EBcFixture::EBcFixture;

    // An allocation row of product `product` in `batch` of `enterprise`.
    void allocated(const QString &product, int batch = kBatch,
                   const QString &enterprise = QStringLiteral("DN1"))
    {
        insert(QStringLiteral("DTLNPLSD"), {{QStringLiteral("MA_DV"), enterprise},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("LAN_TL"), batch},
                                            {QStringLiteral("MA_NPL"), QStringLiteral("C1")},
                                            {QStringLiteral("MA_SP"), product}});
    }

    void norm(const QString &product, int number, const QDate &day,
              const QString &enterprise = QStringLiteral("DN1"))
    {
        insert(QStringLiteral("DDINHMUC_TT"), {{QStringLiteral("MA_DV"), enterprise},
                                               {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                               {QStringLiteral("MA_SP"), product},
                                               {QStringLiteral("SO_DM"), number},
                                               {QStringLiteral("NGAY_DK"), day}});
    }

    // P9 (norm 9) before P10 (norm 10); P2 before P1 under norm 3 by date; P1 settled through
    // three rows; P7 without a norm header of DN1, P8 only in another batch.
    void normCases()
    {
        for (const char *p : {"P10", "P1", "P9", "P1", "P7", "P2", "P1"}) {
            allocated(QLatin1String(p));
        }
        allocated(QStringLiteral("P8"), 4);
        allocated(QStringLiteral("P7"), kBatch, QStringLiteral("DN2"));
        norm(QStringLiteral("P10"), 10, QDate(2024, 1, 5));
        norm(QStringLiteral("P9"), 9, QDate(2024, 2, 1));
        norm(QStringLiteral("P1"), 3, QDate(2024, 3, 1));
        norm(QStringLiteral("P2"), 3, QDate(2024, 1, 2));
        norm(QStringLiteral("P8"), 1, QDate(2024, 1, 1));
        norm(QStringLiteral("P7"), 2, QDate(2024, 1, 1), QStringLiteral("DN2"));
    }

    void manyNorms(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString product = QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0'));
            allocated(product);
            norm(product, i, QDate(2024, 1, 1).addDays(i));
        }
    }

    // Import declaration `number`/NT79/2024 of HQ1: its stock of `material` in the batch
    // (taken in, used by one export, left) and its dates.
    void stock(int number, const QString &material, double in, double used, int batch = kBatch)
    {
        const QHash<QString, QVariant> key{{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                           {QStringLiteral("LAN_TL"), batch},
                                           {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                           {QStringLiteral("SOTK"), number},
                                           {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                           {QStringLiteral("NAMDK"), 2024},
                                           {QStringLiteral("MA_NPL"), material}};
        QHash<QString, QVariant> row = key;
        row.insert(QStringLiteral("TON_DAU"), in);
        row.insert(QStringLiteral("TON"), in - used);
        insert(QStringLiteral("DNPLNHAP_TL"), row);
        row = key;
        row.insert(QStringLiteral("TON"), in - used);
        row.insert(QStringLiteral("NGAY_THN"), QDate(2024, 2, 1).addDays(number % 100));
        insert(QStringLiteral("DTLNPLTH"), row);
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLTH_TH WHERE SOTK = ? AND LAN_TL = ?"),
                   {number, batch})
                .toInt()
            == 0) {
            insert(QStringLiteral("DTLNPLTH_TH"),
                   {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                    {QStringLiteral("LAN_TL"), batch},
                    {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                    {QStringLiteral("SOTK"), number},
                    {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                    {QStringLiteral("NAMDK"), 2024},
                    {QStringLiteral("NGAY_DK"), QDate(2024, 1, number % 100)}});
        }
        insert(QStringLiteral("DTLNPLSD"), {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                            {QStringLiteral("LAN_TL"), batch},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("SOTKN"), number},
                                            {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                            {QStringLiteral("NAMDKN"), 2024},
                                            {QStringLiteral("MA_NPL"), material},
                                            {QStringLiteral("SOTKX"), 900 + number % 100},
                                            {QStringLiteral("LUONG_SD"), used}});
    }

    void summary(int number, const QString &material, int stt, double price, double rate, double exchange,
                 int batch = kBatch)
    {
        insert(QStringLiteral("DTLNPLSD_TH"), {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                               {QStringLiteral("LAN_TL"), batch},
                                               {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                               {QStringLiteral("SOTKN"), number},
                                               {QStringLiteral("MA_LHN"), QStringLiteral("NT79")},
                                               {QStringLiteral("NAMDKN"), 2024},
                                               {QStringLiteral("MA_NPL"), material},
                                               {QStringLiteral("STT"), stt},
                                               {QStringLiteral("DGIA_TT"), price},
                                               {QStringLiteral("TS_XNK"), rate},
                                               {QStringLiteral("TYGIA_VND"), exchange}});
    }

    void pending(int number, const QString &material, double quantity)
    {
        insert(QStringLiteral("DNPLCHUATL"), {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                              {QStringLiteral("LAN_TL"), kBatch},
                                              {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                              {QStringLiteral("SOTK"), number},
                                              {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                              {QStringLiteral("NAMDK"), 2024},
                                              {QStringLiteral("MA_NPL"), material},
                                              {QStringLiteral("LUONG"), quantity}});
    }

    void declaration(int number, double exchange, const QVariant &version = {})
    {
        insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                             {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                             {QStringLiteral("SOTK"), number},
                                             {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                             {QStringLiteral("NAMDK"), 2024},
                                             {QStringLiteral("_XorN"), QStringLiteral("N")},
                                             {QStringLiteral("TYGIA_VND"), exchange},
                                             {QStringLiteral("PhienBan_TK"), version}});
    }

    // Adjustment set `set` of a declaration with a goods line per (material, price, rate).
    void adjustment(int number, int set, const QList<std::tuple<const char *, double, double>> &lines)
    {
        const QHash<QString, QVariant> key{{QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                           {QStringLiteral("SOTK"), number},
                                           {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                           {QStringLiteral("NAMDK"), 2024},
                                           {QStringLiteral("LAN_DC"), set}};
        insert(QStringLiteral("DDIEUCHINH"), key);
        int line = 1;
        for (const auto &[material, price, rate] : lines) {
            QHash<QString, QVariant> row = key;
            row.insert(QStringLiteral("MA_NPL_SP"), QLatin1String(material));
            row.insert(QStringLiteral("MA_PHU"), QLatin1String(material));
            row.insert(QStringLiteral("STTHANG"), line++);
            row.insert(QStringLiteral("DGIA_TT"), price);
            row.insert(QStringLiteral("TS_XNK"), rate);
            insert(QStringLiteral("DHANGMDDC"), row);
        }
    }

    // Declaration 101: C1 covered by the summary (two rows, the first by STT taken, though the
    // declaration was adjusted later) with two BK03 rows; K1 from the latest of two adjustment
    // sets and the current version's rate (an older version first in the table); A'1 missing
    // from the latest set though an earlier one has it. Declaration 102: C1 with no adjustment.
    // Declaration 103: K1 adjusted, the declaration itself absent. Another batch's summary
    // covers 101's K1.
    void matrix()
    {
        stock(101, QStringLiteral("C1"), 100, 60);
        stock(101, QStringLiteral("K1"), 50, 20);
        stock(101, QStringLiteral("A'1"), 30, 30);
        stock(102, QStringLiteral("C1"), 40, 10);
        stock(103, QStringLiteral("K1"), 25, 5);
        summary(101, QStringLiteral("C1"), 7, 9, 9, 9);
        summary(101, QStringLiteral("C1"), 5, 2.5, 10, 24000);
        summary(101, QStringLiteral("K1"), 1, 8, 8, 8, 4);
        pending(101, QStringLiteral("C1"), 4);
        pending(101, QStringLiteral("C1"), 6);
        pending(102, QStringLiteral("C1"), 3);
        declaration(101, 99999, QStringLiteral("SD"));
        declaration(101, 24500, QStringLiteral("CT"));
        declaration(102, 23000);
        adjustment(101, 0, {{"K1", 1.5, 5}, {"A'1", 4, 3}});
        adjustment(101, 1, {{"C1", 3, 1}, {"K1", 1.75, 7}});
        adjustment(103, 2, {{"K1", 6, 20}});
    }

    // `count` declarations 201.. with C1, each covered by its summary row.
    void manyLines(int count)
    {
        for (int i = 1; i <= count; ++i) {
            stock(200 + i, QStringLiteral("C1"), 10 * i, i);
            summary(200 + i, QStringLiteral("C1"), i, 2, 10, 24000);
        }
    }
};

using E2SmallYear::shownDump;

} // namespace

// The norm tables of a first-engine batch and the detail of the raw materials its declarations
// gave, written by the extended report window's controller.
class ExtNormsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }

    void normTables_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("count"); // 0: the cases of order and scope
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: order and scope, block to 48", qPrintable(name))
                << kind << 0 << QStringLiteral("reports/extnorms-bcmr12-cases.txt");
            QTest::addRow("%s: 45 lines, block to 54", qPrintable(name))
                << kind << 45 << QStringLiteral("reports/extnorms-bcmr12-45.txt");
        }
    }
    // BCMR12 as the clerk gets it: norms in numeric order, one line per product.
    void normTables()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        if (count == 0) {
            fx.normCases();
        } else {
            fx.manyNorms(count);
        }
        ScriptedDialogs dialogs;
        clsThanhLyBCMoRongForm controller(nullptr);
        controller.Key_LanThanhLyID = 77;
        controller.Key_LAN_TL = kBatch;
        QCOMPARE(controller.InBCMR12(), Outcome::Written);
        EXT_VERIFY_WRITTEN(dialogs, shownDump(dialogs), golden);
    }

    void normFooter_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("footer"); // the note's row
        QTest::newRow("one line") << 1 << 49;
        QTest::newRow("39 lines, row 48 empty") << 39 << 49;
        QTest::newRow("45 lines") << 45 << 55;
    }
    // The footer stands below the block, which ends at row 48 or on the empty row under the last
    // line.
    void normFooter()
    {
        QFETCH(int, lines);
        QFETCH(int, footer);
        ReportSheet::SourceRows rows;
        for (int i = 1; i <= lines; ++i) {
            rows.append({{QStringLiteral("MA_SP"), QStringLiteral("P%1").arg(i)},
                         {QStringLiteral("SO_DM"), i},
                         {QStringLiteral("NGAY_DK"), QDate(2024, 3, 5)}});
        }
        const ReportSheet::Plan plan
            = NormsUse::planNormTables(rows, QStringLiteral("DN1"), QStringLiteral("C\u00abng ty"),
                                       {QStringLiteral(" B"), QDate(2024, 3, 5)});
        QCOMPARE(plan.at(8 + lines, "C")->value.toString(), QStringLiteral("P%1").arg(lines));
        QVERIFY(!plan.at(9 + lines, "A"));
        QCOMPARE(std::max(plan.ends().last().end, 48), footer - 1);
        QVERIFY(plan.at(footer, "B")->italic);
        QCOMPARE(plan.at(footer + 2, "D")->value.toString(),
                 QStringLiteral(" B, ng\u00b5y 5 th\u00b8ng 3 n\u00a8m 2024"));
        QCOMPARE(plan.at(footer + 3, "D")->value.toString(),
                 QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p"));
        QVERIFY(plan.at(footer + 4, "D")->italic);
        QCOMPARE(plan.at(4, "C")->value.toString(), QStringLiteral("C\u00d4NG TY"));
    }

    void pricingMatrix_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("declaration");
        QTest::addColumn<bool>("adjusted");
        QTest::addColumn<QString>("expected"); // L|M|N|duties
        QTest::newRow("summary over a later adjustment")
            << true << true << true << QStringLiteral("2.5|10|24000|1");
        QTest::newRow("summary alone") << true << false << false << QStringLiteral("2.5|10|24000|1");
        QTest::newRow("declaration and its latest line")
            << false << true << true << QStringLiteral("1.75|7|24500|1");
        QTest::newRow("declaration without a line") << false << true << false << QStringLiteral("||24500|0");
        QTest::newRow("a line without the declaration")
            << false << false << true << QStringLiteral("1.75|7||1");
        QTest::newRow("nothing") << false << false << false << QStringLiteral("|||0");
    }
    // Where a line's price, rate and exchange rate come from, and when its duties are written.
    void pricingMatrix()
    {
        QFETCH(bool, summary);
        QFETCH(bool, declaration);
        QFETCH(bool, adjusted);
        QFETCH(QString, expected);
        const SourceRow s{{QStringLiteral("DGIA_TT"), 2.5},
                          {QStringLiteral("TS_XNK"), 10},
                          {QStringLiteral("TYGIA_VND"), 24000}};
        const SourceRow d{{QStringLiteral("TYGIA_VND"), 24500}};
        const SourceRow a{{QStringLiteral("DGIA_TT"), 1.75}, {QStringLiteral("TS_XNK"), 7}};
        const NormsUse::Pricing p
            = NormsUse::pricing(summary ? &s : nullptr, declaration ? &d : nullptr, adjusted ? &a : nullptr);
        const QString got = QStringList{p.DGIA_TT.toString(), p.TS_XNK.toString(), p.TYGIA_VND.toString(),
                                        QString::number(int(p.duties))}
                                .join(QLatin1Char('|'));
        QCOMPARE(got, expected);
    }

    void useWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count"); // 0: the matrix of look-ups
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: by raw material, the look-ups", qPrintable(name))
                << kind << 1 << 0 << QStringLiteral("reports/extnorms-bcmr10-matrix.txt");
            QTest::addRow("%s: by declaration, the look-ups", qPrintable(name))
                << kind << 0 << 0 << QStringLiteral("reports/extnorms-bcmr11-matrix.txt");
            QTest::addRow("%s: 27 lines, total on 36", qPrintable(name))
                << kind << 1 << 27 << QStringLiteral("reports/extnorms-bcmr10-27.txt");
            QTest::addRow("%s: 30 lines, total on 39", qPrintable(name))
                << kind << 0 << 30 << QStringLiteral("reports/extnorms-bcmr10-30.txt");
        }
    }
    // BCMR10 and BCMR11 as the clerk gets them.
    void useWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        if (count == 0) {
            fx.matrix();
        } else {
            fx.manyLines(count);
        }
        ScriptedDialogs dialogs;
        clsThanhLyBCMoRongForm controller(nullptr);
        controller.Key_LAN_TL = kBatch;
        QCOMPARE(controller.InBCMR10(qint16(mode)), Outcome::Written);
        EXT_VERIFY_WRITTEN(dialogs, shownDump(dialogs), golden);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order"); // declaration/material of the lines
        const QStringList byMaterial{QStringLiteral("101/A'1"), QStringLiteral("101/C1"),
                                     QStringLiteral("102/C1"), QStringLiteral("101/K1"),
                                     QStringLiteral("103/K1")};
        const QStringList byDeclaration{QStringLiteral("101/A'1"), QStringLiteral("101/C1"),
                                        QStringLiteral("101/K1"), QStringLiteral("102/C1"),
                                        QStringLiteral("103/K1")};
        QTest::newRow("1 per raw material") << 1 << byMaterial;
        QTest::newRow("0 per declaration") << 0 << byDeclaration;
        QTest::newRow("any other value per declaration") << 7 << byDeclaration;
    }
    // The mode picks the procedure, whose order the lines keep.
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, order);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        fx.matrix();
        const NormsUse::UseLookups lookups = NormsUse::UseLookups::read(fx.dossier(kBatch));
        const ReportSheet::Plan plan = NormsUse::planUse(
            SettlementReport::batchRows(NormsUse::useProcedure(qint16(mode)), fx.dossier(kBatch)), lookups,
            {});
        QStringList lines;
        for (int r = 9; r < 9 + int(order.size()); ++r) {
            lines << plan.at(r, "B")->value.toString().section(QLatin1Char('/'), 0, 0) + QLatin1Char('/')
                         + plan.at(r, "E")->value.toString();
        }
        QCOMPARE(lines, order);
        QCOMPARE(plan.row(), 36);
    }

    void empty_data()
    {
        QTest::addColumn<int>("member"); // 12 or the mode of InBCMR10
        QTest::newRow("norm tables") << 12;
        QTest::newRow("use by raw material") << 1;
        QTest::newRow("use by declaration") << 0;
    }
    // A batch without rows (here only another batch's): the notice, the normal pointer, no
    // workbook.
    void empty()
    {
        QFETCH(int, member);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        fx.allocated(QStringLiteral("P1"), 4);
        fx.norm(QStringLiteral("P1"), 1, QDate(2024, 1, 1));
        fx.stock(101, QStringLiteral("C1"), 10, 5, 4);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o"), MsgResult::Ok);
        clsThanhLyBCMoRongForm controller(nullptr);
        controller.Key_LAN_TL = kBatch;
        QCOMPARE(member == 12 ? controller.InBCMR12() : controller.InBCMR10(qint16(member)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A look-up that fails ends the report through the error window with the member's place;
    // the half-written workbook is closed, never shown.
    void lookupFails()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormsFixture fx(db);
        fx.matrix();
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE DHANGMDDC")));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        clsThanhLyBCMoRongForm controller(nullptr);
        controller.Key_LAN_TL = kBatch;
        QCOMPARE(controller.InBCMR10(1), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Class:clsThanhLyBCMoRongForm\\Sub:InBCMR10()\\")),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // On the small year's dossier run by the first engine the three reports are written, both
    // modes give the same lines, and every line whose material was used takes its price from the
    // engine's summary.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        clsThanhLyBCMoRongForm controller(nullptr);
        controller.Key_LanThanhLyID = dossier;
        controller.Key_LAN_TL
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        QCOMPARE(controller.InBCMR10(1), Outcome::Written);
        QCOMPARE(controller.InBCMR10(0), Outcome::Written);
        QCOMPARE(controller.InBCMR12(), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 3);
        // BCMR10 and BCMR11 fill one template; each keeps a file of its own.
        QStringList files;
        for (const QString &shown : dialogs.openedDocuments()) {
            files << QFileInfo(shown).fileName();
        }
        QCOMPARE(files, (QStringList{QStringLiteral("BCMR10.xlsx"), QStringLiteral("BCMR11.xlsx"),
                                     QStringLiteral("BCMR12.xlsx")}));

        const NormsUse::UseLookups lookups = NormsUse::UseLookups::read(controller.dossier());
        QStringList lines[2];
        bool used = false; // the check below has lines to look at
        for (const int mode : {0, 1}) {
            const ReportSheet::SourceRows rows
                = SettlementReport::batchRows(NormsUse::useProcedure(qint16(mode)), controller.dossier());
            QVERIFY(!rows.isEmpty());
            const ReportSheet::Plan plan = NormsUse::planUse(rows, lookups, {});
            for (int i = 0; i < rows.size(); ++i) {
                const int r = 9 + i;
                lines[mode] << plan.at(r, "B")->value.toString() + QLatin1Char('|')
                                   + plan.at(r, "E")->value.toString();
                if (rows.at(i).number(QStringLiteral("LuongKTH")) > 0) {
                    used = true;
                    QVERIFY2(lookups.summary(rows.at(i)) && plan.at(r, "O"), qPrintable(lines[mode].last()));
                }
            }
        }
        QVERIFY(used);
        lines[0].sort();
        lines[1].sort();
        QCOMPARE(lines[0], lines[1]);
    }
};

PARV_TEST(ExtNormsTest)
#include "tst_normsuse.moc"
