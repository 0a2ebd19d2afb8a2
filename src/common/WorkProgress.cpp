#include "WorkProgress.h"

#include "common/core/constants.h"

#include "platform/dialogs/Dialogs.h"

WorkStopped::WorkStopped()
    : Error(Number, QStringLiteral("WorkProgress"),
            QStringLiteral("\u00a7\u00b7 d\u00f5ng, ch\u00ada ghi g\u00d7."))
{}

WorkProgress::WorkProgress(QString label, QString name, qint64 steps)
    : m_name(std::move(name))
    , m_window(Dialogs::progress(m_name))
{
    m_window->setText(label, steps);
}

WorkProgress::~WorkProgress() = default;

int &WorkProgress::delay()
{
    return ProgressWindow::delay();
}

std::function<void(QProgressDialog *)> &WorkProgress::shownHook()
{
    return ProgressWindow::shownHook();
}

bool WorkProgress::going()
{
    return step(m_done + 1);
}

bool WorkProgress::step(qint64 done)
{
    if (m_stopped) {
        return false;
    }
    m_done = done;
    if (m_window) {
        m_stopped = m_window->stopAsked(done);
    }
    return !m_stopped;
}

void WorkProgress::stepOrStop(qint64 done)
{
    if (!step(done)) {
        throw WorkStopped();
    }
}

void WorkProgress::goOrStop()
{
    if (!going()) {
        throw WorkStopped();
    }
}

void WorkProgress::stage(const QString &label, qint64 steps)
{
    m_done = 0;
    if (!m_window) {
        m_window = Dialogs::progress(m_name);
    }
    m_window->setText(label, steps);
}

void WorkProgress::finish()
{
    m_window.reset();
}

bool WorkProgress::unlessStopped(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const WorkStopped &) {
        return false;
    }
}

void WorkProgress::tellStopped(const QString &what)
{
    Dialogs::messageBox(what, MsgStyle::Information, CommonText::notice);
}

const QString &WorkProgress::reportStopped()
{
    static const QString text
        = QStringLiteral("\u00a7\u00b7 d\u00f5ng l\u00cbp b\u00b8o c\u00b8o; kh\u00abng c\u00e3 t\u00d6p "
                         "n\u00b5o \u00ae\u00ad\u00eec ghi.");
    return text;
}

const QString &WorkProgress::readingReport()
{
    static const QString text
        = QStringLiteral("\u00a7ang \u00ae\u00e4c s\u00e8 li\u00d6u c\u00f1a b\u00b8o c\u00b8o...");
    return text;
}

const QString &WorkProgress::writingReport()
{
    static const QString text = QStringLiteral("\u00a7ang l\u00cbp b\u00b8o c\u00b8o: %1/%2");
    return text;
}
