#include "../tst_declarationfixture.h"
#include "../tst_exportfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/finder/frmFindTK2002.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ProfileStore.h"
#include "declarations/forms/frmChonSPChoTKXuat.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "declarations/management/ManualDialogLinks.h"
#include "declarations/management/frmXuLyDangKy.h"
#include "declarations/management/frmXulyKhaiDienTu.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

/// What only the export window refuses to show, and its registration message.
class ExportDeclarationStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    /// Another enterprise's declaration, or an import one, is not opened in the window.
    void openRefused_data()
    {
        QTest::addColumn<QString>("enterprise");
        QTest::addColumn<QString>("direction");
        QTest::newRow("other enterprise") << QStringLiteral("DN2") << QStringLiteral("X");
        QTest::newRow("import declaration") << QStringLiteral("DN1") << QStringLiteral("N");
    }
    void openRefused()
    {
        QFETCH(QString, enterprise);
        QFETCH(QString, direction);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(
            QStringLiteral("INSERT INTO DTOKHAIMD (_XorN, MA_DV, MA_HQ, MA_LH, DV_DT, NUOC_NK, MA_CK, MA_GH, "
                           "MA_NT, TYGIA_VND, MA_PTTT, TTTK, XUAT_NPL_SP) VALUES (?, ?, 'HQ1', 'XSX01', "
                           "'Other', 'JP', 'C01', 'FOB', 'USD', 1, 'TTR', 'N', 'S')"),
            {direction, enterprise}));
        const qint32 key = f.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        dialogs.expectMessage(QStringLiteral("Kh«ng t×m thÊy tê khai"), MsgResult::Ok);
        QVERIFY(!frmToKhaiXuat::openDeclaration(key));
        QCOMPARE(w->objForm->key_ToKhaiID, 0);
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), QString());
    }

    /// The queue registration message of the declaration of key_ToKhaiID, and the empty text
    /// (the error reported) for a key that has none.
    void registrationMessage()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        clsToKhaiXuatForm &c = w->objForm.get();
        ExportFixture::fillHeader(w);
        ExportFixture::addLine(w, QStringLiteral("P1"), 10, 2.5);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.SaveToKhaiXuat());

        const QString message = c.KDT_Create_SXXK_TKX_DK();
        QVERIFY(message.contains(QStringLiteral("DANG_KY_TKX")));
        QVERIFY(message.contains(QStringLiteral(" MA_MID='MID1'")));

        c.key_ToKhaiID = 99999;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QCOMPARE(c.KDT_Create_SXXK_TKX_DK(), QString());
        QCOMPARE(dialogs.pending(), 0);
    }
};

/// The clerk's way through the real export window, offscreen.
class ExportDeclarationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void clerk()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        Global::state().gsUserName = QStringLiteral("thuy");
        {
            ProfileStore profile;
            profile.load(QStringLiteral("thuy"), true);
            profile.setValue(QStringLiteral("TENCH_X"), QStringLiteral("Nguoi gui"));
            profile.setValue(QStringLiteral("MA_NT_X"), QStringLiteral("USD"));
        }
        ManualDialogLinks::registerImportLinks();
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        clsToKhaiXuatForm &c = w->objForm.get();
        QVERIFY(w->isVisible());
        // The profile defaults came in without marking the declaration changed.
        QCOMPARE(w->text(QStringLiteral("txtTENCH")), QStringLiteral("Nguoi gui"));
        QCOMPARE(w->list(QStringLiteral("cmbSNGTE"))->text(), QStringLiteral("Dola My"));
        QVERIFY(!c.isDataChanged);
        // Leaving an empty party code box looks its name up again: no change.
        c.partyLostFocus(w->txtMA_DVUT, w->txtTEN_DVUT);
        QVERIFY(!c.isDataChanged);
        QVERIFY(!w->button(QStringLiteral("cmdGhi"))->isEnabled());
        QVERIFY(!w->SSTabTKX()->isTabEnabled(2));
        // Windows of later work are not reachable yet; the two inert buttons stay off. The
        // stock check is there.
        for (const char *name : {"cmdKiemHoa", "cmdINTK", "cmdHuyToKhai", "cmDDieuChinhThue"}) {
            QVERIFY2(!w->button(QString::fromLatin1(name))->isEnabled(), name);
        }
        QVERIFY(w->button(QStringLiteral("cmdKiemTraTonNPL"))->isEnabled());
        // Every page fits the window as it opens.
        for (int page = 0; page < w->SSTabTKX()->count(); ++page) {
            const QSize needed = w->SSTabTKX()->widget(page)->minimumSizeHint();
            QVERIFY2(needed.width() <= w->SSTabTKX()->width() && needed.height() <= w->SSTabTKX()->height(),
                     qPrintable(QString::number(page)));
        }

        // The MID, the taxed box and the export kind are changes of the declaration.
        w->setText(QStringLiteral("txtMA_MID"), QStringLiteral("M1"));
        QVERIFY(c.isDataChanged);
        c.isDataChanged = false;
        w->chkIsCoThue()->click();
        QVERIFY(c.isDataChanged);
        c.isDataChanged = false;
        w->OptXuatNPL()->click();
        QVERIFY(c.isDataChanged);
        QCOMPARE(c.XuatSP_NPL, QStringLiteral("N"));
        QCOMPARE(w->grdHangKB()->column(1).valueItems.size(), 3);
        w->OptXuatSP()->click();
        QCOMPARE(c.XuatSP_NPL, QStringLiteral("S"));
        QCOMPARE(w->grdHangKB()->column(1).valueItems.size(), 3);

        ExportFixture::fillHeader(w);
        QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());

        // F9 in the goods grid: the product picker (products with a norm), two chosen.
        w->SSTabTKX()->setCurrentIndex(1);
        dialogs.expectModal(
            [](QWidget *window) {
                auto *picker = qobject_cast<frmChonSPChoTKXuat *>(window);
                picker->grdSPChuaChon()->recordset()->moveFirst();
                picker->addOneButton()->click();
                picker->grdSPChuaChon()->recordset()->moveFirst();
                picker->addOneButton()->click();
                picker->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonSPChoTKXuat"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F9);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 2);
        // And one by code, a product without a norm.
        c.oRsDHangMDDK->addNew();
        c.DrdSSP_NPL_Close(QStringLiteral("P3"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG")).toString(), QStringLiteral("SP P3"));
        // A raw material is no product: refused with the notice, the line left alone.
        dialogs.expectMessage(QStringLiteral("ch­a khai b¸o"), MsgResult::Ok);
        c.DrdSSP_NPL_Close(QStringLiteral("A"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("P3"));
        for (c.oRsDHangMDDK->moveFirst(); !c.oRsDHangMDDK->eof(); c.oRsDHangMDDK->moveNext()) {
            c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), 2.0);
            c.oRsDHangMDDK->setValue(QStringLiteral("DGIA_KB"), 3.0);
            c.TinhGiaTriHang(7);
        }
        // Enter after the HTS unit price goes on with the next line, never in the hidden origin.
        DataGrid *grid = w->grdHangKB();
        c.oRsDHangMDDK->moveFirst();
        grid->setCurrentColumn(22);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentColumn(), 5);
        QCOMPARE(c.oRsDHangMDDK->absolutePosition(), 2);

        // The product without a norm is pointed out, and the save goes on.
        dialogs.expectMessage(QStringLiteral("ch­a cã ®Þnh møc"), MsgResult::Ok);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 3);
        QVERIFY(w->button(QStringLiteral("cmdXoa"))->isEnabled());
        QVERIFY(w->SSTabTKX()->isTabEnabled(2));

        // Close (nothing to ask), then reopen it and change a line.
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(!w->isVisible());
        QVERIFY(c.XuatSP_NPL.isEmpty());
        // Found again through the finder and opened from it.
        frmFindTK2002::open(QStringLiteral("X"), QStringLiteral("Menu"));
        frmFindTK2002 *finder = Forms::instance<frmFindTK2002>();
        finder->textBox(QStringLiteral("txtSoTKTuSinh"))->setText(QString::number(key));
        finder->button(QStringLiteral("cmdTim"))->click();
        QCOMPARE(finder->lblTongSoTK()->text(), QStringLiteral("1"));
        finder->button(QStringLiteral("cmdChon"))->click();
        QVERIFY(w->isVisible());
        QCOMPARE(c.key_ToKhaiID, key);
        QCOMPARE(c.XuatSP_NPL, QStringLiteral("S"));
        c.oRsDHangMDDK->moveLast();
        c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), 7.0);
        w->grdHangKB()->changed();
        QVERIFY(c.isDataChanged);
        // Closing with the change asks; Cancel keeps the window.
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(w->isVisible());
        dialogs.expectMessage(QStringLiteral("ch­a cã ®Þnh møc"), MsgResult::Ok);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        QCOMPARE(f.sum(QStringLiteral("LUONG"), key), 11.0);

        // The receipt and the registration by hand.
        QVERIFY(w->button(QStringLiteral("cmdXuLyKhaiDienTu"))->isEnabled());
        QString opened;
        dialogs.expectModal(
            [&opened](QWidget *window) {
                auto *d = qobject_cast<frmXulyKhaiDienTu *>(window);
                opened = d->objForm->Key_XorN;
                VnText::setText(d->txtSoTiepNhan(), QStringLiteral("77"));
                d->txtNgayTN()->setText(QStringLiteral("05/03/2026"));
                d->OptDaTruyen()->setChecked(true);
                d->cmdThucHien()->click();
                return 0;
            },
            QStringLiteral("frmXulyKhaiDienTu"));
        w->button(QStringLiteral("cmdXuLyKhaiDienTu"))->click();
        QCOMPARE(opened, QStringLiteral("X"));
        QCOMPARE(c.TTTK, QStringLiteral("E"));
        QVERIFY(w->button(QStringLiteral("cmdXuLyDangKy"))->isEnabled());
        dialogs.expectModal(
            [](QWidget *window) {
                auto *d = qobject_cast<frmXuLyDangKy *>(window);
                VnText::setText(d->txtSoTK(), QStringLiteral("321"));
                d->txtNgayDK()->setText(QStringLiteral("06/03/2026"));
                d->cmdThucHien()->click();
                return 0;
            },
            QStringLiteral("frmXuLyDangKy"));
        w->button(QStringLiteral("cmdXuLyDangKy"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.TTTK, QStringLiteral("D"));
        QCOMPARE(w->text(QStringLiteral("txtSoTK")), QStringLiteral("321"));
        expectSame(f.header(key), "TTTK", QStringLiteral("D"));
        QVERIFY(!c.isDataChanged);

        // A registered declaration cannot be deleted, nor its type changed, until it is edited.
        QVERIFY(!w->button(QStringLiteral("cmdXoa"))->isEnabled());
        QVERIFY(!w->typeButton(QStringLiteral("chkLHKD"))->isEnabled());
        dialogs.expectMessage(QStringLiteral("söa tê khai nµy"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("chÕ ®é söa"), MsgResult::Ok);
        w->button(QStringLiteral("cmdEdit"))->click();
        QVERIFY(w->button(QStringLiteral("cmdXoa"))->isEnabled());
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        w->button(QStringLiteral("cmdXoa"))->click();
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), QString());
        QCOMPARE(dialogs.pending(), 0);
    }

    /// The origin, unit and HTS unit shown by name from the lists the window keeps.
    void unboundColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("origin");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line number") << 0 << QVariant() << QStringLiteral("1");
        QTest::newRow("origin") << 4 << QVariant(QStringLiteral("JP")) << QStringLiteral("Japan");
        QTest::newRow("no origin") << 4 << QVariant() << QStringLiteral("as passed");
        QTest::newRow("unit") << 6 << QVariant() << QStringLiteral("Chiec");
        QTest::newRow("unknown HTS unit") << 20 << QVariant() << QStringLiteral("as passed");
    }
    void unboundColumns()
    {
        QFETCH(int, column);
        QFETCH(QVariant, origin);
        QFETCH(QString, shown);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        clsToKhaiXuatForm &c = ExportFixture::openNew()->objForm.get();
        c.oRsDHangMDDK->addNew();
        c.oRsDHangMDDK->setValue(QStringLiteral("NUOC_XX"), origin);
        c.DrdDVT_Close(QStringLiteral("CAI"));
        c.DrdDVT_HTS_Close(QStringLiteral("ZZ"));
        // Closing a drop-down without a choice leaves the unit as it was.
        c.DrdDVT_Close(QVariant());
        QVariant value = QStringLiteral("as passed");
        c.UbcFetch_HangKB(c.oRsDHangMDDK->bookmark(), column, value);
        QCOMPARE(value.toString(), shown);
    }

    /// F6 reads goods lines from a workbook of the export kind's goods, once there is a rate.
    void workbookLines()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        QStringList ran;
        for (const QString &name :
             {QStringLiteral("frmSPTKFromEXcel"), QStringLiteral("frmNPLTKFromEXcel")}) {
            ExportDeclarationLinks::set(name, [&ran, name](clsToKhaiXuatForm &) { ran << name; });
        }
        const auto forget = qScopeGuard([] {
            ExportDeclarationLinks::set(QStringLiteral("frmSPTKFromEXcel"), {});
            ExportDeclarationLinks::set(QStringLiteral("frmNPLTKFromEXcel"), {});
        });
        frmToKhaiXuat *w = ExportFixture::openNew();
        w->SSTabTKX()->setCurrentIndex(1);
        dialogs.expectMessage(QStringLiteral("ty gi¸ nguyªn tÖ"), MsgResult::Ok);
        QTest::keyClick(w->grdHangKB(), Qt::Key_F6);
        QVERIFY(ran.isEmpty());
        w->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("23000"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F6);
        w->OptXuatNPL()->click();
        QTest::keyClick(w->grdHangKB(), Qt::Key_F6);
        QCOMPARE(ran, (QStringList{QStringLiteral("frmSPTKFromEXcel"), QStringLiteral("frmNPLTKFromEXcel")}));
    }

    /// The print notice asks about unsaved changes first; Cancel stays and says nothing.
    void printNotice_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("noticed");
        QTest::newRow("no") << int(MsgResult::No) << true;
        QTest::newRow("cancel") << int(MsgResult::Cancel) << false;
    }
    void printNotice()
    {
        QFETCH(int, answer);
        QFETCH(bool, noticed);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Sender"));
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), answer);
        if (noticed) {
            dialogs.expectMessage(QStringLiteral("In tê khai"), MsgResult::Ok);
        }
        w->objForm->InToKhai();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), noticed ? 2 : 1);
        w->objForm->isDataChanged = false;
    }

    /// The export kind of the declaration shown last carries into the next new one.
    void exportKindCarriesOver()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w = ExportFixture::openNew();
        clsToKhaiXuatForm &c = w->objForm.get();
        w->OptXuatNPL()->click();
        ExportFixture::fillHeader(w);
        ExportFixture::addLine(w, QStringLiteral("A"), 2, 3);
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG")).toString(), QStringLiteral("NPL A"));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.SaveToKhaiXuat());
        expectSame(f.header(c.key_ToKhaiID), "XUAT_NPL_SP", QStringLiteral("N"));
        w->button(QStringLiteral("cmdTKMoi"))->click();
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(c.XuatSP_NPL, QStringLiteral("N"));
        QVERIFY(w->OptXuatNPL()->isChecked());
        w->button(QStringLiteral("cmDDong"))->click();
        ExportFixture::openNew();
        QCOMPARE(c.XuatSP_NPL, QStringLiteral("S"));
        QVERIFY(w->OptXuatSP()->isChecked());
    }
};

PARV_TEST(ExportDeclarationStorageTest)
PARV_TEST(ExportDeclarationWindowTest)
#include "tst_exportdeclaration.moc"
