#include "WorkProgress.h"

#include "constants.h"

#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QProgressDialog>

WorkProgress::WorkProgress(QString label, QString name)
    : m_label(std::move(label))
    , m_name(std::move(name))
{
    m_clock.start();
}

WorkProgress::~WorkProgress() = default;

int &WorkProgress::delay()
{
    // Shown by the time a click is 0.2 s old when no step takes longer than a tenth.
    static int ms = 100;
    return ms;
}

std::function<void(QProgressDialog *)> &WorkProgress::shownHook()
{
    static std::function<void(QProgressDialog *)> hook;
    return hook;
}

bool WorkProgress::going()
{
    if (m_stopped) {
        return false;
    }
    if (!m_window && m_clock.elapsed() >= delay()
        && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_window = std::make_unique<QProgressDialog>(VnText::toScreen(m_label),
                                                     VnText::toScreen(QStringLiteral("Dõng")), 0, 0,
                                                     QApplication::activeWindow());
        m_window->setObjectName(m_name);
        VnText::setWindowTitle(m_window.get(), CommonText::notice);
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->setMinimumDuration(0);
        m_window->show();
        if (shownHook()) {
            shownHook()(m_window.get());
        }
    }
    if (m_window) {
        QCoreApplication::processEvents();
        m_stopped = m_window->wasCanceled();
    }
    return !m_stopped;
}
