#pragma once

#include "updater/core/TickClock.h"

#include <functional>

/// A clock ticked by hand.
class ManualTickClock : public Updater::TickClock
{
public:
    void start(int intervalMs, std::function<void()> onTick) override
    {
        m_interval = intervalMs;
        m_onTick = std::move(onTick);
        m_active = true;
    }
    void setInterval(int intervalMs) override { m_interval = intervalMs; }
    int interval() const override { return m_interval; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void tick(int times = 1)
    {
        for (int i = 0; i < times && m_active; ++i) {
            m_onTick();
        }
    }

private:
    int m_interval = 0;
    bool m_active = false;
    std::function<void()> m_onTick;
};
