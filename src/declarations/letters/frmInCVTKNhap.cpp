#include "frmInCVTKNhap.h"

#include "InCV32.h"
#include "Letters.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/constants.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// As wide as the column holds, so a longer number never fails the store.
constexpr int contractNumberLength = 50;

} // namespace

frmInCVTKNhap::frmInCVTKNhap(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmInCVTKNhap"));
    VnText::setWindowTitle(this, QStringLiteral("In c\u00abng v\u00a8n c\u00f1a t\u00ea khai nh\u00cbp"));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(m_frame, QStringLiteral("M\u00e9t s\u00e8 th\u00abng tin c\u00c7n b\u00e6 sung"));
    m_label1
        = Controls::label(m_frame, QStringLiteral("S\u00e8 h\u00eep \u00ae\u00e5ng xu\u00cat kh\u00c8u:"),
                          QStringLiteral("Label1"));
    m_txtSoHDXK = Controls::lineEdit(m_frame, QStringLiteral("txtSoHDXK"));
    m_txtSoHDXK->setMaxLength(contractNumberLength);
    m_label2 = Controls::label(m_frame, QStringLiteral("Ngµy dù kiÕn nhËp hµng:"), QStringLiteral("Label2"));
    m_txtNGAYDKNHAP = new DateInput(m_frame);
    m_txtNGAYDKNHAP->setObjectName(QStringLiteral("txtNGAYDKNHAP"));
    auto *fields = new QGridLayout(m_frame);
    fields->addWidget(m_label1, 0, 0);
    fields->addWidget(m_txtSoHDXK, 0, 1);
    fields->addWidget(m_label2, 1, 0);
    fields->addWidget(m_txtNGAYDKNHAP, 1, 1);
    fields->setColumnStretch(1, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *lettersPage = new QWidget(m_tabs);
    auto *lettersFrame = new QGroupBox(lettersPage);
    lettersFrame->setObjectName(QStringLiteral("Frame2"));
    auto *lettersRow = new QHBoxLayout(lettersFrame);
    auto letterButton = [&](QWidget *frame, QHBoxLayout *row, const QString &name, const QString &caption,
                            const QString &tip) {
        QPushButton *button = Controls::button(frame, name, caption);
        if (!tip.isEmpty()) {
            VnText::setToolTip(button, tip);
        }
        row->addWidget(button);
        return button;
    };
    m_cmdincvxnk = letterButton(lettersFrame, lettersRow, QStringLiteral("cmdincvxnk"),
                                QStringLiteral("CV.XNK"), QStringLiteral("C\u00abng v\u00a8n XNK"));
    m_cmdinKTH = letterButton(lettersFrame, lettersRow, QStringLiteral("cmdinKTH"), QStringLiteral("CV.KTH"),
                              QStringLiteral("C\u00abng v\u00a8n ki\u00d3m tra h\u00e9"));
    m_cmdinCCK = letterButton(lettersFrame, lettersRow, QStringLiteral("cmdinCCK"), QStringLiteral("CV.CCK"),
                              QStringLiteral("C\u00abng v\u00a8n chuy\u00d3n C\u00f6a kh\u00c8u"));
    m_cmdNPL = letterButton(lettersFrame, lettersRow, QStringLiteral("cmdNPL"), QStringLiteral("N.NPL"),
                            QStringLiteral("Gi\u00cay \u00ae\u00d2 ngh\u00de nh\u00cbp NPL"));
    m_cmdinCK = letterButton(lettersFrame, lettersRow, QStringLiteral("cmdinCK"), QStringLiteral("CV.CK"),
                             QStringLiteral("C\u00abng v\u00a8n chuy\u00d3n C\u00f6a kh\u00c8u"));
    auto *lettersLayout = new QVBoxLayout(lettersPage);
    lettersLayout->addWidget(lettersFrame);
    lettersLayout->addStretch();
    VnText::addTab(m_tabs, lettersPage, QStringLiteral("C\u00abng v\u00a8n"));

    auto *ownPage = new QWidget(m_tabs);
    auto *ownFrame = new QGroupBox(ownPage);
    ownFrame->setObjectName(QStringLiteral("Frame3"));
    auto *ownRow = new QHBoxLayout(ownFrame);
    m_cmdCVCK_QX
        = letterButton(ownFrame, ownRow, QStringLiteral("cmdCVCK_QX"), QStringLiteral("CV.CK.()"), {});
    ownRow->addStretch();
    auto *ownLayout = new QVBoxLayout(ownPage);
    ownLayout->addWidget(ownFrame);
    ownLayout->addStretch();
    VnText::addTab(m_tabs, ownPage, QStringLiteral("C\u00b8c c\u00abng v\u00a8n theo m\u00c9u ri\u00aang"));

    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3ng"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_frame);
    main->addWidget(m_tabs);
    main->addLayout(bottom);

    // Every letter prints the declaration the window was opened for; the window stays open.
    const QList<std::pair<QPushButton *, void (*)(qint32)>> letters{
        {m_cmdincvxnk, &InCVXNK}, {m_cmdinKTH, &InCVKTH}, {m_cmdinCCK, &InCVCCK},
        {m_cmdNPL, &InGDNNNPL},   {m_cmdinCK, &InCVCK},   {m_cmdCVCK_QX, &InCVCamKet},
    };
    for (const auto &[button, print] : letters) {
        connect(button, &QPushButton::clicked, this, [this, print = print] { print(Key_DTOKHAIMDID); });
    }
    connect(m_cmDDong, &QPushButton::clicked, this, &QWidget::close);
}

frmInCVTKNhap::~frmInCVTKNhap() = default;

QString frmInCVTKNhap::customerShortName()
{
    return GetSettingHKLM(QString(Shell::AppKey), QStringLiteral("Letters"),
                          QStringLiteral("CustomerShortName"));
}

void frmInCVTKNhap::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setText(m_cmdCVCK_QX, QStringLiteral("CV.CK.(") + customerShortName() + QStringLiteral(")"));
    m_tabs->setCurrentIndex(0);
    // A new load starts from empty boxes, as a window loaded afresh does.
    m_txtSoHDXK->clear();
    m_txtNGAYDKNHAP->setValue(QVariant());
    // Without a declaration (the letter command never opens it so) there is nothing to read.
    if (Key_DTOKHAIMDID != 0) {
        LoadThongTinCV32(QString::number(Key_DTOKHAIMDID));
    }
}
