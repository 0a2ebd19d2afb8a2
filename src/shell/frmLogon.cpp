#include "frmLogon.h"

#include "MDIFrmPLOV.h"
#include "PhanQuyenMenu.h"
#include "ShellForms.h"
#include "UpdateDBPro.h"
#include "UserPassword.h"
#include "common/ConnectionPro.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "constants.h"
#include "frmChonDNKB.h"
#include "frmChonDVHQ.h"
#include "frmLock.h"
#include "frmOPBkGround.h"
#include "frmStart.h"
#include "mdMain.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

frmLogon *form()
{
    return Forms::instance<frmLogon>();
}

} // namespace

// ----- clsLogonForm -----

void clsLogonForm::InitLogon()
{
    GlobalState &g = Global::state();
    frmLogon *f = form();
    ++m_showings;
    LogonSucceeded = false;
    if (g.gsUserName.isEmpty()) {
        VnText::setText(f->txtUserName(), QStringLiteral("Root"));
        f->txtUserName()->setFocus();
    } else {
        VnText::setText(f->txtUserName(), g.gsUserName);
        f->txtPassWord()->setFocus();
    }
    g.LoggedOn = false;
    PhanQuyenMenu::LockMenus();
}

void clsLogonForm::CheckLogon()
{
    GlobalState &g = Global::state();
    frmLogon *f = form();
    const QString typedName = VnText::text(f->txtUserName());
    const QString typedPassword = VnText::text(f->txtPassWord());
    if (typedName.isEmpty()) {
        StandardMessages::notice(Shell::Text::logonNameEmpty);
        f->txtUserName()->setFocus();
        return;
    }
    if (!OpenConnection() || !OpenConnectionRoot()) {
        StandardMessages::notice(Shell::Text::logonCheckConnection);
        return;
    }
    if (!UpdateDBPro::CheckDBType()) {
        f->close();
        mdShell::endProgram();
        return;
    }
    UpdateDBPro::CheckDBVersion();
    if (mdShell::programEnding()) {
        return;
    }
    // A database without any user (a new server database) gets its administrator first.
    mdMain::EnsureAdministrator(gConnRoot());

    const QString name = typedName.trimmed();
    m_sql = QStringLiteral("SELECT UserName, PassWord, Isactive, Leve FROM SYSAPPUSER");
    RecordsetPtr rs = OpenRsRoot(m_sql);
    if (!rs) {
        return;
    }
    // The exact spelling first, then the same name in other letter case.
    int found = -1;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString stored = checkNull(rs->value(QStringLiteral("UserName"))).trimmed();
        if (stored == name) {
            found = rs->bookmark();
            break;
        }
        if (found < 0 && ShellForms::sameUserName(stored, name)) {
            found = rs->bookmark();
        }
    }
    if (found < 0) {
        CloseTable(rs);
        StandardMessages::notice(Shell::Text::logonNoSuchUser);
        f->txtUserName()->setFocus();
        return;
    }
    rs->setBookmark(found);
    const QVariant active = rs->value(QStringLiteral("Isactive"));
    if (!active.isNull() && active.toInt() == 0) {
        CloseTable(rs);
        StandardMessages::notice(Shell::Text::logonUserLocked);
        return;
    }
    const QString password = typedPassword.trimmed();
    const QVariant stored = rs->value(QStringLiteral("PassWord"));
    if (stored.isNull() || !UserPassword::verifyPassword(password, stored.toString())) {
        CloseTable(rs);
        StandardMessages::notice(Shell::Text::logonWrongPassword);
        f->txtPassWord()->setFocus();
        return;
    }
    const QString userName = checkNull(rs->value(QStringLiteral("UserName"))).trimmed();
    const QString level = checkNull(rs->value(QStringLiteral("Leve")));
    CloseTable(rs);
    QString digest = stored.toString();
    if (UserPassword::needsRehash(digest)) {
        // An old digest is replaced now that the password is known to be right.
        digest = UserPassword::hashPassword(password);
        ExecuteSQLRoot(QStringLiteral("UPDATE SYSAPPUSER SET PassWord = ? WHERE UserName = ?"),
                       {digest, userName});
    }

    g.gsUserName = userName;
    g.gsUserLevel = level;
    // The digest just checked serves the lock screen too: the password is hashed once.
    frmLock::rememberLogonPassword(typedPassword, digest);
    if (RecordsetPtr served = OpenRs(QStringLiteral("SELECT DISTINCT MA_DN FROM SYSDNUSER"))) {
        mdMain::storeMachineSetting(mdMain::Setting::ORIMVAR, QStringLiteral("SLKH"),
                                    QString::number(served->recordCount()));
        CloseTable(served);
    }
    mdMain::SaveSettings();
    LogonSucceeded = true;
    g.LoggedOn = true;
    f->close();
    AfterLogon();
    CheckUserEnterprise();
}

void clsLogonForm::AfterLogon()
{
    GlobalState &g = Global::state();
    mdShell::startProgram(mdShell::programFolder() + QLatin1Char('/')
                              + mdShell::executableFileName(QStringLiteral("AutoUpdateORIMX")),
                          false);
    if (g.MaHQ.trimmed().isEmpty()) {
        Forms::instance<frmChonDVHQ>()->showModal();
    }
    if (g.Key_MADN == g.Key_MADNCurr) {
        g.Key_TenDNCurr = g.Key_TenDN;
        g.DiaChiDNGCCurr = g.DiaChiDNGC;
        g.DTFAXDNGCCurr = g.DTFAXDNGC;
    }
    Forms::instance<frmOPBkGround>()->showLogonTexts(g.TenHQ, g.Key_TenDNCurr, g.DiaChiDNGCCurr,
                                                     g.DTFAXDNGCCurr);
}

void clsLogonForm::CheckUserEnterprise()
{
    GlobalState &g = Global::state();
    if (g.gsUserLevel != QLatin1String("C0")) {
        m_sql = QStringLiteral("SELECT UserName FROM SYSAPPU_KH WHERE UserName = ? AND MA_DN = ?");
        RecordsetPtr rs = OpenRs(m_sql, {g.gsUserName, g.Key_MADNCurr});
        const bool serves = rs && !rs->eof();
        CloseTable(rs);
        if (!serves) {
            g.Key_MADNCurr = g.Key_MADN;
            g.Key_TenDNCurr = g.Key_TenDN;
            g.DiaChiDNGCCurr = g.DiaChiDNGC;
            g.DTFAXDNGCCurr = g.DTFAXDNGC;
            const QString app = QString(Shell::AppKey);
            const QString section = QString::fromLatin1(mdMain::Setting::UserInfo);
            SaveSettingHKLM(app, section, QStringLiteral("Key_MADNCurr"), g.Key_MADNCurr);
            SaveSettingHKLM(app, section, QStringLiteral("Key_TenDNCurr"), g.Key_TenDNCurr);
            SaveSettingHKLM(app, section, QStringLiteral("DiaChiDNGCCurr"), g.DiaChiDNGCCurr);
            SaveSettingHKLM(app, section, QStringLiteral("DTFAXDNGCCurr"), g.DTFAXDNGCCurr);
            Forms::instance<frmOPBkGround>()->showLogonTexts(g.TenHQ, g.Key_TenDNCurr, g.DiaChiDNGCCurr,
                                                             g.DTFAXDNGCCurr);
            frmChonDNKB *choice = Forms::instance<frmChonDNKB>();
            choice->IsMustSelect = true;
            choice->Key_From = QStringLiteral("Logon");
            const int showing = m_showings;
            choice->showModal();
            if (!choice->choiceMade()) {
                // Without an enterprise of his own the user is not on. A log-on started from
                // the choice has settled the state itself, whether it went through or not.
                if (showing == m_showings) {
                    LogonSucceeded = false;
                    g.LoggedOn = false;
                    PhanQuyenMenu::LockMenus();
                }
                return;
            }
        }
    } else if (g.Key_MADNCurr.trimmed().isEmpty()) {
        // No enterprise chosen yet, as after a first start: the administrator is asked too, but
        // may go on without one, to enter the enterprises first.
        frmChonDNKB *choice = Forms::instance<frmChonDNKB>();
        choice->IsMustSelect = false;
        choice->Key_From = QStringLiteral("Logon");
        choice->showModal();
    }
    PhanQuyenMenu::SetMenuRights(g.gsUserLevel);
    PhanQuyenMenu::ShowStatusInfo();
}

void clsLogonForm::ShowServerSettings()
{
    Forms::instance<frmStart>()->showModal();
}

// ----- frmLogon -----

frmLogon::frmLogon(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("ORIM Security"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    m_txtUserName = Controls::lineEdit(this, QStringLiteral("txtUserName"));
    m_txtPassWord = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_cmdChapNhan = Controls::button(this, QStringLiteral("cmdChapNhan"), Shell::Text::logonButton);
    m_cmdBoqua = Controls::button(this, QStringLiteral("cmdBoqua"), Shell::Text::skipButton);
    m_cmdChapNhan->setDefault(true);
    m_lblHelp = Controls::label(this, Shell::Text::logonHelp, QStringLiteral("lblHelp"));
    VnText::setToolTip(m_lblHelp, Shell::Text::logonHelpTip);
    m_lblHelp->setCursor(Qt::PointingHandCursor);
    m_txtThietLap = Controls::label(this, Shell::Text::logonSettingsLink, QStringLiteral("txtThietLap"));
    m_txtThietLap->setCursor(Qt::PointingHandCursor);
    m_txtThietLap->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; }"));
    for (QLabel *link : {m_lblHelp, m_txtThietLap}) {
        link->installEventFilter(this);
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(Controls::label(this, Shell::Text::logonUserName), 0, 0);
    grid->addWidget(m_txtUserName, 0, 1, 1, 2);
    grid->addWidget(Controls::label(this, Shell::Text::logonPassword), 1, 0);
    grid->addWidget(m_txtPassWord, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblHelp);
    buttons->addStretch();
    buttons->addWidget(m_cmdChapNhan);
    buttons->addWidget(m_cmdBoqua);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->addWidget(m_txtThietLap, 3, 0, 1, 3);
    setMinimumWidth(360);

    connect(m_cmdChapNhan, &QPushButton::clicked, this, [this] { objForm->CheckLogon(); });
    connect(m_cmdBoqua, &QPushButton::clicked, this, [this] { close(); });
    // Enter in either box presses the log-on button, as the default button of a dialog.
    for (QLineEdit *box : {m_txtUserName, m_txtPassWord}) {
        connect(box, &QLineEdit::returnPressed, m_cmdChapNhan, &QPushButton::click);
    }
    setKeyPreview(true);
}

frmLogon::~frmLogon() = default;

void frmLogon::loadForm()
{
    setWindowIcon(FormIcons::programIcon());
    // Each showing asks for the password again: the last one typed never logs anyone on.
    m_txtPassWord->clear();
    adjustSize();
    mdShell::centreInMainWindow(this);
    m_activated = false;
}

void frmLogon::activateForm()
{
    if (m_activated) {
        return;
    }
    m_activated = true;
    objForm->InitLogon();
}

void frmLogon::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("DangNhapHeThong.htm"));
        event->accept();
    } else if (event->key() == Qt::Key_F12 && mdShell::remoteHelpAvailable()) {
        TroGiupTeamView();
        event->accept();
    }
}

bool frmLogon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtThietLap && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont font = m_txtThietLap->font();
        font.setBold(event->type() == QEvent::Enter);
        m_txtThietLap->setFont(font);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_txtThietLap) {
            objForm->ShowServerSettings();
            return true;
        }
        if (watched == m_lblHelp) {
            ShowHelpTopic(this, 112, QStringLiteral("DangNhapHeThong.htm"));
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
