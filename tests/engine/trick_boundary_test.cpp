// The trick boundary's card patterns: BlockPattern and the risk mark of a finesse.
#include <gtest/gtest.h>

#include "engine/search_fixtures.h"
#include "engine/trick_search.h"

namespace quorvel::engine {
namespace {

TEST(BlockPattern, Cases) {
    struct Row {
        const char* name;
        BlockInput in;
        BlockMode mode;
        int expected;
    };
    auto input = [](std::uint16_t p, int lp, std::uint16_t q, int lq, int max, int min, int total) {
        BlockInput in;
        in.holdingP = p;
        in.lengthP = lp;
        in.holdingQ = q;
        in.lengthQ = lq;
        in.oppMax = max;
        in.oppMin = min;
        in.oppTotal = total;
        in.oppTotalBefore = total;
        return in;
    };
    BlockInput sideDiffers = input(0b0010, 1, 0b0101, 3, 3, 2, 5);
    sideDiffers.sideDiffers = true;
    BlockInput trumpsGone = input(0b0001, 1, 0b0010, 2, 1, 0, 1);
    trumpsGone.trumpLed = true;
    const Row rows[] = {
        {"bare ace opposite the king", input(0b0001, 1, 0b0110, 3, 3, 2, 5), BlockMode::LedSuit, 1},
        {"bare ace, opponents out of the suit", input(0b0001, 1, 0b1000, 2, 1, 0, 1),
         BlockMode::LedSuit, 1},
        {"ace-queen-x opposite a void in the other mode", input(0b0101, 3, 0, 0, 3, 1, 4),
         BlockMode::RootSuit, 0},
        {"long hand holds the ace, short hand the king alone", input(0b0010, 1, 0b0101, 3, 3, 2, 5),
         BlockMode::RootSuit, 1},
        {"the same when the sides differ", sideDiffers, BlockMode::RootSuit, 0},
        {"equal lengths, ace without king and queen, one opponent void",
         input(0b1001, 2, 0b10000, 2, 3, 0, 3), BlockMode::LedSuit, -1},
        {"void opposite king-queen-ten", input(0, 0, 0b1110, 3, 3, 1, 4), BlockMode::LedSuit, 1},
        {"trumps led and nearly gone", trumpsGone, BlockMode::LedSuit, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BlockPattern(row.in, row.mode), row.expected);
    }
}

// South leads towards North's ace-queen with the king onside: the finesse is the best line,
// and the root trick's record carries the risk it took.
TEST(RiskRule, FinesseAtTheRootTrickIsMarked) {
    SearchSetup setup;
    setup.hands = test::parseDeal("AQ...", "65...", "32...", "K4...");
    setup.strain = Notrump;
    setup.leader = South;
    setup.contract.Declarer = North;
    test::SearchFixture fixture;
    EXPECT_EQ(fixture.search(setup).SideTricks, 2);
    const SearchResult& best = fixture.state.trick.PlyBest[0];
    EXPECT_EQ(best.LeadSide.Value, 2);
    EXPECT_TRUE(best.Flags & kFlagRootRisk);
    EXPECT_EQ(best.LeadSide.Risks(), 0);  // at the root trick the flag only
}

}  // namespace
}  // namespace quorvel::engine
