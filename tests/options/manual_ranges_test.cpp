// What the bidding-information dialogs change in the engine's next call: the ranges a
// person's call is stated to show (Stop Auto Setting) and the Blackwood condition.
#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/judgement_fixture.h"
#include "engine/seat_inference.h"
#include "options/bidding_ranges.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"
#include "support/test_support.h"

namespace quorvel::options {
namespace {

std::string trimmed(std::string call) {
    call.erase(call.find_last_not_of(' ') + 1);
    return call;
}

class ManualRangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::resetEngineOptions();
        auto loaded = test::loadSystemTables(test::installRoot() / "bidsys", "ACS");
        ASSERT_TRUE(loaded) << loaded.error().message;
        tables = loaded.value();
    }

    // Bids the case with `human` giving the case's calls; before the human's call number
    // `manualAt` (0-based) `beforeCall` runs. The computer's calls after it, up to `count`.
    std::vector<std::string> bid(const test::AuctionCase& c, int human, std::size_t manualAt,
                                 const std::function<void()>& beforeCall, int count = 3,
                                 const std::string& replace = "") {
        test::TableBidding bidding(tables, tables);
        test::setBoard(c.deal, c.dealer, c.vulnerability);
        engine::EngineOptions.HumanSeats = {};
        engine::EngineOptions.HumanSeats[static_cast<std::size_t>(human)] = 1;
        EXPECT_TRUE(bidding.newAuction());
        std::vector<std::string> after;
        int seat = c.dealer;
        static const int next[] = {2, 3, 1, 0};
        for (std::size_t i = 0; !bidding.over() && static_cast<int>(after.size()) < count && i < 40; ++i) {
            if (seat == human) {
                std::string given = i < c.calls.size() ? c.calls[i] : "P";
                if (i == manualAt && !replace.empty()) given = replace;
                given.resize(3, ' ');
                if (i == manualAt) beforeCall();
                bidding.call(given);
                engine::EngineOptions.StopAutoSetting = {};
                engine::EngineOptions.BlackwoodByHand = 0;
            } else {
                const std::string call = trimmed(bidding.call().call);
                if (i > manualAt) after.push_back(call);
            }
            seat = next[seat];
        }
        return after;
    }

    std::vector<state::TableBlock> tables;
};

// 1D by North, 1S by South, the person. Stated by hand as 19-21 HCP with six spades, the
// 1S response makes the computer opener jump to 3S instead of raising to 2S.
TEST_F(ManualRangesTest, StatedRangesChangeTheOpenersRebid) {
    std::vector<std::string> faults;
    const auto cases = test::readAuctionTable(test::testData("library/auctions.txt"), faults);
    const auto it = std::find_if(cases.begin(), cases.end(),
                                 [](const test::AuctionCase& c) { return c.name == "1D-1S, raise, game"; });
    ASSERT_NE(it, cases.end());
    const int south = engine::South;
    const std::size_t responseAt = 2;
    EXPECT_EQ(bid(*it, south, responseAt, [] {}), (std::vector<std::string>{"P", "2S", "P"}));
    const auto manual = bid(*it, south, responseAt, [south] {
        SeatRanges stated;
        stated.hcpMin = 19;
        stated.hcpMax = 21;
        stated.tpMin = 19;
        stated.tpMax = 23;
        stated.lengthMin[engine::Spades] = 6;
        writeSeatRanges(RangeSet::Stated, south, stated);
        engine::EngineOptions.StopAutoSetting[south] = 1;
    });
    EXPECT_EQ(manual, (std::vector<std::string>{"P", "3S", "P"}));
    // The engine took the stated ranges as the seat's own.
    EXPECT_EQ(engine::EngineOptions.ManualInfo[south], 1);
}

// The Blackwood condition set by hand before South's answer: South's 5D is left unread and
// South is taken to hold the two aces the dialog says. North, who signs off in 5S when two
// aces are missing, now bids the slam.
class BlackwoodConditionTest : public engine::testing::JudgementTest {};

TEST_F(BlackwoodConditionTest, AcesSetByHandChangeTheCallAfterTheAnswer) {
    auto northAfterTheAnswer = [this](bool byHand) {
        deal("AKQ43.KQ2.KQ3.K2", "J2.AJT98.AT98.64", "T985.543.J2.AQ95", "76.76.7654.JT873",
             engine::North, 0);
        engine::EngineOptions.ManualInfo = {1, 1, 1, 1};
        engine::Engine.auction.ConventionDigits = {0, 0};
        given({"1S", "P", "3S", "P", "4N", "P"});
        if (byHand) {
            BlackwoodFacts facts = readBlackwoodFacts();
            facts.aces[engine::South] = 2;
            writeBlackwoodFacts(facts, true);
        }
        given({"5D", "P"});
        ruleMode = 4;
        return choose();
    };
    EXPECT_EQ(northAfterTheAnswer(false), "5S");
    EXPECT_EQ(northAfterTheAnswer(true), "6S");
    EXPECT_EQ(si().AcesShown[engine::South], 2);
}

}  // namespace
}  // namespace quorvel::options
