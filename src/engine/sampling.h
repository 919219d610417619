// What the two samplers of hidden hands share: the penalty of a value against a range, the
// coins read from RSEED2, the best layout kept over the tries, and the auction consistency
// weight of a sampled layout.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/engine_state.h"

namespace quorvel::engine {

// The shortfall below `min` or the excess above `max`; 0 inside.
constexpr int rangePenalty(int value, int min, int max) {
    return value < min ? min - value : value > max ? value - max : 0;
}

// A coin of mask m: true when RSEED2 has a bit of m set. The seed is read, not advanced.
inline bool coin(unsigned mask) {
    return (Engine.dealer.RSEED2 & mask) != 0;
}

inline std::uint8_t byteIn(int value, int low, int high) {
    return static_cast<std::uint8_t>(std::clamp(value, low, high));
}

// The layout with the smallest penalty so far.
struct BestLayout {
    int penalty = 4095;
    std::array<std::array<std::uint8_t, 13>, 4> hands{};

    // Keeps the dealt hands when `p` is below the best; true when `p` is 0.
    bool offer(int p) {
        if (p < penalty) {
            penalty = p;
            hands = Engine.dealer.DealtHands;
        }
        return p == 0;
    }
    void restore() const { Engine.dealer.DealtHands = hands; }
};

// The consistency weight of WorkDeal against the calls recorded in the auction, with
// `seatToCall` as the seat to call (0, or 4, 3 or 2 by how early a tested seat's call
// disagrees). With `partnerOnly` only the partner's calls are tested. The hand features of
// WorkDeal are recomputed.
int auctionConsistencyWeight(int seatToCall, bool partnerOnly);

}  // namespace quorvel::engine
