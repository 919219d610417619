// The option families of 2NT (transfers, Baron and Flint, puppet Stayman, Texas after 2NT,
// 2C-2D-2NT and 2D-2H-2NT), of our 1NT in competition and the defences to 1NT (Astro,
// Landy and natural with Lebensohl, the double showing a minor and a major, the escape
// redouble) and of responder after opener's 1NT rebid (new minor forcing, checkback): each
// system of nt_other.systems generates, passes the library's lint, bids fixed random deals
// legally and gets the auctions of its hand-made deals from its tables.
#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "library/library_lint.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::test {
namespace {

class NotrumpFamilies : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::resetEngineOptions();
    }
};

TEST_F(NotrumpFamilies, SystemsGenerateBidLegallyAndGetTheirAuctions) {
    std::vector<std::string> faults;
    const auto systems = familySystems(testData("library/nt_other.systems"), faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_GE(systems.size(), 14u);
    int code = 0;
    for (const FamilySystem& f : systems) {
        SCOPED_TRACE(f.system.name);
        const auto lint = lintFaults(f.system);
        EXPECT_TRUE(lint.empty()) << lint.size() << " faults, the first: " << lint.front();
        const auto g = generate(f.system, "N" + std::to_string(++code));
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        TableBidding bidding(tables.value(), tables.value());
        EXPECT_EQ(bidRandomDeals(bidding, 200, 20261213, [](auto&&...) {}), "");

        std::vector<std::string> unread;
        const auto cases = readAuctionTable(testData(f.deals), unread);
        EXPECT_TRUE(unread.empty()) << unread.front();
        EXPECT_GE(cases.size(), 2u) << f.deals;
        for (const AuctionCase& c : cases) {
            SCOPED_TRACE(f.deals + " line " + std::to_string(c.line) + ": " + c.name);
            EXPECT_EQ(walkAuction(bidding, c), "");
        }
    }
}

// A line the reader cannot take is reported with its file and line, not skipped.
TEST(FamilySystemsFile, ReportsUnknownOptionsAndShortLines) {
    TempFolder folder;
    const auto file = folder.path() / "bad.systems";
    {
        std::ofstream out(file);
        out << "# comment\nok | TwoNTResponses=4 | a.txt\nshort | TwoNTResponses=4\n"
               "unknown | TwoNTResponse=4 | b.txt\nrange | OneNTDefence=7 | c.txt\n";
    }
    std::vector<std::string> faults;
    const auto systems = familySystems(file, faults);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].system.options.TwoNTResponses, 4);
    EXPECT_EQ(systems[0].deals, "library/a.txt");
    EXPECT_EQ(faults, (std::vector<std::string>{"bad.systems line 3: not name | options | deals",
                                                "bad.systems line 4: TwoNTResponse=4",
                                                "bad.systems line 5: OneNTDefence=7"}));
}

}  // namespace
}  // namespace quorvel::test
