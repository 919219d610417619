/*
 * Checks that one notrump is written as "1N " with a trailing space.
 */
#include "engine/encodings.h"

#include <gtest/gtest.h>

namespace quorvel::engine {
namespace {

TEST(Encodings, Placeholder) {
    EXPECT_EQ(callText(Call{Notrump, 1}), "1N ");
}

}  // namespace
}  // namespace quorvel::engine
