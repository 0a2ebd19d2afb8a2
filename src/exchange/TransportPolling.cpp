#include "TransportPolling.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool EventLoopClock::pause(int seconds, const std::function<bool()> &stopRequested)
{
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    while (!deadline.hasExpired()) {
        if (stopRequested()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return !stopRequested();
}

ReplyWaitLoop::Result ReplyWaitLoop::run(const Attempt &attempt, int maxAttempts, int pauseSeconds)
{
    if (m_running) {
        return Result::Busy;
    }
    struct RunGuard
    {
        ReplyWaitLoop &loop;
        explicit RunGuard(ReplyWaitLoop &l)
            : loop(l)
        {
            loop.m_running = true;
            loop.m_stop = false;
            if (loop.setLocked) {
                loop.setLocked(true);
            }
        }
        ~RunGuard()
        {
            loop.m_running = false;
            if (loop.setLocked) {
                loop.setLocked(false);
            }
        }
    } guard(*this);

    for (int n = 1; maxAttempts <= 0 || n <= maxAttempts; ++n) {
        if (m_stop) {
            return Result::Stopped;
        }
        if (attempt(n) == Step::Done) {
            return Result::Done;
        }
        if (maxAttempts > 0 && n == maxAttempts) {
            break;
        }
        if (!m_clock.pause(pauseSeconds, [this] { return m_stop; })) {
            return Result::Stopped;
        }
    }
    return Result::Exhausted;
}
