#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/Install.h"
#include "reports/extended/MrForm04B.h"
#include "reports/extended/frmBaoCaoTLMR.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using SettlementReport::Outcome;
using ThanhLyE_BC_MR::Form04B;

Q_DECLARE_METATYPE(Form04B)

namespace {

// A line of ENPLNHAP_TL of DN1 at HQ1, batch 3 unless given: declaration `sotk` of type NT79 in
// 2010, registered and imported on the days given.
struct Line
{
    QString material;
    int sotk = 0;
    QDate registered;
    QVariant opening;
    QVariant left;
    QString enterprise = QStringLiteral("DN1");
    QString office = QStringLiteral("HQ1");
    int batch = 3;
};

void line(EBcFixture &fx, const Line &l)
{
    fx.insert(QStringLiteral("ENPLNHAP_TL"), {{QStringLiteral("LAN_TL"), l.batch},
                                              {QStringLiteral("MA_DV"), l.enterprise},
                                              {QStringLiteral("MA_HQ"), l.office},
                                              {QStringLiteral("MA_NPL"), l.material},
                                              {QStringLiteral("SOTK"), l.sotk},
                                              {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                              {QStringLiteral("NAMDK"), 2010},
                                              {QStringLiteral("NGAY_DK"), l.registered},
                                              {QStringLiteral("NGAY_THN_THX"), l.registered.addDays(2)},
                                              {QStringLiteral("TON_DAU"), l.opening},
                                              {QStringLiteral("TON"), l.left}});
}

// A row of schedule `table` (DNPLTXMAN, DNPLXHMAN, DNPLNTMAN) taking `quantity` of the material
// of declaration `sotk` in `column`.
void scheduled(EBcFixture &fx, const QString &table, const QString &column, const QString &material, int sotk,
               double quantity, int batch = 3, const QString &enterprise = QStringLiteral("DN1"))
{
    fx.insert(table, {{QStringLiteral("LAN_TL"), batch},
                      {QStringLiteral("MA_DV"), enterprise},
                      {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                      {QStringLiteral("MA_NPL"), material},
                      {QStringLiteral("SOTK"), sotk},
                      {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                      {QStringLiteral("NAMDK"), 2010},
                      {column, quantity}});
}

// C1 on declarations 99 (3 January), 101 and 102 (both 5 January): 101 of two lines with each
// schedule's rows (BK05 twice), 102 without; K1 on 103 at -5 and -2, on 106 without a closing
// stock and on 107 without a date; A'1 without an opening quantity; X9 not in the catalogue; lines and schedule
// rows of another batch, enterprise or office, which count nowhere.
void cases(EBcFixture &fx)
{
    const QString C1 = QStringLiteral("C1");
    line(fx, {C1, 102, QDate(2010, 1, 5), 30, 30});
    line(fx, {C1, 101, QDate(2010, 1, 5), 60, 10});
    line(fx, {C1, 101, QDate(2010, 1, 5), 40, 10});
    line(fx, {C1, 99, QDate(2010, 1, 3), 50, 50});
    line(fx, {QStringLiteral("K1"), 103, QDate(2010, 1, 4), -5, -2});
    line(fx, {QStringLiteral("K1"), 106, QDate(2010, 1, 6), 7, QVariant()});
    line(fx, {QStringLiteral("K1"), 107, QDate(), 1, 1});
    line(fx, {QStringLiteral("A'1"), 104, QDate(2010, 1, 2), QVariant(), 3});
    line(fx, {QStringLiteral("X9"), 105, QDate(2010, 1, 2), 10, 4});
    line(fx, {C1, 101, QDate(2010, 1, 5), 1000, 0, QStringLiteral("DN2")});
    line(fx, {C1, 101, QDate(2010, 1, 5), 1000, 0, QStringLiteral("DN1"), QStringLiteral("HQ2")});
    line(fx, {C1, 101, QDate(2010, 1, 5), 1000, 0, QStringLiteral("DN1"), QStringLiteral("HQ1"), 4});
    const QString tx = QStringLiteral("DNPLTXMAN");
    scheduled(fx, tx, QStringLiteral("LUONG_TX"), C1, 101, 5);
    scheduled(fx, tx, QStringLiteral("LUONG_TX"), C1, 101, 3);
    scheduled(fx, QStringLiteral("DNPLXHMAN"), QStringLiteral("LUONG_HUY"), C1, 101, 2);
    scheduled(fx, QStringLiteral("DNPLNTMAN"), QStringLiteral("LUONG_NT"), C1, 101, 4);
    scheduled(fx, tx, QStringLiteral("LUONG_TX"), C1, 101, 100, 4);
    scheduled(fx, tx, QStringLiteral("LUONG_TX"), C1, 101, 100, 3, QStringLiteral("DN2"));
}

// `count` raw materials M01... of one declaration each.
void many(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
        fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                               "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KGM')"),
                {code, QStringLiteral("V\u00b6i"), QStringLiteral("V\u1ea3i")});
        line(fx, {code, 200 + i, QDate(2010, 2, 1).addDays(i), 10 * i, i});
    }
}

Outcome writeForm(Form04B which)
{
    return which == Form04B::Customs ? ThanhLyE_BC_MR::InBC929_04B_V2(EBcFixture::dossier(3))
                                     : ThanhLyE_BC_MR::InBC929_04B_KBT_V2(EBcFixture::dossier(3));
}

using E2SmallYear::shownDump;

} // namespace

// Form 04B of decision 929 on the second engine's results and its bonded-stock variant.
class EMr04BTest : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Form04B>("which");
        QTest::addColumn<int>("count"); // 0: the cases
        QTest::addColumn<QString>("golden");
        const Form04B customs = Form04B::Customs;
        const Form04B bonded = Form04B::BondedStock;
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            // Kept for the loop's turn: qPrintable's bytes end with its statement.
            const QByteArray kindName = name.toLocal8Bit();
            const char *n = kindName.constData();
            QTest::addRow("%s: 04B cases", n)
                << kind << customs << 0 << QStringLiteral("reports/emr04b-cases.txt");
            QTest::addRow("%s: 04B 27 rows, grid to 37", n)
                << kind << customs << 27 << QStringLiteral("reports/emr04b-27.txt");
            QTest::addRow("%s: 04B 28 rows, grid to 38", n)
                << kind << customs << 28 << QStringLiteral("reports/emr04b-28.txt");
            QTest::addRow("%s: bonded cases", n)
                << kind << bonded << 0 << QStringLiteral("reports/emr04bkbt-cases.txt");
            QTest::addRow("%s: bonded 28 rows, grid to 37", n)
                << kind << bonded << 28 << QStringLiteral("reports/emr04bkbt-28.txt");
            QTest::addRow("%s: bonded 29 rows, grid to 38", n)
                << kind << bonded << 29 << QStringLiteral("reports/emr04bkbt-29.txt");
        }
    }
    // The header, the rows by material, date and number, the grid and the footer as the clerk
    // gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Form04B, which);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        if (count == 0) {
            cases(fx);
        } else {
            many(fx, count);
        }
        ScriptedDialogs dialogs;
        QCOMPARE(writeForm(which), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void rows_data()
    {
        QTest::addColumn<Form04B>("which");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells"); // column=value, "" for an empty cell
        const auto L = [](const char *text) { return QString::fromLatin1(text); };
        const Form04B customs = Form04B::Customs;
        const Form04B bonded = Form04B::BondedStock;
        // C1 of 99, 101 and 102, K1 of 107 (no date), 103 and 106, then X9; A'1 left out.
        QTest::newRow("04B: first row")
            << customs << 10 << QStringList{L("A=1"),  QStringLiteral("B=V\u1ea3i/C1"),
                                            L("C=99"), L("D=2010-01-03"),
                                            L("E=50"), L("F=kg"),
                                            L("G=0"),  L("H=0"),
                                            L("I=50")};
        QTest::newRow("04B: schedules summed")
            << customs << 11 << QStringList{L("A=2"), L("C=101"), L("E=100"), L("G=66"), L("H=8"), L("I=20")};
        QTest::newRow("04B: same day by number") << customs << 12 << QStringList{L("C=102"), L("G=0")};
        QTest::newRow("04B: no date first") << customs << 13 << QStringList{L("A=4"), L("C=107"), L("D=")};
        QTest::newRow("04B: -5 and -2")
            << customs << 14 << QStringList{L("A=5"), L("E=0"), L("G=-3"), L("H=0"), L("I=0"), L("J=0")};
        QTest::newRow("04B: no closing stock")
            << customs << 15 << QStringList{L("A=6"), L("E=7"), L("G=7"), L("I="), L("J=")};
        QTest::newRow("04B: unknown code")
            << customs << 16 << QStringList{L("A=7"), L("B=/X9"), L("E=10"), L("F="), L("G=6")};
        QTest::newRow("04B: nothing below") << customs << 17 << QStringList{L("A="), L("B=")};
        QTest::newRow("bonded: schedules summed")
            << bonded << 10 << QStringList{L("B=101"), L("C=2010-01-07"), QStringLiteral("E=V\u1ea3i"),
                                           L("G=100"), L("H=66"),         L("I=20")};
        QTest::newRow("bonded: -5 and -2") << bonded << 13 << QStringList{L("G=0"), L("H=-3"), L("I=0")};
        QTest::newRow("bonded: unknown code")
            << bonded << 15
            << QStringList{L("A=7"), L("B=105"), L("D=X9"), L("E="), L("F="), L("G=10"), L("H=6")};
    }
    // The rows the query gives as the sheets put them.
    void rows()
    {
        QFETCH(Form04B, which);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        cases(fx);
        const ReportSheet::Plan plan
            = ThanhLyE_BC_MR::planForm04B(ThanhLyE_BC_MR::form04BRows(EBcFixture::dossier(3)), which);
        for (const QString &c : cells) {
            const QString column = c.section(QLatin1Char('='), 0, 0);
            const QString expected = c.section(QLatin1Char('='), 1);
            const ReportSheet::Cell *cell = plan.at(0, row, ReportSheet::columnNumber(column));
            QString actual;
            if (cell && cell->value.typeId() == QMetaType::QDate) {
                actual = cell->value.toDate().toString(Qt::ISODate);
            } else if (cell && !cell->value.isNull()) {
                actual = cell->value.toString();
            }
            QVERIFY2(actual == expected,
                     qPrintable(QStringLiteral("%1%2: %3").arg(column).arg(row).arg(actual)));
        }
    }

    void reexportedFractions_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Form04B>("which");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray n = name.toLatin1();
            QTest::addRow("%s: 04B", n.constData()) << kind << Form04B::Customs;
            QTest::addRow("%s: bonded", n.constData()) << kind << Form04B::BondedStock;
        }
    }
    // The first line re-exports nothing, the later ones fractions: what the sheet shows
    // re-exported, and used (the opening less re-exports and what is left), keeps them.
    void reexportedFractions()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Form04B, which);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        line(fx, {QStringLiteral("C1"), 99, QDate(2010, 1, 3), 50, 50});
        line(fx, {QStringLiteral("C1"), 101, QDate(2010, 1, 5), 3000, 900});
        line(fx, {QStringLiteral("K1"), 103, QDate(2010, 1, 4), 1, 0.5});
        const QString tx = QStringLiteral("DNPLTXMAN");
        scheduled(fx, tx, QStringLiteral("LUONG_TX"), QStringLiteral("C1"), 101, 2006.819);
        scheduled(fx, tx, QStringLiteral("LUONG_TX"), QStringLiteral("K1"), 103, 0.277);
        ScriptedDialogs dialogs;
        QCOMPARE(writeForm(which), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        const bool customs = which == Form04B::Customs;
        const int first = customs ? 10 : 9;
        const int usedColumn = customs ? 7 : 8;
        const QList<double> reexported{0, 2006.819, 0.277};
        const QList<double> used{0, 3000 - 2006.819 - 900, 1 - 0.277 - 0.5};
        for (int i = 0; i < 3; ++i) {
            if (customs) {
                QCOMPARE(sheet.Cells(first + i, 8).Value().toDouble(), reexported.at(i));
            }
            QCOMPARE(sheet.Cells(first + i, usedColumn).Value().toDouble(), used.at(i));
        }
    }

    void refused_data()
    {
        QTest::addColumn<Form04B>("which");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("outcome");
        QTest::newRow("04B: no line") << Form04B::Customs << false << int(Outcome::Empty);
        QTest::newRow("bonded: no line") << Form04B::BondedStock << false << int(Outcome::Empty);
        QTest::newRow("04B: query fails") << Form04B::Customs << true << int(Outcome::Failed);
        QTest::newRow("bonded: query fails") << Form04B::BondedStock << true << int(Outcome::Failed);
    }
    // A batch without lines of the current enterprise and office: the notice and no workbook. A
    // failing query: the error window under the report's own name, and no workbook.
    void refused()
    {
        QFETCH(Form04B, which);
        QFETCH(bool, broken);
        QFETCH(int, outcome);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ScriptedDialogs dialogs;
        line(fx, {QStringLiteral("C1"), 101, QDate(2010, 1, 5), 10, 2, QStringLiteral("DN2")});
        QString shown;
        if (broken) {
            QVERIFY(fx.exec(QStringLiteral("DROP TABLE DNPLNTMAN")));
            line(fx, {QStringLiteral("C1"), 101, QDate(2010, 1, 5), 10, 2});
            expectErrorWindow(dialogs, &shown);
        } else {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        }
        QCOMPARE(int(writeForm(which)), outcome);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        if (broken) {
            const QString location
                = which == Form04B::Customs
                      ? QStringLiteral("Module:ThanhLyE_BC_MR\\Sub:InBC929_04B_V2()\\")
                      : QStringLiteral("Module:ThanhLyE_BC_MR\\Sub:InBC929_04B_KBT_V2()\\");
            QVERIFY2(shown.contains(location), qPrintable(shown));
        }
    }

    // From the menu: a batch without lines gets the notice and the menu stays open on it; each
    // later press writes a workbook of its own.
    void fromTheMenu()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ScriptedDialogs dialogs;
        installReports();
        auto *w = qobject_cast<frmBaoCaoTLMR *>(WindowCatalog::create(QStringLiteral("frmBaoCaoTLMR")));
        QVERIFY(w);
        w->setProperty("Key_LAN_TL", 3);
        w->show();
        QPushButton *bonded = w->button(QStringLiteral("Command1"));
        QVERIFY(bonded->isEnabled());
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        bonded->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(w->isVisible());
        line(fx, {QStringLiteral("C1"), 101, QDate(2010, 1, 5), 10, 2});
        bonded->click();
        bonded->click();
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QVERIFY(w->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        w->close();
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year both hooks write their workbooks.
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
        QCOMPARE(E2SmallYear::callHooks(
                     {QStringLiteral("InBC929_04B_V2"), QStringLiteral("InBC929_04B_KBT_V2")}, lanTL),
                 QString());
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
    }
};

PARV_TEST(EMr04BTest)
#include "tst_emr04b.moc"
