#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/ProgramConnections.h"
#include "reports/Install.h"
#include "reports/circular79/NegativeBalances.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QTest>

using SettlementReport::Outcome;

namespace {

// The batch row of batch 3 of DN1 at HQ1, its start date 1 March 2010.
void batchRow(EBcFixture &fx, int batch = 3)
{
    fx.insert(QStringLiteral("DLANTHANHLY"), {{QStringLiteral("LAN_TL"), batch},
                                              {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                              {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                              {QStringLiteral("NGAY_BD_TL"), QDate(2010, 3, 1)}});
}

void use(EBcFixture &fx, const QString &material, int stt, const QVariant &sotkx, double ton,
         const QDate &day)
{
    fx.use({{QStringLiteral("MA_NPL"), material},
            {QStringLiteral("STT"), stt},
            {QStringLiteral("SOTKX"), sotkx},
            {QStringLiteral("NGAY_DKX"), sotkx.isNull() ? QVariant() : QVariant(day)},
            {QStringLiteral("TON"), ton}});
}

// C1 negative on its last export (a later row without an export left positive), dated 2/3;
// A'1 negative, dated 5/3, so listed after C1; K1 negative first, positive on its last export;
// a negative row of DN2.
void cases(EBcFixture &fx)
{
    batchRow(fx);
    use(fx, QStringLiteral("C1"), 1, 901, -5.5, QDate(2010, 3, 2));
    use(fx, QStringLiteral("C1"), 2, QVariant(), 10, QDate());
    use(fx, QStringLiteral("A'1"), 1, 902, 4, QDate(2010, 3, 4));
    use(fx, QStringLiteral("A'1"), 2, 903, -2, QDate(2010, 3, 5));
    use(fx, QStringLiteral("K1"), 1, 904, -3, QDate(2010, 3, 1));
    use(fx, QStringLiteral("K1"), 2, 905, 4, QDate(2010, 3, 6));
    fx.use({{QStringLiteral("MA_NPL"), QStringLiteral("C1")},
            {QStringLiteral("MA_DV"), QStringLiteral("DN2")},
            {QStringLiteral("STT"), 1},
            {QStringLiteral("SOTKX"), 906},
            {QStringLiteral("NGAY_DKX"), QDate(2010, 3, 1)},
            {QStringLiteral("TON"), -7}});
}

// `count` raw materials M01... each negative on its one export.
void many(EBcFixture &fx, int count)
{
    batchRow(fx);
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
        fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                               "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KGM')"),
                {code, QStringLiteral("V\u00b6i m\u00b5u"),
                 // the Unicode name as stored; the last one without, shown from the TCVN3 one
                 i < count ? QVariant(QStringLiteral("V\u1ea3i m\u00e0u")) : QVariant(QString())});
        use(fx, code, 1, 900 + i, -i, QDate(2010, 3, 1).addDays(i));
    }
}

using E2SmallYear::shownDump;

} // namespace

// The raw materials negative after a second-engine batch.
class EBcmr01Test : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("count"); // 0: the cases of last uses
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: last uses", qPrintable(name))
                << kind << 0 << QStringLiteral("reports/ebcmr01-cases.txt");
            QTest::addRow("%s: 35 rows, grid to 43", qPrintable(name))
                << kind << 35 << QStringLiteral("reports/ebcmr01-35.txt");
            QTest::addRow("%s: 36 rows, grid to 44", qPrintable(name))
                << kind << 36 << QStringLiteral("reports/ebcmr01-36.txt");
        }
    }
    // The header, the listed rows in export-date order and the grid as the clerk gets them.
    void written()
    {
        QFETCH(DatabaseKind, kind);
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
        QCOMPARE(ThanhLyE_BC::InBCNPLAM_B(EBcFixture::dossier(3)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    // The deciding rows: codes in export-date order, a date-less export row never deciding.
    void listed()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        cases(fx);
        QStringList codes;
        for (const ReportSheet::SourceRow &r : ThanhLyE_BC::negativeRows(EBcFixture::dossier(3))) {
            codes << r.value(QStringLiteral("Ma_NPL")).toString();
        }
        QCOMPARE(codes, QStringList({QStringLiteral("C1"), QStringLiteral("A'1")}));
        const ReportSheet::Plan plan
            = ThanhLyE_BC::planNegative(ThanhLyE_BC::negativeRows(EBcFixture::dossier(3)), {});
        QCOMPARE(plan.at(9, "F")->value.toString(), QStringLiteral("NHD < 05/03/2010"));
        QCOMPARE(plan.at(8, "D")->value.toDouble(), -5.5);
    }

    void refused_data()
    {
        QTest::addColumn<bool>("withBatchRow");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing negative") << true << int(Outcome::Empty);
        QTest::newRow("no batch row") << false << int(Outcome::Failed);
    }
    // Nothing negative: the notice and no workbook. A batch row missing: the error window and the
    // half-written workbook closed, never shown.
    void refused()
    {
        QFETCH(bool, withBatchRow);
        QFETCH(int, outcome);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ScriptedDialogs dialogs;
        if (withBatchRow) {
            batchRow(fx);
            use(fx, QStringLiteral("C1"), 1, 901, 2, QDate(2010, 3, 2));
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 NPL \u00a9m n\u00b5o"), MsgResult::Ok);
        } else {
            use(fx, QStringLiteral("C1"), 1, 901, -2, QDate(2010, 3, 2));
            expectErrorWindow(dialogs);
        }
        QCOMPARE(int(ThanhLyE_BC::InBCNPLAM_B(EBcFixture::dossier(3))), outcome);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year, with the last export of one material left
    // negative, the dossier's button writes the list.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        Connection &c = box.connection();
        const RecordsetPtr last = Recordset::open(
            c,
            QStringLiteral(
                "SELECT MA_NPL, MAX(STT) AS STT FROM ETLNPLSD WHERE LAN_TL = ? AND SOTKX IS NOT NULL "
                "GROUP BY MA_NPL ORDER BY MA_NPL"),
            {lanTL});
        QVERIFY(last && !last->eof());
        QVERIFY(box.exec(
            QStringLiteral("UPDATE ETLNPLSD SET TON = -1 WHERE LAN_TL = ? AND MA_NPL = ? AND STT = ?"),
            {lanTL, last->value(0), last->value(1)}));
        installReports();
        QCOMPARE(E2SmallYear::callHooks({QStringLiteral("InBCNPLAM_B")}, lanTL), QString());
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(shownDump(dialogs).contains(QStringLiteral("NHD < ")));
    }
};

PARV_TEST(EBcmr01Test)
#include "tst_negativebalances.moc"
