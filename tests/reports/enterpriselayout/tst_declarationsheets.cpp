#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "reports/Install.h"
#include "reports/enterpriselayout/EDtSheets.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QTest>

using SettlementReport::Outcome;

namespace {

constexpr int kBatch = 3;

using Writer = Outcome (*)(const DossierKey &);

Writer writerOf(const QString &sheet)
{
    return sheet == QLatin1String("import") ? &ThanhLyE_BC_DT::InPDXTKN : &ThanhLyE_BC_DT::InPDXTKX;
}

struct Declaration
{
    int number = 0;
    QDate registered;
    const char *type = "NT79";
    const char *office = "HQ1";
    const char *enterprise = "DN1";
    QVariant actualExport{};
};

void header(EBcFixture &fx, const Declaration &d)
{
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("MA_DV"), QLatin1String(d.enterprise)},
                                            {QStringLiteral("MA_HQ"), QLatin1String(d.office)},
                                            {QStringLiteral("MA_LH"), QLatin1String(d.type)},
                                            {QStringLiteral("SOTK"), d.number},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("NGAY_DK"), d.registered},
                                            {QStringLiteral("NGAY_THUC_XN"), d.actualExport}});
}

// The import declaration's tax row in the batch, taken by the batch at `office`.
void taxRow(EBcFixture &fx, const Declaration &d, const QVariant &taxAtStart, int batch = kBatch)
{
    fx.insert(QStringLiteral("ETHUE_TL"), {{QStringLiteral("MA_DV"), QLatin1String(d.enterprise)},
                                           {QStringLiteral("LAN_TL"), batch},
                                           {QStringLiteral("MA_HQ"), QLatin1String(d.office)},
                                           {QStringLiteral("SOTK"), d.number},
                                           {QStringLiteral("MA_LH"), QLatin1String(d.type)},
                                           {QStringLiteral("NAMDK"), 2024},
                                           {QStringLiteral("THUE_TONG_TON_DAU"), taxAtStart}});
}

// A summary line of the declaration in the batch: the quantity used and its import duty.
void used(EBcFixture &fx, const Declaration &d, double quantity, double duty, const char *enterprise = "DN1")
{
    fx.insert(QStringLiteral("ETLNPLSD_TH"), {{QStringLiteral("MA_DV"), QLatin1String(enterprise)},
                                              {QStringLiteral("LAN_TL"), kBatch},
                                              {QStringLiteral("MA_HQ"), QLatin1String(d.office)},
                                              {QStringLiteral("SOTKN"), d.number},
                                              {QStringLiteral("MA_LHN"), QLatin1String(d.type)},
                                              {QStringLiteral("NAMDKN"), 2024},
                                              {QStringLiteral("MA_NPL"), QStringLiteral("C1")},
                                              {QStringLiteral("LUONG_SD"), quantity},
                                              {QStringLiteral("THUE_XNK"), duty}});
}

// The export declaration's row in the batch's BK02 at HQ1.
void scheduled(EBcFixture &fx, const Declaration &d, const QDate &exported, int batch = kBatch,
               const char *enterprise = "DN1")
{
    fx.insert(QStringLiteral("DDSTKXFIFO"), {{QStringLiteral("LAN_TL"), batch},
                                             {QStringLiteral("MA_DV"), QLatin1String(enterprise)},
                                             {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                             {QStringLiteral("SOTKX"), d.number},
                                             {QStringLiteral("MA_LHX"), QLatin1String(d.type)},
                                             {QStringLiteral("NAMDKX"), 2024},
                                             {QStringLiteral("MA_HQX"), QLatin1String(d.office)},
                                             {QStringLiteral("NGAY_THX"), exported}});
}

// Listed by registration date, then number: 102, 101, 103. 101's duty counts its used lines
// only, not DN2's; 102 used nothing, so its G stays empty; 103 has no tax at the start. Left out:
// a declaration of another office, one without its header, another batch's, and DN2's header of
// 101's key, which must not list 101 twice.
void threeImports(EBcFixture &fx)
{
    const Declaration d101{101, ebcDay(5)}, d102{102, ebcDay(2)}, d103{103, ebcDay(5)};
    for (const Declaration &d : {d101, d102, d103}) {
        header(fx, d);
    }
    taxRow(fx, d101, 1234.5);
    taxRow(fx, d102, 2000);
    taxRow(fx, d103, QVariant());
    used(fx, d101, 5, 100);
    used(fx, d101, 2, 50.25);
    used(fx, d101, 0, 999);
    used(fx, d101, 3, 7777, "DN2");
    used(fx, d102, 0, 40);
    used(fx, d103, 1, 30);
    const Declaration elsewhere{104, ebcDay(1), "NT79", "HQ2"};
    header(fx, elsewhere);
    taxRow(fx, elsewhere, 10);
    taxRow(fx, Declaration{105, ebcDay(1)}, 10);
    const Declaration later{106, ebcDay(1)};
    header(fx, later);
    taxRow(fx, later, 10, kBatch + 1);
    header(fx, Declaration{101, ebcDay(5), "NT79", "HQ1", "DN2"});
}

// A type the catalogue lacks leaves C empty.
void oneImport(EBcFixture &fx)
{
    const Declaration d{201, ebcDay(1), "ZZ99"};
    header(fx, d);
    taxRow(fx, d, 500);
    used(fx, d, 2, 20);
}

// 301 and 302 exported the same day, listed by number though 302 came first; 301 shows its actual
// export date, 302 (of another office, listed as the schedule holds it) the schedule's. Left out:
// a type the catalogue lacks, a row without its header, another batch's and DN2's.
void twoExports(EBcFixture &fx)
{
    const Declaration d302{302, ebcDay(4), "XT79", "HQ2"};
    const Declaration d301{301, ebcDay(3), "XT79", "HQ1", "DN1", ebcDay(10)};
    for (const Declaration &d : {d302, d301}) {
        header(fx, d);
        scheduled(fx, d, ebcDay(12));
    }
    const Declaration unknownType{303, ebcDay(1), "ZZ99"};
    header(fx, unknownType);
    scheduled(fx, unknownType, ebcDay(1));
    scheduled(fx, Declaration{304, ebcDay(1), "XT79"}, ebcDay(1));
    const Declaration later{305, ebcDay(1), "XT79"};
    header(fx, later);
    scheduled(fx, later, ebcDay(1), kBatch + 1);
    const Declaration other{306, ebcDay(1), "XT79", "HQ1", "DN2"};
    header(fx, other);
    scheduled(fx, other, ebcDay(1), kBatch, "DN2");
}

using E2SmallYear::shownDump;

} // namespace

// The import and export declaration sheets of a second-engine batch.
class EDtSheetsTest : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: three imports", qPrintable(name))
                << kind << QStringLiteral("import") << QStringLiteral("reports/edtsheets-import-3.txt");
            QTest::addRow("%s: one import", qPrintable(name))
                << kind << QStringLiteral("import1") << QStringLiteral("reports/edtsheets-import-1.txt");
            QTest::addRow("%s: two exports", qPrintable(name))
                << kind << QStringLiteral("export") << QStringLiteral("reports/edtsheets-export-2.txt");
        }
    }
    // Rows 5 to 7, the total on 8 (A:D merged, the four sums) and the block A5:H8; one import
    // totalled on row 6; two exports on rows 4 and 5 and the block A4:E6.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, sheet);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        if (sheet == QLatin1String("import")) {
            threeImports(fx);
        } else if (sheet == QLatin1String("import1")) {
            oneImport(fx);
        } else {
            twoExports(fx);
        }
        ScriptedDialogs dialogs;
        const Writer writer = writerOf(sheet == QLatin1String("export") ? sheet : QStringLiteral("import"));
        QCOMPARE(writer(EBcFixture::dossier(kBatch)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    // The total row follows the rows wherever they end, and sums all of them.
    void importTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("forty") << 40;
    }
    void importTotal()
    {
        QFETCH(int, count);
        ReportSheet::SourceRows rows;
        for (int i = 0; i < count; ++i) {
            rows.append(ReportSheet::SourceRow{{QStringLiteral("SOTK"), 100 + i}});
        }
        const ReportSheet::Plan plan = ThanhLyE_BC_DT::planImportSheet(rows);
        const int total = 5 + count;
        QCOMPARE(plan.ends().constLast().end, total);
        QVERIFY(plan.at(total, "A")->bold);
        QCOMPARE(plan.at(total, "H")->value.toString(), QStringLiteral("=SUM(H5:H%1)").arg(total - 1));
        QCOMPARE(plan.merges().constLast().firstRow, total);
        QCOMPARE(plan.merges().constLast().lastColumn, 4);
        if (count > 0) {
            QCOMPARE(plan.at(total - 1, "A")->value.toInt(), count);
            QVERIFY(plan.at(total - 1, "G")->value.isNull());
        }
    }

    void emptyBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("sheet");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s import", qPrintable(name)) << kind << QStringLiteral("import");
            QTest::addRow("%s export", qPrintable(name)) << kind << QStringLiteral("export");
        }
    }
    // Rows that all drop out: no workbook, no message, and the pointer is back.
    void emptyBatch()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, sheet);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        taxRow(fx, Declaration{105, ebcDay(1)}, 10);
        scheduled(fx, Declaration{304, ebcDay(1), "XT79"}, ebcDay(1));
        ScriptedDialogs dialogs;
        QCOMPARE(writerOf(sheet)(EBcFixture::dossier(kBatch)), Outcome::Empty);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failed_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("table");
        QTest::newRow("import") << QStringLiteral("import") << QStringLiteral("ETLNPLSD_TH");
        QTest::newRow("export") << QStringLiteral("export") << QStringLiteral("SLHINHMD");
    }
    // A table the sheet reads is gone: the error window names the sheet, nothing opens.
    void failed()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        threeImports(fx);
        twoExports(fx);
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE %1 RENAME TO GONE").arg(table)));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(writerOf(sheet)(EBcFixture::dossier(kBatch)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        const QString operation
            = sheet == QLatin1String("import") ? QStringLiteral("InPDXTKN") : QStringLiteral("InPDXTKX");
        QVERIFY2(shown.contains(QStringLiteral("Module:ThanhLyE_BC_DT\\Sub:") + operation),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year both menu entries write their sheets, and the
    // import sheet's duties are the batch's used duties.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        installReports();
        for (const char *name : {"InPDXTKN", "InPDXTKX"}) {
            ScriptedDialogs dialogs;
            QCOMPARE(E2SmallYear::callHooks({QLatin1String(name)}, lanTL), QString());
            QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
            QCOMPARE(dialogs.openedDocuments().size(), 1);
        }
        double duty = 0;
        int declarations = 0;
        for (const ReportSheet::SourceRow &r :
             ThanhLyE_BC_DT::importSheetRows(DossierCommands::currentDossier(lanTL))) {
            duty += r.number(QStringLiteral("THUE_HKT"));
            ++declarations;
        }
        QVERIFY(declarations > 0);
        const double usedDuty
            = box.scalar(QStringLiteral("SELECT SUM(THUE_XNK) FROM ETLNPLSD_TH WHERE LAN_TL = ? "
                                        "AND LUONG_SD > 0"),
                         {lanTL})
                  .toDouble();
        QVERIFY(usedDuty > 0);
        QCOMPARE(duty, usedDuty);
    }
};

PARV_TEST(EDtSheetsTest)
#include "tst_declarationsheets.moc"
