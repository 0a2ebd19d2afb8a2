#pragma once

#include "ServiceDouble.h"

#include <QTimer>

/// Trips when a call is still waiting that long after the double received its request. It is
/// armed by the request itself, after the call has armed its own time-out, so a shorter time-out
/// always comes first, however slowly the machine runs.
class Tripwire
{
public:
    Tripwire(ServiceDouble &server, int milliseconds)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_tripped = true; });
        QObject::connect(&server, &ServiceDouble::requestReceived, &m_timer, [this, milliseconds] {
            if (!m_armed) {
                m_armed = true;
                m_timer.start(milliseconds);
            }
        });
    }

    bool tripped() const { return m_tripped; }

private:
    QTimer m_timer;
    bool m_armed = false;
    bool m_tripped = false;
};
