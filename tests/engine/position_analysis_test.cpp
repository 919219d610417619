// PositionAnalysis: notrump has no trump outputs, the turn to the other side's chair, the
// HPLAY cache, and whole positions where the passes over the suits change the first answer.
#include "engine/position_analysis.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/search_caches.h"
#include "engine/search_fixtures.h"
#include "support/random_endings.h"

namespace quorvel::engine {
namespace {

// The position of `hands` (North, East, South, West) for the analysis of `side`, with every
// seat's trump length as its trump count.
PositionInput inputOf(const SuitSeatMasks& hands, int strain, int leader, int side) {
    PositionInput in;
    for (int suit = 0; suit < 4; ++suit) {
        std::uint16_t all = 0;
        for (std::uint16_t h : hands[suit]) all |= h;
        in.PaSuitCount[suit] = static_cast<std::uint8_t>(std::popcount(all));
        for (int seat = 0; seat < 4; ++seat) {
            in.PaHolding[suit][seat] = relativeHolding(hands[suit][seat], all);
            in.PaLength[suit][seat] = static_cast<std::uint8_t>(std::popcount(hands[suit][seat]));
        }
    }
    in.PaTricksLeft = in.PaLength[0][0] + in.PaLength[1][0] + in.PaLength[2][0] + in.PaLength[3][0];
    in.PaLeader = static_cast<std::uint8_t>(leader);
    in.PaStrain = static_cast<std::uint8_t>(strain);
    in.PaSide = static_cast<std::uint8_t>(side);
    if (strain < 4) {
        for (int seat = 0; seat < 4; ++seat) in.PaTrumps[seat] = in.PaLength[strain][seat];
    }
    return in;
}

class PositionAnalysisTest : public ::testing::Test {
protected:
    PositionAnalysisTest() { EmptySearchCaches(kAllSearchCaches); }
    PositionSummary analyse(PositionInput in, std::uint8_t viewRotated = 0) {
        const AnalysisContext context{state, searchCaches(), viewRotated, {0, 1, 2, 3}};
        return AnalysePositionUncached(in, context);
    }
    SearchState state;
};

TEST_F(PositionAnalysisTest, NotrumpHasNoTrumpOutputs) {
    std::mt19937 random(3);
    for (int i = 0; i < 50; ++i) {
        const test::Ending e = test::randomEnding(random, 1 + i % 13);
        const PositionSummary sum = analyse(inputOf(e.hands, Notrump, e.leader, i % 2));
        EXPECT_EQ(sum.TrumpByLoss, (std::array<std::int8_t, 4>{}));
        EXPECT_EQ(sum.TrumpKept, (std::array<std::int8_t, 4>{}));
        EXPECT_EQ(sum.TrumpLosses, 0);
        EXPECT_EQ(sum.RuffTrumps, (std::array<std::int8_t, 2>{}));
        EXPECT_EQ(sum.TrumpWinners, 0);
        for (const auto& byHand : sum.RuffsByHand)
            EXPECT_EQ(byHand, (std::array<std::int8_t, 2>{}));
    }
}

// Analysing East-West is analysing the position turned to their chair.
TEST_F(PositionAnalysisTest, OtherSideIsTheTurnedPosition) {
    std::mt19937 random(4);
    for (int i = 0; i < 100; ++i) {
        const test::Ending e = test::randomEnding(random, 1 + i % 13);
        const PositionInput direct = inputOf(e.hands, e.strain, e.leader, 1);
        PositionInput turned = direct;
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                turned.PaLength[suit][seat] = direct.PaLength[suit][kTurn[seat]];
                turned.PaHolding[suit][seat] = direct.PaHolding[suit][kTurn[seat]];
            }
            turned.PaTrumps[seat] = direct.PaTrumps[kTurn[seat]];
            if (direct.PaLeader == kTurn[seat]) turned.PaLeader = static_cast<std::uint8_t>(seat);
        }
        turned.PaSide = 0;
        EXPECT_EQ(analyse(direct), analyse(turned, 1)) << "position " << i;
    }
}

TEST_F(PositionAnalysisTest, RepeatedCallIsAnIdenticalHit) {
    std::mt19937 random(5);
    const test::Ending e = test::randomEnding(random, 13);
    const AnalysisContext context{state, searchCaches(), 0, {0, 1, 2, 3}};
    PositionInput first = inputOf(e.hands, Spades, e.leader, 1);
    PositionInput second = first;
    const PositionSummary a = PositionAnalysis(first, context);
    state.CacheCounters = {};
    const PositionSummary b = PositionAnalysis(second, context);
    EXPECT_EQ(a, b);
    EXPECT_EQ(state.CacheCounters[kHplay][kFirstWayHits], 1u);
    EXPECT_EQ(state.CacheCounters[kHplay][kMisses], 0u);
}

// A suit counted in the first pass with ten entries in each hand loses what needs an entry
// that no other suit gives: the bare spade ace opposite K-Q-J-T, and a spade finesse led from
// South. Given an entry to South elsewhere, the suit keeps its tricks.
TEST_F(PositionAnalysisTest, PassesTakeBackEntriesNoSuitGives) {
    struct Row {
        const char* name;
        const char *north, *east, *south, *west;
        int firstPassSpades;  // the suit alone, entries unlimited
        int spades;           // after the passes
        int spadeChances;
    };
    const Row rows[] = {
        {"unblocked suit, no entry", "A.5432..", "987.A.K.", "KQJT...2", "65..AQJ.", 4, 1, 3},
        {"unblocked suit, an entry", "A.543.2.", "987.AK..", "KQJT..A.", "65.QJT..", 4, 4, 0},
        {"finesse from South, no entry", "AQ.AK..", "JT9..2.", "32.32..", "K54..3.", 2, 1, 1},
        {"finesse from South, an entry", "AQ.K2..", "JT9..2.", "32.A3..", "K54..3.", 2, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PositionInput in =
            inputOf(test::parseDeal(row.north, row.east, row.south, row.west), Notrump, North, 0);
        SuitInput spades;
        spades.SuitLength = in.PaSuitCount[Spades];
        spades.SuitCount = in.PaLength[Spades];
        spades.SuitMask = in.PaHolding[Spades];
        spades.Entries = {10, 10};
        spades.LeadCode = 0;
        EXPECT_EQ(AnalyseSuitUncached(spades).Tricks, row.firstPassSpades);
        const PositionSummary sum = analyse(in);
        EXPECT_EQ(sum.QuickBySuit[Spades], row.spades);
        EXPECT_EQ(sum.ChanceSuit[0] == Spades ? sum.ChanceTricks[0] : 0, row.spadeChances);
    }
}

}  // namespace
}  // namespace quorvel::engine
