// The suite is single-threaded: long work lets the window messages run through one yield
// hook, which the user-interface layer installs (and tests replace). Without a hook,
// yielding does nothing, so core code runs headless.
#pragma once

#include <cstdint>

namespace quorvel::platform {

using YieldHook = void (*)();

// Installs the hook that processes the waiting window messages; returns the previous one.
YieldHook setYieldHook(YieldHook hook);

// Processes the waiting window messages once (nothing without a hook).
void processMessages();

// Milliseconds of a monotonic clock: immune to changes of the wall-clock time.
std::int64_t monotonicMilliseconds();

}  // namespace quorvel::platform
