// A table for the bidding judgement's tests: the default system's first table as both sides'
// current block, a deal written as hands, calls given at the table outside the tables
// (RuleMode 2 and up, so that the built-in reading interprets them), and the judgement or
// the simulation asked for the next call.
#pragma once

#include <memory>
#include <string>

#include "engine/auction_entries.h"
#include "engine/bidding_judgement.h"
#include "engine/hand_features.h"
#include "engine/play_levels.h"
#include "engine/rule_matching.h"
#include "engine_test_support.h"
#include "support/bidding_deals.h"
#include "support/test_support.h"

namespace quorvel::engine::testing {

class JudgementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static const auto tables = test::loadSystemTables(test::installRoot() / "bidsys", "ACS");
        ASSERT_TRUE(tables) << tables.error().message;
        block = std::make_unique<state::TableBlock>(tables.value().at(0));
        Engine.auction.CurrentTablePointers = {block->data(), block->data()};
        ASSERT_TRUE(SetPlayParameters(1, 0));
    }

    // Hands as "spades.hearts.diamonds.clubs"; the auction starts with `dealer`.
    void deal(const char* north, const char* east, const char* south, const char* west,
              int dealer = North, int vulnerability = 0) {
        SuitSeatMasks d{};
        setHand(d, North, north);
        setHand(d, East, east);
        setHand(d, South, south);
        setHand(d, West, west);
        test::setBoard(d, dealer, vulnerability);
        std::int32_t mode = 0, declarer = 0, error = 0;
        std::string contract = "    ";
        EmptyAuctionHistory();
        ASSERT_TRUE(EngineStartAuction(mode, declarer, contract, error));
        ruleMode = 2;
    }

    // Calls made at the table, each checked and recorded.
    void given(std::initializer_list<const char*> calls) {
        for (const char* text : calls) {
            std::int32_t callGiven = 1, error = 0, declarer = 0, alertNumber = 0, table = 0, side = 0;
            std::string call = text, contract = "    ";
            ASSERT_TRUE(EngineChooseCall(callGiven, call, error, declarer, contract, alertNumber,
                                         ruleMode, table, side));
            ASSERT_EQ(error, 0) << text;
            alert = alertNumber;
        }
    }

    // The judgement's call for the seat to call on the real deal.
    std::string judge() {
        Engine.deals.WorkDeal = Engine.deals.BoardDeal;
        HandFeatures();
        BiddingJudgement();
        return trimmed(callText(Engine.auction.CurrentCall));
    }

    // The engine's own call, by simulation outside the tables.
    std::string choose() {
        std::int32_t callGiven = 0, error = 0, declarer = 0, alertNumber = 0, table = 0, side = 0;
        std::string call = "   ", contract = "    ";
        EXPECT_TRUE(EngineChooseCall(callGiven, call, error, declarer, contract, alertNumber,
                                     ruleMode, table, side));
        alert = alertNumber;
        return trimmed(call);
    }

    static std::string trimmed(std::string call) {
        call.erase(call.find_last_not_of(' ') + 1);
        return call;
    }

    const SeatInferenceRecord& si() const { return Engine.inference.SeatInference; }

    std::unique_ptr<state::TableBlock> block;
    std::int32_t ruleMode = 2;
    std::int32_t alert = 0;
};

}  // namespace quorvel::engine::testing
