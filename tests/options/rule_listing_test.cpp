// The Next Bidding Rules listing over a small hand-built table: the golden lines of a
// group (ILL calls left out, complete and all ranges, vulnerability, alert texts), the
// start of the dealer's listing after passes, and a walk that never leaves the block.
#include "options/rule_listing.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "rules/bidding_rule_record.h"

namespace quorvel::options {
namespace {

using rules::RuleFields;

struct Fixture {
    std::unique_ptr<state::TableBlock> block = std::make_unique<state::TableBlock>();
    std::unique_ptr<state::AlertTextTable> alerts = std::make_unique<state::AlertTextTable>();

    void put(int index, RuleFields f) {
        rules::packRule(f).toBytes(block->data() + index * 20);
    }
    static RuleFields bid(int level, int strain) {
        RuleFields f;
        f.level = static_cast<std::uint8_t>(level);
        f.strain = static_cast<std::uint8_t>(strain);
        return f;
    }
    static RuleFields pass(int link, bool last = true) {
        RuleFields f = bid(0, 7);
        f.link = static_cast<std::uint16_t>(link);
        f.LastOfGroup = last;
        return f;
    }
    RuleListingInput input() const {
        RuleListingInput in;
        in.blocks = {block->data(), block->data()};
        in.alerts = {alerts.get(), alerts.get()};
        return in;
    }
};

Fixture openingGroup() {
    Fixture t;
    RuleFields c = Fixture::bid(1, 0);
    c.hcpMin = 12;
    c.hcpMax = 21;
    c.suits[0] = {3, 13, 48};
    c.alert = 5;
    t.put(0, c);
    RuleFields h = Fixture::bid(1, 2);
    h.hcpMin = 12;
    h.hcpMax = 31;
    h.tpMax = 18;  // an HCP maximum of 31 lists the TP maximum
    h.suits[2] = {5, 6, 48};
    h.forcing = 1;
    t.put(1, h);
    RuleFields h2 = h;
    h2.suits[2] = {4, 6, 48};
    h2.hcpMin = 8;
    h2.ill = true;
    t.put(2, h2);
    RuleFields s = Fixture::bid(1, 3);
    s.ill = true;
    t.put(3, s);
    RuleFields two = Fixture::bid(2, 0);
    two.vlKind = 2;  // vulnerable only
    two.hcpMin = 22;
    t.put(4, two);
    t.put(5, Fixture::pass(10));
    t.put(10, Fixture::pass(20));
    t.put(20, Fixture::pass(30));
    RuleFields fourth = Fixture::bid(1, 4);
    fourth.hcpMin = 15;
    fourth.hcpMax = 17;
    fourth.LastOfGroup = true;
    t.put(30, fourth);
    (*t.alerts)[0][5] = "Could be short             ";
    (*t.alerts)[1][5] = "clubs (2 or more)";
    return t;
}

TEST(RuleListingTest, GoldenLinesOfTheDealersGroup) {
    Fixture t = openingGroup();
    RuleListingInput in = t.input();
    in.seatToAct = 0;
    const std::vector<std::string> expected = {
        "--North--------------------------------------------------------------------",
        "Call      HCP       TP     Club      Diamond   Heart     Spade     Alert",
        "1C        12-21     12-    3-         -         -         -        Could be short clubs (2 or more)  ",
        "1H F  ( 8)12-18 ( 8)12-18   -         -        5-6(4-6)   -           ",
        // Its one rule is for the vulnerable only: the reset values, and the forcing mark of
        // the last rule that applied (the ILL 1S).
        "2C          - 0       - 0  13-0       13-0       13-0       13-0          ",
        "P           -         -     -         -         -         -           ",
    };
    EXPECT_EQ(RuleListingLines(in), expected);
}

TEST(RuleListingTest, PassesMoveTheStartAlongTheirLinks) {
    Fixture t = openingGroup();
    RuleListingInput in = t.input();
    in.seatToAct = 2;  // East-West's block for an East dealer... or the fourth seat
    in.callNumber = 4;
    const auto lines = RuleListingLines(in);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 7), "--East ");
    EXPECT_EQ(lines[2].substr(0, 17), "1N        15-17  ");
    // A governing side whose last rule left the tables lists nothing.
    in.ruleSide = 1;
    in.ruleMode = 2;
    EXPECT_EQ(RuleListingLines(in).back(), "No Bidding Rule Table.");
}

TEST(RuleListingTest, VulnerabilityDecidesWhichRulesCount) {
    Fixture t = openingGroup();
    RuleListingInput in = t.input();
    in.vulnerability = 1;  // North-South vulnerable: the 2C rule counts for North
    const auto lines = RuleListingLines(in);
    EXPECT_EQ(lines[4].substr(0, 25), "2C        22-       22-  ");
}

// Damaged tables: random bytes, random cursors. The listing stays inside the block and
// ends; the pass links it follows may point anywhere.
TEST(RuleListingTest, DamagedTablesNeverLeaveTheBlock) {
    std::mt19937 random(4711);
    Fixture t = openingGroup();
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < 40; ++i) {
            (*t.block)[random() % t.block->size()] = static_cast<std::uint8_t>(random());
        }
        if (round % 50 == 0) {
            for (auto& byte : *t.block) byte = static_cast<std::uint8_t>(random());
        }
        RuleListingInput in = t.input();
        in.seatToAct = static_cast<int>(random() % 4);
        in.callNumber = 1 + static_cast<int>(random() % 6);
        in.ruleSide = static_cast<int>(random() % 3);
        in.ruleCursor = static_cast<int>(random() % 70000);
        in.vulnerability = static_cast<int>(random() % 4);
        const auto lines = RuleListingLines(in);
        ASSERT_GE(lines.size(), 1u);
        ASSERT_LE(lines.size(), 2u + 2048u);
    }
}

}  // namespace
}  // namespace quorvel::options
