#include "frmVAN_KB_NEW.h"
#include "frmVAN_KB_WAIT.h"

#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

frmVAN_KB_NEW::frmVAN_KB_NEW(int limit, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_limit(limit)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    VnText::setText(label, QStringLiteral("\u00a7ang k\u00d5t n\u00e8i..."));
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, limit);
    m_bar->setTextVisible(false);
    layout->addWidget(label);
    layout->addWidget(m_bar);
    m_timer = new QTimer(this);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &frmVAN_KB_NEW::tick);
    m_timer->start();
}

void frmVAN_KB_NEW::tick()
{
    if (m_done) {
        return;
    }
    if (m_count < m_limit) {
        m_bar->setValue(++m_count);
    }
    if (m_count >= m_limit) {
        m_done = true;
        m_timer->stop();
        accept();
    }
}

void frmVAN_KB_NEW::showEvent(QShowEvent *event)
{
    // Over the main window, like the program's other modal windows.
    mdShell::centreInMainWindow(this);
    QDialog::showEvent(event);
}
