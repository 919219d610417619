// The pre-defined settings and the strong-club bases the library generates, bid by the
// engine's tables on all four seats: each system's hand-made deals (presetNN.txt,
// strongclubN.txt in tests/data/library) get the auctions that characterise it, and fixed
// random deals are bid legally to the end.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "library/library_fixture.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

// A generating system of the library with its code and its file of hand-made deals.
struct LibraryCase {
    test::DefaultSystem system;
    std::string code;
    std::string deals;
};

std::vector<LibraryCase> generatingCases() {
    std::vector<LibraryCase> cases;
    for (const int preset : test::kGeneratingPresets) {
        char file[32];
        std::snprintf(file, sizeof file, "library/preset%02d.txt", preset);
        cases.push_back({test::presetSystem(preset), "P" + std::to_string(preset), file});
    }
    for (const int base : test::kGeneratingBases) {
        cases.push_back({test::strongClubSystem(base), "SC" + std::to_string(base),
                         "library/strongclub" + std::to_string(base) + ".txt"});
    }
    return cases;
}

class PresetBiddingTest : public testing::EngineTest {
protected:
    // The system, generated afresh, bid by both sides.
    std::unique_ptr<test::TableBidding> biddingFor(const LibraryCase& c) {
        const auto g = test::generate(c.system, c.code);
        EXPECT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = test::loadSystemTables(g->folder.path(), g->code);
        EXPECT_TRUE(tables) << tables.error().message;
        if (!tables) return nullptr;
        return std::make_unique<test::TableBidding>(tables.value(), tables.value());
    }
};

TEST_F(PresetBiddingTest, HandMadeDealsGetThePresetsAuctions) {
    for (const LibraryCase& system : generatingCases()) {
        SCOPED_TRACE(system.system.name);
        auto bidding = biddingFor(system);
        ASSERT_TRUE(bidding);
        std::vector<std::string> faults;
        const auto cases = test::readAuctionTable(test::testData(system.deals), faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_GE(cases.size(), 4u);
        for (const auto& c : cases) {
            SCOPED_TRACE(system.deals + " line " + std::to_string(c.line) + ": " + c.name);
            EXPECT_EQ(test::walkAuction(*bidding, c), "");
        }
    }
}

// 500 deals a system, the dealer going round: every call legal, every auction ended, and
// the share of first-seat hands of 13-21 HCP that open (a figure of the library's note).
// A strong-club base opens 1C with every first-seat hand of 18-19 HCP and with no hand
// below 16.
TEST_F(PresetBiddingTest, RandomDealsAreBidLegallyToTheEnd) {
    for (const LibraryCase& system : generatingCases()) {
        SCOPED_TRACE(system.system.name);
        auto bidding = biddingFor(system);
        ASSERT_TRUE(bidding);
        int openingHands = 0, opened = 0, strongHands = 0, strongClubs = 0, weakClubs = 0;
        const std::string fault = test::bidRandomDeals(
            *bidding, 500, 20240612,
            [&](const test::Deal& deal, int dealer, const std::vector<test::BidStep>& steps) {
                const int hcp = test::handHcp(deal, dealer);
                const std::string first = test::trimmedCall(steps.front().call);
                if (hcp >= 13 && hcp <= 21) {
                    ++openingHands;
                    opened += first != "P";
                }
                if (hcp >= 18 && hcp <= 19) {
                    ++strongHands;
                    strongClubs += first == "1C";
                }
                if (hcp < 16) weakClubs += first == "1C";
            });
        ASSERT_EQ(fault, "");
        ASSERT_GT(openingHands, 0);
        const double rate = 100.0 * opened / openingHands;
        RecordProperty("FirstSeatOpeningRate" + system.code, std::to_string(rate));
        EXPECT_GE(rate, 95.0) << opened << " of " << openingHands;
        if (system.system.options.BaseSystem != 0) {
            EXPECT_EQ(strongClubs, strongHands);
            EXPECT_EQ(weakClubs, 0);
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
