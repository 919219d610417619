#include "platform/ui/tick_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "qt_application.h"

namespace quorvel::platform {
namespace {

// Runs the event loop for `ms` milliseconds.
void runEvents(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(TickTimer, TicksOnceThenWaitsToBeArmedAgain) {
    test::qtApplication();
    TickTimer timer;
    int ticks = 0;
    bool enabledInHandler = true;
    timer.OnTimer = [&] {
        ++ticks;
        enabledInHandler = timer.enabled();
    };
    timer.setInterval(10);
    EXPECT_FALSE(timer.enabled());
    runEvents(40);
    EXPECT_EQ(ticks, 0);  // created disarmed

    timer.setEnabled(true);
    runEvents(80);
    EXPECT_EQ(ticks, 1);  // one-shot
    EXPECT_FALSE(enabledInHandler);
    EXPECT_FALSE(timer.enabled());

    // A handler that re-arms its timer keeps it ticking.
    timer.OnTimer = [&] {
        if (++ticks < 4) timer.setEnabled(true);
    };
    timer.setEnabled(true);
    runEvents(150);
    EXPECT_EQ(ticks, 4);

    // Disarming before the tick, and an interval of 0, give no tick.
    timer.setEnabled(true);
    timer.setEnabled(false);
    timer.setInterval(0);
    timer.setEnabled(true);
    runEvents(40);
    EXPECT_EQ(ticks, 4);
}

TEST(TickTimer, ChangingTheIntervalRestartsTheWait) {
    test::qtApplication();
    TickTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    // Wide margins, so that a loaded machine does not decide the outcome: the old interval
    // would have ticked at 200 ms, the new one counts 400 ms from its change at 100 ms.
    timer.setInterval(200);
    timer.setEnabled(true);
    runEvents(100);
    timer.setInterval(400);
    runEvents(250);
    EXPECT_EQ(ticks, 0);
    runEvents(600);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace quorvel::platform
