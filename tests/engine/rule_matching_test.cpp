// Bidding by small tables built in memory: which rule of a group the engine takes, when it
// hands the call to judgement, how given calls are found, how the opening passes walk the
// groups, and what each step leaves in the auction history.
#include "engine/rule_matching.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine_options.h"
#include "engine_test_support.h"
#include "rule_table_fixture.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

using rules::RuleFields;
using test::BidStep;
using testing::buildTable;
using testing::R;
using Groups = std::vector<std::vector<RuleFields>>;

// Hands of 12 HCP without tens or short honours, so that their rule HCP is plain.
constexpr const char* kSpades12 = "AK432.K32.Q3.32";     // 5 spades
constexpr const char* kBalanced12 = "AK32.K32.Q32.432";  // 4-3-3-3
constexpr const char* kHearts8 = "32.KJ432.Q32.432";     // 5 hearts, 6 HCP + J

class RuleMatchingTest : public testing::EngineTest {
protected:
    // Both sides bid with `groups`; North deals; every seat gets `hand` unless set later.
    void start(const Groups& groups, const char* north, const char* south = kBalanced12,
               const char* east = kBalanced12, const char* west = kBalanced12) {
        const state::TableBlock table = buildTable(groups);
        bidding = std::make_unique<test::TableBidding>(std::vector<state::TableBlock>{table},
                                                       std::vector<state::TableBlock>{table});
        auto& deal = Engine.deals.BoardDeal;
        deal.Dealer = North;
        deal.Vulnerability = 0;
        testing::setHand(deal.Deal, North, north);
        testing::setHand(deal.Deal, South, south);
        testing::setHand(deal.Deal, East, east);
        testing::setHand(deal.Deal, West, west);
        ASSERT_TRUE(bidding->newAuction());
    }

    std::unique_ptr<test::TableBidding> bidding;
};

TEST_F(RuleMatchingTest, HigherPriorityWinsAtEqualDistanceThenTheEarlierRule) {
    start({{R("1H").prt(1), R("1S").prt(2), R("1C").prt(2)}}, kBalanced12);
    EXPECT_EQ(bidding->call().call, "1S ");
    start({{R("1D"), R("1C")}}, kBalanced12);
    EXPECT_EQ(bidding->call().call, "1D ");
    // The closer rule wins whatever its priority.
    start({{R("1H").prt(7).len(Hearts, 5), R("1S").len(Spades, 5)}}, kSpades12);
    EXPECT_EQ(bidding->call().call, "1S ");
}

TEST_F(RuleMatchingTest, RuleOutsideTheAcceptanceDistanceGoesToJudgement) {
    // A WK rule one point away is refused even as the only rule; the judgement's stand-in
    // passes and the auction leaves the tables.
    start({{R("1S").hcp(13).wk()}}, kBalanced12);
    BidStep step = bidding->call();
    EXPECT_EQ(step.call, "P  ");
    EXPECT_EQ(step.ruleMode, 3);
    // Without WK three points away is still taken, four are not.
    start({{R("1S").hcp(15)}}, kBalanced12);
    EXPECT_EQ(bidding->call().call, "1S ");
    start({{R("1S").hcp(16)}}, kBalanced12);
    EXPECT_EQ(bidding->call().ruleMode, 3);
}

TEST_F(RuleMatchingTest, StrongPartnershipTakesGameRulesOnlyNearby) {
    // North opens 1S, East passes; South has 12 HCP opposite 18 shown: the strength class
    // is 2, and a point short counts two.
    for (const char* call : {"4S", "3S"}) {
        SCOPED_TRACE(call);
        start({{R("1S").next(1)}, {R("P").next(2)}, {R(call).hcp(13)}}, kBalanced12, kBalanced12);
        bidding->call("1S ");
        bidding->call("P  ");
        auto& s = Engine.inference.SeatInference;
        s.WHcpMin[North] = s.WTpMin[North] = 18;
        const BidStep step = bidding->call();
        EXPECT_EQ(Engine.match.StrengthClass, 2);
        EXPECT_EQ(step.call, std::string(call) == "4S" ? "P  " : "3S ");
    }
}

TEST_F(RuleMatchingTest, DoubleRuleIsPassedOverOnceTheBidIsDoubled) {
    start({{R("1H").next(1)}, {R("X").next(2)}, {R("X"), R("1S").hcp(13)}}, kBalanced12);
    bidding->call("1H ");
    bidding->call("X  ");
    EXPECT_EQ(bidding->call().call, "1S ");
    EXPECT_EQ(Engine.match.GroupHasDouble, 1);
}

TEST_F(RuleMatchingTest, GivenCallsAreFoundWithTheirRules) {
    start({{R("1C").alert(5).forcing(1).next(1), R("P").next(0)},
           {R("P").next(2)},
           {R("1H").len(Hearts, 5).alert(7), R("P")}},
          kBalanced12, kHearts8);
    BidStep step = bidding->call("1C ");
    EXPECT_EQ(step.alert, 5);
    EXPECT_EQ(step.ruleMode, 0);
    EXPECT_EQ(step.callSide, 0);
    EXPECT_EQ(Engine.auction.ForcingState[0], 1);
    EXPECT_EQ(Engine.auction.MatchedRun.Count, 1);
    EXPECT_EQ(bidding->call("P  ").ruleMode, 0);
    step = bidding->call();
    EXPECT_EQ(step.call, "1H ");
    EXPECT_EQ(step.alert, 7);
    EXPECT_EQ(step.ruleMode, 2);

    // A call the group does not know takes the auction out of the tables.
    start({{R("1C")}}, kBalanced12);
    step = bidding->call("1D ");
    EXPECT_EQ(step.ruleMode, 3);
    EXPECT_EQ(Engine.auction.MatchedRun.Count, 0);
}

TEST_F(RuleMatchingTest, OpeningPassesFollowThePassRules) {
    // After North's pass East opens from the group the pass rule leads to.
    const Groups groups = {{R("1S").len(Spades, 5), R("P").next(1)},
                           {R("1H").len(Hearts, 5), R("P").next(1)}};
    start(groups, kBalanced12, kBalanced12, kHearts8);
    bidding->call("P  ");
    EXPECT_EQ(bidding->call().call, "1H ");

    // A pass rule that changes table stops the walk: East opens from the first group.
    Groups switching = groups;
    switching[0][1] = R("P").next(1, 0, 1);
    start(switching, kBalanced12, kBalanced12, kSpades12);
    bidding->call("P  ");
    EXPECT_EQ(bidding->call().call, "1S ");
}

TEST_F(RuleMatchingTest, StepsAreRecordedWithTheirGroups) {
    const Groups groups = {{R("1C").next(1)}, {R("P").next(2)}, {R("1H").len(Hearts, 5), R("P")}};
    start(groups, kBalanced12, kHearts8);
    bidding->call("1C ");
    bidding->call();
    bidding->call();
    const auto& h = Engine.auction.AuctionHistory;
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(h.CallPosition[slot], slot);
        EXPECT_EQ(h.Seat[slot], (std::array<int, 3>{North, East, South})[slot]);
    }
    EXPECT_EQ(h.Kind[2], Hearts);
    EXPECT_EQ(h.Level[2], 1);
    EXPECT_EQ(h.StartOffset[2], 2 * kRuleBytes);
    const state::TableBlock table = buildTable(groups);
    EXPECT_EQ(
        std::memcmp(&h.RuleCopies[h.StartOffset[2]], table.data() + 2 * kRuleBytes, 2 * kRuleBytes),
        0);
    EXPECT_EQ(h.CallPosition[3], kEmptyHistorySlot);

    // A human's calls after the first round are not kept.
    start(groups, kBalanced12, kHearts8);
    EngineOptions.HumanSeats[South] = 1;
    bidding->call("1C ");
    bidding->call("P  ");
    bidding->call("1H ");
    EXPECT_EQ(h.CallPosition[2], kEmptyHistorySlot);
}

TEST_F(RuleMatchingTest, TablesWithoutGroupsNeverLeadOutsideTheBlock) {
    // A block whose last rule lacks its last-rule mark, and a cursor at the block's end.
    state::TableBlock open{};
    for (int n = 0; n < kRulesPerTable; ++n) {
        rules::packRule(R("1C")).toBytes(open.data() + n * kRuleBytes);
    }
    EXPECT_EQ(groupRuleCount(RulePlace{open.data(), 0}), 0);
    EXPECT_EQ(groupRuleCount(RulePlace{open.data(), kTableBlockBytes - kRuleBytes}), 0);
    EXPECT_EQ(groupRuleCount(RulePlace{nullptr, 0}), 0);

    test::TableBidding bidding({open}, {open});
    ASSERT_TRUE(bidding.newAuction());
    const auto steps = bidding.bidOut();
    ASSERT_TRUE(bidding.over());
    EXPECT_EQ(bidding.declarer(), kPassedOut);
    EXPECT_EQ(steps.front().ruleMode, 3);
}

}  // namespace
}  // namespace quorvel::engine
