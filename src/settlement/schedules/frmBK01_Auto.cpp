#include "frmBK01_Auto.h"

#include "settlement/pickers/ScheduleLinks.h"

#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBK01_Auto::frmBK01_Auto(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmBK01_Auto"));
    VnText::setWindowTitle(this, QStringLiteral("Th«ng b¸o"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_batch = Controls::label(frame, {}, QStringLiteral("lblLanTL"));
    m_exports = Controls::label(frame, {}, QStringLiteral("lblSoTKX"));
    m_neverSettled = Controls::label(frame, {}, QStringLiteral("lblTKN"));
    m_withStock = Controls::label(frame, {}, QStringLiteral("lblTKNTon"));
    m_yes = Controls::button(frame, QStringLiteral("cmdYes"), QStringLiteral("ChÊp nhËn"));
    m_no = Controls::button(frame, QStringLiteral("cmdNo"), QStringLiteral("Kh«ng chÊp nhËn"));

    auto *rows = new QGridLayout;
    const QList<std::pair<QString, QString>> captions{
        {QStringLiteral("lbl1"), QStringLiteral("B¹n ®ang trong lÇn thanh lý thø:")},
        {QStringLiteral("lblTKXmessage"),
         QStringLiteral("Sè l\u00adîng tê khai xuÊt ®· chän cho lÇn thanh lý:")},
        {QStringLiteral("Label3"),
         QStringLiteral("Sè nh÷ng tê khai nhËp ch\u00ada thanh lý cã thÓ tham gia lÇn thanh lý nµy:")},
        {QStringLiteral("Label4"), QStringLiteral("Sè l\u00adîng tê khai nhËp tån cã thÓ thanh lý lÇn nµy:")},
    };
    const QList<QLabel *> values{m_batch, m_exports, m_neverSettled, m_withStock};
    for (int i = 0; i < captions.size(); ++i) {
        rows->addWidget(Controls::label(frame, captions.at(i).second, captions.at(i).first), i, 0);
        rows->addWidget(values.at(i), i, 1);
    }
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

frmBK01_Auto::~frmBK01_Auto() = default;

void frmBK01_Auto::loadForm()
{
    objForm->LoadForm();
}

void frmBK01_Auto::activateForm()
{
    objForm->InitForm();
}


