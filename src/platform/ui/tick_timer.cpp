/*
 * Wraps a single-shot precise QTimer. Any change to enabled or interval restarts it from a full
 * interval.
 */
#include "platform/ui/tick_timer.h"

#include <algorithm>

namespace quorvel::platform {

TickTimer::TickTimer(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TickTimer::tick);
}

void TickTimer::setEnabled(bool enabled) {
    m_enabled = enabled;
    restart();
}

void TickTimer::setInterval(int milliseconds) {
    m_interval = std::max(milliseconds, 0);
    restart();
}

void TickTimer::restart() {
    m_timer.stop();
    if (m_enabled && m_interval > 0) m_timer.start(m_interval);
}

void TickTimer::tick() {
    // Cleared before the handler runs, so the handler can re-arm the timer by setting it again.
    m_enabled = false;
    if (OnTimer) OnTimer();
}

}  // namespace quorvel::platform
