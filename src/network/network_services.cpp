/*
 * Provides two fixed pauses, 500 ms and 1000 ms, that block the calling thread with a plain sleep.
 */
#include "network/network_services.h"

#include <chrono>
#include <thread>

namespace quorvel::network {

void WaitForViewingShort() {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}
void WaitForViewingLong() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

}  // namespace quorvel::network
