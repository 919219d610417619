// TickTimer: the windows' one-shot timers. Shaped like the timers the game code was
// written for (Enabled, Interval, an OnTimer handler), but a tick disables the timer before
// the handler runs: the code that needs the next tick arms it again. A handler that must
// keep polling (the network poll while the program is busy) sets Enabled once more.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace quorvel::platform {

class TickTimer : public QObject {
    Q_OBJECT

public:
    explicit TickTimer(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    // Arming (again) starts a full interval; an interval of 0 never ticks.
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    // Changing the interval of an armed timer starts a full new interval.
    void setInterval(int milliseconds);

    std::function<void()> OnTimer;

private:
    void restart();
    void tick();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 1000;
};

}  // namespace quorvel::platform
