#include "frmVanAcount.h"

#include "common/Global.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

frmVanAcount::frmVanAcount(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmVanAcount"));
    VnText::setWindowTitle(this, QStringLiteral("Tµi kho¶n dÞch vô web (Tµi kho¶n ®Ó kÕt nèi HQ)"));
    m_userName = Controls::lineEdit(this, QStringLiteral("txtUserName"));
    m_password = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_password2 = Controls::lineEdit(this, QStringLiteral("txtPassWord2"), true);
    m_save = Controls::checkBox(this, QStringLiteral("chkSave"), QStringLiteral("Ghi nhí mËt khÈu"));
    m_accept = Controls::button(this, QStringLiteral("cmdChapNhan"), QStringLiteral("&ChÊp nhËn"));
    m_store = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_change = Controls::button(this, QStringLiteral("cmdDoiMatKhau"), QStringLiteral("§æi &mËt khÈu"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("Tªn truy nhËp:")), 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu:")), 1, 0);
    layout->addWidget(m_password, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("NhËp l¹i mËt khÈu:")), 2, 0);
    layout->addWidget(m_password2, 2, 1);
    layout->addWidget(m_save, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_accept, m_store, m_change, m_close}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 4, 0, 1, 2);

    connect(m_accept, &QPushButton::clicked, this, [this] { objForm->ChapNhan(); });
    connect(m_store, &QPushButton::clicked, this, [this] { objForm->Ghi(); });
    connect(m_change, &QPushButton::clicked, this, [this] { objForm->DoiMatKhau(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    setKeyPreview(true);
}

frmVanAcount::~frmVanAcount() = default;

void frmVanAcount::loadForm()
{
    FormIcons::setProgramIcon(this);
    LoadData();
}

void frmVanAcount::activateForm()
{
    m_userName->setFocus();
}

void frmVanAcount::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("AccountKetNoi.htm"));
}
