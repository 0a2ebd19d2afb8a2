#include "StaleSaves.h"
#include "TestRegistry.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmChonNPLChoSP.h"
#include "catalogues/frmChonNPLVNChoSP.h"
#include "catalogues/frmChonSPChepDM.h"
#include "common/frmShowError.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "tst_normfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString savedText = QStringLiteral("§· ghi xong !");
const QString changedQuestion = QStringLiteral("D÷ liÖu ®· thay ®æi");
const QString settledText = QStringLiteral("M· s¶n phÈm nµy ®· tham gia thanh lý, kh«ng thÓ söa");

// Drives a raw-material picker: moves the not-chosen rows of these codes across, then OK.
std::function<int(QWidget *)> pickCodes(const QStringList &codes)
{
    return [codes](QWidget *window) {
        auto *picker = qobject_cast<NormMaterialPickerWindow *>(window);
        if (!picker) {
            return 0;
        }
        for (const QString &code : codes) {
            RecordsetPtr offered = picker->grdNPLChuaChon()->recordset();
            offered->moveFirst();
            if (offered->find(QStringLiteral("MA_NPL='") + code + QLatin1Char('\''))) {
                picker->addOneButton()->click();
            }
        }
        picker->okButton()->setEnabled(true);
        picker->okButton()->click();
        return 1;
    };
}

} // namespace

/// The norms window driven as a clerk uses it, on both databases.
class NormWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void clerkRoad_data() { TestDatabase::addKindRows(); }
    void clerkRoad()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.material(QStringLiteral("A")));
        QVERIFY(fx.material(QStringLiteral("B")));
        QVERIFY(fx.material(QStringLiteral("C"), QStringLiteral("CAI")));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("Ch­a chän s¶n phÈm!"));
        QVERIFY(!w->cmdChonNPL()->isEnabled());
        QVERIFY(!w->cmdGhi()->isEnabled());

        NormFixture::choose(w, QStringLiteral("SP1"));
        QCOMPARE(w->objForm->Key_Ma_SP, QStringLiteral("SP1"));
        QVERIFY(w->cmdChonNPL()->isEnabled());
        QVERIFY(!w->cmdGhi()->isEnabled());

        // Through the picker: A and B.
        dialogs.expectModal(pickCodes({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("frmChonNPLChoSP"));
        w->cmdChonNPL()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listCodes(w->objForm->lines(false)), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(w->cmdGhi()->isEnabled());

        // By code on the new-row line: C with its name and unit from the catalogue.
        DataGrid *grid = w->grdNPLDMList();
        typeGoodsCell(grid, -1, 1, QStringLiteral("C"));
        const RecordsetPtr lines = w->objForm->lines(false);
        QCOMPARE(lines->recordCount(), 3);
        QCOMPARE(lines->value(QStringLiteral("Ten_NPL")).toString(), QStringLiteral("NPL C"));
        QCOMPARE(lines->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("CAI"));

        // Norms and loss rates; the norm with loss follows.
        for (int row = 0; row < 3; ++row) {
            typeGoodsCell(grid, row, 4, QString::number(row + 2));
            typeGoodsCell(grid, row, 5, QStringLiteral("5"));
        }
        typeGoodsCell(grid, 0, 5, QStringLiteral("10"));
        lines->moveFirst();
        QCOMPARE(lines->value(QStringLiteral("DM_CHUNG")).toDouble(), 2.2);

        dialogs.expectMessage(savedText, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!w->cmdGhi()->isEnabled());
        QCOMPARE(fx.codes(QStringLiteral("SP1")),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT DM_CHUNG FROM DDINHMUC WHERE MA_NPL = 'C'")).toDouble(), 4.2);
        // Header defaults: number 1, today's date.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT SO_DM FROM DDINHMUC_TT WHERE MA_SP = 'SP1'")).toInt(), 1);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT NGAY_DK FROM DDINHMUC_TT WHERE MA_SP = 'SP1'")).toDate(),
                 QDate::currentDate());

        // Close, reopen: the norm is read back.
        w->cmDDong()->click();
        QVERIFY(!w->isLoaded());
        w->showForm();
        NormFixture::choose(w, QStringLiteral("SP1"));
        QCOMPARE(w->objForm->lines(false)->recordCount(), 3);
        QCOMPARE(w->txtSO_DM()->number(), 1.0);

        // Delete the whole norm.
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸"), MsgResult::Yes);
        w->cmdXoa()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.lines(QStringLiteral("SP1")), 0);
        QCOMPARE(fx.headers(QStringLiteral("SP1")), 0);
        QCOMPARE(w->objForm->lines(false)->recordCount(), 0);
        QVERIFY(!w->objForm->isChanged());
        w->close();
        QVERIFY(!w->isLoaded());
    }

    void saveRoad_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("settled");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("yesAnswers"); // C0 questions answered Yes before a No (3: all)
        QTest::addColumn<bool>("saved");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray p = name.toLatin1();
            QTest::newRow(QByteArray(p + " not settled").constData()) << kind << 0 << QStringLiteral("C1") << 0 << true;
            QTest::newRow(QByteArray(p + " settled C1").constData()) << kind << 1 << QStringLiteral("C1") << 0 << false;
            QTest::newRow(QByteArray(p + " settled C0 three yes").constData()) << kind << 1 << QStringLiteral("C0") << 3 << true;
            QTest::newRow(QByteArray(p + " settled C0 no at second").constData()) << kind << 2 << QStringLiteral("C0") << 1 << false;
        }
    }
    void saveRoad()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, settled);
        QFETCH(QString, level);
        QFETCH(int, yesAnswers);
        QFETCH(bool, saved);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        Global::state().gsUserLevel = level;
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.header(QStringLiteral("SP1"), settled));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        QCOMPARE(VnText::text(w->txt_CO()), QStringLiteral("XL"));
        // The size alone marks the norm changed.
        w->txt_CO()->setFocus();
        QTest::keyClicks(w->txt_CO(), QStringLiteral("L"));
        QVERIFY(w->objForm->isChanged());
        QVERIFY(w->cmdGhi()->isEnabled());
        if (settled >= 1 && level != QLatin1String("C0")) {
            dialogs.expectMessage(settledText, MsgResult::Ok);
        }
        if (level == QLatin1String("C0") && settled >= 1) {
            for (int i = 0; i < std::min(yesAnswers + 1, 3); ++i) {
                dialogs.expectMessage(QStringLiteral("b¹n cã ch¾c ch¾n söa kh«ng"),
                                      i < yesAnswers ? MsgResult::Yes : MsgResult::No);
            }
        }
        if (saved) {
            dialogs.expectMessage(savedText, MsgResult::Ok);
        }
        QCOMPARE(w->objForm->SaveForm(), saved);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT _CO FROM DDINHMUC_TT WHERE MA_SP = 'SP1'")).toString(),
                 saved ? QStringLiteral("XLL") : QStringLiteral("XL"));
        QCOMPARE(w->objForm->isChanged(), !saved);
        // The settlement mark is never written by the window.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT THANH_LY FROM DDINHMUC_TT WHERE MA_SP = 'SP1'")).toInt(), settled);
        if (!saved) {
            dialogs.expectMessage(changedQuestion, MsgResult::No);
        }
        w->close();
    }

    void saveRefusals_data() { TestDatabase::addKindRows(); }
    void saveRefusals()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.product(QStringLiteral("SP2")));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("B"), 3.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("C"), 1.0, 0.0, true));
        // An orphan header of another product goes with the next save.
        QVERIFY(fx.header(QStringLiteral("SP2")));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));

        // A zero norm on the domestic list: refused there, with the cursor on it.
        typeGoodsCell(w->grdNPLDMList_VN(), 0, 4, QStringLiteral("0"));
        w->SSTab1()->setCurrentIndex(0);
        dialogs.expectMessage(QStringLiteral("Ph¶i nhËp ®Þnh møc > 0"), MsgResult::Ok);
        QVERIFY(!w->objForm->SaveForm());
        QCOMPARE(w->SSTab1()->currentIndex(), 1);
        QCOMPARE(w->grdNPLDMList_VN()->currentColumn(), 4);
        // An emptied norm on the imported list.
        typeGoodsCell(w->grdNPLDMList_VN(), 0, 4, QStringLiteral("1"));
        w->objForm->lines(false)->moveLast();
        w->objForm->lines(false)->setValue(QStringLiteral("DM_SD"), QVariant());
        w->objForm->lines(false)->moveFirst();
        dialogs.expectMessage(QStringLiteral("Ph¶i nhËp ®Þnh møc > 0"), MsgResult::Ok);
        QVERIFY(!w->objForm->SaveForm());
        QCOMPARE(w->SSTab1()->currentIndex(), 0);
        QCOMPARE(w->objForm->lines(false)->absolutePosition(), 2);
        QCOMPARE(fx.headers(QStringLiteral("SP2")), 1);

        // The norm declared meanwhile: refused as declared.
        w->objForm->lines(false)->setValue(QStringLiteral("DM_SD"), 4.0);
        QVERIFY(fx.exec(QStringLiteral("UPDATE SSP SET TrangThaiKBDM = 1 WHERE MA_SP = 'SP1'")));
        dialogs.expectMessage(QStringLiteral("§Þnh møc nµy ®· khai b¸o kh«ng thÓ söa"), MsgResult::Ok);
        QVERIFY(!w->objForm->SaveForm());
        QVERIFY(fx.exec(QStringLiteral("UPDATE SSP SET TrangThaiKBDM = 0 WHERE MA_SP = 'SP1'")));

        // A failure inside the save writes nothing at all.
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE DDinhMuc_VN")));
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!w->objForm->SaveForm());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().contains(savedText));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT DM_SD FROM DDINHMUC WHERE MA_NPL = 'B'")).toDouble(), 3.0);
        QCOMPARE(fx.headers(QStringLiteral("SP1")), 0);
        QCOMPARE(fx.headers(QStringLiteral("SP2")), 1);
        QVERIFY(w->objForm->isChanged());
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        w->close();
    }

    void declaredIsLocked_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("declared");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" declared"))) << kind << 1;
            QTest::newRow(qPrintable(name + QStringLiteral(" approved"))) << kind << 2;
        }
    }
    void declaredIsLocked()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, declared);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1"), declared));
        QVERIFY(fx.product(QStringLiteral("SP2")));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("C"), 1.0, 0.0, true));
        bool imported = false;
        NormHooks::instance().importIntoOpenNorm = [&](QWidget *, OpenNorm &) { imported = true; };
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        QVERIFY(w->objForm->isLocked());
        // LockTTDM: the six header inputs and the line grids.
        const QList<QLineEdit *> header{w->txt_CO(),      w->txt_SO_HD_BAN(), w->txt_NGAY_HD_BAN(),
                                        w->txt_SOLUONG(), w->txtSO_DM(),      w->txtNgay_DK()};
        for (QLineEdit *input : header) {
            QVERIFY2(input->isReadOnly(), qPrintable(input->objectName()));
        }
        for (DataGrid *grid : {w->grdNPLDMList(), w->grdNPLDMList_VN()}) {
            QVERIFY(!grid->allowUpdate());
            QVERIFY(!grid->allowAddNew());
        }
        for (QPushButton *b : {w->cmdChonNPL(), w->cmdChonNPL_VN(), w->cmdGhi(), w->cmdXoa(), w->cmdCopyDM()}) {
            QVERIFY(!b->isEnabled());
        }
        // No key, import or line path changes it, and Save stays off.
        QTest::keyClick(w->grdNPLDMList_VN(), Qt::Key_F8);
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F8);
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F9);
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F12);
        w->objForm->DataChanged();
        w->objForm->GrdChanged_VN(4);
        QVERIFY(!w->objForm->addLine(true, QStringLiteral("X"), {}, {}, 1, 0, {}));
        QVERIFY(!imported);
        QCOMPARE(w->objForm->lines(false)->recordCount(), 1);
        QCOMPARE(w->objForm->lines(true)->recordCount(), 1);
        QVERIFY(!w->objForm->isChanged());
        QVERIFY(!w->cmdGhi()->isEnabled());
        QCOMPARE(dialogs.shown().size(), 0);

        // UnlockTTDM: a norm not yet declared takes typing again.
        NormFixture::choose(w, QStringLiteral("SP2"));
        for (QLineEdit *input : header) {
            QVERIFY2(!input->isReadOnly(), qPrintable(input->objectName()));
        }
        for (DataGrid *grid : {w->grdNPLDMList(), w->grdNPLDMList_VN()}) {
            QVERIFY(grid->allowUpdate());
            QVERIFY(grid->allowAddNew());
        }
        w->close();
    }

    void pickerMerge_data() { TestDatabase::addKindRows(); }
    void pickerMerge()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        for (const char *code : {"A", "C", "D"}) {
            QVERIFY(fx.material(QString::fromLatin1(code)));
        }
        QVERIFY(fx.material(QStringLiteral("H"), QStringLiteral("KG"), 0)); // hidden from pickers
        QVERIFY(fx.material(QStringLiteral("U"), QStringLiteral("NOUNIT")));  // unit not in SDVT
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("H"), 1.0, 0.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("U"), 1.0, 0.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("C"), 3.0, 0.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("H"), 1.0, 0.0, true));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        QStringList preloaded;
        dialogs.expectModal(
            [&preloaded](QWidget *window) {
                auto *picker = qobject_cast<frmChonNPLChoSP *>(window);
                preloaded = listCodes(picker->objForm->oRsNPLChon);
                return pickCodes({QStringLiteral("D")})(window);
            },
            QStringLiteral("frmChonNPLChoSP"));
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F9);
        QCOMPARE(dialogs.pending(), 0);
        // The hidden and the unit-less materials are in neither list, so they leave the norm.
        QCOMPARE(preloaded, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        const RecordsetPtr lines = w->objForm->lines(false);
        QCOMPARE(listCodes(lines), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
        lines->moveFirst();
        QCOMPARE(lines->value(QStringLiteral("DM_SD")).toDouble(), 2.0);
        QCOMPARE(lines->value(QStringLiteral("DM_CHUNG")).toDouble(), 2.1);
        lines->moveLast();
        QVERIFY(lines->value(QStringLiteral("DM_SD")).isNull());
        QCOMPARE(lines->value(QStringLiteral("Ma_SP")).toString(), QStringLiteral("SP1"));
        QVERIFY(w->objForm->isChanged());
        QVERIFY(w->objForm->recomputeEnabled());

        // The domestic picker offers hidden materials; an empty choice empties the list.
        dialogs.expectModal(
            [&preloaded](QWidget *window) {
                auto *picker = qobject_cast<frmChonNPLVNChoSP *>(window);
                preloaded = listCodes(picker->objForm->oRsNPLChon);
                picker->removeAllButton()->click();
                picker->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonNPLVNChoSP"));
        w->objForm->ChoPhepNPL_VN(QStringLiteral("1"));
        w->cmdChonNPL_VN()->click();
        QCOMPARE(preloaded, QStringList{QStringLiteral("H")});
        QCOMPARE(w->objForm->lines(true)->recordCount(), 0);

        // Cancel leaves the lines as they are.
        dialogs.expectModal(
            [](QWidget *window) {
                qobject_cast<frmChonNPLChoSP *>(window)->cancelButton()->click();
                return 0;
            },
            QStringLiteral("frmChonNPLChoSP"));
        w->cmdChonNPL()->click();
        QCOMPARE(lines->recordCount(), 3);

        // A settled norm refuses the pickers, whatever the level.
        Global::state().gsUserLevel = QStringLiteral("C0");
        QVERIFY(fx.header(QStringLiteral("SP1"), 1));
        w->objForm->openProduct(QStringLiteral("SP1"));
        dialogs.expectMessage(settledText, MsgResult::Ok);
        w->cmdChonNPL()->click();
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    void addByCodeAndDelete_data() { TestDatabase::addKindRows(); }
    void addByCodeAndDelete()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.material(QStringLiteral("A")));
        QVERIFY(fx.material(QStringLiteral("B"), QStringLiteral("CAI"), 0)); // hidden: still found by code
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("X"), 1.0, 0.0));
        QVERIFY(fx.product(QStringLiteral("SP2")));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        const RecordsetPtr lines = w->objForm->lines(false);
        lines->moveLast();
        // A code another line has: told, nothing filled.
        dialogs.expectMessage(QStringLiteral("Nguyªn phô liÖu cã m·:A ®· cã"), MsgResult::Ok);
        w->objForm->AddNPLByMa(QStringLiteral("A"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(lines->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("X"));
        // A code the catalogue lacks: nothing changes, silently.
        w->objForm->AddNPLByMa(QStringLiteral("NONE"));
        QCOMPARE(lines->value(QStringLiteral("Ten_NPL")).toString(), QStringLiteral("NPL X"));
        // A hidden catalogue code fills the line.
        w->objForm->AddNPLByMa(QStringLiteral("B"));
        QCOMPARE(lines->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("B"));
        QCOMPARE(lines->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("CAI"));
        QCOMPARE(lines->value(QStringLiteral("DM_SD")).toDouble(), 1.0);
        // The line's own code again: refreshed, no message.
        w->objForm->AddNPLByMa(QStringLiteral("B"));
        QCOMPARE(dialogs.shown().size(), 1);

        // F8 on the last line leaves the new last line current.
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F8);
        QCOMPARE(lines->recordCount(), 1);
        QCOMPARE(lines->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("A"));
        QVERIFY(w->cmdGhi()->isEnabled());
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F8);
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F8);
        QCOMPARE(lines->recordCount(), 0);

        // Choosing another product with unsaved changes asks first; Cancel stays.
        dialogs.expectMessage(changedQuestion, MsgResult::Cancel);
        NormFixture::choose(w, QStringLiteral("SP2"));
        QCOMPARE(w->objForm->Key_Ma_SP, QStringLiteral("SP1"));
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        w->close();
        QVERIFY(!w->isLoaded());
        QCOMPARE(fx.lines(QStringLiteral("SP1")), 2);
    }

    void find_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // empty: not found
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        for (const auto &[n, kind] : TestDatabase::kinds()) {
            const QByteArray p = n.toLatin1();
            QTest::newRow(QByteArray(p + " code with blanks").constData()) << kind << QStringLiteral(" B2 ") << QString()
                                                   << QStringLiteral("B2") << 1 << QString();
            QTest::newRow(QByteArray(p + " code wins over name").constData()) << kind << QStringLiteral("A'1") << QStringLiteral("B")
                                                      << QStringLiteral("A'1") << 1 << QString();
            QTest::newRow(QByteArray(p + " name part").constData()) << kind << QString() << QStringLiteral("b2") << QStringLiteral("B2") << 2
                                            << QString();
            QTest::newRow(QByteArray(p + " code missing").constData()) << kind << QStringLiteral("Z") << QString() << QString() << 0
                                               << QStringLiteral("Kh«ng t×m thÊy NPL cã m· :Z");
            QTest::newRow(QByteArray(p + " name missing").constData()) << kind << QString() << QStringLiteral("zz") << QString() << 0
                                               << QStringLiteral("Kh«ng t×m thÊy NPL:zz");
        }
    }
    void find()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, found);
        QFETCH(int, column);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A'1"), 2.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("B2"), 2.0));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        const RecordsetPtr lines = w->objForm->lines(false);
        lines->moveLast();
        bool boxOpenAfter = true;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *box = qobject_cast<GoodsFindBox *>(window);
                box->codeBox()->setText(VnText::toScreen(code));
                box->nameBox()->setText(VnText::toScreen(name));
                if (!message.isEmpty()) {
                    dialogs.expectMessage(message, MsgResult::Ok);
                }
                box->findButton()->click();
                boxOpenAfter = box->isVisible();
                box->close();
                return 0;
            },
            QStringLiteral("frmNPLFind"));
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F5);
        QCOMPARE(dialogs.pending(), 0);
        if (found.isEmpty()) {
            QVERIFY(boxOpenAfter);
            QCOMPARE(lines->value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("B2"));
        } else {
            QVERIFY(!boxOpenAfter);
            QCOMPARE(lines->value(QStringLiteral("MA_NPL")).toString(), found);
            QCOMPARE(w->grdNPLDMList()->currentColumn(), column);
        }
        w->close();
    }

    void copyFromAnotherProduct_data() { TestDatabase::addKindRows(); }
    void copyFromAnotherProduct()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("T'1")));
        QVERIFY(fx.product(QStringLiteral("SRC")));
        QVERIFY(fx.product(QStringLiteral("HEADONLY")));
        QVERIFY(fx.line(QStringLiteral("SRC"), QStringLiteral("B"), 1.0, 0.0));
        QVERIFY(fx.line(QStringLiteral("SRC"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SRC"), QStringLiteral("S"), 1.0, 0.0, true));
        QVERIFY(fx.line(QStringLiteral("SRC"), QStringLiteral("Z"), 1.0, 0.0, false, QStringLiteral("HQ2")));
        QVERIFY(fx.header(QStringLiteral("SRC"), 1, 42));
        QVERIFY(fx.header(QStringLiteral("HEADONLY")));
        QVERIFY(fx.header(QStringLiteral("T'1"), 0, 3));
        QVERIFY(fx.line(QStringLiteral("T'1"), QStringLiteral("V"), 1.0, 0.0, true));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("T'1"));
        // Unsaved lines are asked about first; No drops them.
        QVERIFY(w->objForm->addLine(false, QStringLiteral("Q"), QStringLiteral("NPL Q"), {}, 1, 0, {}));
        w->objForm->dataChanged();
        QVERIFY(w->objForm->isChanged());
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        QStringList offered;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *copy = qobject_cast<frmChonSPChepDM *>(window);
                if (copy->cmdChon()->isEnabled()) {
                    return 0; // choose before a pick
                }
                ComboList *combo = copy->cboSPList();
                for (int i = 0; i < combo->rowCount(); ++i) {
                    offered << combo->rowText(i, 0);
                }
                dialogs.expectMessage(QStringLiteral("§· chÐp xong"), MsgResult::Ok);
                combo->setCurrentIndex(combo->findText(QStringLiteral("SRC")));
                copy->cmdChon()->click();
                return 1;
            },
            QStringLiteral("frmChonSPChepDM"));
        w->cmdCopyDM()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(offered, QStringList{QStringLiteral("SRC")});
        QCOMPARE(fx.codes(QStringLiteral("T'1")), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        QCOMPARE(fx.codes(QStringLiteral("T'1"), true), QStringList{QStringLiteral("V")});
        QCOMPARE(fx.scalar(QStringLiteral("SELECT THANH_LY FROM DDINHMUC_TT WHERE MA_SP = 'T''1'")).toInt(), 0);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT SO_DM FROM DDINHMUC_TT WHERE MA_SP = 'T''1'")).toInt(), 42);
        // The window shows the copy at once, with nothing to save.
        QCOMPARE(listCodes(w->objForm->lines(false)), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        QVERIFY(!w->objForm->isChanged());
        QCOMPARE(w->txtSO_DM()->number(), 42.0);

        // A product with stored lines refuses the copy.
        dialogs.expectMessage(QStringLiteral("M· nµy ®· cã ®Þnh møc, kh«ng thÓ chÐp tõ m· kh¸c"), MsgResult::Ok);
        w->cmdCopyDM()->click();
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    void hooksAndDomesticSwitch_data() { TestDatabase::addKindRows(); }
    void hooksAndDomesticSwitch()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.product(QStringLiteral("SP2")));
        QStringList printed;
        NormHooks::instance().printForm79 = [&](const QString &code) { printed << QStringLiteral("79 ") + code; };
        NormHooks::instance().importIntoOpenNorm = [](QWidget *, OpenNorm &open) {
            QVERIFY(!open.isLocked());
            QVERIFY(open.addLine(false, QStringLiteral("A"), QStringLiteral("NPL A"), QStringLiteral("KG"), 2, 5, {}));
            open.dataChanged();
        };
        NormHooks::instance().importManyProducts = [&](QWidget *, OpenNorm *open) {
            fx.line(open->productCode(), QStringLiteral("W"), 1.0);
            return QStringList{open->productCode()};
        };
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        QVERIFY(!w->SSTab1()->isTabEnabled(1));
        NormFixture::choose(w, QStringLiteral("SP1"));
        QVERIFY(w->cmdIn()->isEnabled());
        QVERIFY(!w->cmdInDN()->isEnabled());
        w->cmdIn()->click();
        QCOMPARE(printed, QStringList{QStringLiteral("79 SP1")});

        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F12);
        const RecordsetPtr lines = w->objForm->lines(false);
        QCOMPARE(lines->recordCount(), 1);
        QCOMPARE(lines->value(QStringLiteral("DM_CHUNG")).toDouble(), 2.1);
        QVERIFY(w->cmdGhi()->isEnabled());

        // F6 writes the open product: asked about the unsaved line, then read again.
        dialogs.expectMessage(changedQuestion, MsgResult::No);
        QTest::keyClick(w->grdNPLDMList(), Qt::Key_F6);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listCodes(w->objForm->lines(false)), QStringList{QStringLiteral("W")});
        QVERIFY(!w->objForm->isChanged());

        // The domestic switch: stored machine-wide and applied at once.
        w->chkNPL_VN()->click();
        QVERIFY(w->SSTab1()->isTabEnabled(1));
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("IsNhapDMNPL_VN")),
                 QStringLiteral("1"));
        w->objForm->ChoPhepNPL_VN(QStringLiteral("2"));
        QVERIFY(!w->SSTab1()->isTabEnabled(1));
        w->close();
    }

    /// A second workstation changes, adds to, deletes or holds the norm the window shows. The
    /// save, which writes the whole header and both lists, refuses in words instead of storing
    /// the window's stale norm over it, and keeps what was typed; opened again, it saves.
    void otherWorkstation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("other");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *other :
                 {"changes the header", "changes a line", "adds a domestic line", "deletes", "locks"}) {
                QTest::addRow("%s B %s", qPrintable(name), other) << kind << QString::fromLatin1(other);
            }
        }
    }
    void otherWorkstation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, other);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("A"), 2.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("B"), 3.0, 5.0));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("C"), 1.0, 0.0, true));
        QVERIFY(fx.header(QStringLiteral("SP1")));
        ScriptedDialogs dialogs;
        frmDinhMuc *w = NormFixture::open();
        NormFixture::choose(w, QStringLiteral("SP1"));
        const auto norm = [&fx](const char *code) {
            return fx.scalar(QStringLiteral("SELECT DM_SD FROM DDINHMUC WHERE MA_SP = 'SP1' AND MA_NPL = ?"),
                             {QString::fromLatin1(code)});
        };
        const auto size = [&fx] {
            return fx.scalar(QStringLiteral("SELECT _CO FROM DDINHMUC_TT WHERE MA_SP = 'SP1'")).toString();
        };
        // Workstation A changes the size and the first line's norm.
        const auto edit = [w] {
            w->txt_CO()->setFocus();
            QTest::keyClicks(w->txt_CO(), QStringLiteral("L"));
            w->objForm->lines(false)->moveFirst();
            w->objForm->lines(false)->setValue(QStringLiteral("DM_SD"), 4.0);
        };
        edit();

        Connection b;
        QVERIFY2(OtherWorkstation::open(db, b), qPrintable(TestDatabase::errorsOf(b)));
        const auto run
            = [&b](const QString &sql) { QVERIFY2(b.execute(sql), qPrintable(TestDatabase::errorsOf(b))); };
        if (other == QLatin1String("changes the header")) {
            run(QStringLiteral("UPDATE DDINHMUC_TT SET _CO = 'M' WHERE MA_SP = 'SP1'"));
        } else if (other == QLatin1String("changes a line")) {
            run(QStringLiteral("UPDATE DDINHMUC SET DM_SD = 9 WHERE MA_SP = 'SP1' AND MA_NPL = 'B'"));
        } else if (other == QLatin1String("adds a domestic line")) {
            run(QStringLiteral(
                "INSERT INTO DDinhMuc_VN (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, "
                "TL_HH, DM_CHUNG) VALUES ('DN1', 'HQ1', 'SP1', 'D', 'NPL D', 'KG', 1, 0, 1)"));
        } else if (other == QLatin1String("deletes")) {
            run(QStringLiteral("DELETE FROM DDINHMUC WHERE MA_SP = 'SP1'"));
            run(QStringLiteral("DELETE FROM DDinhMuc_VN WHERE MA_SP = 'SP1'"));
            run(QStringLiteral("DELETE FROM DDINHMUC_TT WHERE MA_SP = 'SP1'"));
        } else {
            QVERIFY(StaleSaves::waitBriefly(db));
            QVERIFY(b.beginTransaction());
            run(QStringLiteral("UPDATE DDINHMUC_TT SET _CO = _CO WHERE MA_SP = 'SP1'"));
        }

        QString told;
        StaleSaves::expect(dialogs, other, told);
        QVERIFY(!w->objForm->SaveForm());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().contains(savedText));
        if (other == QLatin1String("locks")) {
            QVERIFY2(StaleSaves::tellsTheLock(told, kind), qPrintable(told));
            QVERIFY(b.rollback());
        }
        // B's norm stays as B left it, and the window keeps A's typing.
        QCOMPARE(VnText::text(w->txt_CO()), QStringLiteral("XLL"));
        QVERIFY(w->objForm->isChanged());
        if (other == QLatin1String("deletes")) {
            QCOMPARE(fx.headers(QStringLiteral("SP1")), 0);
            QCOMPARE(fx.lines(QStringLiteral("SP1")), 0);
        } else {
            QCOMPARE(size(), other == QLatin1String("changes the header") ? QStringLiteral("M")
                                                                          : QStringLiteral("XL"));
            QCOMPARE(norm("A").toDouble(), 2.0);
            QCOMPARE(norm("B").toDouble(), other == QLatin1String("changes a line") ? 9.0 : 3.0);
            QCOMPARE(fx.lines(QStringLiteral("SP1"), true),
                     other == QLatin1String("adds a domestic line") ? 2 : 1);
        }

        // Opened again, A's change goes in over what B stored.
        if (other != QLatin1String("deletes")) {
            dialogs.expectMessage(changedQuestion, MsgResult::No);
            NormFixture::choose(w, QStringLiteral("SP1"));
            edit();
            dialogs.expectMessage(savedText, MsgResult::Ok);
            QVERIFY(w->objForm->SaveForm());
            QCOMPARE(norm("A").toDouble(), 4.0);
            QCOMPARE(norm("B").toDouble(), other == QLatin1String("changes a line") ? 9.0 : 3.0);
            // The next save starts from what this one stored.
            w->objForm->lines(false)->moveFirst();
            w->objForm->lines(false)->setValue(QStringLiteral("DM_SD"), 5.0);
            dialogs.expectMessage(savedText, MsgResult::Ok);
            QVERIFY(w->objForm->SaveForm());
            QCOMPARE(norm("A").toDouble(), 5.0);
        }
        QCOMPARE(dialogs.pending(), 0);
        if (w->objForm->isChanged()) {
            dialogs.expectMessage(changedQuestion, MsgResult::No);
        }
        w->close();
    }
};

PARV_TEST(NormWindowTest)
#include "tst_normwindow.moc"
