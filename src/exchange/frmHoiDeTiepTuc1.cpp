#include "frmHoiDeTiepTuc1.h"

#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString App = QStringLiteral("PARV_SX");
const QString Section = QStringLiteral("ORIMVAR");
const QString Value = QStringLiteral("LayPhanHoiLan2");

} // namespace

bool frmHoiDeTiepTuc1::askToContinue(QWidget *parent, const QString &text)
{
    frmHoiDeTiepTuc1 window(parent);
    VnText::setText(window.txtMsg(), text);
    Dialogs::showModal(&window);
    return !window.Key_IsCancel;
}

qint16 &frmHoiDeTiepTuc1::cycleCounter()
{
    static qint16 counter = 0;
    return counter;
}

frmHoiDeTiepTuc1::frmHoiDeTiepTuc1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHoiDeTiepTuc1"));
    VnText::setWindowTitle(this, QStringLiteral("L\u00cay ph\u00b6n h\u00e5i t\u00f5 H\u00b6i quan"));
    auto *layout = new QGridLayout(this);
    m_msg = new QTextEdit(this);
    m_msg->setReadOnly(true);
    m_time = new QLabel(QStringLiteral("0:00"), this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 10);
    m_bar->setTextVisible(false);
    m_continue = new QCheckBox(this);
    VnText::setText(m_continue, QStringLiteral("T\u00f9 \u00ae\u00e9ng l\u00cay ph\u00b6n h\u00e5i sau th\u00eai gian"));
    m_stopAfterTen = new QCheckBox(this);
    VnText::setText(m_stopAfterTen, QStringLiteral("D\u00f5ng sau 10 l\u00c7n"));
    VnText::setToolTip(m_stopAfterTen, QStringLiteral("N\u00d5u kh\u00abng ch\u00e4n ch\u00ad\u00ac"
                                                      "ng tr\u00d7nh s\u00cf t\u00f9 \u00ae\u00e9ng l\u00cay "
                                                      "ph\u00b6n h\u00e5i sau 10 ph\u00f3t"));
    m_now = new QPushButton(this);
    VnText::setText(m_now, QStringLiteral("&Th\u00f9c hi\u00d6n ngay"));
    m_stop = new QPushButton(this);
    VnText::setText(m_stop, QStringLiteral("&D\u00f5ng"));
    layout->addWidget(m_msg, 0, 0, 1, 3);
    layout->addWidget(m_bar, 1, 0, 1, 2);
    layout->addWidget(m_time, 1, 2);
    layout->addWidget(m_continue, 2, 0, 1, 3);
    layout->addWidget(m_stopAfterTen, 3, 0, 1, 3);
    layout->addWidget(m_now, 4, 1);
    layout->addWidget(m_stop, 4, 2);

    SetMouseDefault();
    Key_IsCancel = false;
    m_seconds = 10;
    const QString saved = GetSettingHKLM(App, Section, Value);
    m_stopAfterTen->setChecked(saved.isEmpty() || saved == QLatin1String("1"));
    if (cycleCounter() > 9) {
        if (saved != QLatin1String("0")) {
            m_continue->setChecked(false);
        } else {
            m_continue->setChecked(true);
            m_seconds = 600;
        }
        cycleCounter() = 0;
        m_bar->setValue(10);
    } else {
        m_continue->setChecked(true);
        ++cycleCounter();
        m_bar->setValue(cycleCounter());
    }
    // Connected after the start values, which are not the user's clicks.
    connect(m_continue, &QCheckBox::toggled, this, [] { cycleCounter() = 0; });
    connect(m_stopAfterTen, &QCheckBox::toggled, this, [this](bool on) {
        SaveSettingHKLM(App, Section, Value, on ? QStringLiteral("1") : QStringLiteral("0"));
        if (!on) {
            m_continue->setChecked(true);
        }
    });
    connect(m_now, &QPushButton::clicked, this, [this] {
        cycleCounter() = 0;
        accept();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        Key_IsCancel = true;
        cycleCounter() = 0;
        reject();
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &frmHoiDeTiepTuc1::tick);
    m_timer->start();
    tick();
}

void frmHoiDeTiepTuc1::tick()
{
    if (!m_continue->isChecked()) {
        return;
    }
    if (m_seconds < 1) {
        m_timer->stop();
        accept();
        return;
    }
    --m_seconds;
    if (m_seconds > 60) {
        m_time->setText(QString::number(m_seconds / 60) + QLatin1Char(':') + QString::number(m_seconds % 60));
    } else {
        m_time->setText(QStringLiteral("0:") + QString::number(m_seconds));
    }
}

void frmHoiDeTiepTuc1::showEvent(QShowEvent *event)
{
    // Over the main window, like the program's other modal windows.
    mdShell::centreInMainWindow(this);
    QDialog::showEvent(event);
}
