#include "frmBK02_Auto.h"

#include "settlement/pickers/ScheduleLinks.h"

#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBK02_Auto::frmBK02_Auto(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmBK02_Auto"));
    VnText::setWindowTitle(this, QStringLiteral("Th«ng b¸o"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_batch = Controls::label(frame, {}, QStringLiteral("lblLanTL"));
    m_countCaption = Controls::label(frame, designedCountCaption(), QStringLiteral("lblSLTKX"));
    m_exports = Controls::label(frame, {}, QStringLiteral("lblSoTKX"));
    m_yes = Controls::button(frame, QStringLiteral("cmdYes"), QStringLiteral("ChÊp nhËn"));
    m_no = Controls::button(frame, QStringLiteral("cmdNo"), QStringLiteral("Kh«ng chÊp nhËn"));

    auto *rows = new QGridLayout;
    rows->addWidget(
        Controls::label(frame, QStringLiteral("B¹n ®ang trong lÇn thanh lý thø:"), QStringLiteral("lbl1")), 0,
        0);
    rows->addWidget(m_batch, 0, 1);
    rows->addWidget(m_countCaption, 1, 0);
    rows->addWidget(m_exports, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *inner = new QVBoxLayout(frame);
    inner->addLayout(rows);
    inner->addWidget(Controls::label(frame, QStringLiteral("B¹n cã ch¾c ch¾n muèn chän tù ®éng kh«ng?"),
                                     QStringLiteral("Label2")));
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    connect(m_yes, &QPushButton::clicked, this, [this] { objForm->cmdYes_Click(); });
    connect(m_no, &QPushButton::clicked, this, [this] { objForm->cmdNo_Click(); });
}

frmBK02_Auto::~frmBK02_Auto() = default;

QString frmBK02_Auto::designedCountCaption()
{
    return QStringLiteral("Sè l\u00adîng tê khai xuÊt cã thÓ thanh lý lÇn :");
}

void frmBK02_Auto::loadForm()
{
    objForm->LoadForm();
}

void frmBK02_Auto::activateForm()
{
    objForm->InitForm();
}


