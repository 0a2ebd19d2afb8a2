#include "frmVAN_KB.h"

#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

frmVAN_KB::frmVAN_KB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVAN_KB"));
    auto *layout = new QGridLayout(this);
    const QString captions[3] = {QStringLiteral("K\u00d5t n\u00e8i"), QStringLiteral("T\u00b9o message"),
                                 QStringLiteral("G\u00f6i d\u00f7 li\u00d6u")};
    const int maxima[3] = {50, 60, 100};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(this);
        VnText::setText(label, captions[i]);
        m_bars[i] = new QProgressBar(this);
        m_bars[i]->setRange(0, maxima[i]);
        m_bars[i]->setTextVisible(false);
        m_pics[i] = new QLabel(QStringLiteral("\u2713"), this);
        m_pics[i]->setVisible(false);
        layout->addWidget(label, i, 0);
        layout->addWidget(m_bars[i], i, 1);
        layout->addWidget(m_pics[i], i, 2);
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &frmVAN_KB::tick);
    m_timer->start();
}

void frmVAN_KB::tick()
{
    if (m_done) {
        return;
    }
    if (m_connect < 50) {
        prgbKetnoi()->setValue(++m_connect);
        if (m_connect == 50) {
            m_pics[0]->setVisible(true);
        }
    }
    if (m_connect == 50 && m_message != 60) {
        prgbTaoMsg()->setValue(++m_message);
        if (m_message == 60) {
            m_pics[1]->setVisible(true);
        }
    }
    if (m_send < 100 && m_message == 60) {
        prgbGuiDL()->setValue(++m_send);
        if (m_send == 100) {
            m_pics[2]->setVisible(true);
        }
    } else if (m_send >= 100) {
        if (++m_send >= 150) {
            m_done = true;
            m_timer->stop();
            accept();
        }
    }
}

void frmVAN_KB::showEvent(QShowEvent *event)
{
    // Over the main window, like the program's other modal windows.
    mdShell::centreInMainWindow(this);
    QDialog::showEvent(event);
}
