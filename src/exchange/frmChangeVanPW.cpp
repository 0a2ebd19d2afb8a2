#include "frmChangeVanPW.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmChangeVanPW::frmChangeVanPW(QWidget *parent)
    : frmChangeVanPW(false, parent)
{}

frmChangeVanPW::frmChangeVanPW(bool queueModel, QWidget *parent)
    : FormBase(parent)
    , objForm(std::make_unique<clsChangeVanPWForm>(this, queueModel))
{
    setObjectName(queueModel ? QStringLiteral("frmChangeVanPW_Qe") : QStringLiteral("frmChangeVanPW"));
    VnText::setWindowTitle(this, queueModel ? QStringLiteral("§æi mËt khÈu kÕt nèi tíi HQ ")
                                            : QStringLiteral("§æi mËt khÈu kÕt nèi tíi HQ"));
    m_userName = Controls::lineEdit(this, QStringLiteral("txtUserName"));
    m_passwordOld = Controls::lineEdit(this, QStringLiteral("txtPassWordOld"), true);
    m_password = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_password2 = Controls::lineEdit(this, QStringLiteral("txtPassWord2"), true);
    m_perform = Controls::button(this, QStringLiteral("cmdThucHien"), QStringLiteral("&Thùc hiÖn"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("Tªn truy nhËp:")), 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu cò:")), 1, 0);
    layout->addWidget(m_passwordOld, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu míi:")), 2, 0);
    layout->addWidget(m_password, 2, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("NhËp l¹i mËt khÈu míi:")), 3, 0);
    layout->addWidget(m_password2, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_perform);
    buttons->addWidget(m_close);
    layout->addLayout(buttons, 4, 0, 1, 2);

    connect(m_perform, &QPushButton::clicked, this, [this] { objForm->CHPW(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

frmChangeVanPW::~frmChangeVanPW() = default;

void frmChangeVanPW::loadForm()
{
    FormIcons::setProgramIcon(this);
    objForm->LoadData();
}
