// The search against the double-dummy library on random endings of 2 to 6 cards a hand,
// where every play level searches to the end of the hand. Over tens of thousands of such
// endings at the start of a trick the two never disagreed. (From 7 cards on they sometimes
// do, by design: the candidate rules offer no defender's unblocking discard of a high card
// and no middle card under partner's honour.)
#include <gtest/gtest.h>

#include <random>

#include "engine/known_positions.h"
#include "engine/search_fixtures.h"
#include "support/dds_yardstick.h"

namespace quorvel::engine {
namespace {

TEST(SearchAgreement, EndingsOfTwoToSixCardsAtTheStartOfATrick) {
    std::mt19937 random(20240611);
    test::SearchFixture fixture;
    int agreed = 0;
    std::array<int, 4> leaders{};
    std::array<int, 5> strains{};
    constexpr int kEndings = 1000;
    for (int i = 0; i < kEndings; ++i) {
        const test::Ending ending = test::randomEnding(random, 2 + i % 5);
        EmptySearchCaches(kAllSearchCaches);
        const int ours = fixture.search(test::setupOf(ending)).SideTricks;
        const int theirs = test::ddsLeaderTricks(ending);
        ASSERT_GE(theirs, 0);
        if (ours == theirs) ++agreed;
        ++leaders[ending.leader];
        ++strains[ending.strain];
    }
    EXPECT_EQ(agreed, kEndings);
    for (int count : leaders) EXPECT_GT(count, 200);
    for (int count : strains) EXPECT_GT(count, 150);
}

// Cards already played to the trick: the root player is second, third or fourth hand. Over
// 20,000 such endings one disagreed, by design: a fourth hand that cannot win tries only
// its lowest card, never an unblocking honour. This seed holds that ending (number 84, kept
// in search_positions_test.cpp as SearchKnownPositions.PrunedOnPurpose).
TEST(SearchAgreement, EndingsWithCardsInTheTrick) {
    std::mt19937 random(8128);
    test::SearchFixture fixture;
    int agreed = 0;
    constexpr int kEndings = 300;
    for (int i = 0; i < kEndings; ++i) {
        const test::Ending ending = test::randomEnding(random, 2 + i % 5);
        SearchSetup setup = test::setupOf(ending);
        const int cards = 1 + i % 3;
        for (int ply = 0; ply < cards; ++ply) {
            const int seat = PlayOrder[setup.leader][ply];
            const int led = ply > 0 ? setup.played[0].suit : -1;
            int suit = led >= 0 && setup.hands[led][seat] ? led : static_cast<int>(random() % 4);
            while (setup.hands[suit][seat] == 0) suit = (suit + 1) % 4;
            const int rank = std::countr_zero(static_cast<unsigned>(setup.hands[suit][seat]));
            setup.hands[suit][seat] &= ~BitOfRank(rank);
            setup.played[setup.playedCount++] = {suit, rank};
        }
        const int theirs = test::ddsTricks(setup);
        ASSERT_GE(theirs, 0);
        EmptySearchCaches(kAllSearchCaches);
        if (fixture.search(setup).SideTricks == theirs) ++agreed;
    }
    EXPECT_EQ(agreed, kEndings - 1);
}

// The hand-made positions of the search's tests hold what the library says.
TEST(SearchAgreement, KnownPositionsAreDoubleDummy) {
    for (const test::KnownPosition& p : test::kKnownPositions) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(test::ddsTricks(test::setupOf(p)), p.tricks);
    }
}

// No cut-off is made against the root player: each root candidate is searched to its exact
// result, which the per-card statistics show (play level 1 keeps them).
TEST(SearchAgreement, EveryRootCandidateGetsItsExactResult) {
    std::mt19937 random(31337);
    test::SearchFixture fixture(1);
    int candidates = 0;
    for (int i = 0; i < 200; ++i) {
        const test::Ending ending = test::randomEnding(random, 2 + i % 5);
        EmptySearchCaches(kAllSearchCaches);
        fixture.state.rootStats = RootCardStats{};
        fixture.search(test::setupOf(ending));
        futureTricks result{};
        ASSERT_EQ(SolveBoard(test::ddsDeal(ending), -1, 3, 1, &result, 0), RETURN_NO_FAULT);
        for (int k = 0; k < result.cards; ++k) {
            const int suit = 3 - result.suit[k];
            const int rank = 14 - result.rank[k];
            std::uint16_t inPlay = 0;
            for (std::uint16_t hand : ending.hands[suit]) inPlay |= hand;
            const int relative = std::popcount(static_cast<unsigned>(inPlay & AboveRank(rank)));
            const RootCardStat& stat = fixture.state.rootStats.Cards[suit * 13 + relative];
            if (stat.Count == 0) continue;  // an equal card of the run was the candidate
            EXPECT_EQ(stat.Count, 1);
            EXPECT_EQ(stat.RootTricksSum, result.score[k]) << "ending " << i << " card " << k;
            ++candidates;
        }
    }
    EXPECT_GT(candidates, 500);
}

}  // namespace
}  // namespace quorvel::engine
