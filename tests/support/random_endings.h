// Random endings for the search's tests and benchmarks: positions at the start of a trick
// with the same number of cards in every hand, drawn from one pack by a fixed generator.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "engine/play_levels.h"
#include "engine/search_caches.h"
#include "engine/search_horizon.h"
#include "engine/search_setup.h"

namespace quorvel::test {

// A position at the start of a trick: cards per hand, hands as [suit][seat] masks (bit 0
// the ace), strain, leader and declarer.
struct Ending {
    engine::SuitSeatMasks hands{};
    int strain = 4;
    int leader = 0;
    int declarer = 0;
    int cards = 0;
};

// Deals `cards` random cards to each seat from one pack; the strain, leader and declarer
// are drawn too. The same generator state gives the same ending on every platform.
inline Ending randomEnding(std::mt19937& random, int cards) {
    std::array<int, 52> pack;
    for (int i = 0; i < 52; ++i) pack[i] = i;
    for (int i = 51; i > 0; --i) {
        const int j = static_cast<int>(random() % static_cast<unsigned>(i + 1));
        std::swap(pack[i], pack[j]);
    }
    Ending e;
    e.cards = cards;
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < cards; ++i) {
            const int card = pack[seat * cards + i];
            e.hands[card / 13][seat] |= static_cast<std::uint16_t>(1u << (card % 13));
        }
    }
    e.strain = static_cast<int>(random() % 5);
    e.leader = static_cast<int>(random() % 4);
    e.declarer = static_cast<int>(random() % 4);
    return e;
}

inline engine::SearchSetup setupOf(const Ending& e) {
    engine::SearchSetup setup;
    setup.hands = e.hands;
    setup.strain = e.strain;
    setup.leader = e.leader;
    setup.contract.Declarer = static_cast<std::uint8_t>(e.declarer);
    setup.contract.Level = 1;
    return setup;
}

// A full deal whose declarer's left-hand opponent leads (strain and declarer drawn).
inline Ending randomDeal(std::mt19937& random) {
    Ending e = randomEnding(random, 13);
    e.leader = engine::NextSeat[e.declarer];
    return e;
}

// The trick estimator's count for the side on lead of a position at the start of a trick, as
// the horizon lookup would take it after a trick (depth limit 2). Empties the caches.
inline int estimateLeaderTricks(const Ending& e, engine::SearchState& s) {
    engine::EmptySearchCaches(engine::kAllSearchCaches);
    s = engine::SearchState{};
    engine::PlayLevels levels;
    if (!engine::PrepareSearch(s, levels, setupOf(e)).ok()) return -1;
    s.next.SuitCount = s.trick.SuitCount;
    s.next.Length = s.trick.Length;
    s.next.Holding = s.trick.Holding;
    s.next.Leader = static_cast<std::uint8_t>(e.leader);
    s.next.TricksLeft = static_cast<std::uint8_t>(e.cards);
    s.next.Strain = static_cast<std::uint8_t>(e.strain);
    s.DepthLimit = 2;
    return engine::HorizonEstimate(s, engine::searchCaches()).LeadSide.Value;
}

}  // namespace quorvel::test
