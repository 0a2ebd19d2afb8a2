#include "ScriptedDialogs.h"
#include "StartupSandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/Key.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "shell/UserPassword.h"
#include "shell/constants.h"
#include "shell/frmAdminPassword.h"
#include "shell/frmChonDNKB.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmLock.h"
#include "shell/frmLogon.h"
#include "shell/frmOPBkGround.h"
#include "shell/frmStart.h"
#include "shell/frmUserDetail.h"
#include "shell/mdMain.h"

#include "common/core/constants.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString Enterprise = QStringLiteral("0100100100");
const QString EnterpriseName = QStringLiteral("C\u00abng ty May A"); // TCVN3
const QString Office = QStringLiteral("01B1");
const QString OfficeName = QStringLiteral("Chi c\u00f4c H\u00b6i quan B\u00ade Ph\u00b6n");

void writeMachine(const char *section, const char *name, const QString &value)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QString::fromLatin1(section), QString::fromLatin1(name),
                    value);
}

// The registered enterprise of the installation, as its information form leaves it.
void registerEnterprise()
{
    writeMachine("UserInfo", "Key_MADN", Enterprise);
    writeMachine("UserInfo", "Key_TenDN", EnterpriseName);
    writeMachine("UserInfo", "DiaChiDNGC", QStringLiteral("H\u00b5 N\u00e9i"));
    writeMachine("UserInfo", "DTFAXDNGC", QStringLiteral("0243"));
}

// Types into the log-on form and presses its button.
void attempt(const QString &name, const QString &password)
{
    frmLogon *logon = Forms::instance<frmLogon>();
    VnText::setText(logon->txtUserName(), name);
    VnText::setText(logon->txtPassWord(), password);
    logon->cmdChapNhan()->click();
}

bool addUser(Connection &c, const QString &name, const QString &level, const QVariant &digest, int active)
{
    return c.execute(QStringLiteral("INSERT INTO SYSAPPUSER (UserName, Leve, PassWord, FullName, Isactive) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {name, level, digest, name, active});
}

QString md5(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

} // namespace

class LogonTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole road of a clerk's first day: a new machine, the administrator, a wrong and a right
    // password, the customs office and the enterprise, a clerk of level C2, and the log-off.
    void firstStartToClerkAndLogOff()
    {
        StartupSandbox sandbox;
        registerEnterprise();
        mdMain::LoadSettings();
        GlobalState &g = Global::state();
        QStringList problems;
        ScriptedDialogs dialogs;

        // First start: the database is made and the administrator's password asked for.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *form = static_cast<frmAdminPassword *>(window);
                VnText::setText(form->txtPassWord(), QStringLiteral("s3cret"));
                VnText::setText(form->txtRepeat(), QStringLiteral("s3cre"));
                form->cmdChapNhan()->click(); // refused: the two differ
                VnText::setText(form->txtRepeat(), QStringLiteral("s3cret"));
                form->cmdChapNhan()->click();
                return 0;
            },
            QStringLiteral("frmAdminPassword"));
        dialogs.expectMessage(Shell::Text::adminMismatch, MsgResult::Ok);
        QVERIFY(mdMain::PrepareEmbeddedDatabase());
        QCOMPARE(dialogs.pending(), 0);
        {
            Connection c;
            QVERIFY(c.open(CurrentConnectionSettings()));
            QVERIFY(
                c.execute(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, -1)"),
                          {Office, OfficeName}));
        }

        // The main window's load: log-on with a wrong, then the right password; no office is
        // set yet, so the office is chosen.
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        dialogs.expectModal(
            [&problems](QWidget *window) {
                auto *logon = static_cast<frmLogon *>(window);
                if (VnText::text(logon->txtUserName()) != QLatin1String("Root")) {
                    problems << QStringLiteral("the first log-on does not offer Root");
                }
                attempt(QStringLiteral("Root"), QStringLiteral("wrong"));
                if (!logon->isVisible()) {
                    problems << QStringLiteral("a wrong password closed the log-on");
                }
                attempt(QStringLiteral(" Root "), QStringLiteral("s3cret "));
                return 0;
            },
            QStringLiteral("frmLogon"));
        dialogs.expectMessage(Shell::Text::logonWrongPassword, MsgResult::Ok);
        dialogs.expectModal(
            [](QWidget *window) {
                auto *choice = static_cast<frmChonDVHQ *>(window);
                VnText::setText(choice->txtMa_HQ(), Office);
                choice->MA_HQ_LostFocus();
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDVHQ"));
        // Then, on a first start, the notices of the exchange, each once.
        for (const char *notice : {"frmThongBaoTT", "frmThongBao4", "frmThongBao5", "frmThongBao6"}) {
            dialogs.expectModal([](QWidget *) { return 0; }, QString::fromLatin1(notice));
        }
        main->Form_Load();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(g.LoggedOn);
        QCOMPARE(g.gsUserName, QStringLiteral("root"));
        QCOMPARE(g.gsUserLevel, QStringLiteral("C0"));
        QCOMPARE(g.MaHQ, Office);
        QVERIFY(main->windowTitle().contains(QStringLiteral("Version:1.6.2.1")));
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelUser), Shell::Text::statusUser + QStringLiteral("root"));
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelEnterprise),
                 Shell::Text::statusEnterprise + Enterprise + QLatin1Char('-') + EnterpriseName);
        QVERIFY(main->entryAllowed(QStringLiteral("mnuChuyenSangCheDoSua")));
        QVERIFY(main->menuEntry(QStringLiteral("mnuNguuiSuDung"))->isEnabled());
        QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenHQ()), OfficeName);
        QCOMPARE(
            GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("Login"), QStringLiteral("gsUserName")),
            QStringLiteral("root"));

        // The declaring enterprise, chosen from the menu, and edit mode for root.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *choice = static_cast<frmChonDNKB *>(window);
                VnText::setText(choice->txtMaDN(), Enterprise);
                choice->MADN_LostFocus();
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDNKB"));
        main->runEntry(QStringLiteral("mnuChonDNKB"));
        QCOMPARE(g.Key_MADNCurr, Enterprise);
        QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenDN()), EnterpriseName);
        dialogs.expectMessage(Shell::Text::editModeOn, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuChuyenSangCheDoSua"));
        QVERIFY(g.EditMode);

        // A clerk of level C2, through the user detail, serving the registered enterprise.
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName = QString();
        dialogs.expectModal(
            [](QWidget *window) {
                auto *form = static_cast<frmUserDetail *>(window);
                VnText::setText(form->txtFullName(), QStringLiteral("Nh\u00a9n vi\u00aan"));
                VnText::setText(form->txtUserName(), QStringLiteral("clerk"));
                form->optC2()->click();
                form->cmdGhi()->click();
                return 0;
            },
            QStringLiteral("frmUserDetail"));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        detail->showModal();
        QVERIFY(ExecuteSQLRoot(QStringLiteral("INSERT INTO SYSAPPU_KH (UserName, MA_DN) VALUES (?, ?)"),
                               {QStringLiteral("clerk"), Enterprise}));

        // The clerk logs on with the empty password a new user has, and sees C2's menus only.
        dialogs.expectModal(
            [](QWidget *) {
                attempt(QStringLiteral("clerk"), QString());
                return 0;
            },
            QStringLiteral("frmLogon"));
        main->runEntry(QStringLiteral("mnuTruyNhapVoiTenKhac"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(g.gsUserName, QStringLiteral("clerk"));
        QCOMPARE(g.gsUserLevel, QStringLiteral("C2"));
        QVERIFY(!g.EditMode);
        QVERIFY(!main->entryAllowed(QStringLiteral("mnuChuyenSangCheDoSua")));
        for (const QString &entry : PhanQuyenMenu::rightsEntries()) {
            QVERIFY2(main->entryAllowed(entry)
                         == PhanQuyenMenu::rightFor(entry, QStringLiteral("C2")).value(),
                     qPrintable(entry));
        }
        QVERIFY(!main->menuEntry(QStringLiteral("mnuThanhLy"))->isEnabled());
        QVERIFY(!main->menuEntry(QStringLiteral("mnuNguuiSuDung"))->isEnabled());
        QVERIFY(main->menuEntry(QStringLiteral("mnuDoiMatKhauTruyNHap"))->isEnabled());

        // Log-off: only what is needed to log on again or to leave.
        dialogs.expectMessage(Shell::Text::logoffQuestion, MsgResult::Cancel);
        main->runEntry(QStringLiteral("mnuThoatTruyNhap"));
        QVERIFY(g.LoggedOn);
        dialogs.expectMessage(Shell::Text::logoffQuestion, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuThoatTruyNhap"));
        QVERIFY(!g.LoggedOn);
        for (const QString &entry : PhanQuyenMenu::rightsEntries()) {
            QVERIFY2(main->entryAllowed(entry) == PhanQuyenMenu::rightFor(entry, QString()).value(),
                     qPrintable(entry));
        }
        QCOMPARE(main->panelText(MDIFrmPLOV::PanelUser), Shell::Text::statusUser + QStringLiteral("clerk"));
    }

    void attemptsAreRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QList<std::tuple<const char *, QString, QString, QString>> rows = {
            {"empty name", QString(), QStringLiteral("x"), Shell::Text::logonNameEmpty},
            {"blanks only", QStringLiteral("   "), QStringLiteral("x"), Shell::Text::logonNoSuchUser},
            {"unknown user", QStringLiteral("nobody"), QStringLiteral("x"), Shell::Text::logonNoSuchUser},
            {"locked user", QStringLiteral("locked"), QStringLiteral("pw"), Shell::Text::logonUserLocked},
            {"wrong password", QStringLiteral("clerk"), QStringLiteral("PW"),
             Shell::Text::logonWrongPassword},
            {"no password stored", QStringLiteral("nopass"), QString(), Shell::Text::logonWrongPassword},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[row, name, password, message] : rows) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QString::fromLatin1(row)))
                    << kind << name << password << message;
            }
        }
    }
    void attemptsAreRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        StartupSandbox sandbox;
        PROGRAM_DATABASE(db, kind);
        Connection &c = db.connection();
        QVERIFY(addUser(c, QStringLiteral("locked"), QStringLiteral("C1"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 0));
        QVERIFY(addUser(c, QStringLiteral("clerk"), QStringLiteral("C1"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        QVERIFY(addUser(c, QStringLiteral("nopass"), QStringLiteral("C1"),
                        QVariant(QMetaType::fromType<QString>()), 1));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        attempt(name, password);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!Global::state().LoggedOn);
        QVERIFY(Global::state().gsUserName.isEmpty());
        QVERIFY(!Forms::instance<frmLogon>()->objForm->LogonSucceeded);
    }

    // A password kept by an earlier release as a plain digest still opens, and is then stored
    // in the salted form; the lock flag Null does not lock.
    void oldDigestIsReplacedAtLogon()
    {
        StartupSandbox sandbox;
        registerEnterprise();
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        QVERIFY(addUser(c, QStringLiteral("Old"), QStringLiteral("C1"), md5("abc"), 1));
        QVERIFY(c.execute(QStringLiteral("UPDATE SYSAPPUSER SET Isactive = NULL")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSAPPU_KH (UserName, MA_DN) VALUES ('Old', ?)"),
                          {Enterprise}));
        ScriptedDialogs dialogs;
        attempt(QStringLiteral("old"), QStringLiteral(" abc "));
        QVERIFY(Forms::instance<frmLogon>()->objForm->LogonSucceeded);
        QCOMPARE(Global::state().gsUserName, QStringLiteral("Old"));
        const QString stored = c.scalar(QStringLiteral("SELECT PassWord FROM SYSAPPUSER")).toString();
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(UserPassword::verifyPassword(QStringLiteral("abc"), stored));
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("SLKH")),
                 QStringLiteral("0"));
    }

    // A C1 user who does not serve the current enterprise is moved to the registered one and
    // must choose; a C0 user keeps it.
    void userMustServeTheCurrentEnterprise()
    {
        StartupSandbox sandbox;
        registerEnterprise();
        writeMachine("UserInfo", "Key_MADNCurr", QStringLiteral("0200200200"));
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        QVERIFY(addUser(c, QStringLiteral("clerk"), QStringLiteral("C1"),
                        UserPassword::hashPassword(QString()), 1));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSAPPU_KH (UserName, MA_DN) VALUES ('clerk', ?)"),
                          {Enterprise}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
                          {Enterprise, EnterpriseName}));
        Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        bool mustSelect = false;
        QString from;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *choice = static_cast<frmChonDNKB *>(window);
                mustSelect = choice->IsMustSelect;
                from = choice->Key_From;
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDNKB"));
        attempt(QStringLiteral("clerk"), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(mustSelect);
        QCOMPARE(from, QStringLiteral("Logon"));
        QCOMPARE(Global::state().Key_MADNCurr, Enterprise);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                                QStringLiteral("Key_MADNCurr")),
                 Enterprise);
        QVERIFY(Forms::instance<MDIFrmPLOV>()->entryAllowed(QStringLiteral("mnuThanhLy")));
    }

    // The administrator with no enterprise chosen yet (a first start, nothing registered) is asked
    // for one, and may go on without; with one chosen he is not asked.
    void administratorWithoutEnterpriseIsAsked_data()
    {
        QTest::addColumn<QString>("current");
        QTest::newRow("none chosen") << QString();
        QTest::newRow("one chosen") << Enterprise;
    }
    void administratorWithoutEnterpriseIsAsked()
    {
        QFETCH(QString, current);
        StartupSandbox sandbox;
        writeMachine("UserInfo", "Key_MADNCurr", current);
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        QVERIFY(addUser(c, QStringLiteral("root"), QStringLiteral("C0"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
                          {Enterprise, EnterpriseName}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SYSDNUSER (Ma_DN) VALUES (?)"), {Enterprise}));
        Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        bool mustSelect = true;
        if (current.isEmpty()) {
            dialogs.expectModal(
                [&](QWidget *window) {
                    auto *choice = static_cast<frmChonDNKB *>(window);
                    mustSelect = choice->IsMustSelect;
                    VnText::setText(choice->txtMaDN(), Enterprise);
                    choice->MADN_LostFocus();
                    choice->cmdChon()->click();
                    return 0;
                },
                QStringLiteral("frmChonDNKB"));
        }
        attempt(QStringLiteral("root"), QStringLiteral("pw"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(Global::state().LoggedOn);
        QCOMPARE(Global::state().Key_MADNCurr, Enterprise);
        if (current.isEmpty()) {
            QVERIFY(!mustSelect);
            QCOMPARE(VnText::text(Forms::instance<frmOPBkGround>()->txtTenDN()), EnterpriseName);
        }
    }

    // The password typed at one showing never reaches the next: after a log-off, logging on
    // "as another user" must not let the last user straight back in.
    void everyShowingStartsWithAnEmptyPassword_data()
    {
        QTest::addColumn<bool>("loggedOnBefore");
        QTest::newRow("after a log-on and the log-off") << true;
        QTest::newRow("after a wrong password and skip") << false;
    }
    void everyShowingStartsWithAnEmptyPassword()
    {
        QFETCH(bool, loggedOnBefore);
        StartupSandbox sandbox;
        registerEnterprise();
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        QVERIFY(addUser(db.connection(), QStringLiteral("root"), QStringLiteral("C0"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [loggedOnBefore](QWidget *window) {
                attempt(QStringLiteral("root"),
                        loggedOnBefore ? QStringLiteral("pw") : QStringLiteral("bad"));
                if (window->isVisible()) {
                    static_cast<frmLogon *>(window)->cmdBoqua()->click();
                }
                return 0;
            },
            QStringLiteral("frmLogon"));
        if (!loggedOnBefore) {
            dialogs.expectMessage(Shell::Text::logonWrongPassword, MsgResult::Ok);
        }
        main->runEntry(QStringLiteral("mnuTruyNhapVoiTenKhac"));
        QCOMPARE(Global::state().LoggedOn, loggedOnBefore);
        if (loggedOnBefore) {
            dialogs.expectMessage(Shell::Text::logoffQuestion, MsgResult::Ok);
            main->runEntry(QStringLiteral("mnuThoatTruyNhap"));
        }

        QString shownPassword = QStringLiteral("(not shown)");
        dialogs.expectModal(
            [&shownPassword](QWidget *window) {
                auto *logon = static_cast<frmLogon *>(window);
                shownPassword = logon->txtPassWord()->text();
                logon->cmdChapNhan()->click(); // the remembered name, nothing typed
                return 0;
            },
            QStringLiteral("frmLogon"));
        dialogs.expectMessage(Shell::Text::logonWrongPassword, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuTruyNhapVoiTenKhac"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shownPassword, QString());
        QVERIFY(!Global::state().LoggedOn);
        QVERIFY(!main->entryAllowed(QStringLiteral("mnuKhaiBao")));
    }

    // A user sent to choose an enterprise goes on only by a choice or a new log-on: another
    // log-on that is skipped leaves nobody logged on, one that succeeds leaves its own user.
    void forcedEnterpriseChoiceIsNotSkipped_data()
    {
        QTest::addColumn<QString>("otherUser"); // empty: the other log-on is skipped
        QTest::addColumn<bool>("loggedOn");
        QTest::newRow("another log-on, skipped") << QString() << false;
        QTest::newRow("another log-on as root") << QStringLiteral("root") << true;
    }
    void forcedEnterpriseChoiceIsNotSkipped()
    {
        QFETCH(QString, otherUser);
        QFETCH(bool, loggedOn);
        StartupSandbox sandbox;
        registerEnterprise();
        writeMachine("UserInfo", "Key_MADNCurr", QStringLiteral("0200200200"));
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        Connection &c = db.connection();
        QVERIFY(addUser(c, QStringLiteral("clerk"), QStringLiteral("C1"),
                        UserPassword::hashPassword(QString()), 1));
        QVERIFY(addUser(c, QStringLiteral("root"), QStringLiteral("C0"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
                          {Enterprise, EnterpriseName}));
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [](QWidget *window) {
                static_cast<frmChonDNKB *>(window)->cmdTenTruyNhapKhac()->click();
                return 0;
            },
            QStringLiteral("frmChonDNKB"));
        dialogs.expectModal(
            [otherUser](QWidget *window) {
                if (otherUser.isEmpty()) {
                    static_cast<frmLogon *>(window)->cmdBoqua()->click();
                } else {
                    attempt(otherUser, QStringLiteral("pw"));
                }
                return 0;
            },
            QStringLiteral("frmLogon"));
        attempt(QStringLiteral("clerk"), QString());
        QCOMPARE(dialogs.pending(), 0);

        const GlobalState &g = Global::state();
        QCOMPARE(g.LoggedOn, loggedOn);
        QCOMPARE(Forms::instance<frmLogon>()->objForm->LogonSucceeded, loggedOn);
        const QString level = loggedOn ? QStringLiteral("C0") : QString();
        for (const QString &entry : PhanQuyenMenu::rightsEntries()) {
            if (const std::optional<bool> right = PhanQuyenMenu::rightFor(entry, level)) {
                QVERIFY2(main->entryAllowed(entry) == *right, qPrintable(entry));
            }
        }
        if (loggedOn) {
            QCOMPARE(g.gsUserName, otherUser);
        }
    }

    // The lock screen opens with the password exactly as it was typed at log-on, blanks and all,
    // whether the stored digest was current or an old one replaced at that log-on.
    void lockTakesThePasswordAsTypedAtLogOn_data()
    {
        QTest::addColumn<bool>("oldDigest");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("atLock");
        QTest::addColumn<bool>("opens");
        QTest::newRow("as typed") << false << QStringLiteral("pw") << QStringLiteral("pw") << true;
        QTest::newRow("a blank more") << false << QStringLiteral("pw") << QStringLiteral("pw ") << false;
        QTest::newRow("blanks kept") << false << QStringLiteral(" pw  ") << QStringLiteral(" pw  ") << true;
        QTest::newRow("blanks left out") << false << QStringLiteral(" pw  ") << QStringLiteral("pw") << false;
        QTest::newRow("blanks moved") << false << QStringLiteral(" pw  ") << QStringLiteral("  pw ") << false;
        QTest::newRow("wrong between the blanks")
            << false << QStringLiteral(" pw  ") << QStringLiteral(" px  ") << false;
        QTest::newRow("old digest, as typed")
            << true << QStringLiteral("pw ") << QStringLiteral("pw ") << true;
        QTest::newRow("old digest, other") << true << QStringLiteral("pw ") << QStringLiteral("pw") << false;
    }
    void lockTakesThePasswordAsTypedAtLogOn()
    {
        QFETCH(bool, oldDigest);
        QFETCH(QString, typed);
        QFETCH(QString, atLock);
        QFETCH(bool, opens);
        StartupSandbox sandbox;
        registerEnterprise();
        writeMachine("HaiQuan", "MaHQ", Office);
        mdMain::LoadSettings();
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        QVERIFY(addUser(db.connection(), QStringLiteral("root"), QStringLiteral("C0"),
                        oldDigest ? md5("pw") : UserPassword::hashPassword(QStringLiteral("pw")), 1));
        ScriptedDialogs dialogs;
        attempt(QStringLiteral("root"), typed);
        QVERIFY(Global::state().LoggedOn);

        bool left = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *lock = static_cast<frmLock *>(window);
                VnText::setText(lock->txtMatKhau(), atLock);
                lock->cmdOK()->click();
                left = !lock->isVisible();
                if (!left) {
                    VnText::setText(lock->txtMatKhau(), typed);
                    lock->cmdOK()->click();
                }
                return 0;
            },
            QStringLiteral("frmLock"));
        if (!opens) {
            dialogs.expectMessage(Shell::Text::lockWrongPassword, MsgResult::Ok);
        }
        Forms::instance<frmLock>()->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(left, opens);
    }

    void databaseOfAnotherProductEndsTheProgram()
    {
        StartupSandbox sandbox;
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        QVERIFY(db.connection().execute(
            QStringLiteral("UPDATE SYSPARA SET ORIMNumber = 1102007 WHERE Code = 'VERSION_TYPE'")));
        QVERIFY(addUser(db.connection(), QStringLiteral("root"), QStringLiteral("C0"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Shell::Text::dbForeign, MsgResult::Ok);
        attempt(QStringLiteral("root"), QStringLiteral("pw"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(mdShell::programEnding());
        QVERIFY(!Global::state().LoggedOn);
    }
};

class ServerSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void serverNameIsRequired_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("saved");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("the local dot") << QStringLiteral(" . ") << false;
        QTest::newRow("kept with its blanks") << QStringLiteral(" SERVER ") << true;
    }
    void serverNameIsRequired()
    {
        QFETCH(QString, server);
        QFETCH(bool, saved);
        StartupSandbox sandbox;
        GlobalState &g = Global::state();
        g.gsCipherKey = cipherKeyFromSettings();
        g.DBServerName = QStringLiteral("OLD");
        frmStart *form = Forms::instance<frmStart>();
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&server](QWidget *window) {
                auto *f = static_cast<frmStart *>(window);
                VnText::setText(f->txtServerName(), server);
                VnText::setText(f->txtPassWord(), QStringLiteral("db-secret"));
                f->cmdChapNhan()->click();
                return 0;
            },
            QStringLiteral("frmStart"));
        dialogs.expectMessage(saved ? CommonText::saved : Shell::Text::startServerAgain, MsgResult::Ok);
        form->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(g.DBServerName, saved ? server : QStringLiteral("OLD"));
        const QString stored = GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("Login"),
                                              QStringLiteral("gsPassWord"));
        if (saved) {
            QVERIFY(stored != QLatin1String("db-secret"));
            QCOMPARE(DecryptByKey(g.gsCipherKey, stored), QStringLiteral("db-secret"));
        } else {
            QVERIFY(stored.isEmpty());
        }
    }

    void severalDatabasesWarningOnlyForATick()
    {
        StartupSandbox sandbox;
        Global::state().MDataBaseName = QStringLiteral("Yes");
        ScriptedDialogs dialogs; // the load shows no warning for the stored tick
        dialogs.expectModal(
            [](QWidget *window) {
                auto *f = static_cast<frmStart *>(window);
                f->chkSuDongNhieuDB()->click(); // cleared: nothing
                f->chkSuDongNhieuDB()->click(); // ticked: the warning
                f->cmdBoqua()->click();
                return 0;
            },
            QStringLiteral("frmStart"));
        dialogs.expectMessage(Shell::Text::startSeveralWarning, MsgResult::Ok);
        Forms::instance<frmStart>()->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(Global::state().MDataBaseName, QStringLiteral("Yes")); // skipped: nothing saved
    }

    // A wrong database name gives the connection message until it is corrected from the
    // log-on form's settings link; the next attempt then uses the new settings.
    void correctedSettingsServeTheNextAttempt()
    {
        StartupSandbox sandbox;
        Global::state().MaHQ = Office;
        PROGRAM_DATABASE(db, DatabaseKind::SQLite);
        QVERIFY(addUser(db.connection(), QStringLiteral("root"), QStringLiteral("C0"),
                        UserPassword::hashPassword(QStringLiteral("pw")), 1));
        Global::state().DataBaseName = QStringLiteral("no/such");
        Global::state().DBServerName = QStringLiteral("CLERK-PC");
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        dialogs.expectMessage(Shell::Text::logonCheckConnection, MsgResult::Ok);
        attempt(QStringLiteral("root"), QStringLiteral("pw"));
        QVERIFY(!Global::state().LoggedOn);

        dialogs.expectModal(
            [](QWidget *window) {
                auto *f = static_cast<frmStart *>(window);
                VnText::setText(f->txtDataBaseName(), QStringLiteral("SXXK"));
                f->cmdChapNhan()->click();
                return 0;
            },
            QStringLiteral("frmStart"));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        Forms::instance<frmLogon>()->objForm->ShowServerSettings();
        // No enterprise chosen yet: the administrator is asked to enter one, and goes on without.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmChonDNKB"));
        dialogs.expectMessage(QStringLiteral("ch\u00ada c\u00e3 doanh nghi\u00d6p n\u00b5o"), MsgResult::Ok);
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmUserInfo"));
        dialogs.expectMessage(QStringLiteral("Kh«ng cã DN nµo ®Ó chän"), MsgResult::Ok);
        attempt(QStringLiteral("root"), QStringLiteral("pw"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(Global::state().LoggedOn);
    }
};

PARV_TEST(LogonTest)
PARV_TEST(ServerSettingsTest)

#include "tst_logon.moc"
