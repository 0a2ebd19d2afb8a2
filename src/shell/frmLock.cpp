#include "frmLock.h"

#include "UserPassword.h"
#include "common/Global.h"
#include "constants.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool g_locked = false;

// What the log-on left: the digest of the trimmed password and the blanks typed before and
// after it. An empty digest stands for no log-on yet, which the empty password opens.
struct LogonPassword
{
    QString digest;
    QString before;
    QString after;
};

LogonPassword &logonPassword()
{
    static LogonPassword remembered;
    return remembered;
}

bool matchesLogonPassword(const QString &typed)
{
    const LogonPassword &logon = logonPassword();
    if (logon.digest.isEmpty()) {
        return typed.isEmpty();
    }
    const qsizetype blanks = logon.before.size() + logon.after.size();
    if (typed.size() < blanks || !typed.startsWith(logon.before) || !typed.endsWith(logon.after)) {
        return false;
    }
    return UserPassword::verifyPassword(typed.mid(logon.before.size(), typed.size() - blanks), logon.digest);
}

} // namespace

frmLock::frmLock(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmLock"));
    VnText::setWindowTitle(this, Shell::Text::lockCaption);
    // No close, minimise or maximise box: the password is the only way back.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto *title = new QLabel(QString(Shell::MainCaption), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 6);
    title->setFont(font);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picLock"));
    picture->setPixmap(FormIcons::programIcon().pixmap(32, 32));
    m_lblUserName = Controls::label(this, QString(), QStringLiteral("lblUserName"));
    m_txtMatKhau = Controls::lineEdit(this, QStringLiteral("txtMatKhau"), true);
    m_cmdOK = Controls::button(this, QStringLiteral("cmdOK"), Shell::Text::acceptButton);
    m_cmdOK->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(Controls::label(this, Shell::Text::lockPrompt), 1, 0, 1, 3);
    grid->addWidget(Controls::label(this, Shell::Text::lockUser), 2, 0);
    grid->addWidget(m_lblUserName, 2, 1, 1, 2);
    grid->addWidget(Controls::label(this, Shell::Text::lockPassword), 3, 0);
    grid->addWidget(m_txtMatKhau, 3, 1, 1, 2);
    grid->addWidget(m_cmdOK, 4, 2);
    setTabOrder(m_txtMatKhau, m_cmdOK);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmLock::accept);
    connect(m_txtMatKhau, &QLineEdit::returnPressed, m_cmdOK, &QPushButton::click);
    setKeyPreview(true);
}

frmLock::~frmLock() = default;

bool frmLock::ProgramLocked()
{
    return g_locked;
}

void frmLock::rememberLogonPassword(const QString &typed, const QString &digestOfTrimmed)
{
    const QString trimmed = typed.trimmed();
    const qsizetype start = trimmed.isEmpty() ? typed.size() : typed.indexOf(trimmed);
    logonPassword() = {digestOfTrimmed, typed.left(start), typed.mid(start + trimmed.size())};
}

void frmLock::forgetLogonPassword()
{
    logonPassword() = {};
}

void frmLock::loadForm()
{
    setWindowIcon(FormIcons::programIcon());
    setFixedSize(408, 208); // 6120 by 3120 twips
    mdShell::centreInMainWindow(this);
    VnText::setText(m_lblUserName, Global::state().gsUserName);
    m_txtMatKhau->clear();
    m_txtMatKhau->setFocus();
    m_unlocked = false;
    g_locked = true;
}

bool frmLock::queryUnload()
{
    return m_unlocked;
}

void frmLock::unloadForm()
{
    g_locked = false;
}

void frmLock::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("GioiThieu.htm"));
        event->accept();
    }
}

void frmLock::accept()
{
    if (!matchesLogonPassword(VnText::text(m_txtMatKhau))) {
        Dialogs::messageBox(Shell::Text::lockWrongPassword, MsgStyle::Critical, Shell::Text::lockWrongTitle);
        m_txtMatKhau->setFocus();
        return;
    }
    m_unlocked = true;
    close();
}
