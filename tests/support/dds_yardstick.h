// The conversion of a search position to the double-dummy library used as a yardstick by the
// search's agreement tests and benchmarks. The product never calls that library.
#pragma once

#include <dds/dll.h>

#include "support/random_endings.h"

namespace quorvel::test {

// Our seats (N, S, E, W) and suits (clubs up) in the library's order (N, E, S, W; spades
// down); our rank bit 0 (the ace) is its bit 14.
inline int ddsSeat(int seat) {
    constexpr int kSeat[4] = {0, 2, 1, 3};
    return kSeat[seat];
}

// The position of `setup`: its hands, and the cards already in the trick.
inline deal ddsDeal(const engine::SearchSetup& setup) {
    deal d{};
    d.trump = setup.strain == 4 ? 4 : 3 - setup.strain;
    d.first = ddsSeat(setup.leader);
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            unsigned mask = 0;
            for (int rank = 0; rank < 13; ++rank) {
                if (setup.hands[suit][seat] & (1u << rank)) mask |= 1u << (14 - rank);
            }
            d.remainCards[ddsSeat(seat)][3 - suit] = mask;
        }
    }
    for (int i = 0; i < setup.playedCount; ++i) {
        d.currentTrickSuit[i] = 3 - setup.played[i].suit;
        d.currentTrickRank[i] = 14 - setup.played[i].rank;
    }
    return d;
}

inline deal ddsDeal(const Ending& e) {
    return ddsDeal(setupOf(e));
}

// The tricks the side to play takes with best play, this trick included; -1 when the library
// fails.
inline int ddsTricks(const engine::SearchSetup& setup) {
    futureTricks result{};
    if (SolveBoard(ddsDeal(setup), -1, 1, 1, &result, 0) != RETURN_NO_FAULT) return -1;
    return result.score[0];
}

inline int ddsLeaderTricks(const Ending& e) {
    return ddsTricks(setupOf(e));
}

}  // namespace quorvel::test
