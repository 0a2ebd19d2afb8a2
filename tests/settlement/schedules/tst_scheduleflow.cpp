#include "../tst_settlementfixture.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/pickers/DeclarationPickers.h"
#include "settlement/pickers/SchedulePickers.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK01_Auto.h"
#include "settlement/schedules/frmBK02.h"
#include "settlement/schedules/frmBK02_Auto.h"
#include "settlement/schedules/frmBK03.h"

#include <QObject>
#include <QPushButton>
#include <QTest>

/// The schedules as a clerk fills them, on a small synthetic year: BK02 and BK01 by their
/// automatic filling and the pickers, BK03 through its two pickers; each saved, closed and opened
/// again and printed.
class ScheduleFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void syntheticYear_data() { TestDatabase::addKindRows(); }
    void syntheticYear();
};

void ScheduleFlowTest::syntheticYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7)));
    SettlementSandbox box(db);
    box.copyTemplates();
    SmallYear::logOn();
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 1, 0)"),
             {SampleYear::enterpriseCode(), SampleYear::officeCode()});
    const qint32 batch = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    const auto stored = [&box, batch](const char *table) {
        return box
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?").arg(QLatin1String(table)),
                {batch})
            .toInt();
    };
    ScriptedDialogs dialogs;

    // BK02: the automatic filling proposes every export not settled yet.
    const int exportable = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE _XorN = 'X' AND "
                                                     "NGAY_THN_THX IS NOT NULL AND MA_DV = ?"),
                                      {SampleYear::enterpriseCode()})
                               .toInt();
    QVERIFY(exportable > 0);
    frmBK02 *bk02 = Forms::instance<frmBK02>();
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [](QWidget *w) {
                    static_cast<frmBK02_Auto *>(w)->cmdYes()->click();
                    return 0;
                },
                QStringLiteral("frmBK02_Auto"));
            bk02->cmdChonTKTuDong()->click();
            dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
            bk02->cmdGhi()->click();
            bk02->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK02"));
    frmBK02::open(batch, 1, 0);
    QCOMPARE(stored("DDSTKXFIFO"), exportable);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK02 FROM DLANTHANHLY")).toInt(), 1);

    // BK01: proposed from the saved BK02, then one declaration taken back out in the picker.
    frmBK01 *bk01 = Forms::instance<frmBK01>();
    int proposed = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *dialog = static_cast<frmBK01_Auto *>(w);
                    dialog->cmdYes()->click();
                    return 0;
                },
                QStringLiteral("frmBK01_Auto"));
            bk01->cmdChonTKTuDong()->click();
            proposed = bk01->objForm->oRsTKNFiFo()->recordCount();
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *picker = static_cast<frmChonToKhaiNTL *>(w);
                    picker->removeOneButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonToKhaiNTL"));
            QTest::keyClick(bk01->grdToKhaiList(), Qt::Key_F9);
            dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
            bk01->cmdGhi()->click();
            bk01->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    frmBK01::open(batch, 1, 0);
    QVERIFY(proposed > 1);
    QCOMPARE(stored("DDSTKNFIFO"), proposed - 1);

    // Opened again: the stored list, nothing pending, printed, closing asks nothing.
    int reopened = 0;
    bool pendingAtOpen = true;
    dialogs.expectModal(
        [&](QWidget *) {
            reopened = bk01->objForm->oRsTKNFiFo()->recordCount();
            pendingAtOpen = bk01->objForm->isChanged();
            bk01->cmdIn()->click();
            bk01->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    frmBK01::open(batch, 1, 0);
    QCOMPARE(reopened, proposed - 1);
    QVERIFY(!pendingAtOpen);
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    {
        // The print lists the stored rows from row 9, numbered.
        WorkbookApplication excel;
        WorkbookSheet &page
            = excel.Workbooks().Open(dialogs.openedDocuments().constLast(), 0, true).Worksheets(1);
        QCOMPARE(page.Range(QStringLiteral("A%1").arg(9 + proposed - 2)).Text(),
                 QString::number(proposed - 1));
        QVERIFY(page.Range(QStringLiteral("A%1").arg(9 + proposed - 1)).Text().isEmpty());
    }

    // BK03: two declarations of BK01, every raw material of the first, held back in full.
    frmBK03 *bk03 = Forms::instance<frmBK03>();
    int materials = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *picker = static_cast<frmChonToKhaiNChoBK03 *>(w);
                    picker->addOneButton()->click();
                    picker->addOneButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonToKhaiNChoBK03"));
            QTest::keyClick(bk03->grdToKhaiN(), Qt::Key_F9);
            if (bk03->objForm->oRsTKNList()->recordCount() != 2 || bk03->objForm->DToKhaiID_Curr < 1) {
                return 0;
            }
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *picker = static_cast<frmChonNPLChoBK03 *>(w);
                    picker->addAllButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonNPLChoBK03"));
            QTest::keyClick(bk03->grdNPL(), Qt::Key_F9);
            materials = bk03->objForm->oRsNPLList()->recordCount();
            dialogs.expectMessage(QStringLiteral("§· ®Æt xong"), MsgResult::Ok);
            bk03->cmdDatLuongChuaTLBangTrenTK()->click();
            bk03->cmdGhi()->click();
            bk03->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK03"));
    frmBK03::open(batch, 1, 0);
    QVERIFY(materials > 0);
    QCOMPARE(stored("DNPLCHUATL"), materials);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLCHUATL WHERE LUONG IS NULL")).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK03 FROM DLANTHANHLY")).toInt(), 1);

    // Opened again: the declaration without raw materials is gone from the list.
    int declarations = 0;
    int rows = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            declarations = bk03->objForm->oRsTKNList()->recordCount();
            rows = bk03->objForm->oRsNPLList()->recordCount();
            bk03->cmdIn()->click();
            bk03->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK03"));
    frmBK03::open(batch, 1, 0);
    QCOMPARE(declarations, 1);
    QCOMPARE(rows, materials);
    QCOMPARE(dialogs.openedDocuments().size(), 2);
    {
        WorkbookApplication excel;
        WorkbookSheet &page
            = excel.Workbooks().Open(dialogs.openedDocuments().constLast(), 0, true).Worksheets(1);
        QCOMPARE(page.Range(QStringLiteral("A%1").arg(9 + materials)).Text(), QString::number(materials));
    }
    QCOMPARE(dialogs.pending(), 0);
}

PARV_TEST(ScheduleFlowTest)
#include "tst_scheduleflow.moc"
