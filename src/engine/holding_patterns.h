// Tests on a holding mask (relative or absolute ranks, bit 0 the highest card) shared by the
// card reading and the conventional card choice.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace quorvel::engine {

// Whether the holding has the card of `rank`; false for a rank outside 0-15.
constexpr bool holdsRank(unsigned holding, int rank) {
    return rank >= 0 && rank < 16 && (holding & (1u << rank)) != 0;
}

// Whether the holding's cards among ranks 0 .. m-1 are exactly `ranks`.
constexpr bool topIs(unsigned holding, int m, std::initializer_list<int> ranks) {
    unsigned want = 0;
    for (const int r : ranks) want |= 1u << r;
    return (holding & ((1u << m) - 1)) == want;
}

}  // namespace quorvel::engine
