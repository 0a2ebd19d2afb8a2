#include "frmChangeRasPW.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmChangeRasPW::frmChangeRasPW(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmChangeRasPW"));
    VnText::setWindowTitle(this, QStringLiteral("§æi mËt khÈu kÕt nèi"));
    m_userName = Controls::lineEdit(this, QStringLiteral("txtUserName"));
    m_password1 = Controls::lineEdit(this, QStringLiteral("txtPWNew1"), true);
    m_password2 = Controls::lineEdit(this, QStringLiteral("txtPWNew2"), true);
    m_change = Controls::button(this, QStringLiteral("cmDDoi"), QStringLiteral("§æi"));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("Tªn truy nhËp")), 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu míi")), 1, 0);
    layout->addWidget(m_password1, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("NhËp l¹i")), 2, 0);
    layout->addWidget(m_password2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_change);
    buttons->addWidget(m_close);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(m_change, &QPushButton::clicked, this, [this] { objForm->Doi(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

frmChangeRasPW::~frmChangeRasPW() = default;

void frmChangeRasPW::loadForm()
{
    FormIcons::setProgramIcon(this);
    objForm->LoadData();
}
