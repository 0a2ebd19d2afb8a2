#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellHooks.h"
#include "shell/frmChonDNKB.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmOPBkGround.h"
#include "tst_usersfixture.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

// Over a script of dialogs: modal windows are shown as the program shows them, in a modal loop
// of their own, and everything else is answered by the script. Made after the script, gone
// before it.
class ProgramModalWindows
{
public:
    ProgramModalWindows()
        : m_script(Dialogs::install(nullptr))
    {
        m_program = Dialogs::install(std::make_unique<Service>(*this));
    }
    ~ProgramModalWindows() { Dialogs::install(std::move(m_script)); }

private:
    class Service : public DialogService
    {
    public:
        explicit Service(ProgramModalWindows &owner)
            : m_owner(owner)
        {}
        int messageBox(const QString &text, int style, const QString &title) override
        {
            return script().messageBox(text, style, title);
        }
        QString inputBox(const QString &prompt, const QString &title, const QString &text) override
        {
            return script().inputBox(prompt, title, text);
        }
        QString openFileName(const QString &title, const QString &folder, const QString &filter) override
        {
            return script().openFileName(title, folder, filter);
        }
        QString saveFileName(const QString &title, const QString &folder, const QString &filter) override
        {
            return script().saveFileName(title, folder, filter);
        }
        QString folderName(const QString &title, const QString &folder) override
        {
            return script().folderName(title, folder);
        }
        int showModal(QWidget *window) override
        {
            // A window that never ends its loop must not hold the test for ever.
            QTimer::singleShot(5000, window, [window] { window->hide(); });
            return m_owner.m_program->showModal(window);
        }
        bool openDocument(const QString &path) override { return script().openDocument(path); }
        bool choosePrinter(QPrinter *printer) override { return script().choosePrinter(printer); }

    private:
        DialogService &script() { return *m_owner.m_script; }
        ProgramModalWindows &m_owner;
    };

    std::unique_ptr<DialogService> m_script;
    std::unique_ptr<DialogService> m_program;
};

QString setting(const QString &section, const QString &name)
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), section, name);
}

// The registered enterprise R00, served A01 and b02 (stored in lower case), C03 in the catalogue
// only; "an" is given A01, C03 and R00; "nobody" nothing.
void seedEnterprises(UsersFixture &fx)
{
    fx.addEnterprise(QStringLiteral("R00"), QStringLiteral("Doanh nghiep R"), false, QStringLiteral("So 1"));
    fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true, QStringLiteral("Dia chi A"),
                     QStringLiteral("111"));
    fx.addEnterprise(QStringLiteral("b02"), QStringLiteral("Cong ty B"), true, QStringLiteral("Dia chi B"),
                     QStringLiteral("222"));
    fx.addEnterprise(QStringLiteral("C03"), QStringLiteral("Cong ty C"), false);
    fx.addUser(QStringLiteral("an"), QStringLiteral("C0"), {},
               {QStringLiteral("A01"), QStringLiteral("C03"), QStringLiteral("R00")});
    fx.addUser(QStringLiteral("nobody"), QStringLiteral("C2"));
    Global::state().Key_MADN = QStringLiteral("R00");
}

QStringList offered(frmChonDNKB *dialog)
{
    QStringList codes;
    for (int row = 0; row < dialog->cmbSDonVi()->rowCount(); ++row) {
        codes << dialog->cmbSDonVi()->rowText(row, 1);
    }
    codes.sort();
    return codes;
}

frmChonDNKB *openChoice(const QString &from, bool mustSelect)
{
    frmChonDNKB *dialog = Forms::instance<frmChonDNKB>();
    dialog->Key_From = from;
    dialog->IsMustSelect = mustSelect;
    dialog->showForm();
    return dialog;
}

void pick(ComboList *combo, const QString &code)
{
    for (int row = 0; row < combo->rowCount(); ++row) {
        if (combo->rowText(row, 1) == code) {
            combo->setCurrentIndex(row);
            emit combo->activated(row);
            return;
        }
    }
    QFAIL("no such row");
}

void seedOffices(UsersFixture &fx)
{
    fx.exec(QStringLiteral("DELETE FROM SHAIQUAN"));
    fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('c1', 'Zeta', -1)"));
    fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C2', 'Alpha', -1)"));
    fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C3', 'Hidden', 0)"));
}

} // namespace

class EnterpriseChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void offersTheEnterprisesOfTheUser_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("codes");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            // Served or registered, and given to the user; C03 is given but not served.
            QTest::addRow("%s administrator sees only his own", qPrintable(kindName))
                << kind << QStringLiteral("an") << QStringList{QStringLiteral("A01"), QStringLiteral("R00")};
            QTest::addRow("%s root in any case sees all", qPrintable(kindName))
                << kind << QStringLiteral("Root")
                << QStringList{QStringLiteral("A01"), QStringLiteral("R00"), QStringLiteral("b02")};
        }
    }
    void offersTheEnterprisesOfTheUser()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, user);
        QFETCH(QStringList, codes);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        Global::state().gsUserName = user;
        ScriptedDialogs dialogs;
        frmChonDNKB *dialog = openChoice(QStringLiteral("Menu"), false);
        QCOMPARE(offered(dialog), codes);
        QVERIFY(dialog->cmdTenTruyNhapKhac()->isHidden());
    }

    void choosingMakesTheEnterpriseCurrent_data() { TestDatabase::addKindRows(); }
    void choosingMakesTheEnterpriseCurrent()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        GlobalState &gs = Global::state();
        gs.gsUserName = QStringLiteral("root");
        gs.Key_MADNCurr = QStringLiteral("a01 ");
        ScriptedDialogs dialogs;
        frmChonDNKB *dialog = openChoice(QStringLiteral("Menu"), false);
        // The current enterprise is shown, its code in upper case.
        QCOMPARE(dialog->cmbSDonVi()->text(), QStringLiteral("Cong ty A"));
        QCOMPARE(dialog->txtMaDN()->text(), QStringLiteral("A01"));
        QCOMPARE(dialog->txtDCDN()->text(), QStringLiteral("Dia chi A"));

        // A pick in the list shows the code as stored.
        pick(dialog->cmbSDonVi(), QStringLiteral("b02"));
        QCOMPARE(dialog->txtMaDN()->text(), QStringLiteral("b02"));
        QCOMPARE(dialog->txtDT()->text(), QStringLiteral("222"));
        dialog->txtDCDN()->setText(QStringLiteral("Dia chi moi"));
        dialog->txtDT()->setText(QStringLiteral("333"));
        dialog->cmdChon()->click();
        QVERIFY(!dialog->isVisible());

        QCOMPARE(gs.Key_MADNCurr, QStringLiteral("b02"));
        QCOMPARE(gs.Key_TenDNCurr, QStringLiteral("Cong ty B"));
        QCOMPARE(gs.DiaChiDNGCCurr, QStringLiteral("Dia chi moi"));
        QCOMPARE(gs.DTFAXDNGCCurr, QStringLiteral("333"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("Key_MADNCurr")), QStringLiteral("b02"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDNCurr")),
                 QStringLiteral("Cong ty B"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("DiaChiDNGCCurr")),
                 QStringLiteral("Dia chi moi"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("DTFAXDNGCCurr")), QStringLiteral("333"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT DiaChi FROM SDONVI WHERE MA_DV = 'b02'")).toString(),
                 QStringLiteral("Dia chi moi"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT DienThoai FROM SDONVI WHERE MA_DV = 'b02'")).toString(),
                 QStringLiteral("333"));
        QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenDN()), QStringLiteral("Cong ty B"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void aTypedCodeIsCheckedAgainstTheList()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        GlobalState &gs = Global::state();
        gs.gsUserName = QStringLiteral("root");
        gs.Key_MADNCurr = QStringLiteral("A01");
        ScriptedDialogs dialogs;
        frmChonDNKB *dialog = openChoice(QStringLiteral("Menu"), false);

        dialog->txtMaDN()->setText(QStringLiteral("B02"));
        dialog->MADN_LostFocus();
        QCOMPARE(dialog->cmbSDonVi()->text(), QStringLiteral("Cong ty B"));
        QCOMPARE(dialog->txtMaDN()->text(), QStringLiteral("B02"));

        // A code not in the list brings back the enterprise shown before.
        dialog->txtMaDN()->setText(QStringLiteral("C03"));
        dialog->MADN_LostFocus();
        QCOMPARE(dialog->cmbSDonVi()->text(), QStringLiteral("Cong ty B"));
        QCOMPARE(dialog->txtMaDN()->text(), QStringLiteral("B02"));
        QCOMPARE(dialog->txtDCDN()->text(), QStringLiteral("Dia chi B"));

        // Choosing with a code the user may not work for chooses nothing.
        dialog->txtMaDN()->setText(QStringLiteral("C03"));
        dialog->Chon();
        QVERIFY(dialog->isVisible());
        QCOMPARE(gs.Key_MADNCurr, QStringLiteral("A01"));
        QCOMPARE(dialog->txtMaDN()->text(), QStringLiteral("B02"));
    }

    void fromTheMenuWithoutEnterprisesNothingChanges()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        GlobalState &gs = Global::state();
        gs.gsUserName = QStringLiteral("nobody");
        gs.Key_MADNCurr = QStringLiteral("R00");
        gs.MDataBaseName = QStringLiteral("Yes");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            QStringLiteral("B¹n ph¶i ®ãng tÊt c¶ c¸c chøc n¨ng ®ang më tr­íc khi chän DN kh¸c"),
            MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("Kh«ng cã DN nµo ®Ó chän"), MsgResult::Ok);
        frmChonDNKB *dialog = openChoice(QStringLiteral("Menu"), false);
        QCOMPARE(dialogs.pending(), 0);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(gs.Key_MADNCurr, QStringLiteral("R00"));
        QVERIFY(setting(QStringLiteral("UserInfo"), QStringLiteral("Key_MADNCurr")).isEmpty());
    }

    // Shown modally as the menu shows it, the dialog that has nothing to offer ends its own
    // modal loop: no frame of it is left holding the program's input.
    void withoutEnterprisesNoModalFrameStays()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        Global::state().gsUserName = QStringLiteral("nobody");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh«ng cã DN nµo ®Ó chän"), MsgResult::Ok);
        frmChonDNKB *dialog = Forms::instance<frmChonDNKB>();
        dialog->Key_From = QStringLiteral("Menu");
        dialog->IsMustSelect = false;
        {
            ProgramModalWindows modal;
            dialog->showModal();
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->windowHandle() || !dialog->windowHandle()->isVisible());
        QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    }

    void fromLogOnTheUserMustChooseOrLogOnAgain()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedEnterprises(fx);
        Global::state().gsUserName = QStringLiteral("nobody");
        ScriptedDialogs dialogs;
        frmChonDNKB *dialog = openChoice(QStringLiteral("Logon"), true);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->cmDDong()->isEnabled());
        QVERIFY(!dialog->cmdTenTruyNhapKhac()->isHidden());
        dialog->Chon();
        QVERIFY(dialog->isVisible());
        dialog->close(); // neither keys nor the frame leave it
        QVERIFY(dialog->isVisible());

        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmLogon"));
        dialog->cmdTenTruyNhapKhac()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialog->isVisible());
    }

    void officesShownForChoiceAreOfferedByName()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedOffices(fx);
        Global::state().MaHQ = QStringLiteral("C3"); // not shown for choice
        ScriptedDialogs dialogs;
        frmChonDVHQ *dialog = Forms::instance<frmChonDVHQ>();
        dialog->showForm();
        QCOMPARE(dialog->cmbChiCucHQ()->rowCount(), 2);
        QCOMPARE(dialog->cmbChiCucHQ()->rowText(0, 0), QStringLiteral("Alpha"));
        QCOMPARE(dialog->cmbChiCucHQ()->rowText(1, 0), QStringLiteral("Zeta"));
        QCOMPARE(dialog->cmbChiCucHQ()->currentIndex(), -1);
        QVERIFY(dialog->txtMa_HQ()->text().isEmpty());

        pick(dialog->cmbChiCucHQ(), QStringLiteral("c1"));
        QCOMPARE(dialog->txtMa_HQ()->text(), QStringLiteral("c1"));
        dialog->txtMa_HQ()->setText(QStringLiteral("XX"));
        dialog->MA_HQ_LostFocus();
        QCOMPARE(dialog->txtMa_HQ()->text(), QStringLiteral("C1"));
        QCOMPARE(dialog->cmbChiCucHQ()->text(), QStringLiteral("Zeta"));
    }

    // With no office to offer and no office catalogue to add one in, the dialog says so on
    // opening and at its choose button instead of doing nothing.
    void anEmptyOfficeListWithoutTheCatalogueSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.exec(QStringLiteral("DELETE FROM SHAIQUAN"));
        // The program offers the office catalogue here; a build without it says so.
        const auto catalogue = std::exchange(ShellHooks::chooseOfficeInCatalogue(), {});
        const QString none = QStringLiteral("Ch\u00ada cã ®¬n vÞ H¶i quan nµo ®Ó chän");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(none, MsgResult::Ok);
        frmChonDVHQ *dialog = Forms::instance<frmChonDVHQ>();
        dialog->showForm();
        dialogs.expectMessage(none, MsgResult::Ok);
        dialog->cmdChon()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialog->isVisible());
        QVERIFY(Global::state().MaHQ.isEmpty());
        ShellHooks::chooseOfficeInCatalogue() = catalogue;
    }

    void choosingAnOfficeStoresItTrimmed_data() { TestDatabase::addKindRows(); }
    void choosingAnOfficeStoresItTrimmed()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedOffices(fx);
        Global::state().MaHQ = QStringLiteral("c1");
        ScriptedDialogs dialogs;
        frmChonDVHQ *dialog = Forms::instance<frmChonDVHQ>();
        dialog->showForm();
        QCOMPARE(dialog->txtMa_HQ()->text(), QStringLiteral("C1"));
        QCOMPARE(dialog->cmbChiCucHQ()->text(), QStringLiteral("Zeta"));
        dialog->txtMa_HQ()->setText(QStringLiteral(" C2 "));
        dialog->cmdChon()->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(Global::state().MaHQ, QStringLiteral("C2"));
        QCOMPARE(Global::state().TenHQ, QStringLiteral("Alpha"));
        QCOMPARE(setting(QStringLiteral("HaiQuan"), QStringLiteral("MaHQ")), QStringLiteral("C2"));
        QCOMPARE(setting(QStringLiteral("HaiQuan"), QStringLiteral("TenHQ")), QStringLiteral("Alpha"));
        QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenHQ()), QStringLiteral("Alpha"));
        QCOMPARE(fx.programEnds, 0);
    }

    void closingWithoutAnyOffice_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("ends");
        QTest::newRow("button, none chosen ever") << QString() << true << true;
        QTest::newRow("button, office set") << QStringLiteral("C2") << true << false;
        QTest::newRow("title bar, none chosen ever") << QStringLiteral(" ") << false << false;
    }
    void closingWithoutAnyOffice()
    {
        QFETCH(QString, current);
        QFETCH(bool, byButton);
        QFETCH(bool, ends);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        seedOffices(fx);
        Global::state().MaHQ = current;
        ScriptedDialogs dialogs;
        if (ends) {
            dialogs.expectMessage(QStringLiteral("B¹n ch­a chän ®¬n vÞ H¶i quan khai b¸o"), MsgResult::Ok);
        }
        frmChonDVHQ *dialog = Forms::instance<frmChonDVHQ>();
        dialog->showForm();
        if (byButton) {
            dialog->cmDDong()->click();
        } else {
            dialog->close();
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.programEnds, ends ? 1 : 0);
        QCOMPARE(Global::state().MaHQ, current);
    }
};

PARV_TEST(EnterpriseChoiceTest)
#include "tst_enterprisechoice.moc"
