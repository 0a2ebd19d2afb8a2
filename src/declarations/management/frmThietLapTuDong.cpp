#include "frmThietLapTuDong.h"

#include "QuanLyToKhaiAuto.h"
#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int LongestText = 40;

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(parent);
    VnText::setText(label, text);
    return label;
}

} // namespace

frmThietLapTuDong::frmThietLapTuDong(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThietLapTuDong"));
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp th«ng sè tù ®éng"));
    setKeyPreview(true);

    m_interval = new QComboBox(this);
    m_interval->setObjectName(QStringLiteral("cmbKhoangThoiGian"));
    m_interval->setEditable(false);

    m_emailFrame = new QGroupBox(this);
    m_emailFrame->setObjectName(QStringLiteral("FraEmail"));
    m_email = Controls::checkBox(this, QStringLiteral("chkEmail"),
                                 QStringLiteral("Göi Email khi cã kÕt qu¶ xö lý tê khai"));
    m_emailText = Controls::lineEdit(m_emailFrame, QStringLiteral("txtEmal"));
    m_emailText->setMaxLength(LongestText);
    auto *emailRow = new QHBoxLayout(m_emailFrame);
    emailRow->addWidget(caption(m_emailFrame, QStringLiteral("Email:")));
    emailRow->addWidget(m_emailText);

    m_mobileFrame = new QGroupBox(this);
    m_mobileFrame->setObjectName(QStringLiteral("FraMobile"));
    m_mobile = Controls::checkBox(this, QStringLiteral("chkMobile"),
                                  QStringLiteral("Göi SMS kÕt qu¶ tê khai qua Mobile"));
    m_mobileText = Controls::lineEdit(m_mobileFrame, QStringLiteral("txtMobile"));
    m_mobileText->setMaxLength(LongestText);
    auto *mobileRow = new QHBoxLayout(m_mobileFrame);
    mobileRow->addWidget(caption(m_mobileFrame, QStringLiteral("Mobile:")));
    mobileRow->addWidget(m_mobileText);

    m_save = Controls::button(this, QStringLiteral("cmdChon"), QStringLiteral("&Ghi"));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(caption(this, QStringLiteral("Kho¶ng thêi gian tù ®éng lÊy ph¶n håi tõ H¶i quan:")), 0, 0);
    layout->addWidget(m_interval, 0, 1);
    layout->addWidget(caption(this, QStringLiteral("Phót")), 0, 2);
    layout->addWidget(m_email, 1, 0, 1, 3);
    layout->addWidget(m_emailFrame, 2, 0, 1, 3);
    layout->addWidget(m_mobile, 3, 0, 1, 3);
    layout->addWidget(m_mobileFrame, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    layout->addLayout(buttons, 5, 0, 1, 3);

    connect(m_email, &QCheckBox::toggled, m_emailText, &QWidget::setEnabled);
    connect(m_mobile, &QCheckBox::toggled, m_mobileText, &QWidget::setEnabled);
    connect(m_save, &QPushButton::clicked, this, &frmThietLapTuDong::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

frmThietLapTuDong::~frmThietLapTuDong() = default;

void frmThietLapTuDong::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_interval->clear();
    for (const int minutes : AutoPolling::intervals()) {
        m_interval->addItem(QString::number(minutes), minutes);
    }
    const AutoPollingSettings &s = AutoPolling::settings();
    m_interval->setCurrentIndex(m_interval->findData(s.glbTimeIntervalAuto));
    m_email->setChecked(s.glbIsEmailAuto == 1);
    m_mobile->setChecked(s.glbIsMobileAuto == 1);
    VnText::setText(m_emailText, s.glbEmailAuto);
    VnText::setText(m_mobileText, s.glbMobileAuto);
    m_emailText->setEnabled(m_email->isChecked());
    m_mobileText->setEnabled(m_mobile->isChecked());
}

void frmThietLapTuDong::save()
{
    AutoPollingSettings &s = AutoPolling::settings();
    s.glbEmailAuto = VnText::text(m_emailText);
    s.glbMobileAuto = VnText::text(m_mobileText);
    s.glbIsEmailAuto = m_email->isChecked() ? 1 : 0;
    s.glbIsMobileAuto = m_mobile->isChecked() ? 1 : 0;
    // The list always holds a choice once loaded; without one the interval stays as it was.
    if (m_interval->currentIndex() >= 0) {
        s.glbTimeIntervalAuto = m_interval->currentData().toInt();
    }
    if (!AutoPolling::save()) {
        Dialogs::messageBox(QStringLiteral("Kh«ng ghi ®\u00adîc thiÕt lËp: ") + Registry::lastError(),
                            MsgStyle::Information, QStringLiteral("Th«ng b¸o"));
        return;
    }
    Dialogs::messageBox(QStringLiteral("§· ghi thµnh c«ng"), MsgStyle::Information, QStringLiteral("Th«ng b¸o"));
}

void frmThietLapTuDong::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("5QuanLyToKhai.htm#ThietLapTuDong"));
}
