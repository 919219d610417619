// The search on small positions with a known double-dummy answer (known_positions.h), one
// that its candidate rules get wrong on purpose, and the checks of a search setup.
#include <gtest/gtest.h>

#include <vector>

#include "engine/known_positions.h"
#include "support/random_endings.h"

namespace quorvel::engine {
namespace {

TEST(SearchKnownPositions, TricksOfTheSideToPlay) {
    for (const test::KnownPosition& p : test::kKnownPositions) {
        SCOPED_TRACE(p.name);
        test::SearchFixture fixture;
        const SearchOutcome& outcome = fixture.search(test::setupOf(p));
        EXPECT_EQ(outcome.SideTricks, p.tricks);
        EXPECT_EQ(outcome.SideTricks + outcome.OtherSideTricks, fixture.state.RootTricksLeft + 1);
    }
}

TEST(SearchKnownPositions, SqueezeCardIsTheChosenLead) {
    test::Ending ending;
    ending.hands = test::parseDeal("A3.Q..", "..543.", "2.2..A", "K4.K..");
    ending.leader = South;
    ending.declarer = South;
    test::SearchFixture fixture;
    const SearchOutcome& outcome = fixture.search(test::setupOf(ending));
    EXPECT_EQ(outcome.OutSuit, Clubs);
    EXPECT_EQ(outcome.OutRank, 0);
}

// The candidate rules leave out a card on purpose: fourth hand, unable to beat the king,
// tries only its lowest heart, where double dummy it must unblock the queen (or jack).
// West led the heart five, North played the nine, East is to play.
TEST(SearchKnownPositions, PrunedOnPurpose) {
    SearchSetup setup;
    setup.hands = test::parseDeal(".6..K5", ".K4.2.6", "3.QJ3..", ".2.3.7");
    setup.strain = Diamonds;
    setup.leader = West;
    setup.contract.Declarer = East;
    setup.played[0] = {Hearts, 9};
    setup.played[1] = {Hearts, 5};
    setup.playedCount = 2;
    test::SearchFixture fixture;
    EXPECT_EQ(fixture.search(setup).SideTricks, 3);  // double dummy: 2
}

TEST(SearchSetupChecks, MalformedPositionsAreRefused) {
    const SuitSeatMasks good = test::parseDeal("A...", "K...", "Q...", "J...");
    struct Row {
        const char* name;
        SearchSetup setup;
        const char* message;
    };
    std::vector<Row> rows;
    SearchSetup base;
    base.hands = good;
    {
        SearchSetup s = base;
        s.hands = test::parseDeal("A...", "A...", "Q...", "J...");
        rows.push_back({"card twice", s, "A card is held twice."});
    }
    {
        SearchSetup s = base;
        s.hands = test::parseDeal("AK...", "Q...", "J...", "T...");
        rows.push_back({"unequal hands", s, "The hands hold unequal numbers of cards."});
    }
    {
        // West leads the spade five; North discards the heart ace while holding a spade.
        SearchSetup s = base;
        s.hands = test::parseDeal("3...", "4..3.", "6..4.", "..2.");
        s.played[0] = {Spades, 9};
        s.played[1] = {Hearts, 0};
        s.playedCount = 2;
        s.leader = West;
        rows.push_back({"did not follow", s, "A seat that holds the suit led did not follow."});
    }
    {
        SearchSetup s = base;
        s.strain = 5;
        rows.push_back({"strain", s, "Strain outside 0 to 4."});
    }
    {
        SearchSetup s = base;
        s.depthLimit = 10;
        rows.push_back({"depth", s, "Depth limit above 9."});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SearchState state;
        PlayLevels levels;
        const Status status = PrepareSearch(state, levels, row.setup);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, row.message);
    }
}

}  // namespace
}  // namespace quorvel::engine
