// The trick estimator: which of its 18 slots each kind of position fills, the ranges of the
// estimated lines, the accuracy on random full deals against their double-dummy counts, and
// the fullest and emptiest positions.
#include "engine/trick_estimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/full_deals.h"
#include "engine/search_horizon.h"
#include "engine/trick_estimator_lines.h"

namespace quorvel::engine {
namespace {

// The estimator's slots for `e` at the start of a trick, as the horizon sees them.
EstimateSlots slotsOf(const test::Ending& e, SearchState& s, int depthLimit = 2) {
    test::estimateLeaderTricks(e, s);
    s.DepthLimit = static_cast<std::uint8_t>(depthLimit);
    EstimateSlots slots;
    EstimateTricks(s, searchCaches(), slots);
    return slots;
}

std::vector<int> filled(const EstimateSlots& slots) {
    std::vector<int> used;
    for (int i = 0; i < 18; ++i) {
        if (!slots[i].empty()) used.push_back(i);
    }
    return used;
}

test::Ending position(const char* n, const char* e, const char* s, const char* w, int strain,
                      int leader) {
    test::Ending ending;
    ending.hands = test::parseDeal(n, e, s, w);
    ending.strain = strain;
    ending.leader = leader;
    ending.declarer = North;
    for (int suit = 0; suit < 4; ++suit)
        ending.cards += std::popcount(unsigned(ending.hands[suit][North]));
    return ending;
}

TEST(TrickEstimatorSlots, WhichLinesEachPositionMakes) {
    static SearchState s;
    struct Row {
        const char* name;
        test::Ending ending;
        std::vector<int> slots;
    };
    const Row rows[] = {
        {"notrump", position("AK.32..", "QJ.54..", "T9.76..", "87.98..", Notrump, North), {0}},
        {"no trumps left", position("AK.32..", "QJ.54..", "T9.76..", "87.98..", Clubs, North), {0}},
        {"one side's trumps in one hand",
         position("AK.3..2", "QJ.54..", "T9.7.4.", "87.98..", Clubs, North),
         {0}},
        {"one side's trumps in both hands, on lead",
         position("AK.3..2", "QJ.54..", "T9.7..3", "87.98..", Clubs, North),
         {0, 3}},
        {"one side's trumps in both hands, not on lead",
         position("AK.3..2", "QJ.54..", "T9.7..3", "87.98..", Clubs, East),
         {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(filled(slotsOf(row.ending, s)), row.slots);
    }
}

TEST(TrickEstimatorSlots, BothSidesWithTrumpsFillOnlyTheFirstThreeGroupsAboveDepthOne) {
    static SearchState s;
    std::mt19937 random(55);
    int seen = 0;
    for (int i = 0; i < 200 && seen < 40; ++i) {
        test::Ending e = test::randomEnding(random, 7);
        if (e.strain == Notrump) continue;
        int ns = 0, ew = 0;
        for (int seat = 0; seat < 4; ++seat)
            (seat < 2 ? ns : ew) += std::popcount(unsigned(e.hands[e.strain][seat]));
        if (ns == 0 || ew == 0) continue;
        ++seen;
        for (int slot : filled(slotsOf(e, s, 2))) EXPECT_LT(slot, 9);
    }
    EXPECT_EQ(seen, 40);
}

TEST(TrickEstimatorSlots, ALineWrittenTwiceKeepsTheBetterForTheLeader) {
    auto rec = [](int lead, int other) {
        EstimateRecord r;
        r.LeadSide.Value = static_cast<std::uint8_t>(lead);
        r.OtherSide.Value = static_cast<std::uint8_t>(other);
        return r;
    };
    EstimateRecord kept = EstimateRecord::makeEmpty();
    KeepBetterLine(kept, rec(3, 4));
    KeepBetterLine(kept, rec(2, 2));
    EXPECT_EQ(kept.LeadSide.Value, 3);
    KeepBetterLine(kept, rec(3, 3));
    EXPECT_EQ(kept.OtherSide.Value, 3);
    KeepBetterLine(kept, rec(3, 5));
    EXPECT_EQ(kept.OtherSide.Value, 3);
}

// Every line of random positions: the two Values fit the tricks left, a side showing every
// trick takes them all, notrump has no trump tricks, and the chance counts stay in range.
TEST(TrickEstimatorLines, RangesOverRandomPositions) {
    static SearchState s;
    std::mt19937 random(8080);
    for (int i = 0; i < 600; ++i) {
        const test::Ending e = test::randomEnding(random, 1 + i % 13);
        const EstimateSlots slots = slotsOf(e, s, 1 + i % 2);
        SCOPED_TRACE(::testing::Message() << "position " << i << " cards " << e.cards);
        for (const EstimateRecord& r : slots) {
            if (r.empty()) continue;
            EXPECT_LE(r.LeadSide.Value + r.OtherSide.Value, e.cards);
            for (const SideScore& side : {r.LeadSide, r.OtherSide}) {
                EXPECT_FALSE(side.Value == e.cards && side.Tricks < e.cards);
                EXPECT_LE(side.TrumpTricks, side.Tricks);
                EXPECT_LE(side.EntryShort(), 2);
                if (e.strain == Notrump) {
                    EXPECT_EQ(side.TrumpTricks, 0);
                }
            }
        }
    }
}

// The estimate of the side on lead against the double-dummy count of 500 random full deals.
// Measured: mean absolute error 0.81 tricks, 80.0% within one trick.
TEST(TrickEstimatorAccuracy, FullDealsAgainstDoubleDummy) {
    static SearchState s;
    const std::vector<test::FullDeal> deals = test::loadFullDeals();
    ASSERT_EQ(deals.size(), 500u);
    double absolute = 0;
    int within = 0;
    for (const test::FullDeal& deal : deals) {
        const int d = test::estimateLeaderTricks(deal.ending, s) - deal.ddsTricks;
        absolute += std::abs(d);
        within += std::abs(d) <= 1;
    }
    EXPECT_LE(absolute / deals.size(), 0.90);
    EXPECT_GE(within, 375);  // 75%
}

// The fullest positions (whole suits in one hand, thirteen cards each) and the emptiest (one
// card each) run through every index of the analyses and caches without leaving a range.
TEST(TrickEstimatorExtremes, FullestAndEmptiestPositions) {
    static SearchState s;
    PlayLevels levels;
    ASSERT_TRUE(SetPlayParameters(levels, 10, kDeclarerSide).ok());
    const std::vector<test::Ending> positions = {
        position("AKQJT98765432...", ".AKQJT98765432..", "..AKQJT98765432.", "...AKQJT98765432", 0,
                 0),
        position("A...", ".A..", "..A.", "...A", 0, 0),
        position("A...", "K...", "Q...", "J...", 0, 0),
    };
    for (const test::Ending& base : positions) {
        for (int strain = 0; strain <= Notrump; ++strain) {
            for (int leader = 0; leader < 4; ++leader) {
                test::Ending e = base;
                e.strain = strain;
                e.leader = leader;
                SCOPED_TRACE(::testing::Message() << "strain " << strain << " leader " << leader
                                                << " cards " << e.cards);
                for (const EstimateRecord& r : slotsOf(e, s, 1)) {
                    if (!r.empty()) {
                        EXPECT_LE(r.LeadSide.Value + r.OtherSide.Value, e.cards);
                    }
                }
                test::SearchFixture fixture(10);
                const SearchOutcome& outcome = fixture.search(test::setupOf(e));
                EXPECT_LE(outcome.SideTricks + outcome.OtherSideTricks, e.cards);
            }
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
