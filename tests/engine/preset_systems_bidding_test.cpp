// The pre-defined settings the library generates, bid by the engine's tables on all four
// seats: each preset's hand-made deals (tests/data/library/presetNN.txt) get the auctions
// that characterise it, and fixed random deals are bid legally to the end.
#include <gtest/gtest.h>

#include <random>

#include "engine_test_support.h"
#include "library/library_fixture.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

class PresetBiddingTest : public testing::EngineTest {
protected:
    // The preset's system, generated afresh, bid by both sides.
    std::unique_ptr<test::TableBidding> biddingFor(int preset) {
        const auto g = test::generate(test::presetSystem(preset), "P" + std::to_string(preset));
        EXPECT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = test::loadSystemTables(g->folder.path(), g->code);
        EXPECT_TRUE(tables) << tables.error().message;
        if (!tables) return nullptr;
        return std::make_unique<test::TableBidding>(tables.value(), tables.value());
    }
};

TEST_F(PresetBiddingTest, HandMadeDealsGetThePresetsAuctions) {
    for (const int preset : test::kGeneratingPresets) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        auto bidding = biddingFor(preset);
        ASSERT_TRUE(bidding);
        char file[32];
        std::snprintf(file, sizeof file, "library/preset%02d.txt", preset);
        std::vector<std::string> faults;
        const auto cases = test::readAuctionTable(test::testData(file), faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_GE(cases.size(), 4u);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + " line " + std::to_string(c.line) + ": " + c.name);
            EXPECT_EQ(test::walkAuction(*bidding, c), "");
        }
    }
}

// 500 deals a preset, the dealer going round: every call legal, every auction ended, and
// the share of first-seat hands of 13-21 HCP that open (a figure of the library's note).
TEST_F(PresetBiddingTest, RandomDealsAreBidLegallyToTheEnd) {
    constexpr int kDeals = 500;
    for (const int preset : test::kGeneratingPresets) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        auto bidding = biddingFor(preset);
        ASSERT_TRUE(bidding);
        std::mt19937 random(20240612);
        int openingHands = 0, opened = 0;
        for (int n = 0; n < kDeals; ++n) {
            const test::Deal deal = test::randomDeal(random);
            const int dealer = DealerCycle[n % 4];
            test::setBoard(deal, dealer, VulnerabilityCycle[n % 16]);
            ASSERT_TRUE(bidding->newAuction());
            const auto steps = bidding->bidOut();
            SCOPED_TRACE("deal " + std::to_string(n));
            ASSERT_TRUE(bidding->over()) << "no end after " << steps.size() << " calls";
            ASSERT_GE(bidding->declarer(), 0) << steps.back().call;
            test::LegalityCheck laws;
            int seat = dealer;
            for (const auto& step : steps) {
                const auto call = parseCallText(step.call);
                ASSERT_TRUE(call && laws.accept(seat, *call)) << "illegal " << step.call;
                seat = NextSeat[seat];
            }
            const int hcp = test::handHcp(deal, dealer);
            if (hcp >= 13 && hcp <= 21) {
                ++openingHands;
                opened += test::trimmedCall(steps.front().call) != "P";
            }
        }
        ASSERT_GT(openingHands, 0);
        const double rate = 100.0 * opened / openingHands;
        RecordProperty("FirstSeatOpeningRateP" + std::to_string(preset), std::to_string(rate));
        EXPECT_GE(rate, 95.0) << opened << " of " << openingHands;
    }
}

}  // namespace
}  // namespace quorvel::engine
