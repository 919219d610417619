// The default system "ACS" as the build installs it, bid by the engine's tables on all four
// seats: the library's hand-made deals get their expected auctions, and random deals from
// a pinned seed are bid legally to the end, each opening by a rule that fits the hand.
#include <gtest/gtest.h>

#include <random>

#include "engine/engine_options.h"
#include "engine_test_support.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"
#include "support/test_support.h"

namespace quorvel::engine {
namespace {

class DefaultSystemTest : public testing::EngineTest {
protected:
    // Every test loads the installed "ACS" tables afresh, and stops with the loader's own error
    // message if they cannot be read.
    void SetUp() override {
        EngineTest::SetUp();
        auto loaded = test::loadSystemTables(test::installRoot() / "bidsys", "ACS");
        ASSERT_TRUE(loaded) << loaded.error().message;
        tables = loaded.value();
        // The same tables are given for both arguments, so one system bids at all four seats.
        bidding = std::make_unique<test::TableBidding>(tables, tables);
    }

    std::vector<state::TableBlock> tables;
    std::unique_ptr<test::TableBidding> bidding;
};

// Each case from the library table is bid out; walkAuction returns an empty string when the
// auction matches, otherwise a description of the difference.
TEST_F(DefaultSystemTest, LibraryDealsGetTheirAuctions) {
    std::vector<std::string> faults;
    const auto cases = test::readAuctionTable(test::testData("library/auctions.txt"), faults);
    // The message is streamed only when the check fails, so front() is reached only when faults
    // holds at least one entry.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // Requiring at least 25 cases catches a table that parsed without faults but yielded too few
    // auctions.
    EXPECT_GE(cases.size(), 25u);
    for (const auto& c : cases) {
        SCOPED_TRACE("auctions.txt line " + std::to_string(c.line) + ": " + c.name);
        EXPECT_EQ(test::walkAuction(*bidding, c), "");
    }
}

TEST_F(DefaultSystemTest, RandomDealsAreBidLegallyToTheEnd) {
    constexpr int kDeals = 2000;
    // The pinned seed makes the 2000 deals identical on every run, so a failure at "deal n" can be
    // reproduced.
    std::mt19937 random(20240612);
    int openingHands = 0, opened = 0, exactOpenings = 0;
    for (int n = 0; n < kDeals; ++n) {
        const test::Deal deal = test::randomDeal(random);
        // The dealer rotates with n % 4 and the vulnerability runs through a 16-board cycle.
        const int dealer = DealerCycle[n % 4];
        test::setBoard(deal, dealer, VulnerabilityCycle[n % 16]);
        ASSERT_TRUE(bidding->newAuction());
        const auto steps = bidding->bidOut();
        SCOPED_TRACE("deal " + std::to_string(n));
        ASSERT_TRUE(bidding->over()) << "no end after " << steps.size() << " calls";
        ASSERT_GE(bidding->declarer(), 0) << steps.back().call;

        // A fresh legality checker for each auction; the seat starts at the dealer and advances
        // with NextSeat after every call.
        test::LegalityCheck laws;
        int seat = dealer;
        bool opening = true;
        for (const auto& step : steps) {
            const auto call = parseCallText(step.call);
            ASSERT_TRUE(call && laws.accept(seat, *call)) << "illegal " << step.call;
            // The first call that is not a pass is the opening. Its hand is checked against its
            // rule only when a rule was found at distance 0.
            if (opening && call->kind != KindPass) {
                opening = false;
                if (step.rule && step.distance == 0) {
                    ++exactOpenings;
                    EXPECT_EQ(test::misfit(*step.rule, deal, seat), "") << "opening " << step.call;
                }
            }
            seat = NextSeat[seat];
        }
        // Only the dealer's first-seat call is measured. A hand with 12 to 21 HCP counts as one
        // that should open, and it counts as opened if the first call is not "P".
        const int hcp = test::handHcp(deal, dealer);
        if (hcp >= 12 && hcp <= 21) {
            ++openingHands;
            opened += test::trimmedCall(steps.front().call) != "P";
        }
    }
    // With 2000 deals, more than 666 openings must come from an exact rule match.
    EXPECT_GT(exactOpenings, kDeals / 3);
    // Asserting a nonzero count first keeps the division below from dividing by zero.
    ASSERT_GT(openingHands, 0);
    const double rate = 100.0 * opened / openingHands;
    RecordProperty("FirstSeatOpeningRate", std::to_string(rate));
    // For example, 490 of 500 opening hands gives exactly 98.0, the lowest rate that passes.
    EXPECT_GE(rate, 98.0) << opened << " of " << openingHands;
}

// Tables damaged at random: the loaders' checks refuse what could lead the engine outside
// its blocks, and whatever they accept, calls the checks cannot judge among it, is bid
// legally to the end.
TEST_F(DefaultSystemTest, DamagedTablesAreRefusedOrBidSafely) {
    std::vector<int> used;
    // The undamaged tables must pass the structure check; used receives, per table, how many rules
    // the damage may reach.
    ASSERT_TRUE(compiler::checkTableStructure(tables, "ACS", &used));
    std::mt19937 random(7);
    int accepted = 0;
    for (int round = 0; round < 120; ++round) {
        // Each round damages its own copy, so the loaded tables stay intact across rounds.
        std::vector<state::TableBlock> damaged = tables;
        for (int change = 0; change < 30; ++change) {
            const std::size_t t = random() % damaged.size();
            // Each change picks a table, then one of its first used[t] rules, addressed by a
            // kRuleBytes stride into the block.
            std::uint8_t* rule = damaged[t].data() + (random() % used[t]) * kRuleBytes;
            // Changes 0, 6, 12, 18 and 24, five of the thirty, each flip a single random bit of
            // the rule.
            if (change % 6 == 0) {
                rule[random() % kRuleBytes] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                continue;
            }
            // Another call, a bid or a pass, that the sequence may not allow.
            auto record = rules::BiddingRuleRecord::fromBytes(rule);
            const bool pass = random() % 4 == 0;
            // About one change in four writes a pass, with 0 and KindPass; the others write 1 to 7
            // and a kind from 0 to 4.
            record.set(0, 10, 3, pass ? 0 : 1 + random() % 7);
            record.set(0, 13, 3, pass ? KindPass : random() % 5);
            record.toBytes(rule);
        }
        // Rounds that the check refuses are skipped; only accepted tables must still bid legally.
        if (!compiler::checkTableStructure(damaged, "ACS")) continue;
        ++accepted;
        test::TableBidding damagedBidding(damaged, damaged);
        for (int n = 0; n < 8; ++n) {
            const test::Deal deal = test::randomDeal(random);
            test::setBoard(deal, DealerCycle[n % 4], VulnerabilityCycle[n % 16]);
            ASSERT_TRUE(damagedBidding.newAuction());
            const auto steps = damagedBidding.bidOut();
            SCOPED_TRACE("round " + std::to_string(round) + ", deal " + std::to_string(n));
            ASSERT_TRUE(damagedBidding.over() && damagedBidding.declarer() >= 0);
            test::LegalityCheck laws;
            int seat = DealerCycle[n % 4];
            for (const auto& step : steps) {
                const auto call = parseCallText(step.call);
                ASSERT_TRUE(call && laws.accept(seat, *call)) << "illegal " << step.call;
                seat = NextSeat[seat];
            }
        }
    }
    // Requiring more than 10 accepted rounds out of 120 makes sure the bidding half of the test
    // actually runs.
    EXPECT_GT(accepted, 10);
}

}  // namespace
}  // namespace quorvel::engine
