// Whole positions in which the card-play preferences of the line comparison choose between
// cards of equal double-dummy worth: the lead, second and third hand's play, a ruff, and a
// tie the full-tie refinements break. Every card compared here takes the same tricks.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "search_fixtures.h"

namespace quorvel::engine {
namespace {

struct Position {
    const char* name;
    const char *north, *east, *south, *west;
    int strain, leader, declarer, level;
    const char* played;  // the cards already in the trick, "HA HT"
    int suit, rank;      // the card chosen, its rank relative to the cards of the suit in play
    int tricks;          // the root side's tricks, as double-dummy play gives them
};

SearchSetup setupOf(const Position& p) {
    SearchSetup setup;
    setup.hands = test::parseDeal(p.north, p.east, p.south, p.west);
    setup.strain = p.strain;
    setup.leader = p.leader;
    setup.contract.Declarer = static_cast<std::uint8_t>(p.declarer);
    setup.contract.Level = static_cast<std::uint8_t>(p.level);
    const std::string played = p.played;
    for (std::size_t i = 0; i + 1 < played.size(); i += 3) {
        TrickCard& card = setup.played[setup.playedCount++];
        card.suit = static_cast<int>(std::string("CDHS").find(played[i]));
        card.rank = static_cast<int>(std::string("AKQJT98765432").find(played[i + 1]));
    }
    return setup;
}

TEST(PreferencePositions, CardsOfEqualWorth) {
    ResetEngineState();
    Engine.play.inferences = PlayInferenceTables{};
    const Position positions[] = {
        // West leads against four spades: every lead gives the defence its heart ace and
        // nothing more. The ace and the underlead are both marked down; between the minor
        // leads the full-tie refinements take the club ten.
        {"the unsupported ace is not led", "AKQJT.KQJ.AKQ.AK", "2.7654.432.65432",
         "98765.T98.JT9.QJ", "43.A32.8765.T987", Spades, West, South, 4, "", Clubs, 4, 1},
        // North leads the club seven; East, second hand with 8-4, plays low.
        {"second hand low", "T7.72..K", "54..A5.84", "..QT74.J9", "6.85.8.AT", Diamonds, North,
         North, 3, "C7", Clubs, 7, 2},
        // North leads the seven of trumps and East plays the nine: South wins with the ace
        // rather than following low.
        {"third hand high", "A86..A.J", "J.K2.8.T", ".A65.K6.5", "K.843.3.8", Hearts, North,
         South, 3, "H7 H9", Hearts, 0, 4},
        // East (dummy) leads the heart ace; North, void, ruffs rather than throwing a diamond.
        {"a ruff taken", "..T5.AJ6", "3.J53..", "9.84.4.", "8..962.", Clubs, East, West, 3,
         "HA HT H9", Clubs, 0, 4},
        // West, declaring in hearts, prefers a trump lead to the club ace; of the two trump
        // leads the full-tie refinements choose the three.
        {"a tie broken by the full-tie refinements", "QT65.T..3", "K.Q7.3.QT", "43..765.6",
         ".93.98.A5", Hearts, West, West, 3, "", Hearts, 4, 6},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        test::SearchFixture fixture;
        const SearchOutcome& out = fixture.search(setupOf(p));
        EXPECT_EQ(out.OutSuit, p.suit);
        EXPECT_EQ(out.OutRank, p.rank);
        EXPECT_EQ(out.SideTricks, p.tricks);
    }
}

}  // namespace
}  // namespace quorvel::engine
