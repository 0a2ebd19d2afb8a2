#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/DateInput.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/schedules/frmBK01.h"
#include "shell/MainMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const char *const kScheduleTables[] = {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
                                       "DNPLSDMAN",  "DNPLNTMAN",  "DNPLXGC",    "DCHITIETNT"};

// A control's own enabled flag, whatever its tab or panel shows.
bool on(QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

/// The clerk's path through the dossier window over a synthetic year settled by the second
/// engine: a new dossier, its first schedule, the run, its deletion, and the run again.
class DossierYearTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void runDeleteAndRunAgain_data() { TestDatabase::addKindRows(); }
    void runDeleteAndRunAgain();
    void firstEngineRunsPrintsAndDeletes_data() { TestDatabase::addKindRows(); }
    void firstEngineRunsPrintsAndDeletes();
};

void DossierYearTest::runDeleteAndRunAgain()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    SmallYear::logOn();

    // The year wrote its dossier's schedules already; the clerk's own dossier takes them over.
    const qint32 written = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    box.exec(QStringLiteral("DELETE FROM KBTL WHERE _DLanThanhLyID = ?"), {written});
    box.exec(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {written});

    MenuCommands::get(QStringLiteral("mnuTaoHoSoThanhLyMoi"))({});
    frmThanhly *w = Forms::instance<frmThanhly>();
    QVERIFY(w->isVisible());
    w->txtLAN_TL()->setText(QStringLiteral("1"));
    w->txtNGAY_BD_TL()->setDate(SampleYear::settlementStart());
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    const qint32 key = w->objForm->Key_LanThanhLyID;
    QVERIFY(key > 0);
    for (const char *table : kScheduleTables) {
        box.exec(QStringLiteral("UPDATE %1 SET _DLanThanhLyID = ? WHERE _DLanThanhLyID = ?")
                     .arg(QLatin1String(table)),
                 {key, written});
    }
    // The enterprise settles with the second engine: its panel is the one shown.
    QVERIFY(!w->PictureChayTL2()->isHidden());

    // BK01 opens on the dossier with the year's import declarations.
    int imports = 0;
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *bk01 = qobject_cast<frmBK01 *>(window);
            if (bk01 && bk01->objForm->Key_LanThanhLyID == key) {
                imports
                    = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO WHERE _DLanThanhLyID = ?"),
                                 {key})
                          .toInt();
            }
            bk01->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    w->button(QStringLiteral("cmd01"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(imports > 0);

    const QString before = box.engineTables();
    const auto state = [&] {
        return box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI_V2, TL_VERSION"),
                        QStringLiteral("_DLanThanhLyID = ?"), {key});
    };

    // The year's dossier passes every pre-run check: the run asks nothing.
    const qsizetype shownBefore = dialogs.messages().size();
    w->button(QStringLiteral("cmdChayThanhLyV2"))->click();
    QCOMPARE(dialogs.messages().mid(shownBefore), QStringList());
    QCOMPARE(state(), QStringLiteral("1|V2"));
    QCOMPARE(w->objForm->Key_TrangThaiTL, 1);
    QVERIFY(!on(w->button(QStringLiteral("cmdChayThanhLyV2"))));
    QVERIFY(on(w->button(QStringLiteral("cmdXoaKQCHayTLV2"))));
    QVERIFY(w->txtThongTin2()->toPlainText().contains(QStringLiteral("Kết thúc chạy thanh lý")));
    QVERIFY(box.engineTables() != before);
    // What the run computed, without the row keys a second run numbers afresh.
    const auto results = [&]() -> QString {
        QString all;
        for (const char *table : {"ENPLNHAP", "ENPLNHAP_TL", "ENPLXUAT", "ENPLXUAT_TL", "ETLNPLSD",
                                  "ETLNPLSD_TH", "ETHUE_TL", "ETLNPLTX_CT", "ETLNPLXH_CT", "ETLNPLNT_CT"}) {
            all += box.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toString()
                   + QLatin1Char(' ');
        }
        for (const char *sum : {"SELECT SUM(TON) FROM ENPLNHAP", "SELECT SUM(LUONG_SD) FROM ETLNPLSD",
                                "SELECT SUM(TON) FROM ENPLNHAP_TL"}) {
            all += QString::number(box.scalar(QLatin1String(sum)).toDouble(), 'f', 6) + QLatin1Char(' ');
        }
        return all + box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID, THANH_LY"));
    };
    const QString afterRun = results();

    // Deleting the run gives every engine table back and reopens the run.
    ScriptedDialogs deleting;
    deleting.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý"), MsgResult::Yes);
    w->button(QStringLiteral("cmdXoaKQCHayTLV2"))->click();
    QCOMPARE(deleting.pending(), 0);
    QCOMPARE(state().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    QCOMPARE(w->objForm->Key_TrangThaiTL, 0);
    QVERIFY(on(w->button(QStringLiteral("cmdChayThanhLyV2"))));
    QCOMPARE(box.engineTables(), before);

    // The run again lands where the first did.
    w->button(QStringLiteral("cmdChayThanhLyV2"))->click();
    QCOMPARE(state(), QStringLiteral("1|V2"));
    QCOMPARE(results(), afterRun);
}

void DossierYearTest::firstEngineRunsPrintsAndDeletes()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    SmallYear::logOn();
    // This enterprise still settles with the first engine, from the year before's stock.
    box.exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER'"));
    carriedStockForFirstEngine(box);
    const qint32 key = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    const QString before = firstEngineTables(box);

    OpenThanhLyDossier(key);
    frmThanhly *w = Forms::instance<frmThanhly>();
    QVERIFY(w->isVisible());
    QCOMPARE(w->objForm->Key_LanThanhLyID, key);
    QVERIFY(w->PictureChayTL2()->isHidden());
    QVERIFY(on(w->button(QStringLiteral("cmdChayThanhLy"))));

    // The year's dossier passes every check of the chain: the run asks nothing.
    ScriptedDialogs dialogs;
    w->button(QStringLiteral("cmdChayThanhLy"))->click();
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI, _ErrLog"),
                      QStringLiteral("_DLanThanhLyID = ?"), {key}),
             QStringLiteral("1|Ch¹y thanh lý thµnh c«ng"));
    QCOMPARE(w->objForm->Key_TrangThaiTL, 1);
    QVERIFY(!on(w->button(QStringLiteral("cmdChayThanhLy"))));
    QVERIFY(on(w->button(QStringLiteral("cmdXoaKQCHayTL"))));
    QVERIFY(w->txtThongTin()->toPlainText().contains(QStringLiteral("Hoàn thành chạy:")));
    QVERIFY(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1")).toInt() > 0);

    // Every print of the run opens in the report window: their page counts and first pages as kept.
    QString prints;
    QStringList buttons;
    for (int n = 1; n <= 15; ++n) {
        buttons << QStringLiteral("cmdBC%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    buttons << QStringLiteral("cmdInPTN");
    for (const QString &button : std::as_const(buttons)) {
        w->button(button)->click();
        frmViewReport *viewer = Forms::existing<frmViewReport>();
        QVERIFY2(viewer && viewer->isVisible(), qPrintable(button));
        const ReportPtr report = viewer->crViewer->reportSource();
        QVERIFY2(report, qPrintable(button));
        const ReportDocument &document = report->render();
        prints += QStringLiteral("== %1: %2 pages\n").arg(button).arg(document.pageCount()) + document.pageText(0)
                  + QLatin1Char('\n');
        viewer->close();
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(prints, GoldenFile::expected(QStringLiteral("settlement/dossier/run/year.txt"), prints));

    // Deleting the run gives every table of the first engine and every letter back.
    dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý nµy kh«ng?"),
                          MsgResult::Yes);
    w->button(QStringLiteral("cmdXoaKQCHayTL"))->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(w->objForm->Key_TrangThaiTL, 0);
    QVERIFY(on(w->button(QStringLiteral("cmdChayThanhLy"))));
    QCOMPARE(firstEngineTables(box), before);
}

PARV_TEST(DossierYearTest)
#include "tst_dossieryear.moc"
