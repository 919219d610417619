// AuctionConsistencyCheck: sampled hands that would have made the recorded calls agree,
// hands that would have bid otherwise are weighted by how early the call came, and the
// steps the check must not test are passed over.
#include "engine/auction_consistency.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine_options.h"
#include "engine_test_support.h"
#include "rule_table_fixture.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

using rules::RuleFields;
using testing::buildTable;
using testing::R;

constexpr const char* kOther = "432.432.5432.432";

class ConsistencyTest : public testing::EngineTest {
protected:
    // The sample: North's hand as given, the others small cards that fit no rule.
    void sample(const char* north, const char* east = "-.-.-.-") {
        auto& deal = Engine.deals.WorkDeal;
        deal.Deal = {};
        testing::setHand(deal.Deal, North, north);
        testing::setHand(deal.Deal, East, east);
        testing::setHand(deal.Deal, South, kOther);
    }
    int check(int partnerOnly = 0) {
        Engine.match.PartnerOnlyCheck = static_cast<std::uint8_t>(partnerOnly);
        AuctionConsistencyCheck();
        return Engine.match.ConsistencyWeight;
    }
};

// North opened 1S by the tables and East passed; South is to call.
TEST_F(ConsistencyTest, TellsAHandThatWouldHaveBidOtherwise) {
    const state::TableBlock table = buildTable({
        {R("1S").hcp(12, 21).len(Spades, 5).next(1),
         R("1H").hcp(12, 21).len(Hearts, 5).len(Spades, 0, 4).next(1), R("P").hcp(0, 11).next(0)},
        {R("P").next(2)},
        {R("2S").hcp(6, 9).len(Spades, 3), R("P")},
    });
    test::TableBidding bidding({table}, {table});
    Engine.deals.BoardDeal.Dealer = North;
    ASSERT_TRUE(bidding.newAuction());
    bidding.call("1S ");
    bidding.call("P  ");

    struct Row {
        const char* north;
        int weight;
    };
    const Row rows[] = {
        {"AKJ32.K32.Q32.32", 0},  // five spades, 13 HCP: 1S
        {"AKJ2.KQ432.Q3.32", 4},  // 1H
        {"QJ432.Q32.J32.32", 4},  // 6 HCP: a pass
        {"AK432.K32.A32.32", 0},  // 15 HCP
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.north);
        sample(row.north);
        EXPECT_EQ(check(), row.weight);
    }
    // The check only reads the history.
    EXPECT_EQ(Engine.auction.AuctionHistory.CallPosition[0], 0);
    EXPECT_EQ(Engine.auction.AuctionHistory.CallPosition[2], kEmptyHistorySlot);
}

// A history written slot by slot: steps with their group copies.
class HistoryTest : public ConsistencyTest {
protected:
    void SetUp() override {
        ConsistencyTest::SetUp();
        EmptyAuctionHistory();
        Engine.auction.EngineAuction.SeatToCall = South;
        Engine.auction.EngineAuction.CallCount = 12;
        m_offset = 0;
    }
    void step(int slot, int position, int seat, const char* call,
              const std::vector<RuleFields>& group) {
        auto& h = Engine.auction.AuctionHistory;
        const state::TableBlock rules = buildTable({group});
        h.CallPosition[slot] = static_cast<std::uint8_t>(position);
        h.Seat[slot] = static_cast<std::uint8_t>(seat);
        const Call made = *parseCallText(call);
        h.Kind[slot] = made.kind;
        h.Level[slot] = made.level;
        h.StartOffset[slot] = static_cast<std::uint16_t>(m_offset);
        std::memcpy(&h.RuleCopies[m_offset], rules.data(), group.size() * kRuleBytes);
        m_offset += static_cast<int>(group.size()) * kRuleBytes;
    }

    // 1S with five spades, 1H with five hearts; neither is a pass.
    const std::vector<RuleFields> suits = {R("1S").len(Spades, 5), R("1H").len(Hearts, 5)};
    static constexpr const char* kHearts = "AK32.KQ432.Q3.32";

private:
    int m_offset = 0;
};

TEST_F(HistoryTest, EarlierDisagreementsWeighMore) {
    struct Row {
        int position, weight;
    };
    for (const Row row : {Row{0, 4}, Row{3, 4}, Row{4, 3}, Row{7, 3}, Row{8, 2}, Row{11, 2}}) {
        SCOPED_TRACE(row.position);
        SetUp();
        step(0, row.position, North, "1S", suits);
        sample(kHearts);
        EXPECT_EQ(check(), row.weight);
    }
}

TEST_F(HistoryTest, StepsThatAreNotTested) {
    // A group with no rule within distance 3 never disagrees.
    step(0, 0, North, "1S", {R("1C").len(Clubs, 9)});
    sample(kHearts);
    EXPECT_EQ(check(), 0);

    // The seat to call's own steps, and steps beyond CallCount, are not tested.
    SetUp();
    step(0, 1, South, "1S", suits);
    step(1, 13, North, "1S", suits);
    sample(kHearts);
    EXPECT_EQ(check(), 0);

    // Two rules at the same distance: the higher priority decides, then the first.
    SetUp();
    step(0, 0, North, "1H", {R("1S"), R("1H").prt(1)});
    sample(kHearts);
    EXPECT_EQ(check(), 0);
    SetUp();
    step(0, 0, North, "1H", {R("1S"), R("1H")});
    sample(kHearts);
    EXPECT_EQ(check(), 4);
}

TEST_F(HistoryTest, OpponentsFirstRoundPassesAndPartnerOnly) {
    // East passed in the first round and called again four steps later: the pass is not
    // tested, though the sampled East would have opened 1H.
    const std::vector<RuleFields> opening = {R("1H").len(Hearts, 5), R("P")};
    step(0, 1, East, "P", opening);
    step(4, 5, East, "P", {R("P")});
    sample(kOther, kHearts);
    EXPECT_EQ(check(), 0);
    // Without the later step it is tested, but not when only partner is checked.
    SetUp();
    step(0, 1, East, "P", opening);
    sample(kOther, kHearts);
    EXPECT_EQ(check(), 4);
    EXPECT_EQ(check(1), 0);
    // Partner's first-round pass always is.
    SetUp();
    step(0, 0, North, "P", opening);
    step(4, 4, North, "P", {R("P")});
    sample(kHearts);
    EXPECT_EQ(check(1), 4);
}

}  // namespace
}  // namespace quorvel::engine
