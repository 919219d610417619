// Deals of the engine's own dealer from fixed seeds, for the play's tests, benchmarks and
// tools.
#pragma once

#include "engine/engine_state.h"
#include "engine/random_dealer.h"

namespace quorvel::test {

// A deal of the dealer with an open request, from the seeds given.
inline engine::SuitSeatMasks dealerDeal(std::uint16_t seed1, std::uint16_t seed2) {
    using namespace engine;
    auto& request = Engine.dealer.DealRequest;
    request = DealRequestRecord{};
    request.HandSize = 13;
    for (int seat = 0; seat < 4; ++seat) {
        request.HCPMax[seat] = 40;
        for (int suit = 0; suit < 4; ++suit) request.LenMax[suit][seat] = 13;
    }
    Engine.dealer.RSEED1 = seed1;
    Engine.dealer.RSEED2 = seed2;
    RandomDealer();
    SuitSeatMasks deal{};
    for (int seat = 0; seat < 4; ++seat) {
        for (const std::uint8_t card : Engine.dealer.DealtHands[seat]) {
            deal[cardSuit(card)][seat] |= rankBit(cardRank(card));
        }
    }
    return deal;
}

}  // namespace quorvel::test
