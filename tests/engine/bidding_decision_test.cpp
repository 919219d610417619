// The decision rule of the bidding simulation over fixed vote tables: the aggressiveness
// types and the scoring tactics change the call a table yields; a grand slam gives way to a
// well-supported small slam; a standing bid and the penalty votes turn a winning pass.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/auction_summary.h"
#include "engine/bidding_simulation.h"
#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

using Votes = std::map<std::string, int>;

class BiddingDecisionTest : public testing::EngineTest {
protected:
    // Fills the vote table ("P", "X", "2H" ...) and decides for North with no auction yet.
    std::string decide(const Votes& votes, int samples = 100) {
        auto& j = Engine.judgement;
        for (auto& row : j.Votes) row.fill(0);
        for (auto& row : j.AlternativeVotes) row.fill(0);
        for (const auto& [text, count] : votes) {
            const auto call = parseCallText(text);
            EXPECT_TRUE(call) << text;
            const int index = voteIndex(call->kind, call->level);
            j.Votes[index / 8][index % 8] = static_cast<std::uint16_t>(count);
        }
        AuctionSummary();
        DecideFromVotes(samples, false, 0, 0);
        std::string text = callText(Engine.auction.CurrentCall);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    void record(std::initializer_list<const char*> calls) {
        auto& r = Engine.auction.EngineAuction;
        int seat = r.SeatToCall = North;
        for (const char* text : calls) {
            const auto call = parseCallText(text);
            r.CallSeat[r.CallCount] = static_cast<std::uint8_t>(seat);
            r.CallKind[r.CallCount] = call->kind;
            r.CallLevel[r.CallCount] = call->level;
            ++r.CallCount;
            seat = NextSeat[seat];
        }
        r.SeatToCall = static_cast<std::uint8_t>(seat);
    }
};

TEST_F(BiddingDecisionTest, AggressivenessAndTacticsChangeTheScan) {
    struct Case {
        const char* name;
        Votes votes;
        int type, tactics;
        const char* expected;
    };
    const Votes partScore = {{"P", 40}, {"2H", 30}, {"3H", 20}};
    const Votes game = {{"P", 50}, {"4H", 45}, {"3H", 25}};
    const Case cases[] = {
        // Types A to C take 2H at three quarters of the pass votes or less; D takes the
        // highest bid with half of them.
        {"type A", partScore, 1, 1, "2H"},
        {"type B", partScore, 2, 1, "2H"},
        {"type C", partScore, 3, 1, "2H"},
        {"type D", partScore, 4, 1, "3H"},
        // A game needs the best count at match points; IMPs accept it a little below.
        {"IMPs", game, 2, 1, "4H"},
        {"match points", game, 2, 0, "3H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineOptions.AggressivenessType = static_cast<std::uint8_t>(c.type);
        EngineOptions.ScoringTactics = static_cast<std::uint8_t>(c.tactics);
        EXPECT_EQ(decide(c.votes), c.expected);
    }
}

TEST_F(BiddingDecisionTest, GrandSlamGivesWayToAWellSupportedSmallSlam) {
    EXPECT_EQ(decide({{"7S", 40}, {"6S", 33}, {"P", 27}}), "6S");
    EXPECT_EQ(decide({{"7S", 40}, {"6S", 31}, {"P", 29}}), "7S");
}

TEST_F(BiddingDecisionTest, StandingBidAndPenaltyVotes) {
    // Partner's 2H stands after the opponent's pass: passing plays it, so a vote table
    // won by 2H yields a pass.
    record({"2H", "P"});
    EXPECT_EQ(decide({{"2H", 60}, {"P", 40}}), "P");
    // Without a standing bid of ours, a winning pass turns into a double when the double
    // votes and the net penalty votes exceed it.
    ResetEngineState();
    record({"P", "1S", "P", "2S"});
    Engine.judgement.PenaltyVotes = {0, 0, 0, 20, 0};
    EXPECT_EQ(decide({{"P", 55}, {"X", 40}}), "X");
    Engine.judgement.PenaltyVotes = {0, 0, 0, 10, 0};
    EXPECT_EQ(decide({{"P", 55}, {"X", 40}}), "P");
}

}  // namespace
}  // namespace quorvel::engine
