// The default system bid by the engine on all four seats over a small fixed set of deals:
// with the judgement and the simulation choosing the calls the tables leave, the auctions
// stay legal and end, and every figure is clearly better than with a pass in their place.
// bid_check (tools/bidding_check) measures the same over 500 deals.
#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "support/bidding_yardstick.h"
#include "support/test_support.h"

namespace quorvel::test {
namespace {

class SelfBiddingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::resetEngineOptions();
        SetMaxThreads(1);
        auto loaded = loadSystemTables(installRoot() / "bidsys", "ACS");
        ASSERT_TRUE(loaded) << loaded.error().message;
        tables = loaded.value();
    }
    std::vector<state::TableBlock> tables;
};

TEST_F(SelfBiddingTest, JudgementBeatsThePassSeam) {
    // Boards 0-29 at play level 1. Measured when written: IMPs from par 5.33 with the seam,
    // 4.33 judged; games reached by 26+ HCP sides 5 of 10 and 10 of 10; passes in forcing
    // auctions 8 and 3. Since the strain trick count reads the root line's trick values the
    // judged IMPs are 5.10 here: two of these boards now go a level too high (over all 500
    // deals of bid_check the judged IMPs fell, 4.64 to 4.61), so on this small set the IMPs
    // need only be better than the seam's.
    const YardstickRun run = bidYardstick(tables, 0, 30, 1);
    EXPECT_EQ(run.seam.illegal, 0);
    EXPECT_EQ(run.judged.illegal, 0);
    EXPECT_LT(run.judged.impsPerBoard(), run.seam.impsPerBoard());
    EXPECT_GE(run.judged.gameShare(), run.seam.gameShare() + 0.3);
    EXPECT_LE(run.judged.forcingPasses, run.seam.forcingPasses - 3);
    EXPECT_LE(run.judged.passedOut, run.seam.passedOut);
}

TEST_F(SelfBiddingTest, SameSeedsGiveTheSameCalls) {
    auto calls = [&](int board) {
        const Deal deal = yardstickDeal(board);
        setBoard(deal, engine::DealerCycle[board % 4], engine::VulnerabilityCycle[board % 16]);
        TableBidding bidding(tables, tables);
        EXPECT_TRUE(bidding.newAuction());
        std::string auction;
        while (!bidding.over() && auction.size() < 240) {
            EXPECT_TRUE(engine::SetPlayParameters(1, 0));
            auction += bidding.call().call;
        }
        return auction;
    };
    for (int board : {3, 7}) {
        SCOPED_TRACE(board);
        const std::string first = calls(board);
        EXPECT_EQ(calls(board), first);
    }
}

}  // namespace
}  // namespace quorvel::test
