// Setting up a search from the real cards: the hands as absolute rank masks (bit 0 the ace),
// the cards already in the trick, the contract and the seat to play. The position is turned
// into relative ranks, the root fields are filled and the depth limit is taken from the play
// method table of the current play level.
#pragma once

#include <array>
#include <cstdint>

#include "engine/play_levels.h"
#include "engine/search_state.h"
#include "platform/result.h"

namespace quorvel::engine {

struct TrickCard {
    int suit = 0;
    int rank = 0;  // absolute: 0 the ace .. 12 the two
};

struct SearchSetup {
    SuitSeatMasks hands{};  // [suit][seat] cards still held, not counting `played`
    int strain = Notrump;
    int leader = North;                 // the leader of the current trick
    std::array<TrickCard, 3> played{};  // cards already in the trick, from the leader on
    int playedCount = 0;
    SearchContract contract;
    int declarerTricksWon = 0;
    // Overrides the play method table when above 0 (at most 9).
    int depthLimit = 0;
};

// Fills `s` for SearchTricks. Refuses hands of unequal lengths, a card held twice, a trick
// card of a suit the seat still holds when it did not follow, and more than 13 cards a hand.
Status PrepareSearch(SearchState& s, const PlayLevels& levels, const SearchSetup& setup);

// The relative-rank mask of `hand` among the cards `inPlay` of one suit.
std::uint16_t relativeHolding(std::uint16_t hand, std::uint16_t inPlay);

}  // namespace quorvel::engine
