#include "frmSuaDoiTrangThaiBK.h"

#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSuaDoiTrangThaiBK::frmSuaDoiTrangThaiBK(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSuaDoiTrangThaiBK"));
    VnText::setWindowTitle(this, QStringLiteral("Söa ®æi, cËp nhËt tr¹ng th¸i b¶ng kª"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_notDeclared
        = Controls::option(frame, QStringLiteral("chkChuaKhaibao"), QStringLiteral("Ch\u00ada khai b¸o"));
    m_declared = Controls::option(frame, QStringLiteral("chkDaKhaiBao"), QStringLiteral("§· khai b¸o"));
    m_approved = Controls::option(frame, QStringLiteral("chkDaDuyet"), QStringLiteral("§· duyÖt"));
    m_options = new QButtonGroup(this);
    auto *options = new QVBoxLayout(frame);
    int state = 0;
    for (QRadioButton *option : {m_notDeclared, m_declared, m_approved}) {
        m_options->addButton(option, state++);
        options->addWidget(option);
    }

    m_apply = Controls::button(this, QStringLiteral("cmdThucHien"), QStringLiteral("Thùc hiÖn"));
    m_cancel = Controls::button(this, QStringLiteral("cmdBoQua"), QStringLiteral("Bá qua"));
    m_apply->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_options, &QButtonGroup::idClicked, this, [this](int id) { objForm->setClick(qint16(id)); });
    connect(m_apply, &QPushButton::clicked, this, [this] {
        objForm->ThucHien_Click();
        close();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

frmSuaDoiTrangThaiBK::~frmSuaDoiTrangThaiBK() = default;

void frmSuaDoiTrangThaiBK::loadForm()
{
    // No option is shown chosen at the opening, as none is chosen yet.
    m_options->setExclusive(false);
    for (QAbstractButton *option : m_options->buttons()) {
        option->setChecked(false);
    }
    m_options->setExclusive(true);
    adjustSize();
    objForm->LoadForm();
    m_apply->setFocus();
}
