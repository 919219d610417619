// The play sampler after real auctions: random deals bid by the default system's tables on
// all four seats, then sampled for the opening leader and for declarer. The lengths the
// auction showed hold in the samples: an opponent's within a card of its shown range (the
// sampler's widening), partner's within its shown range.
#include <gtest/gtest.h>

#include <random>

#include "engine/hidden_hands.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "play_test_support.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"
#include "support/test_support.h"

namespace quorvel::engine {
namespace {

class AuctionSamplingTest : public testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        auto tables = test::loadSystemTables(test::installRoot() / "bidsys", "ACS");
        ASSERT_TRUE(tables) << tables.error().message;
        bidding = std::make_unique<test::TableBidding>(tables.value(), tables.value());
    }

    // Samples for the seat to play; counts the hidden seats' suit lengths inside and outside
    // the shown ranges.
    void sampleAndCount(int samples) {
        const int root = playSeatToPlay();
        const int known = Engine.play.trick.TricksLeft == 12 && Engine.play.trick.StartPly == 0
                              ? NoSeat
                          : root == Engine.play.trick.Dummy ? partnerOf(root)
                                                            : Engine.play.trick.Dummy;
        ASSERT_TRUE(SetPlayParameters(5, onDeclarerSide(root) ? 1 : 0));
        Engine.play.Choice.OpenChoice = 1;
        const auto& si = Engine.inference.SeatInference;
        for (int i = 0; i < samples; ++i) {
            SampleDealForPlay();
            for (int seat = 0; seat < 4; ++seat) {
                if (seat == root || seat == known) continue;
                const int w = sideOf(seat) == sideOf(root) ? 0 : 1;
                for (int suit = 0; suit < 4; ++suit) {
                    const int n = Engine.search.trick.Length[suit][seat] +
                                  Engine.play.PlayedCount[suit][seat] -
                                  (Engine.play.trick.CardSuit[seat] == suit ? 1 : 0);
                    const bool inside =
                        n >= si.SLenMin[suit][seat] - w && n <= si.SLenMax[suit][seat] + w;
                    ++(inside ? honoured : broken);
                    if (si.SLenMin[suit][seat] >= 2 || si.SLenMax[suit][seat] <= 10) ++shown;
                }
            }
        }
    }

    std::unique_ptr<test::TableBidding> bidding;
    int honoured = 0, broken = 0, shown = 0;  // shown: a range the auction narrowed
};

TEST_F(AuctionSamplingTest, ShownLengthsHoldInThePlaySamples) {
    std::mt19937 random(4242);
    int contracts = 0;
    for (int n = 0; n < 60 && contracts < 25; ++n) {
        const test::Deal deal = test::randomDeal(random);
        test::setBoard(deal, DealerCycle[n % 4], VulnerabilityCycle[n % 16]);
        ASSERT_TRUE(bidding->newAuction());
        // The auctions come from the tables; a call they leave to judgement is a pass here,
        // as this test measures the play samples, not the bidding simulation.
        Engine.levels.Parameters.BidSimCount = 0;
        bidding->bidOut();
        if (bidding->declarer() < 0 || bidding->declarer() > 3) continue;
        ++contracts;
        std::int32_t leader = 0;
        ASSERT_TRUE(EngineStartPlay(leader));
        sampleAndCount(8);  // the opening leader
        ASSERT_TRUE(SetPlayParameters(1, 0));
        ASSERT_EQ(choose().error, 0);
        sampleAndCount(8);  // declarer's side, dummy in view
    }
    EXPECT_GE(contracts, 20);
    EXPECT_GT(shown, 500);
    EXPECT_LT(broken * 100, honoured);  // under 1%: only when no layout met every range
    EXPECT_GE(honoured + broken, 3000);
}

}  // namespace
}  // namespace quorvel::engine
