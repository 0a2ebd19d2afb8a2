#include "TickClock.h"

namespace Updater {

TimerTickClock::TimerTickClock()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_onTick) {
            m_onTick();
        }
    });
}

void TimerTickClock::start(int intervalMs, std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_timer.start(intervalMs);
}

void TimerTickClock::setInterval(int intervalMs)
{
    if (m_timer.isActive()) {
        m_timer.start(intervalMs);
    } else {
        m_timer.setInterval(intervalMs);
    }
}

int TimerTickClock::interval() const
{
    return m_timer.interval();
}

void TimerTickClock::stop()
{
    m_timer.stop();
}

bool TimerTickClock::isActive() const
{
    return m_timer.isActive();
}

} // namespace Updater
