// The search at the play levels' depths on full deals: the depth of the play method table is
// the one searched, the rest is estimated, and the counts stay close to double dummy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/full_deals.h"

namespace quorvel::engine {
namespace {

TEST(SearchLevels, DepthOfThePlayMethodTableThenTheEstimate) {
    const std::vector<test::FullDeal> deals = test::loadFullDeals();
    ASSERT_FALSE(deals.empty());
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        test::SearchFixture fixture(level);
        ASSERT_TRUE(SetPlayParameters(fixture.levels, level, 0).ok());
        const test::Ending& e = deals[0].ending;
        const SearchOutcome& outcome = fixture.search(test::setupOf(e));
        EXPECT_EQ(fixture.state.DepthLimit, fixture.levels.Methods.forStrain(e.strain)[12][0]);
        EXPECT_GT(fixture.state.BRANCH, 0u);
        EXPECT_GT(fixture.state.EXPECT, 0u);
        EXPECT_LE(outcome.SideTricks + outcome.OtherSideTricks, 13);
    }
}

// The first 16 deals of the data file, searched from the opening lead. Measured: exact 3, 5
// and 6 of 16 at levels 1, 5 and 10; within one trick 12, 13 and 13. (Over 100 deals: within
// one 64%, 78% and 78%.)
TEST(SearchLevels, FullDealsAgainstDoubleDummy) {
    const std::vector<test::FullDeal> deals = test::loadFullDeals();
    ASSERT_GE(deals.size(), 16u);
    struct Row {
        int level, exact, within;
    };
    for (const Row& row : {Row{1, 2, 11}, Row{5, 4, 12}, Row{10, 5, 12}}) {
        SCOPED_TRACE(::testing::Message() << "level " << row.level);
        test::SearchFixture fixture(row.level);
        ASSERT_TRUE(SetPlayParameters(fixture.levels, row.level, 0).ok());
        int exact = 0;
        int within = 0;
        for (int i = 0; i < 16; ++i) {
            EmptySearchCaches(kAllSearchCaches);
            const int d =
                fixture.search(test::setupOf(deals[i].ending)).SideTricks - deals[i].ddsTricks;
            exact += d == 0;
            within += std::abs(d) <= 1;
        }
        EXPECT_GE(exact, row.exact);
        EXPECT_GE(within, row.within);
    }
}

}  // namespace
}  // namespace quorvel::engine
