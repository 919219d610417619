/*
 * Checks that ReceiveBuffer holds at most kCapacity (ten) lines, refuses an append when full
 * instead of dropping the oldest, and returns lines oldest first, with take on an empty buffer
 * giving an empty string.
 */
#include "state/network_state.h"

#include <gtest/gtest.h>

namespace quorvel::state {
namespace {

TEST(ReceiveBuffer, KeepsTenLinesInArrivalOrder) {
    ReceiveBuffer buffer;
    EXPECT_EQ(buffer.take(), "");
    for (int i = 0; i < ReceiveBuffer::kCapacity; ++i) {
        EXPECT_TRUE(buffer.append("line " + std::to_string(i)));
    }
    EXPECT_FALSE(buffer.append("LET'S START PLAY\r\n"));  // full: refused, not overwritten
    EXPECT_EQ(buffer.count(), 10);
    EXPECT_EQ(buffer.take(), "line 0");
    // Taking one line frees a slot, so the refused line now goes in behind the nine left.
    EXPECT_TRUE(buffer.append("LET'S START PLAY\r\n"));
    for (int i = 1; i < ReceiveBuffer::kCapacity; ++i)
        EXPECT_EQ(buffer.take(), "line " + std::to_string(i));
    EXPECT_EQ(buffer.take(), "LET'S START PLAY\r\n");
    EXPECT_EQ(buffer.count(), 0);
}

}  // namespace
}  // namespace quorvel::state
