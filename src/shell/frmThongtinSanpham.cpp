#include "frmThongtinSanpham.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmThongtinSanpham::frmThongtinSanpham(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Th«ng tin s¶n phÈm"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(FormIcons::programIcon().pixmap(48, 48));
    auto *program = Controls::label(this, QStringLiteral("PARV_SX ") + CommonText::programVersion,
                                    QStringLiteral("lbProgram"));
    m_lbDN = Controls::label(this, {}, QStringLiteral("lbDN"));
    auto *cmdOK = Controls::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));

    auto *texts = new QVBoxLayout;
    texts->addWidget(program);
    texts->addWidget(m_lbDN);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
}

frmThongtinSanpham::~frmThongtinSanpham() = default;

void frmThongtinSanpham::loadForm()
{
    VnText::setText(m_lbDN, GetSettingHKLM(CommonSettings::appKey(), QStringLiteral("UserInfo"),
                                           QStringLiteral("Key_TenDNCurr")));
}
