// Positions of the card play for the play's tests, benchmarks and tools: deals of the
// engine's own dealer from fixed seeds, and the real position of the play as the
// double-dummy library reads it (a yardstick only; the product never calls that library).
#pragma once

#include <dds/dll.h>

#include "engine/engine_state.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "support/dds_yardstick.h"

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

// The position of the engine's play: the hands without the cards of the trick in
// progress, and those cards.
inline deal ddsDealOfPlay() {
    return ddsDeal(engine::playSearchSetup());
}

// The library's score of the card (suit, absolute rank) among all cards of the seat to play
// in `all` (solved with all solutions); -1 when the card is not among them.
inline int ddsScoreOf(const futureTricks& all, int suit, int rank) {
    for (int i = 0; i < all.cards; ++i) {
        const unsigned cards = (1u << all.rank[i]) | all.equals[i];
        if (all.suit[i] == 3 - suit && (cards & (1u << (14 - rank)))) return all.score[i];
    }
    return -1;
}

}  // namespace quorvel::test
