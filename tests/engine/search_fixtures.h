// Positions for the search's tests, written as a bridge player reads them: each hand as
// "spades.hearts.diamonds.clubs" with the cards from the ace down ("AQ.T..32" holds the
// spade ace and queen, the heart ten and the club three and two).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/play_levels.h"
#include "engine/search.h"
#include "engine/search_setup.h"

namespace quorvel::test {

inline std::array<std::uint16_t, 4> parseHand(std::string_view text) {
    std::array<std::uint16_t, 4> suits{};  // clubs first
    int suit = 3;
    for (char c : text) {
        if (c == '.') {
            --suit;
            continue;
        }
        const std::string_view ranks = "AKQJT98765432";
        const auto rank = ranks.find(c);
        if (rank != std::string_view::npos && suit >= 0) suits[suit] |= std::uint16_t(1u << rank);
    }
    return suits;
}

// Hands given North, East, South, West (clockwise, as diagrams show them).
inline engine::SuitSeatMasks parseDeal(std::string_view north, std::string_view east,
                                       std::string_view south, std::string_view west) {
    engine::SuitSeatMasks hands{};
    const std::array<std::pair<int, std::string_view>, 4> seats = {{{engine::North, north},
                                                                    {engine::East, east},
                                                                    {engine::South, south},
                                                                    {engine::West, west}}};
    for (const auto& [seat, text] : seats) {
        const auto suits = parseHand(text);
        for (int suit = 0; suit < 4; ++suit) hands[suit][seat] = suits[suit];
    }
    return hands;
}

// A fresh search state and play levels for one test; the caches are emptied.
struct SearchFixture {
    engine::SearchState state;
    engine::PlayLevels levels;

    explicit SearchFixture(int level = 0) {
        (void)engine::SetPlayParameters(levels, level, engine::kDeclarerSide);
        engine::EmptySearchCaches(engine::kAllSearchCaches);
    }

    // Searches `setup`; fails the test when the setup is refused.
    const engine::SearchOutcome& search(const engine::SearchSetup& setup) {
        const Status prepared = engine::PrepareSearch(state, levels, setup);
        EXPECT_TRUE(prepared.ok()) << (prepared.ok() ? "" : prepared.error().message);
        engine::SearchTricks(state, levels, engine::searchCaches());
        return state.outcome;
    }
};

}  // namespace quorvel::test
