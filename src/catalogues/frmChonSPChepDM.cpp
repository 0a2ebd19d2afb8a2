#include "frmChonSPChepDM.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmChonSPChepDM::frmChonSPChepDM(QWidget *parent)
    : FormBase(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(this, QStringLiteral("Chän m· s¶n phÈm ®Ó chÐp ®Þnh møc"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_products = new ComboList(frame);
    m_products->setObjectName(QStringLiteral("cboSPList"));
    m_products->setMinimumWidth(220);
    (new QVBoxLayout(frame))->addWidget(m_products);
    m_choose = Controls::button(this, QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_cancel = Controls::button(this, QStringLiteral("cmdBoQua"), QStringLiteral("&Bá qua"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_choose);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttons);

    connect(m_products, &ComboList::clicked, this, [this] { objForm->SPPicked(); });
    connect(m_choose, &QPushButton::clicked, this, [this] { objForm->ChepDM(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

frmChonSPChepDM::~frmChonSPChepDM() = default;

void frmChonSPChepDM::loadForm()
{
    objForm->LoadForm();
}

void frmChonSPChepDM::activateForm()
{
    objForm->InitForm();
}
