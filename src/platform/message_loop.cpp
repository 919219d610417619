/*
 * Holds the single yield hook, null at first, that processMessages calls, and reads a steady clock
 * whose counts matter only as differences.
 */
#include "platform/message_loop.h"

#include <chrono>

namespace quorvel::platform {

namespace {
YieldHook g_yieldHook = nullptr;
}

YieldHook setYieldHook(YieldHook hook) {
    YieldHook previous = g_yieldHook;
    g_yieldHook = hook;
    return previous;
}

void processMessages() {
    if (g_yieldHook) g_yieldHook();
}

std::int64_t monotonicMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace quorvel::platform
