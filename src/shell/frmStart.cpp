#include "frmStart.h"

#include "common/Global.h"
#include "common/Key.h"
#include "constants.h"
#include "mdMain.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QLatin1String KindEmbedded("SQLite");
const QLatin1String KindServer("PostgreSQL");

} // namespace

frmStart::frmStart(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmStart"));
    VnText::setWindowTitle(this, Shell::Text::startCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    m_txtServerName = Controls::lineEdit(this, QStringLiteral("txtServerName"));
    m_txtDataBaseName = Controls::lineEdit(this, QStringLiteral("txtDataBaseName"));
    m_txtUserName = Controls::lineEdit(this, QStringLiteral("txtUserName"));
    m_txtPassWord = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_cboKind = new QComboBox(this);
    m_cboKind->setObjectName(QStringLiteral("cboKind"));
    VnText::addItem(m_cboKind, Shell::Text::startKindEmbedded, QString(KindEmbedded));
    VnText::addItem(m_cboKind, Shell::Text::startKindServer, QString(KindServer));
    m_txtPort = Controls::lineEdit(this, QStringLiteral("txtPort"));
    m_chkSuDongNhieuDB
        = Controls::checkBox(this, QStringLiteral("chkSuDongNhieuDB"), Shell::Text::startSeveralDatabases);
    m_cmdChapNhan = Controls::button(this, QStringLiteral("cmdChapNhan"), Shell::Text::saveButton);
    m_cmdBoqua = Controls::button(this, QStringLiteral("cmdBoqua"), Shell::Text::skipButton);
    m_cmdChapNhan->setDefault(true);

    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(Controls::label(this, Shell::Text::startKind), row, 0);
    grid->addWidget(m_cboKind, row++, 1);
    grid->addWidget(Controls::label(this, Shell::Text::startServer), row, 0);
    grid->addWidget(m_txtServerName, row++, 1);
    grid->addWidget(Controls::label(this, Shell::Text::startPort), row, 0);
    grid->addWidget(m_txtPort, row++, 1);
    grid->addWidget(Controls::label(this, Shell::Text::startDatabase), row, 0);
    grid->addWidget(m_txtDataBaseName, row++, 1);
    grid->addWidget(Controls::label(this, Shell::Text::startLogin), row, 0);
    grid->addWidget(m_txtUserName, row++, 1);
    grid->addWidget(Controls::label(this, Shell::Text::startPassword), row, 0);
    grid->addWidget(m_txtPassWord, row++, 1);
    grid->addWidget(m_chkSuDongNhieuDB, row++, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdChapNhan);
    buttons->addWidget(m_cmdBoqua);
    grid->addLayout(buttons, row, 0, 1, 2);
    setMinimumWidth(420);

    connect(m_chkSuDongNhieuDB, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_filled && ticked) {
            Dialogs::messageBox(Shell::Text::startSeveralWarning, MsgStyle::Information,
                                CommonText::attention);
        }
    });
    connect(m_cmdChapNhan, &QPushButton::clicked, this, &frmStart::Save);
    connect(m_cmdBoqua, &QPushButton::clicked, this, [this] { close(); });
}

frmStart::~frmStart() = default;

void frmStart::loadForm()
{
    setWindowIcon(FormIcons::programIcon());
    ShowSettings();
    adjustSize();
    mdShell::centreInMainWindow(this);
}

void frmStart::ShowSettings()
{
    const GlobalState &g = Global::state();
    m_filled = false;
    VnText::setText(m_txtUserName, g.UserID);
    VnText::setText(m_txtPassWord, g.gsPassWord);
    VnText::setText(m_txtDataBaseName, g.DataBaseName);
    VnText::setText(m_txtServerName, g.DBServerName);
    VnText::setText(m_txtPort, g.DBPort);
    const bool server = g.DBKind.compare(KindServer, Qt::CaseInsensitive) == 0;
    m_cboKind->setCurrentIndex(server ? 1 : 0);
    m_chkSuDongNhieuDB->setChecked(g.MDataBaseName == QLatin1String("Yes"));
    m_filled = true;
}

void frmStart::Save()
{
    const QString server = VnText::text(m_txtServerName);
    if (server.trimmed().isEmpty() || server.trimmed() == QLatin1String(".")) {
        Dialogs::messageBox(Shell::Text::startServerAgain, MsgStyle::Information, CommonText::attention);
        m_txtServerName->setFocus();
        return;
    }
    GlobalState &g = Global::state();
    g.UserID = VnText::text(m_txtUserName);
    g.gsPassWord = VnText::text(m_txtPassWord);
    g.DataBaseName = VnText::text(m_txtDataBaseName);
    g.DBServerName = server;
    g.DBKind = m_cboKind->currentData().toString();
    g.DBPort = VnText::text(m_txtPort).trimmed();
    g.MDataBaseName = m_chkSuDongNhieuDB->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");

    const QString app = QString(Shell::AppKey);
    const QString login = QString::fromLatin1(mdMain::Setting::Login);
    SaveSettingHKCU(app, login, QStringLiteral("UserID"), g.UserID);
    SaveSettingHKCU(app, login, QStringLiteral("gsPassWord"), EncryptByKey(g.gsCipherKey, g.gsPassWord));
    SaveSettingHKCU(app, login, QStringLiteral("DataBaseName"), g.DataBaseName);
    SaveSettingHKCU(app, login, QStringLiteral("DBServerName"), g.DBServerName);
    SaveSettingHKCU(app, login, QStringLiteral("DBKind"), g.DBKind);
    SaveSettingHKCU(app, login, QStringLiteral("DBPort"), g.DBPort);
    SaveSettingHKCU(app, login, QStringLiteral("MDataBaseName"), g.MDataBaseName);
    StandardMessages::notice(CommonText::saved);
    close();
}
