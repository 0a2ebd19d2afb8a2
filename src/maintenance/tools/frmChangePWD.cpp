#include "frmChangePWD.h"

#include "LoginPassword.h"
#include "ToolsText.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChangePWD::frmChangePWD(QWidget *parent)
    : FormBase(parent)
    , m_txtOldPasword(Controls::lineEdit(this, QStringLiteral("txtOldPasword"), true))
    , m_txtNewPassword1(Controls::lineEdit(this, QStringLiteral("txtNewPassword1"), true))
    , m_txtNewPassword2(Controls::lineEdit(this, QStringLiteral("txtNewPassword2"), true))
    , m_cmdChapNhan(Controls::button(this, QStringLiteral("cmdChapNhan"), QStringLiteral("&ChÊp nhËn")))
    , m_cmdBoqua(Controls::button(this, QStringLiteral("cmdBoqua"), QStringLiteral("&Bá qua")))
{
    setObjectName(QStringLiteral("frmChangePWD"));
    VnText::setWindowTitle(this, QStringLiteral("§æi M· Truy NhËp"));
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(Controls::label(this, QStringLiteral("M· truy nhËp cò"), QStringLiteral("Label1")));
    boxes->addWidget(m_txtOldPasword);
    boxes->addWidget(Controls::label(this, QStringLiteral("M· truy nhËp míi"), QStringLiteral("Label2")));
    boxes->addWidget(m_txtNewPassword1);
    boxes->addWidget(Controls::label(this, QStringLiteral("M· truy nhËp míi"), QStringLiteral("Label3")));
    boxes->addWidget(m_txtNewPassword2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdChapNhan);
    buttons->addWidget(m_cmdBoqua);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(m_cmdChapNhan, &QPushButton::clicked, this, [this] { cmdChapNhan_Click(); });
    connect(m_cmdBoqua, &QPushButton::clicked, this, [this] { close(); });
}

frmChangePWD::~frmChangePWD() = default;

void frmChangePWD::cmdChapNhan_Click()
{
    Connection &connection = gConn();
    if (!LoginPassword::hasLogins(connection)) {
        Dialogs::messageBox(ToolsText::noLoginPassword, MsgStyle::OkOnly | MsgStyle::Information,
                            CommonText::notice);
        return;
    }
    GlobalState &g = Global::state();
    // Blanks around a password count nowhere: not in the check, the server or what is kept.
    if (VnText::text(m_txtOldPasword).trimmed() != g.gsPassWord.trimmed()) {
        Dialogs::messageBox(QStringLiteral("M· truy nhËp cò kh«ng ®óng"), MsgStyle::OkOnly);
        m_txtOldPasword->setFocus();
        return;
    }
    const QString password = VnText::text(m_txtNewPassword1).trimmed();
    if (password != VnText::text(m_txtNewPassword2).trimmed()) {
        Dialogs::messageBox(QStringLiteral("M· truy nhËp míi kh«ng gièng nhau, ®Ò nghÞ nhËp l¹i"),
                            MsgStyle::OkOnly);
        m_txtNewPassword1->setFocus();
        return;
    }
    QString error;
    long number = 0;
    if (!LoginPassword::change(connection, connection.settings().user,
                               password.isEmpty() ? std::nullopt : std::optional<QString>(password), &error,
                               &number)) {
        Dialogs::messageBox(QStringLiteral("Kh«ng ®æi ®\u00adîc m· truy nhËp\n") + QString::number(number)
                                + QStringLiteral(": ") + error,
                            MsgStyle::OkOnly);
        return;
    }
    g.gsPassWord = password;
    Dialogs::messageBox(QStringLiteral("§æi m· truy nhËp thµnh c«ng"), MsgStyle::OkOnly);
}
