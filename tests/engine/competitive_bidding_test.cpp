// The simulation's calls on hand-made deals: a penalty double, a sacrifice, a slam reached
// through ace asking with the replies of the ALERT file's Blackwood choice, and a stop at the
// five level when two aces are missing. Each call is chosen outside the tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/call_choice_report.h"

#include "judgement_fixture.h"

namespace quorvel::engine {
namespace {

class CompetitiveBiddingTest : public testing::JudgementTest {
protected:
    void table(const char* north, const char* east, const char* south, const char* west,
               int dealer, int vulnerability) {
        deal(north, east, south, west, dealer, vulnerability);
        EngineOptions.ManualInfo = {1, 1, 1, 1};
    }
    std::string simulate() {
        ruleMode = 4;
        return choose();
    }
};

TEST_F(CompetitiveBiddingTest, PenaltyDoubleOfAnOvercall) {
    // South's 1NT, West's 2H on a poor suit: North sits over the hearts with KQJ9.
    table("KJ6.KQJ9.J65.T98", "T9872.-.T987.7632", "AQ4.A32.KQ32.K54", "53.T87654.A4.AQJ",
          South, 0);
    given({"1N", "2H"});
    EXPECT_EQ(simulate(), "X");
    // The votes stay behind for the debug dump: the double's cell leads row 1.
    const auto& row = LastCallChoice.CallEvaluationTable[0];
    EXPECT_GT(row[5], 0);
    EXPECT_EQ(*std::max_element(row.begin(), row.end()), row[5]);
}

TEST_F(CompetitiveBiddingTest, SacrificeOverTheirVulnerableGame) {
    // East-West bid 4S and make a slam; North-South hold eleven hearts and lose little in
    // 5H. Both sides are vulnerable: the class table's 3 for their game exceeds the two levels
    // by which most samples find five hearts short (at favourable vulnerability it is 2).
    table("5.KQJ86.KJ985.32", "AKQ97.3.A63.AKJ8", "-.AT9742.Q4.T7654", "JT86432.5.T72.Q9",
          West, 3);
    given({"1S", "2H", "4S"});
    EXPECT_EQ(simulate(), "5H");
}

TEST_F(CompetitiveBiddingTest, SlamThroughAceAskingWithTheKeyCardReplies) {
    // 1430: North asks, South shows two key cards without the queen, North bids the slam.
    table("AKQ43.K2.A43.K32", "J2.QJT98.KT98.64", "T985.A43.QJ2.AQ5", "76.765.765.JT987",
          North, 0);
    Engine.auction.ConventionDigits = {2, 1};
    given({"1S", "P", "3S", "P"});
    EXPECT_EQ(simulate(), "4N");
    given({"P"});
    EXPECT_EQ(simulate(), "5H");
    given({"P"});
    EXPECT_EQ(simulate(), "6S");
}

TEST_F(CompetitiveBiddingTest, TwoAcesMissingStopsAtTheFiveLevel) {
    // Plain Blackwood: South shows one ace; with two missing North signs off in 5S.
    table("AKQ43.KQ2.KQ3.K2", "J2.AJT98.AT98.64", "T985.543.J2.AQ95", "76.76.7654.JT873",
          North, 0);
    Engine.auction.ConventionDigits = {0, 0};
    given({"1S", "P", "3S", "P", "4N", "P", "5D", "P"});
    EXPECT_EQ(simulate(), "5S");
}

}  // namespace
}  // namespace quorvel::engine
