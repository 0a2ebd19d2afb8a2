#include "../tst_profilefixture.h"
#include "TestRegistry.h"
#include "catalogues/PartnerHandOver.h"
#include "declarations/forms/ClsProfileForm.h"
#include "declarations/forms/ProfileStore.h"
#include "declarations/forms/frmProfile.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString Saved = QStringLiteral("§· ghi xong");

frmProfile *openWindow()
{
    frmProfile *w = Forms::instance<frmProfile>();
    w->showForm();
    return w;
}

using C = ProfileControls;

// A single-line or multi-line text box.
template<class Box>
QString text(frmProfile *w, Box *C::*box)
{
    return VnText::text(w->controls().*box);
}

template<class Box>
void type(frmProfile *w, Box *C::*box, const QString &value)
{
    VnText::setText(w->controls().*box, value);
}

// The user types a code and leaves the box.
void typeAndLeave(frmProfile *w, QLineEdit *C::*box, const QString &value)
{
    type(w, box, value);
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->controls().*box, &leave);
}

// The user picks the row of a code in a drop-down and closes it.
void choose(frmProfile *w, ComboList *C::*combo, const QString &code)
{
    ComboList *c = w->controls().*combo;
    c->setCurrentIndex(c->findBoundValue(code));
    emit c->closed();
}

QString comboText(frmProfile *w, ComboList *C::*combo)
{
    return (w->controls().*combo)->text();
}

bool optionOn(frmProfile *w, QRadioButton *C::*option)
{
    return (w->controls().*option)->isChecked();
}

QString gridColorSetting()
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                          QStringLiteral("IsGridColor"));
}

} // namespace

class ProfileWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A user without stored values: import tab, current office, default types, unchanged window,
    // and a profile row made at once.
    void firstOpeningShowsTheStartCodes()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        QCOMPARE(w->SSTab1()->currentIndex(), 0);
        QVERIFY(!w->SSTab1()->isTabEnabled(1));
        QVERIFY(WindowCatalog::contains(QStringLiteral("frmProfile"))); // the main menu opens it by name
        QCOMPARE(text(w, &C::txtMa_HQ), QStringLiteral("C01"));
        QCOMPARE(comboText(w, &C::cmbChiCucHQ), QStringLiteral("Chi côc A"));
        QCOMPARE(text(w, &C::txtMa_HQ_X), QStringLiteral("C01"));
        QCOMPARE(text(w, &C::txtMA_LH), QStringLiteral("NSX01"));
        QCOMPARE(comboText(w, &C::cmbLHINHMD), QStringLiteral("NhËp SXXK"));
        QVERIFY(optionOn(w, &C::chkLHSXXK));
        QCOMPARE(text(w, &C::txtMA_LH_X), QStringLiteral("XSX01"));
        QVERIFY(optionOn(w, &C::chkLHSXXK_X));
        QCOMPARE(text(w, &C::txtMA_DV), QStringLiteral("0100100100"));
        QCOMPARE(text(w, &C::txtTEN_DV_L1), QStringLiteral("C«ng ty May\nHµ Néi\n04-123"));
        QCOMPARE(text(w, &C::txtMA_DVKT), QString());
        QVERIFY(w->controls().chkGridColor->isChecked());
        QVERIFY(!w->cmdGhi()->isEnabled());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM Profile WHERE NguoiDung = 'thuy'")), 1);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 0);

        // An unchanged window closes without a question.
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    }

    // Set defaults of every kind of field, save, open a fresh window: the same values are back.
    void savedDefaultsComeBack_data() { TestDatabase::addKindRows(); }
    void savedDefaultsComeBack()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, &C::txtTENCH, QStringLiteral("Ng\u00adêi nhËn"));
        typeAndLeave(w, &C::txtMa_HQ_CK, QStringLiteral("c02"));
        typeAndLeave(w, &C::txtNUOC_XK_N, QStringLiteral("jp"));
        typeAndLeave(w, &C::txtMA_NT, QStringLiteral("usd"));
        typeAndLeave(w, &C::txtMA_CK_N, QStringLiteral("hph"));
        w->controls().chkLHKD->click();
        choose(w, &C::cmbPTVT, QStringLiteral("2"));
        choose(w, &C::cmbSDKGH_N, QStringLiteral("FOB"));
        choose(w, &C::cmbSPTTT, QStringLiteral("LC"));
        type(w, &C::txtTYGIA_VND, QStringLiteral(" 23500 "));
        w->controls().txtNGAY_HD->setDate(QDate(2024, 3, 5));
        w->controls().chkLHNTX_X->click();
        typeAndLeave(w, &C::txtMA_CK_X, QStringLiteral("sgn"));
        typeAndLeave(w, &C::txtNUOC_XK_X, QStringLiteral("kr"));
        choose(w, &C::cmbSDKGH_X, QStringLiteral("CIF"));
        w->controls().txtNGAY_HHGP_X->setDate(QDate(2025, 12, 31));
        type(w, &C::txtGIAYTO_X, QStringLiteral("Hîp ®ång"));
        w->controls().chkGridColor->click();
        QVERIFY(w->cmdGhi()->isEnabled());

        dialogs.expectMessage(Saved, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!w->cmdGhi()->isEnabled());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 72);
        QCOMPARE(fx.stored(QStringLiteral("NGAY_HD")).toString(), QStringLiteral("05/03/2024"));
        QCOMPARE(fx.stored(QStringLiteral("NGAY_HHGP_X")).toString(), QStringLiteral("31/12/2025"));
        QCOMPARE(fx.stored(QStringLiteral("NGAY_GP")).toString(), QString());
        QCOMPARE(fx.stored(QStringLiteral("TYGIA_VND")).toString(), QStringLiteral(" 23500 "));
        QCOMPARE(fx.stored(QStringLiteral("Ma_HQ_CK")).toString(), QStringLiteral("C02"));
        QCOMPARE(fx.stored(QStringLiteral("MA_LH")).toString(), QStringLiteral("NKD01"));
        QCOMPARE(fx.stored(QStringLiteral("PTVT")).toString(), QStringLiteral("2"));
        QCOMPARE(fx.stored(QStringLiteral("HangRoi")).toString(), QStringLiteral("0"));
        QCOMPARE(gridColorSetting(), QStringLiteral("0"));
        QCOMPARE(Global::state().IsGridColor, 0);

        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
        Forms::reset();
        w = openWindow();
        QCOMPARE(text(w, &C::txtTENCH), QStringLiteral("Ng\u00adêi nhËn"));
        QCOMPARE(text(w, &C::txtMa_HQ_CK), QStringLiteral("C02"));
        QCOMPARE(text(w, &C::txtNUOC_XK_N), QStringLiteral("JP"));
        QCOMPARE(comboText(w, &C::cmbSNUOC), QStringLiteral("NhËt B¶n"));
        QCOMPARE(text(w, &C::txtMA_NT), QStringLiteral("USD"));
        QCOMPARE(text(w, &C::txtMA_CK_N), QStringLiteral("HPH"));
        QCOMPARE(text(w, &C::txtMA_LH), QStringLiteral("NKD01"));
        QVERIFY(optionOn(w, &C::chkLHKD));
        QCOMPARE(comboText(w, &C::cmbPTVT), QStringLiteral("§\u00adêng bé"));
        QCOMPARE(comboText(w, &C::cmbSDKGH_N), QStringLiteral("FOB"));
        QCOMPARE(comboText(w, &C::cmbSPTTT), QStringLiteral("LC"));
        QCOMPARE(text(w, &C::txtTYGIA_VND), QStringLiteral(" 23500 "));
        QCOMPARE(w->controls().txtNGAY_HD->date(), QDate(2024, 3, 5));
        QCOMPARE(text(w, &C::txtMA_LH_X), QStringLiteral("XTA01"));
        QVERIFY(optionOn(w, &C::chkLHNTX_X));
        QCOMPARE(text(w, &C::txtMA_CK_X), QStringLiteral("SGN"));
        QCOMPARE(text(w, &C::txtNUOC_XK_X), QStringLiteral("KR"));
        QCOMPARE(comboText(w, &C::cmbSDKGH_X), QStringLiteral("CIF"));
        QCOMPARE(w->controls().txtNGAY_HHGP_X->date(), QDate(2025, 12, 31));
        QCOMPARE(text(w, &C::txtGIAYTO_X), QStringLiteral("Hîp ®ång"));
        QVERIFY(!w->controls().chkGridColor->isChecked());
        QVERIFY(!w->cmdGhi()->isEnabled());

        // A second save writes every key again and adds no row.
        type(w, &C::txtSO_HD, QStringLiteral("HD-01"));
        dialogs.expectMessage(Saved, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 72);
        QCOMPARE(fx.stored(QStringLiteral("SO_HD")).toString(), QStringLiteral("HD-01"));
    }

    // A key the database refuses: the error is reported, nothing of the save stays, no "saved"
    // is shown and the window keeps its changes; once the database takes it, the save goes through.
    void failedWriteShowsNoSaved_data() { TestDatabase::addKindRows(); }
    void failedWriteShowsNoSaved()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        const bool sqlite = kind == DatabaseKind::SQLite;
        QVERIFY(fx.exec(
            sqlite ? QStringLiteral("CREATE TRIGGER refuse_key BEFORE INSERT ON ProfileValue "
                                    "WHEN NEW.Ten = 'GIAYTO_X' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   : QStringLiteral("ALTER TABLE ProfileValue ADD CONSTRAINT refuse_key "
                                    "CHECK (Ten <> 'GIAYTO_X')")));
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, &C::txtTENCH, QStringLiteral("Ng\u00adêi nhËn"));
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            QVERIFY(!shown.text.contains(Saved));
        }
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 0);
        QVERIFY(w->cmdGhi()->isEnabled());
        QVERIFY(w->objForm().isChanged());

        QVERIFY(fx.exec(sqlite ? QStringLiteral("DROP TRIGGER refuse_key")
                               : QStringLiteral("ALTER TABLE ProfileValue DROP CONSTRAINT refuse_key")));
        dialogs.expectMessage(Saved, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 72);
        QCOMPARE(fx.stored(QStringLiteral("TENCH")).toString(), QStringLiteral("Ng\u00adêi nhËn"));
    }

    // An exchange rate of letters is refused on its tab before anything is written; an empty one
    // is taken.
    void exchangeRateOfLettersIsRefused_data()
    {
        QTest::addColumn<bool>("exportTab");
        QTest::addColumn<int>("tab");
        QTest::newRow("import") << false << 0;
        QTest::newRow("export") << true << 2;
    }
    void exchangeRateOfLettersIsRefused()
    {
        QFETCH(bool, exportTab);
        QFETCH(int, tab);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, exportTab ? &C::txtTYGIA_VND_X : &C::txtTYGIA_VND, QStringLiteral("abc"));
        w->SSTab1()->setCurrentIndex(3);
        dialogs.expectMessage(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tû gi¸ nguyªn tÖ"), MsgResult::Ok);
        QVERIFY(!w->objForm().SaveProfile());
        QCOMPARE(w->SSTab1()->currentIndex(), tab);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 0);
        QVERIFY(w->cmdGhi()->isEnabled());
    }

    // The reset empties the defaults of the tab showing, keeps what its tab keeps, and touches
    // neither the store nor the other tabs.
    void resetEmptiesTheTabShowing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("import") << 0;
        QTest::newRow("export") << 2;
        QTest::newRow("other settings") << 3;
    }
    void resetEmptiesTheTabShowing()
    {
        QFETCH(int, tab);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, &C::txtTENCH, QStringLiteral("A"));
        typeAndLeave(w, &C::txtNUOC_XK_N, QStringLiteral("JP"));
        type(w, &C::txtGIAYTO_N, QStringLiteral("G"));
        w->controls().txtNGAY_HD->setDate(QDate(2024, 1, 2));
        type(w, &C::txtTENCH_X, QStringLiteral("B"));
        typeAndLeave(w, &C::txtNUOC_XK_X, QStringLiteral("KR"));
        type(w, &C::txtGIAYTO_X, QStringLiteral("H"));
        dialogs.expectMessage(Saved, MsgResult::Ok);
        w->cmdGhi()->click();

        w->SSTab1()->setCurrentIndex(tab);
        w->cmdReset()->click();
        const bool import = tab == 0;
        const bool exports = tab == 2;
        QCOMPARE(text(w, &C::txtTENCH).isEmpty(), import);
        QCOMPARE(text(w, &C::txtMA_LH).isEmpty(), import);
        QCOMPARE(w->controls().txtNGAY_HD->isEmpty(), import);
        QCOMPARE(text(w, &C::txtNUOC_XK_N), QStringLiteral("JP"));
        QCOMPARE(text(w, &C::txtGIAYTO_N), QStringLiteral("G"));
        QVERIFY(optionOn(w, &C::chkLHSXXK));
        QCOMPARE(text(w, &C::txtTENCH_X).isEmpty(), exports);
        QCOMPARE(text(w, &C::txtNUOC_XK_X).isEmpty(), exports);
        QCOMPARE(comboText(w, &C::cmbSNUOC_X).isEmpty(), exports);
        QCOMPARE(text(w, &C::txtGIAYTO_X), QStringLiteral("H"));
        QCOMPARE(text(w, &C::txtMa_HQ), QStringLiteral("C01"));
        QCOMPARE(text(w, &C::txtMA_DV), QStringLiteral("0100100100"));
        QCOMPARE(w->cmdGhi()->isEnabled(), import || exports);
        QCOMPARE(fx.stored(QStringLiteral("TENCH")).toString(), QStringLiteral("A"));
    }

    // Every stored default goes through the window and comes back from a save unchanged, the
    // bill of lading's too although its tab cannot be chosen.
    void everyStoredDefaultSurvivesASave_data() { TestDatabase::addKindRows(); }
    void everyStoredDefaultSurvivesASave()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        const QList<std::pair<const char *, QString>> values = {
            {"Ma_HQ_CK", QStringLiteral("C02")},
            {"TENCH", QStringLiteral("Ng\u00adêi nhËn")},
            {"MaNguoiXK", QStringLiteral("XK01")},
            {"DV_DT", QStringLiteral("§Þa chØ")},
            {"MA_DVUT", QStringLiteral("UT01")},
            {"TEN_DVUT", QStringLiteral("Uû th¸c")},
            {"MA_LH", QStringLiteral("NKD01")},
            {"SO_HDTM", QStringLiteral("HDTM-1")},
            {"NGAY_HDTM", QStringLiteral("01/02/2024")},
            {"SO_GP", QStringLiteral("GP-1")},
            {"NGAY_GP", QStringLiteral("02/02/2024")},
            {"NGAY_HHGP", QStringLiteral("03/02/2025")},
            {"MA_NT", QStringLiteral("USD")},
            {"TYGIA_VND", QStringLiteral("23500")},
            {"SO_HD", QStringLiteral("HD-1")},
            {"NGAY_HD", QStringLiteral("04/02/2024")},
            {"NGAY_HHHD", QStringLiteral("05/02/2025")},
            {"NGAYDEN", QStringLiteral("06/02/2024")},
            {"NGAY_VANDON", QStringLiteral("07/02/2024")},
            {"TEN_PTVT_N", QStringLiteral("Tµu")},
            {"VAN_DON", QStringLiteral("VD-1")},
            {"NUOC_XK_N", QStringLiteral("JP")},
            {"CANGNN", QStringLiteral("Yokohama")},
            {"MA_CK_N", QStringLiteral("HPH")},
            {"GIAYTO_N", QStringLiteral("CO")},
            {"SPTTT", QStringLiteral("LC")},
            {"PTVT", QStringLiteral("2")},
            {"SDKGH_N", QStringLiteral("FOB")},
            {"So_Chung_Tu", QStringLiteral("B-1")},
            {"Ngay_Chung_Tu", QStringLiteral("08/02/2024")},
            {"Ngay_Den_PTVT", QStringLiteral("09/02/2024")},
            {"So_Hieu_PTVT", QStringLiteral("SH")},
            {"Ten_PTVT", QStringLiteral("Tµu 2")},
            {"HangRoi", QStringLiteral("1")},
            {"Ma_Hang_Van_Tai", QStringLiteral("HVT")},
            {"Ten_Hang_Van_Tai", QStringLiteral("H·ng")},
            {"NUOC_QT", QStringLiteral("JP")},
            {"NUOC_XN", QStringLiteral("KR")},
            {"Ma_Nguoi_Nhan_Hang", QStringLiteral("NN")},
            {"Ma_Nguoi_Giao_Hang", QStringLiteral("NG")},
            {"Ten_Nguoi_Nhan_Hang", QStringLiteral("NhËn")},
            {"Ten_Nguoi_Giao_Hang", QStringLiteral("Giao")},
            {"Ma_CK", QStringLiteral("SGN")},
            {"Cua_Khau_Xuat", QStringLiteral("Kobe")},
            {"Ma_Nguoi_Nhan_Hang_TG", QStringLiteral("TG")},
            {"SDKGH", QStringLiteral("CIF")},
            {"Ten_Nguoi_Nhan_Hang_TG", QStringLiteral("Trung gian")},
            {"Dia_Diem_Giao_Hang", QStringLiteral("Kho")},
            {"Ma_Cang_Do_Hang", QStringLiteral("VNSGN")},
            {"Ma_Cang_Xep_Hang", QStringLiteral("JPYOK")},
            {"Ten_Cang_Do_Hang", QStringLiteral("Sµi Gßn")},
            {"Ten_Cang_Xep_Hang", QStringLiteral("Yokohama")},
            {"Ma_HQ_CK_X", QStringLiteral("C01")},
            {"TENCH_X", QStringLiteral("Ng\u00adêi göi")},
            {"MaNguoiNK_X", QStringLiteral("NK")},
            {"DV_DT_X", QStringLiteral("Osaka")},
            {"MA_DVUT_X", QStringLiteral("U2")},
            {"TEN_DVUT_X", QStringLiteral("Uû th¸c 2")},
            {"MA_LH_X", QStringLiteral("XTA01")},
            {"SO_HD_X", QStringLiteral("HDX")},
            {"NGAY_HD_X", QStringLiteral("10/02/2024")},
            {"NGAY_HHHD_X", QStringLiteral("11/02/2025")},
            {"MA_CK_X", QStringLiteral("SGN")},
            {"MA_NT_X", QStringLiteral("JPY")},
            {"TYGIA_VND_X", QStringLiteral("160")},
            {"SO_GP_X", QStringLiteral("GPX")},
            {"NGAY_GP_X", QStringLiteral("12/02/2024")},
            {"NGAY_HHGP_X", QStringLiteral("13/02/2025")},
            {"NUOC_XK_X", QStringLiteral("KR")},
            {"GIAYTO_X", QStringLiteral("Invoice")},
            {"SDKGH_X", QStringLiteral("CIF")},
            {"SPTTT_X", QStringLiteral("TTR")},
        };
        QCOMPARE(values.size(), 72);
        ProfileStore store;
        store.load(QStringLiteral("thuy"), true);
        for (const auto &[key, value] : values) {
            store.setValue(QString::fromLatin1(key), value);
        }
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        QVERIFY(w->controls().chkHangRoi->isChecked());
        QCOMPARE(comboText(w, &C::cmbSCUAKHAU), QStringLiteral("C¶ng Sµi Gßn"));
        QVERIFY(!w->cmdGhi()->isEnabled());
        dialogs.expectMessage(Saved, MsgResult::Ok);
        QVERIFY(w->objForm().SaveProfile());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), 72);
        for (const auto &[key, value] : values) {
            QCOMPARE(fx.stored(QString::fromLatin1(key)).toString(), value);
        }
    }

    // Stored codes the lists no longer offer: the border-gate office is emptied, a currency keeps
    // its code with no name, a type outside the six options selects the unlabelled one.
    void storedCodesTheListsLack()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ProfileStore store;
        store.load(QStringLiteral("thuy"), true);
        store.setValue(QStringLiteral("Ma_HQ_CK"), QStringLiteral("C09"));
        store.setValue(QStringLiteral("MA_NT"), QStringLiteral("EUR"));
        store.setValue(QStringLiteral("MA_LH"), QStringLiteral("NXX99"));
        store.setValue(QStringLiteral("MA_LH_X"), QStringLiteral("XZZ99"));
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        QCOMPARE(text(w, &C::txtMa_HQ_CK), QString());
        QCOMPARE(comboText(w, &C::cmbChiCucHQ_CK), QString());
        QCOMPARE(text(w, &C::txtMA_NT), QStringLiteral("EUR"));
        QCOMPARE(comboText(w, &C::cmbSNGTE), QString());
        QCOMPARE(text(w, &C::txtMA_LH), QStringLiteral("NXX99"));
        QCOMPARE(comboText(w, &C::cmbLHINHMD), QStringLiteral("NhËp kh¸c"));
        QVERIFY(optionOn(w, &C::chkKhac));
        QCOMPARE(text(w, &C::txtMA_LH_X), QStringLiteral("XZZ99"));
        QVERIFY(optionOn(w, &C::chkKhac_X));
        // A typed type the list lacks empties the type and its name; the option stays.
        typeAndLeave(w, &C::txtMA_LH, QStringLiteral("NQQ"));
        QCOMPARE(text(w, &C::txtMA_LH), QString());
        QCOMPARE(comboText(w, &C::cmbLHINHMD), QString());
        QVERIFY(optionOn(w, &C::chkKhac));
        // Clicking an option shows its type with the name.
        w->controls().chkLHSXXK->click();
        QCOMPARE(text(w, &C::txtMA_LH), QStringLiteral("NSX01"));
        QCOMPARE(comboText(w, &C::cmbLHINHMD), QStringLiteral("NhËp SXXK"));
    }

    // A chosen trading partner fills the name-and-address box with its name, one blank and its
    // address (only the blank when the address is Null); the partner code stays.
    void chosenPartnerFillsTheNameBox_data()
    {
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with address") << QVariant(QStringLiteral("Tokyo")) << QStringLiteral("Sony Tokyo");
        QTest::newRow("null address") << QVariant() << QStringLiteral("Sony ");
    }
    void chosenPartnerFillsTheNameBox()
    {
        QFETCH(QVariant, address);
        QFETCH(QString, shown);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, &C::txtMaNguoiXK, QStringLiteral("XK9"));
        dialogs.expectModal(
            [address](QWidget *) {
                PartnerChoice choice;
                choice.code = QStringLiteral("P1");
                choice.name = QStringLiteral("Sony");
                choice.address = address;
                PartnerHandOver::hand(QStringLiteral("PN"), choice);
                return 1;
            },
            QStringLiteral("frmS_NhaNhapKhau"));
        qobject_cast<QPushButton *>(w->findChild<QPushButton *>(QStringLiteral("cmdAddDT")))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(text(w, &C::txtDV_DT), shown);
        QCOMPARE(text(w, &C::txtMaNguoiXK), QStringLiteral("XK9"));
        QVERIFY(w->cmdGhi()->isEnabled());
    }

    // Closing a changed window asks once: Cancel stays, No drops the changes, Yes saves and closes.
    void closingAChangedWindowAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("rows");
        QTest::newRow("cancel") << int(MsgResult::Cancel) << false << 0;
        QTest::newRow("no") << int(MsgResult::No) << true << 0;
        QTest::newRow("yes") << int(MsgResult::Yes) << true << 72;
    }
    void closingAChangedWindowAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, rows);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmProfile *w = openWindow();
        type(w, &C::txtSO_GP, QStringLiteral("GP-7"));
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(Saved, MsgResult::Ok);
        }
        w->cmdDong()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->isVisible(), !closed);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM ProfileValue")), rows);
        if (!closed) {
            QCOMPARE(text(w, &C::txtSO_GP), QStringLiteral("GP-7"));
            QVERIFY(w->cmdGhi()->isEnabled());
            return;
        }
        // The next opening shows what is stored, not what was dropped.
        w->showForm();
        QCOMPARE(text(w, &C::txtSO_GP), rows ? QStringLiteral("GP-7") : QString());
        QCOMPARE(text(w, &C::txtMA_LH), QStringLiteral("NSX01"));
        QVERIFY(!w->cmdGhi()->isEnabled());
    }
};

PARV_TEST(ProfileWindowTest)
#include "tst_profilewindow.moc"
