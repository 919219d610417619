// RuleDistance: the distance of a hand, given by its features, from single rules: every
// condition of the record in turn, and the marks that change how a distance counts.
#include "engine/rule_distance.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_options.h"
#include "engine_test_support.h"
#include "rule_table_fixture.h"

namespace quorvel::engine {
namespace {

using rules::RuleFields;
using testing::R;

// East with 13 HCP, 14 total points, 4-3-3-3 with spades the four, 8 half tricks, two
// controls, no honours named; nobody vulnerable, IMP tactics.
class RuleDistanceTest : public testing::EngineTest {
protected:
    // Runs before every test and again for every row of the table test, so each case starts from
    // the same East hand with no marks left over from an earlier case.
    void SetUp() override {
        EngineTest::SetUp();
        auto& f = Engine.features;
        f.RuleHcp[East] = f.HandHcp[East] = 13;
        f.HandTp[East] = 14;
        f.HandDp[East] = 0;
        f.HalfTricks[East] = 8;
        for (int suit = 0; suit < 4; ++suit) {
            // Spades get four and the other suits three, so the lengths add up to 13.
            f.HandLength[suit][East] = suit == Spades ? 4 : 3;
            f.SuitQuality[suit][East] = 2;
        }
        Engine.match.TestSeat = East;
        Engine.match.Controls = 2;
    }

    // Packs the rule into the match's rule buffer, overwriting the rule measured before, and then
    // measures the current features against it.
    int distance(const RuleFields& rule) {
        rules::packRule(rule).toBytes(Engine.match.RuleBuffer.data());
        return RuleDistance();
    }
};

// One case of the table test: its name is shown when it fails, and its setup runs after the
// fixture's setup to change the state for that case only.
struct Row {
    const char* name;
    RuleFields rule;
    int expected;
    std::function<void()> setup = [] {};
};

TEST_F(RuleDistanceTest, EachConditionAddsItsDistance) {
    auto& f = Engine.features;
    auto& m = Engine.match;
    // The bounds are measured against East's 13 HCP and 14 total points, so hcp(15, 17) is two
    // short. In "the larger point distance counts", total points are one short and HCP three
    // short, and the result is 3, not 4.
    const Row rows[] = {
        {"exact", R("1S").hcp(12, 15).tp(12, 16).len(Spades, 4), 0},
        {"hcp two short", R("1S").hcp(15, 17), 2},
        {"hcp above maximum", R("1S").hcp(0, 11), 2},
        {"the larger point distance counts", R("1S").tp(15).hcp(16), 3},
        {"strength class doubles", R("1S").hcp(15), 4, [&] { m.StrengthClass = 1; }},
        {"a length short costs three", R("1S").len(Spades, 5), 3},
        {"a length short costs six when strong", R("1S").len(Spades, 5), 6,
         [&] { m.StrengthClass = 2; }},
        {"ace required, king held", R("1S").honours(Spades, 26), 1,
         [&] { m.HoldKing[Spades] = 1; }},
        {"ace required, missing", R("1S").honours(Spades, 26), 5},
        {"ace forbidden, held", R("1S").honours(Spades, 4), 5,
         [&] { m.HoldAce[Spades] = m.HoldKing[Spades] = 1; }},
        {"king and queen required, queen missing", R("1S").honours(Hearts, 37), 5,
         [&] { m.HoldKing[Hearts] = 1; }},
        {"quality two short", R("1S").honours(Spades, 52), 3},
        {"quality at most one", R("1S").honours(Spades, 13), 1},
        {"quality less one per extra card", R("1S").len(Spades, 3).honours(Spades, 60), 1},
        {"distributional points above maximum", R("1S").dp(0, 0), 1, [&] { f.HandDp[East] = 1; }},
        {"playing tricks short", R("1S").ply(5, 6), 3},
        {"controls short count double", R("1S").cnt(4), 4},
        {"WK rule away from the hand fails", R("1S").hcp(14).wk(), kRuleFails},
        {"WK rule fitting exactly", R("1S").hcp(13).wk(), 0},
        {"match-point rule with IMP tactics", R("1S").score(1), kRuleFails},
        {"IMP rule with IMP tactics", R("1S").score(2), 0},
        {"own side must be not vulnerable", R("1S").vl(1), kRuleFails,
         [&] { Engine.deals.BoardDeal.Vulnerability = 2; }},
        {"only the opponents vulnerable", R("1S").vl(3, 1), 0,
         [&] { Engine.deals.BoardDeal.Vulnerability = 1; }},
        {"only the opponents vulnerable, seen from North", R("1S").vl(3, 1), kRuleFails,
         [&] {
             // With the same vulnerability, moving the tested seat to North turns the result from
             // 0 into a failure; the rule has no other condition, so the result rests on
             // vulnerability alone.
             Engine.deals.BoardDeal.Vulnerability = 1;
             m.TestSeat = North;
             f = {};
         }},
        {"at the maximum with the minus mark and a plus feature",
         R("1S").hcp(10, 13).hcpMarks(false, true), 1, [&] { f.PlusFeatures[East] = 1; }},
        {"at the minimum with the plus mark and no plus feature",
         R("1S").hcp(13, 15).hcpMarks(true, false), 1},
        {"a singleton short of a doubleton with few distributional points",
         R("1S").dp(0, 2).len(Spades, 2), 2, [&] { f.HandLength[Spades][East] = 1; }},
        {"a late HCP excess that shape surplus explains is soft", R("1S").hcp(0, 13).wk(), 1,
         [&] {
             // Both settings belong to the case: a shape surplus and an auction five calls past
             // the opening.
             f.ShapeSurplus[East] = 1;
             m.CallsAfterOpening = 5;
         }},
    };
    // SetUp is called again for each row, because a row's setup changes shared state; without it,
    // the StrengthClass of 2 from one row would double the length distance of the rows after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.setup();
        EXPECT_EQ(distance(row.rule), row.expected);
    }
}

// With hearts at 5, a spade length of 6 meets the bound; 5 is one short and costs 3, the same as a
// plain length short.
TEST_F(RuleDistanceTest, RelativeLengthBoundFollowsAnotherSuit) {
    // Spades at least one more than hearts ("E" in the spade column).
    const RuleFields rule = R("1S").len(Spades, 16 + 9);
    auto& length = Engine.features.HandLength;
    length[Hearts][East] = 5;
    length[Spades][East] = 6;
    EXPECT_EQ(distance(rule), 0);
    length[Spades][East] = 5;
    EXPECT_EQ(distance(rule), 3);
    // "h": at most one less than hearts.
    length[Spades][East] = 4;
    EXPECT_EQ(distance(R("1S").len(Spades, 0, 16 + 10)), 0);
    length[Spades][East] = 5;
    EXPECT_EQ(distance(R("1S").len(Spades, 0, 16 + 10)), 3);
}

TEST_F(RuleDistanceTest, DirectDoublerFailsWeakRules) {
    // North opened, East doubled at once: East is no weak hand afterwards.
    auto& r = Engine.auction.EngineAuction;
    // The auction is written by hand as parallel arrays indexed by call: North's 1H, then East's
    // double.
    r.CallCount = 2;
    r.CallSeat = {North, East};
    r.CallKind = {Hearts, KindDouble};
    r.CallLevel = {1, 0};
    Engine.match.DirectDouble = 1;
    // With the direct double marked, both weak ranges fail outright, while tp(11, 16) still
    // measures normally, and 14 lies within it.
    EXPECT_EQ(distance(R("2S").tp(8, 10)), kRuleFails);
    EXPECT_EQ(distance(R("2S").hcp(6, 9)), kRuleFails);
    EXPECT_EQ(distance(R("2S").tp(11, 16)), 0);
    // Once the mark is cleared, the same weak rule only measures, and 14 total points are four
    // above its maximum of 10.
    Engine.match.DirectDouble = 0;
    EXPECT_EQ(distance(R("2S").tp(8, 10)), 4);
}

}  // namespace
}  // namespace quorvel::engine
