// SeatInference after calls found in a small natural system: each caller holds the ranges
// of the rules its call matched, with the floors, the certain values and the distributional
// points that follow; meanings set by hand and the widening of human seats at the end.
#include "engine/seat_inference.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine_options.h"
#include "engine_test_support.h"
#include "rule_table_fixture.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

using testing::buildTable;
using testing::R;

// Openings (group 0), the opponent's pass (1), the responses (2).
state::TableBlock naturalTable() {
    return buildTable({
        {
            R("1N")
                .hcp(15, 17)
                .len(Clubs, 2, 5)
                .len(Diamonds, 2, 5)
                .len(Hearts, 2, 5)
                .len(Spades, 2, 5)
                .next(1),
            R("1S").hcp(12, 21).len(Spades, 5).next(1),
            R("1H").hcp(12, 21).len(Hearts, 5).len(Spades, 0, 4).next(1),
            R("1D").hcp(8, 21).len(Diamonds, 4).next(1),
            R("2C").ply(8),
            R("2D").len(Clubs, 0, 0),
            R("3C").hcp(6, 10).ill(),
            R("P").hcp(0, 11).next(0),
        },
        {R("P").next(2)},
        {R("2S").hcp(6, 9).len(Spades, 3), R("1S").hcp(6).len(Spades, 4), R("P").hcp(0, 5)},
    });
}

class SeatInferenceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const state::TableBlock table = naturalTable();
        bidding = std::make_unique<test::TableBidding>(std::vector<state::TableBlock>{table},
                                                       std::vector<state::TableBlock>{table});
        Engine.deals.BoardDeal.Dealer = North;
        ASSERT_TRUE(bidding->newAuction());
    }
    // Gives the calls ("1S P 2S") from the dealer on.
    void give(const std::string& calls) {
        std::istringstream in(calls);
        for (std::string call; in >> call;) {
            const test::BidStep step = bidding->call(call);
            ASSERT_EQ(step.error, 0) << call;
        }
    }

    std::unique_ptr<test::TableBidding> bidding;
};

TEST_F(SeatInferenceTest, CallersHoldTheRangesOfTheirRules) {
    struct Shown {
        int hcpMin, hcpMax, hcpFloor, tpMin, tpFloor, spadesMin, spadesMax;
    };
    struct Row {
        const char* calls;
        int seat;
        Shown expected;
    };
    const Row rows[] = {
        {"1S P 2S P", North, {12, 21, 12, 12, 12, 5, 13}},
        {"1S P 2S P", South, {6, 9, 6, 6, 6, 3, 13}},
        {"1S P 2S P", East, {0, 40, 0, 0, 0, 0, 13}},
        {"1H P 1S", North, {12, 21, 12, 12, 12, 0, 4}},
        {"1H P 1S", South, {6, 40, 6, 6, 6, 4, 13}},
        {"1N", North, {15, 17, 15, 15, 15, 2, 5}},
        // A one-level suit opening shows at least 10 whatever its rules allow.
        {"1D", North, {8, 21, 10, 8, 8, 0, 13}},
        // Eight playing tricks with no point minimum show 8 + 6 total points.
        {"2C", North, {0, 40, 0, 14, 14, 0, 13}},
        {"P 1S", East, {12, 21, 12, 12, 12, 5, 13}},
        {"P 1S", North, {0, 11, 0, 0, 0, 0, 13}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.calls) + ", seat " + SeatLetters[row.seat]);
        SetUp();
        give(row.calls);
        const auto& s = Engine.inference.SeatInference;
        const int seat = row.seat;
        const Shown actual{s.WHcpMin[seat],        s.WHcpMax[seat], s.HcpFloor[seat],
                           s.WTpMin[seat],         s.TpFloor[seat], s.WLenMin[Spades][seat],
                           s.WLenMax[Spades][seat]};
        EXPECT_EQ(actual.hcpMin, row.expected.hcpMin);
        EXPECT_EQ(actual.hcpMax, row.expected.hcpMax);
        EXPECT_EQ(actual.hcpFloor, row.expected.hcpFloor);
        EXPECT_EQ(actual.tpMin, row.expected.tpMin);
        EXPECT_EQ(actual.tpFloor, row.expected.tpFloor);
        EXPECT_EQ(actual.spadesMin, row.expected.spadesMin);
        EXPECT_EQ(actual.spadesMax, row.expected.spadesMax);
        EXPECT_EQ(s.SLenMin[Spades][seat], row.expected.spadesMin);
    }
}

TEST_F(SeatInferenceTest, CertainAndProbableValuesOfTheFirstRound) {
    give("1S P 2S");
    const auto& s = Engine.inference.SeatInference;
    EXPECT_EQ(s.CHcpMin[North], 12);
    EXPECT_EQ(s.CHcpMax[North], 21);
    EXPECT_EQ(s.CLenMin[Spades][North], 5);
    EXPECT_EQ(s.PHcpMin[North], 12);
    EXPECT_EQ(s.PTpMax[North], 40);
    // Responder after a pass: one point either side of its rule.
    EXPECT_EQ(s.CHcpMin[South], 5);
    EXPECT_EQ(s.CHcpMax[South], 10);
    EXPECT_EQ(s.CLenMin[Spades][South], 3);
}

TEST_F(SeatInferenceTest, ShownVoidRaisesDistributionalPoints) {
    give("2D");
    EXPECT_EQ(Engine.inference.SeatInference.WLenMax[Clubs][North], 0);
    EXPECT_GE(Engine.inference.SeatInference.WDpMin[North], 5);
}

TEST_F(SeatInferenceTest, CallWithoutApplicableRulesIsReadByBuiltInRules) {
    give("3C");  // its only rule is an ILL rule
    EXPECT_EQ(Engine.auction.EngineAuction.CallFromTables[0], 0);
    // The built-in reading: a natural suit of five cards or more at the three level.
    EXPECT_GE(Engine.inference.SeatInference.WLenMin[Clubs][North], 5);

    // A table call keeps its mark.
    SetUp();
    give("1S");
    EXPECT_EQ(Engine.auction.EngineAuction.CallFromTables[0], 1);
}

TEST_F(SeatInferenceTest, MeaningSetByHandReplacesTheRules) {
    auto& s = Engine.inference.SeatInference;
    EngineOptions.StopAutoSetting[North] = 1;
    s.PHcpMin[North] = 14;
    s.PHcpMax[North] = 16;
    s.PTpMin[North] = 15;
    s.PLenMin[Hearts][North] = 6;
    give("1S");
    EXPECT_EQ(EngineOptions.ManualInfo[North], 1);
    EXPECT_EQ(s.WHcpMin[North], 14);
    EXPECT_EQ(s.WHcpMax[North], 16);
    EXPECT_EQ(s.HcpFloor[North], 14);
    EXPECT_EQ(s.TpFloor[North], 15);
    EXPECT_EQ(s.WLenMin[Hearts][North], 6);
    EXPECT_EQ(s.WLenMin[Spades][North], 0);  // nothing of the 1S rule
}

TEST_F(SeatInferenceTest, HumanDeclarerOfASuitGameHoldsTrumps) {
    for (const int partnerShown : {3, 0}) {
        SCOPED_TRACE(partnerShown);
        SetUp();
        EngineOptions.HumanSeats[North] = 1;
        give("1S P 2S P 4H P");
        Engine.inference.SeatInference.SLenMin[Hearts][South] =
            static_cast<std::uint8_t>(partnerShown);
        give("P P");
        ASSERT_EQ(bidding->declarer(), North);
        EXPECT_EQ(Engine.inference.SeatInference.SLenMin[Hearts][North], partnerShown == 3 ? 5 : 4);
    }
}

}  // namespace
}  // namespace quorvel::engine
