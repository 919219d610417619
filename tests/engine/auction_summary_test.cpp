// The auction summary from the seat to call's point of view: the last bid, the owners of the
// suits, partner's penalty doubles and the 4C ace-ask trackers.
#include <gtest/gtest.h>

#include "engine/auction_summary.h"
#include "engine/seat_inference.h"
#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

class AuctionSummaryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSeatInference();
    }
    // Records the calls from `dealer` on, as the engine's auction record holds them.
    void calls(int dealer, std::initializer_list<const char*> texts) {
        auto& r = Engine.auction.EngineAuction;
        r.CallCount = 0;
        int seat = dealer;
        for (const char* text : texts) {
            const auto call = parseCallText(text);
            ASSERT_TRUE(call) << text;
            r.CallSeat[r.CallCount] = static_cast<std::uint8_t>(seat);
            r.CallKind[r.CallCount] = call->kind;
            r.CallLevel[r.CallCount] = call->level;
            ++r.CallCount;
            seat = NextSeat[seat];
        }
        r.SeatToCall = static_cast<std::uint8_t>(seat);
        AuctionSummary();
    }
    const AuctionSummaryRecord& summary() const { return Engine.judgement.Summary; }
    SeatInferenceRecord& si() { return Engine.inference.SeatInference; }
};

TEST_F(AuctionSummaryTest, OnlyPasses) {
    calls(North, {"P", "P"});
    EXPECT_EQ(summary().LastBidSeat, NoSeat);
    EXPECT_EQ(summary().LastBidLevel, 0);
    EXPECT_EQ(summary().OppActive, 0);
    EXPECT_EQ(summary().OurActive, 0);
    EXPECT_EQ(summary().SuitOwner, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // A pass that showed four hearts gives the suit to that side.
    si().WLenMin[Hearts][East] = 4;
    calls(North, {"P", "P"});
    EXPECT_EQ(summary().SuitOwner[Hearts], 1);
}

TEST_F(AuctionSummaryTest, PartnersDoubleOfAGameIsForPenaltyOnlyHighOrInNotrump) {
    // East opens, North doubles; South is to call. North has shown no spades.
    si().WLenMin[Spades][East] = si().SLenMin[Spades][East] = 6;
    calls(East, {"4S", "P", "P", "X", "P"});
    EXPECT_EQ(summary().DoubleState, 1);
    EXPECT_EQ(summary().PartnerPenaltyState, 0);
    EXPECT_EQ(summary().DoubleIsPenalty, 0);
    calls(East, {"6S", "P", "P", "X", "P"});
    EXPECT_EQ(summary().PartnerPenaltyState, 2);
    EXPECT_EQ(summary().PartnerPenaltyStrain, Spades);
    calls(East, {"3N", "P", "P", "X", "P"});
    EXPECT_EQ(summary().PartnerPenaltyState, 2);
    EXPECT_EQ(summary().PartnerPenaltyStrain, Notrump);
}

TEST_F(AuctionSummaryTest, PartnersPassOfOurDoubleWithLength) {
    si().SLenMin[Hearts][South] = 3;
    calls(West, {"1H", "X", "P", "P", "2C"});
    EXPECT_EQ(summary().PartnerPenaltyState, 2);
    EXPECT_EQ(summary().PartnerPenaltyStrain, Hearts);
    si().SLenMin[Hearts][South] = 2;
    calls(West, {"1H", "X", "P", "P", "2C"});
    EXPECT_EQ(summary().PartnerPenaltyState, 0);
}

TEST_F(AuctionSummaryTest, FourClubAskAfterNotrump) {
    calls(North, {"1N", "P", "4C", "P"});
    EXPECT_EQ(summary().FourClubAsk, 1);
    calls(North, {"1N", "P", "4C", "P", "4D", "P", "5C", "P"});
    EXPECT_EQ(summary().FourClubAsk, 2);
    // An opponent's bid ends the ask.
    calls(North, {"1N", "P", "4C", "4S"});
    EXPECT_EQ(summary().FourClubAsk, 0);
    // Over the opponents' 1NT, 4C asks nothing.
    calls(East, {"1N", "P", "P", "4C", "P"});
    EXPECT_EQ(summary().FourClubAsk, 0);
}

TEST_F(AuctionSummaryTest, FourNotrumpStagesAndReplyCodes) {
    si().AgreedSuit = Spades;
    // We asked with 4NT (not from the tables), partner replied 5C: stage 2, reply code 1.
    calls(North, {"1S", "P", "3S", "P", "4N", "P", "5C", "P"});
    EXPECT_EQ(summary().FourNtStage, 2);
    EXPECT_EQ(summary().AskedByPartner, 0);
    EXPECT_EQ(summary().ReplyCode, 1);
    // Partner asks for the trump queen with 5D: we see stage 3 and reply code 3.
    calls(North, {"1S", "P", "3S", "P", "4N", "P", "5C", "P", "5D", "P"});
    EXPECT_EQ(summary().FourNtStage, 3);
    EXPECT_EQ(summary().ReplyCode, 3);
}

}  // namespace
}  // namespace quorvel::engine
