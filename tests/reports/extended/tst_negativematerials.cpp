#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "reports/extended/NegativeMaterials.h"
#include "reports/extended/frmThanhLyBCMoRong.h"
#include "settlement/dossier/DossierRuns.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using NegativeMaterials::LastRow;
using SettlementReport::Outcome;

namespace {

// The batch row of batch 3 of DN1 at HQ1, its start date 1 March 2010; its key.
qint32 batchRow(EBcFixture &fx)
{
    fx.insert(QStringLiteral("DLANTHANHLY"), {{QStringLiteral("LAN_TL"), 3},
                                              {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                              {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                              {QStringLiteral("NGAY_BD_TL"), QDate(2010, 3, 1)}});
    return fx
        .scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE LAN_TL = 3 AND MA_DV = 'DN1'"))
        .toInt();
}

// A first-engine use row of batch 3; an export's date only with its number.
void use(EBcFixture &fx, const QString &material, int stt, const QVariant &sotkx, double ton,
         const QDate &day, const QString &enterprise = QStringLiteral("DN1"),
         const QString &office = QStringLiteral("HQ1"))
{
    fx.insert(QStringLiteral("DTLNPLSD"),
              {{QStringLiteral("LAN_TL"), 3},
               {QStringLiteral("MA_DV"), enterprise},
               {QStringLiteral("MA_HQ"), office},
               {QStringLiteral("MA_NPL"), material},
               {QStringLiteral("STT"), stt},
               {QStringLiteral("SOTKX"), sotkx},
               {QStringLiteral("NGAY_DKX"), sotkx.isNull() ? QVariant() : QVariant(day)},
               {QStringLiteral("TON"), ton}});
}

// C1 negative on its last export, a later row without one positive; A'1 negative on its last
// export after a positive one, and a later row of another office; K1 at exactly 0 on its last
// export, then negative on a row without one; C1 of another enterprise later and more negative.
void cases(EBcFixture &fx)
{
    batchRow(fx);
    use(fx, QStringLiteral("C1"), 1, 901, -5.5, QDate(2010, 3, 2));
    use(fx, QStringLiteral("C1"), 2, QVariant(), 10, QDate());
    use(fx, QStringLiteral("A'1"), 1, 902, 4, QDate(2010, 3, 4));
    use(fx, QStringLiteral("A'1"), 2, 903, -2, QDate(2010, 3, 5));
    use(fx, QStringLiteral("A'1"), 3, 907, 5, QDate(2010, 3, 7), QStringLiteral("DN1"),
        QStringLiteral("HQ2"));
    use(fx, QStringLiteral("K1"), 1, 904, -3, QDate(2010, 3, 1));
    use(fx, QStringLiteral("K1"), 2, 905, 0, QDate(2010, 3, 6));
    use(fx, QStringLiteral("K1"), 3, QVariant(), -1, QDate());
    use(fx, QStringLiteral("C1"), 3, 906, -7, QDate(2010, 3, 1), QStringLiteral("DN2"));
}

// `count` raw materials M01... each negative on its one export, a day apart.
void many(EBcFixture &fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
        fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                               "VALUES ('DN1', 'HQ1', ?, ?, ?, 'CAI')"),
                {code, QStringLiteral("S\u00b8p"), QStringLiteral("S\u00e1p")});
        use(fx, code, 1, 900 + i, -i - 0.25, QDate(2010, 3, 1).addDays(i));
    }
}

QStringList listed(const ReportSheet::SourceRows &rows)
{
    QStringList out;
    for (const ReportSheet::SourceRow &r : rows) {
        out << QStringLiteral("%1 %2")
                   .arg(r.value(QStringLiteral("Ma_NPL")).toString())
                   .arg(r.number(QStringLiteral("TON")));
    }
    return out;
}

frmThanhLyBCMoRong *window(qint32 key)
{
    frmThanhLyBCMoRong *w = Forms::instance<frmThanhLyBCMoRong>();
    w->objForm->Key_LAN_TL = 3;
    w->objForm->Key_LanThanhLyID = key;
    Global::state().Key_TenDN = QStringLiteral("C\u00abng ty \u00a7\u00b9i l\u00fd H\u00b6i quan");
    return w;
}

} // namespace

// The raw materials left negative by a first-engine batch, their list and the letter asking for
// their documents.
class ExtNegativeTest : public QObject
{
    Q_OBJECT

private slots:
    void deciding_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: last export", qPrintable(name))
                << kind << int(LastRow::WithExport)
                << QStringList({QStringLiteral("C1 -5.5"), QStringLiteral("A'1 -2")});
            QTest::addRow("%s: last row", qPrintable(name))
                << kind << int(LastRow::Any)
                << QStringList({QStringLiteral("A'1 -2"), QStringLiteral("K1 -1")});
        }
    }
    // Which row of a material decides, only the current enterprise's and office's rows counting:
    // a stock of exactly 0 is not negative.
    void deciding()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, last);
        QFETCH(QStringList, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        cases(fx);
        QCOMPARE(listed(NegativeMaterials::negativeRows(EBcFixture::dossier(3), LastRow(last))), expected);
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: list of 3, ruled to 43", qPrintable(name))
                << kind << QStringLiteral("cmdBCMR01") << 3 << QStringLiteral("reports/extnpl-list-3.txt");
            QTest::addRow("%s: list of 40, ruled to 48", qPrintable(name))
                << kind << QStringLiteral("cmdBCMR01") << 40 << QStringLiteral("reports/extnpl-list-40.txt");
            QTest::addRow("%s: letter of 1", qPrintable(name))
                << kind << QStringLiteral("cmdCVDL1") << 1 << QStringLiteral("reports/extnpl-letter-1.txt");
            QTest::addRow("%s: letter of 5", qPrintable(name))
                << kind << QStringLiteral("cmdCVDL1") << 5 << QStringLiteral("reports/extnpl-letter-5.txt");
        }
    }
    // The window's button writes the workbook as the clerk gets it: header, rows in export-date
    // order, the ruled block, and for the letter its dotted lines and closing text.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, control);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const qint32 key = batchRow(fx);
        many(fx, count);
        ScriptedDialogs dialogs;
        window(key)->button(control)->click();
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().first());
        QVERIFY(!dump.isEmpty());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("withBatchRow");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<int>("outcome");
        QTest::newRow("list, nothing negative")
            << QStringLiteral("InBCNPLAM_A") << true << false << int(Outcome::Empty);
        QTest::newRow("loose list, nothing negative")
            << QStringLiteral("InBCNPLAM") << true << false << int(Outcome::Empty);
        QTest::newRow("letter, nothing negative")
            << QStringLiteral("InCVNPLAM") << true << false << int(Outcome::Empty);
        QTest::newRow("list, no batch row")
            << QStringLiteral("InBCNPLAM_A") << false << true << int(Outcome::Failed);
        QTest::newRow("letter, no batch row needed")
            << QStringLiteral("InCVNPLAM") << false << true << int(Outcome::Written);
    }
    // Nothing negative: the notice and no workbook. The list without its batch row: the error
    // window and the half-written workbook closed, never shown. The letter reads no batch row.
    void refused()
    {
        QFETCH(QString, member);
        QFETCH(bool, withBatchRow);
        QFETCH(bool, negative);
        QFETCH(int, outcome);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        ScriptedDialogs dialogs;
        const qint32 key = withBatchRow ? batchRow(fx) : 1;
        use(fx, QStringLiteral("C1"), 1, 901, negative ? -2 : 0, QDate(2010, 3, 2));
        if (outcome == int(Outcome::Empty)) {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 NPL \u00a9m n\u00b5o"), MsgResult::Ok);
        }
        QString error;
        if (outcome == int(Outcome::Failed)) {
            expectErrorWindow(dialogs, &error);
        }
        QCOMPARE(int(window(key)->objForm->run(member)), outcome);
        QCOMPARE(dialogs.pending(), 0);
        if (outcome == int(Outcome::Failed)) {
            const QString where
                = QStringLiteral("Class:clsThanhLyBCMoRongForm\\Sub:") + member + QStringLiteral("()\\");
            QVERIFY2(error.contains(where), qPrintable(error));
        }
        QCOMPARE(dialogs.openedDocuments().size(), outcome == int(Outcome::Written) ? 1 : 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void placeAndDate_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("expected");
        QTest::newRow("province word removed, its space kept")
            << QStringLiteral("T\u00d8nh B\u00bec Ninh")
            << QStringLiteral(" B\u1eafc Ninh, ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024");
        QTest::newRow("no province word")
            << QStringLiteral("H\u00b5 N\u00e9i")
            << QStringLiteral("H\u00e0 N\u1ed9i, ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024");
    }
    // The letter's place and date line: the department's name without "TØnh", day and month
    // without leading zeros.
    void placeAndDate()
    {
        QFETCH(QString, department);
        QFETCH(QString, expected);
        QCOMPARE(NegativeMaterials::placeAndDate(
                     {department.remove(QStringLiteral("T\u00d8nh")), QDate(2024, 3, 5)}),
                 expected);
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After the first engine's run of the small year, with one material's last export left
    // negative, the window opened as the dossier opens it writes the list and the letter.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int lanTL = RunDossier::batch(box.connection());
        QVERIFY(lanTL > 0);
        const QString enterprise = Global::state().Key_MADNCurr;
        const QString office = Global::state().MaHQ;
        const RecordsetPtr last = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT MA_NPL, MAX(STT) AS STT FROM DTLNPLSD WHERE LAN_TL = ? AND MA_DV = ? "
                           "AND MA_HQ = ? AND SOTKX IS NOT NULL GROUP BY MA_NPL ORDER BY MA_NPL"),
            {lanTL, enterprise, office});
        QVERIFY(last && !last->eof());
        QVERIFY(box.exec(
            QStringLiteral("UPDATE DTLNPLSD SET TON = -1 WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                           "AND MA_NPL = ? AND STT = ?"),
            {lanTL, enterprise, office, last->value(0), last->value(1)}));
        const qint32 key
            = box.scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE LAN_TL = ? "
                                        "AND MA_DV = ? AND MA_HQ = ?"),
                         {lanTL, enterprise, office})
                  .toInt();
        dialogs.expectModal(
            [](QWidget *window) {
                auto *w = qobject_cast<frmThanhLyBCMoRong *>(window);
                w->button(QStringLiteral("cmdBCMR01"))->click();
                w->button(QStringLiteral("cmdCVDL1"))->click();
                w->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmThanhLyBCMoRong"));
        QVERIFY(DossierRuns::openByName(
            "frmThanhLyBCMoRong",
            {{"Key_LanThanhLyID", key}, {"Key_TrangThaiTL", 1}, {"Key_LAN_TL", lanTL}}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        const QString list = ShownWorkbook::dump(dialogs.openedDocuments().at(0));
        QVERIFY(list.contains(QStringLiteral("A8 number 1")));
        QVERIFY(list.contains(QStringLiteral("D8 number -1 ")));
        QVERIFY(list.contains(QStringLiteral("F8 text \"NHD < ")));
        QVERIFY(!list.contains(QStringLiteral("A9 number")));
        const QString letter = ShownWorkbook::dump(dialogs.openedDocuments().at(1));
        QVERIFY(letter.contains(QStringLiteral("D11 number -1 ")));
        QVERIFY(
            letter.contains(QStringLiteral("F11 text \"Ho\u00e1 \u0111\u01a1n tr\u01b0\u1edbc ng\u00e0y ")));
    }
};

PARV_TEST(ExtNegativeTest)
#include "tst_negativematerials.moc"
