// The real position of the engine's play as the double-dummy library reads it, and the
// library's score of one card: the yardstick of the play's tests and tools (the product
// never calls that library).
#pragma once

#include <dds/dll.h>

#include "engine/play_position.h"
#include "support/dds_yardstick.h"

namespace quorvel::test {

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
