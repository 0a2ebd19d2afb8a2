#include "ChanePWSQLClient.h"

#include "LoginPassword.h"
#include "ToolsText.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChanePWSQLClient::ChanePWSQLClient(QWidget *parent)
    : FormBase(parent)
    , m_txtatName(Controls::lineEdit(this, QStringLiteral("txtatName")))
    , m_txtatPWOLD(Controls::lineEdit(this, QStringLiteral("txtatPWOLD"), true))
    , m_txtatPWNEW(Controls::lineEdit(this, QStringLiteral("txtatPWNEW"), true))
    , m_txtatPWNewCF(Controls::lineEdit(this, QStringLiteral("txtatPWNewCF"), true))
    , m_cmdOK(Controls::button(this, QStringLiteral("cmdOK"), QStringLiteral("§ång ý")))
    , m_cmdExit(Controls::button(this, QStringLiteral("cmdExit"), QStringLiteral("§ãng")))
{
    setObjectName(QStringLiteral("ChanePWSQLClient"));
    VnText::setWindowTitle(this, QStringLiteral("§æi mËt khÈu truy nhËp"));
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(m_txtatName);
    boxes->addWidget(m_txtatPWOLD);
    boxes->addWidget(m_txtatPWNEW);
    boxes->addWidget(m_txtatPWNewCF);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { close(); });
}

ChanePWSQLClient::~ChanePWSQLClient() = default;

void ChanePWSQLClient::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setText(m_txtatName, Global::state().UserID);
}

bool ChanePWSQLClient::IsValidate()
{
    if (VnText::text(m_txtatPWOLD).trimmed() != Global::state().gsPassWord) {
        Dialogs::messageBox(QStringLiteral("MËt khÈu cò kh«ng ®óng"),
                            MsgStyle::OkOnly | MsgStyle::Information, CommonText::attention);
        m_txtatPWOLD->setFocus();
        return false;
    }
    if (VnText::text(m_txtatPWNEW) != VnText::text(m_txtatPWNewCF)) {
        Dialogs::messageBox(QStringLiteral("Xin h·y nhËp l¹i mËt khÈu"),
                            MsgStyle::OkOnly | MsgStyle::Information, CommonText::attention);
        m_txtatPWNEW->setFocus();
        return false;
    }
    return true;
}

void ChanePWSQLClient::cmdOK_Click()
{
    ConnectionSettings settings = CurrentConnectionSettings();
    if (settings.kind != DatabaseKind::PostgreSQL) {
        Dialogs::messageBox(ToolsText::noLoginPassword, MsgStyle::OkOnly | MsgStyle::Information,
                            CommonText::notice);
        return;
    }
    if (!IsValidate()) {
        return;
    }
    GlobalState &g = Global::state();
    SetMouseWait();
    // A connection of the window's own, with the login and the remembered password.
    settings.user = g.UserID;
    settings.password = g.gsPassWord;
    Connection own;
    if (!own.open(settings)) {
        SetMouseDefault();
        Dialogs::messageBox(own.lastError(QStringLiteral("Connecting")).description(), MsgStyle::OkOnly);
        return;
    }
    if (VnText::text(m_txtatName).trimmed() != g.UserID) {
        own.close();
        SetMouseDefault();
        return;
    }
    const QString password = VnText::text(m_txtatPWNEW);
    QString error;
    if (!LoginPassword::change(own, g.UserID, password, &error)) {
        own.close();
        SetMouseDefault();
        Dialogs::messageBox(error, MsgStyle::OkOnly);
        return;
    }
    own.close();
    g.gsPassWord = password;
    Dialogs::messageBox(QStringLiteral("Password ®· ®\u00adîc thay ®æi"),
                        MsgStyle::OkOnly | MsgStyle::Information, CommonText::attention);
    SetMouseDefault();
}
