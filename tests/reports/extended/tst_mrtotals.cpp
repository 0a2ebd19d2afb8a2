#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "reports/Install.h"
#include "reports/extended/MrTotals.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using SettlementReport::Outcome;

namespace {

constexpr int kBatch = 3;

struct Line
{
    const char *code;
    int declaration;
    QVariant quantity;
    const char *material = "C1"; // of a product's norm row
    const char *enterprise = "DN1";
    const char *office = "HQ1";
    int batch = kBatch;
};

// An import line of the batch in ENPLNHAP_TL.
void imported(EBcFixture &fx, const Line &l)
{
    fx.insert(QStringLiteral("ENPLNHAP_TL"), {{QStringLiteral("MA_DV"), QLatin1String(l.enterprise)},
                                              {QStringLiteral("MA_HQ"), QLatin1String(l.office)},
                                              {QStringLiteral("LAN_TL"), l.batch},
                                              {QStringLiteral("MA_NPL"), QLatin1String(l.code)},
                                              {QStringLiteral("SOTK"), l.declaration},
                                              {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                              {QStringLiteral("NAMDK"), 2024},
                                              {QStringLiteral("LUONG"), l.quantity}});
}

// A norm row of an exported product in ENPLXUAT_TL, carrying the product's quantity.
void exported(EBcFixture &fx, const Line &l)
{
    fx.insert(QStringLiteral("ENPLXUAT_TL"), {{QStringLiteral("MA_DV"), QLatin1String(l.enterprise)},
                                              {QStringLiteral("MA_HQ"), QLatin1String(l.office)},
                                              {QStringLiteral("LAN_TL"), l.batch},
                                              {QStringLiteral("MA_SP"), QLatin1String(l.code)},
                                              {QStringLiteral("MA_NPL"), QLatin1String(l.material)},
                                              {QStringLiteral("SOTK"), l.declaration},
                                              {QStringLiteral("MA_LH"), QStringLiteral("XT79")},
                                              {QStringLiteral("NAMDK"), 2024},
                                              {QStringLiteral("LUONG"), l.quantity}});
}

// C1 on two lines of one declaration and one of another; K1 once; ZZ unknown to the catalogue;
// rows of DN2, of another office and of another batch left out.
void importCases(EBcFixture &fx)
{
    for (const Line &l :
         {Line{"K1", 501, 2}, Line{"C1", 501, 5}, Line{"C1", 501, 7}, Line{"C1", 502, 3.5},
          Line{"ZZ", 502, 1}, Line{"C1", 501, 100, "", "DN2"}, Line{"C1", 501, 100, "", "DN1", "HQ2"},
          Line{"C1", 501, 100, "", "DN1", "HQ1", kBatch + 1}}) {
        imported(fx, l);
    }
}

// P1 of 601 on three norm rows counts 10 once; P1 of 602 with the same quantity counts again;
// P2 unknown to the catalogue; rows of DN2, of another office and of another batch left out.
void exportCases(EBcFixture &fx)
{
    for (const Line &l : {Line{"P1", 601, 10, "C1"}, Line{"P1", 601, 10, "K1"}, Line{"P1", 601, 10, "A'1"},
                          Line{"P1", 602, 10, "C1"}, Line{"P1", 602, 10, "K1"}, Line{"P2", 601, 3.5, "C1"},
                          Line{"P1", 603, 100, "C1", "DN2"}, Line{"P1", 603, 100, "C1", "DN1", "HQ2"},
                          Line{"P1", 603, 100, "C1", "DN1", "HQ1", kBatch + 1}}) {
        exported(fx, l);
    }
}

// `count` raw materials M01... of the catalogue, each on one import line.
void manyMaterials(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
        fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                               "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KGM')"),
                {code, QStringLiteral("V\u00b6i"), QStringLiteral("V\u1ea3i")});
        const QByteArray latin = code.toLatin1();
        imported(fx, Line{latin.constData(), 500 + i, i});
    }
}

using Writer = Outcome (*)(const DossierKey &);

Writer writerOf(const QString &list)
{
    return list == QLatin1String("materials") ? &ThanhLyE_BC_MR::InBCNPLNHAP_TL_V2
                                              : &ThanhLyE_BC_MR::InBCSPXUAT_TL_V2;
}

const ThanhLyE_BC_MR::TotalsList &listOf(const QString &list)
{
    return list == QLatin1String("materials") ? ThanhLyE_BC_MR::importedMaterials()
                                              : ThanhLyE_BC_MR::exportedProducts();
}

using E2SmallYear::shownDump;

} // namespace

// The batch's totals of imported raw materials and exported products.
class MrTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void shownName_data()
    {
        QTest::addColumn<QVariant>("unicode");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("unicode kept") << QVariant(QStringLiteral("V\u1ea3i")) << QVariant(QStringLiteral("X"))
                                      << QVariant(QStringLiteral("V\u1ea3i"));
        QTest::newRow("empty: stored converted")
            << QVariant(QStringLiteral(" ")) << QVariant(QStringLiteral("V\u00b6i"))
            << QVariant(QStringLiteral("V\u1ea3i"));
        QTest::newRow("null: stored converted")
            << QVariant() << QVariant(QStringLiteral("\u00b8o")) << QVariant(QStringLiteral("\u00e1o"));
        QTest::newRow("neither") << QVariant() << QVariant() << QVariant();
    }
    // A catalogue whose Unicode names are not filled yet still names its lines.
    void shownName()
    {
        QFETCH(QVariant, unicode);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, shown);
        const ReportSheet::Plan plan
            = ThanhLyE_BC_MR::planTotals({{{QStringLiteral("CODE"), QStringLiteral("C1")},
                                           {QStringLiteral("TEN"), unicode},
                                           {QStringLiteral("TEN_TCVN3"), stored}}});
        const ReportSheet::Cell *name = plan.at(5, "C");
        QCOMPARE(name ? name->value : QVariant(), shown);
    }
    void totals_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s materials", qPrintable(name))
                << kind << QStringLiteral("materials")
                << QStringList{QStringLiteral("C1|15.5|V\u1ea3i|kg"), QStringLiteral("K1|2|V\u1ea3i|kg"),
                               QStringLiteral("ZZ|1||")};
            QTest::addRow("%s products", qPrintable(name))
                << kind << QStringLiteral("products")
                << QStringList{QStringLiteral("P1|20|\u00c1o|c\u00b8i"), QStringLiteral("P2|3.5||")};
        }
    }
    // Each code once with its total, name and unit, by code; every import line counts, a
    // product's quantity on a declaration counts once.
    void totals()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        importCases(fx);
        exportCases(fx);
        QStringList got;
        for (const ReportSheet::SourceRow &r :
             ThanhLyE_BC_MR::totalsRows(listOf(list), EBcFixture::dossier(kBatch))) {
            got << QStringLiteral("%1|%2|%3|%4")
                       .arg(r.value(QStringLiteral("CODE")).toString())
                       .arg(r.number(QStringLiteral("LUONG")))
                       .arg(r.value(QStringLiteral("TEN")).toString(),
                            r.value(QStringLiteral("TEN_DVT")).toString());
        }
        QCOMPARE(got, expected);
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count"); // 0: the cases
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: 40 codes, grid to 45", qPrintable(name))
                << kind << QStringLiteral("materials") << 40 << QStringLiteral("reports/mrtotals-40.txt");
            QTest::addRow("%s: 41 codes, grid to 46", qPrintable(name))
                << kind << QStringLiteral("materials") << 41 << QStringLiteral("reports/mrtotals-41.txt");
            QTest::addRow("%s: products", qPrintable(name))
                << kind << QStringLiteral("products") << 0 << QStringLiteral("reports/mrtotals-products.txt");
        }
    }
    // The batch in C2, the lines from row 5 and the grid to row 45, or one row below the last line.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        if (count > 0) {
            manyMaterials(fx, count);
        } else {
            exportCases(fx);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(writerOf(list)(EBcFixture::dossier(kBatch)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void emptyList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("materials") << QStringLiteral("materials");
        QTest::newRow("products") << QStringLiteral("products");
    }
    // Only other batches' and enterprises' rows: the raw-material notice for both, nothing opens.
    void emptyList()
    {
        QFETCH(QString, list);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        imported(fx, Line{"C1", 501, 1, "", "DN2"});
        exported(fx, Line{"P1", 601, 1, "C1", "DN1", "HQ1", kBatch + 1});
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o"), MsgResult::Ok);
        QCOMPARE(writerOf(list)(EBcFixture::dossier(kBatch)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failed_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("templateGone"); // else the source table
        QTest::newRow("materials, template") << QStringLiteral("materials") << true;
        QTest::newRow("products, template") << QStringLiteral("products") << true;
        QTest::newRow("materials, table") << QStringLiteral("materials") << false;
        QTest::newRow("products, table") << QStringLiteral("products") << false;
    }
    // The error window with the list's own location; a half-made workbook is never shown.
    void failed()
    {
        QFETCH(QString, list);
        QFETCH(bool, templateGone);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        importCases(fx);
        exportCases(fx);
        const ThanhLyE_BC_MR::TotalsList &totals = listOf(list);
        if (templateGone) {
            QVERIFY(QFile::remove(
                fx.folder() + QStringLiteral("/Template/")
                + QString(totals.templateName).replace(QStringLiteral(".xls"), QStringLiteral(".xlsx"))));
        } else {
            QVERIFY(fx.exec(list == QLatin1String("materials")
                                ? QStringLiteral("ALTER TABLE ENPLNHAP_TL RENAME TO GONE")
                                : QStringLiteral("ALTER TABLE ENPLXUAT_TL RENAME TO GONE")));
        }
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(writerOf(list)(EBcFixture::dossier(kBatch)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Class:ThanhLyE_BC_MR\\Sub:") + totals.operation
                                + QStringLiteral("()\\")),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year both menu entries write their lists, the
    // materials' totals adding up to the batch's import lines.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        installReports();
        for (const char *name : {"InBCNPLNHAP_TL_V2", "InBCSPXUAT_TL_V2"}) {
            ScriptedDialogs dialogs;
            QCOMPARE(E2SmallYear::callHooks({QLatin1String(name)}, lanTL), QString());
            QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
            QCOMPARE(dialogs.openedDocuments().size(), 1);
        }
        double total = 0;
        for (const ReportSheet::SourceRow &r : ThanhLyE_BC_MR::totalsRows(
                 ThanhLyE_BC_MR::importedMaterials(), DossierCommands::currentDossier(lanTL))) {
            total += r.number(QStringLiteral("LUONG"));
        }
        const double lines
            = box.scalar(QStringLiteral("SELECT SUM(LUONG) FROM ENPLNHAP_TL WHERE LAN_TL = ?"), {lanTL})
                  .toDouble();
        QVERIFY(lines > 0);
        QCOMPARE(total, lines);
    }
};

PARV_TEST(MrTotalsTest)
#include "tst_mrtotals.moc"
