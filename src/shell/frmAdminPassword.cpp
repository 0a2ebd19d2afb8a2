#include "frmAdminPassword.h"

#include "constants.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmAdminPassword::frmAdminPassword(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAdminPassword"));
    VnText::setWindowTitle(this, Shell::Text::adminCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto *prompt = Controls::label(this, Shell::Text::adminPrompt, QStringLiteral("lblPrompt"));
    prompt->setWordWrap(true);
    m_txtPassWord = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_txtRepeat = Controls::lineEdit(this, QStringLiteral("txtRepeat"), true);
    m_cmdChapNhan = Controls::button(this, QStringLiteral("cmdChapNhan"), Shell::Text::acceptButton);
    m_cmdBoqua = Controls::button(this, QStringLiteral("cmdBoqua"), Shell::Text::skipButton);
    m_cmdChapNhan->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(Controls::label(this, Shell::Text::adminPassword), 1, 0);
    grid->addWidget(m_txtPassWord, 1, 1);
    grid->addWidget(Controls::label(this, Shell::Text::adminRepeat), 2, 0);
    grid->addWidget(m_txtRepeat, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdChapNhan);
    buttons->addWidget(m_cmdBoqua);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setMinimumWidth(400);

    connect(m_cmdChapNhan, &QPushButton::clicked, this, &frmAdminPassword::accept);
    connect(m_cmdBoqua, &QPushButton::clicked, this, [this] { close(); });
    connect(m_txtRepeat, &QLineEdit::returnPressed, m_cmdChapNhan, &QPushButton::click);
}

frmAdminPassword::~frmAdminPassword() = default;

void frmAdminPassword::clearPassword()
{
    m_password = QString();
}

QString frmAdminPassword::takePassword()
{
    return std::exchange(m_password, QString());
}

void frmAdminPassword::loadForm()
{
    setWindowIcon(FormIcons::programIcon());
    m_txtPassWord->clear();
    m_txtRepeat->clear();
    m_txtPassWord->setFocus();
    adjustSize();
    mdShell::centreInMainWindow(this);
}

void frmAdminPassword::accept()
{
    const QString password = VnText::text(m_txtPassWord);
    if (password.trimmed().isEmpty()) {
        StandardMessages::notice(Shell::Text::adminEmpty);
        m_txtPassWord->setFocus();
        return;
    }
    if (password != VnText::text(m_txtRepeat)) {
        StandardMessages::notice(Shell::Text::adminMismatch);
        m_txtRepeat->setFocus();
        return;
    }
    // Log-on checks the password without its blanks around it: store it as it will be checked.
    m_password = password.trimmed();
    close();
}
