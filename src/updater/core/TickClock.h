#pragma once

#include <QTimer>
#include <functional>

namespace Updater {

/// The clock the updater's timers tick on; tests give one they tick by hand.
class TickClock
{
public:
    virtual ~TickClock() = default;
    /// Ticks every interval from now on, calling onTick on the event loop.
    virtual void start(int intervalMs, std::function<void()> onTick) = 0;
    /// Changes the interval; the next tick comes one new interval later.
    virtual void setInterval(int intervalMs) = 0;
    virtual int interval() const = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

/// Ticks on a Qt timer.
class TimerTickClock : public TickClock
{
public:
    TimerTickClock();
    void start(int intervalMs, std::function<void()> onTick) override;
    void setInterval(int intervalMs) override;
    int interval() const override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace Updater
