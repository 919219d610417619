// The search's candidate generators, the order of the leads and the closing up of the ranks
// after a trick.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "engine/search_fixtures.h"
#include "engine/trick_search.h"
#include "support/random_endings.h"

namespace quorvel::engine {
namespace {

using test::parseDeal;

// A prepared position and a search object to ask its generators.
struct Generators {
    test::SearchFixture fixture;
    TrickSearch search;

    Generators(const SearchSetup& setup, int level, int ply)
        : fixture(level), search(fixture.state, fixture.levels, searchCaches()) {
        const Status prepared = PrepareSearch(fixture.state, fixture.levels, setup);
        EXPECT_TRUE(prepared.ok()) << (prepared.ok() ? "" : prepared.error().message);
        fixture.state.trick.Ply = static_cast<std::uint8_t>(ply);
    }
};

SearchSetup setupOf(const SuitSeatMasks& hands, int strain, int leader, int declarer) {
    SearchSetup setup;
    setup.hands = hands;
    setup.strain = strain;
    setup.leader = leader;
    setup.contract.Declarer = static_cast<std::uint8_t>(declarer);
    return setup;
}

TEST(CandidateGenerators, TopRunIsOneCandidateAndLowestCardUnblocks) {
    // North holds the three top spades; South holds a spade in the first position, none in
    // the second.
    const SuitSeatMasks withPartner = parseDeal("AKQ...", "J92...", "T...32", ".32.2.");
    const SuitSeatMasks partnerVoid = parseDeal("AKQ...", "JT9...", ".2..32", ".3.2.4");
    for (const SuitSeatMasks& hands : {withPartner, partnerVoid}) {
        Generators g(setupOf(hands, Notrump, North, North), 0, 0);
        const Pick top = g.search.nextTopCard(North, Spades, 0);
        EXPECT_EQ(top.rank, 0);
        EXPECT_EQ(top.start, 3);
        EXPECT_FALSE(g.search.nextTopCard(North, Spades, top.start));
        EXPECT_FALSE(g.search.lowestCard(North, Spades, top.start));
    }
    EXPECT_EQ(Generators(setupOf(withPartner, Notrump, North, North), 0, 0)
                  .search.lowestCard(North, Spades, 0)
                  .rank,
              0);
    EXPECT_EQ(Generators(setupOf(partnerVoid, Notrump, North, North), 0, 0)
                  .search.lowestCard(North, Spades, 0)
                  .rank,
              2);
}

TEST(CandidateGenerators, TopCandidatesAreLimitedToTheUpperPartOfALongSuit) {
    // A full deal: thirteen spades out, North's best spade is the eight (index 6).
    const SuitSeatMasks hands =
        parseDeal("8765.AKQJ.AKQ.AK", "AKQJ.T98.JT9.QJT", "T9.765.8765.9876", "432.432.432.5432");
    Generators atRoot(setupOf(hands, Notrump, North, North), 0, 0);
    EXPECT_EQ(atRoot.search.nextTopCard(North, Spades, 0).rank, 6);  // the root's first top card
    Generators deeper(setupOf(hands, Notrump, West, North), 0, 1);
    EXPECT_FALSE(deeper.search.nextTopCard(North, Spades, 0));
    EXPECT_EQ(deeper.search.lowestCard(North, Spades, 0).rank, 9);
}

TEST(CandidateGenerators, CheapestWinnerBeatsTheTrickAndTheNextPlayer) {
    // West leads the spade six; North (second hand) holds K, 9, 3; East holds Q, 7.
    SearchSetup setup =
        setupOf(parseDeal("K93.2..", "Q7.3.2.", "JT.4.3.", "8.5.4."), Notrump, West, South);
    setup.played[0] = {Spades, 8};  // the six
    setup.playedCount = 1;
    Generators g(setup, 0, 1);
    // Spades in play: K Q J T 9 8 7 6 3 -> the king is index 0, the nine index 4.
    EXPECT_EQ(g.search.cheapestWinner(1, North, Spades, 0, false).rank, 0);
    EXPECT_EQ(g.search.cheapestOvertake(North, Spades, 0).rank, 4);
}

TEST(CandidateGenerators, KnowledgeRestrictsTheRootSideOnlyAboveLevelZero) {
    // West declares; East (dummy) leads the spade two and South, a defender, is the root
    // seat in second position, told that it cannot know the cards that matter.
    SearchSetup setup = setupOf(parseDeal(".AK..", ".Q..", "A3...", "K.5.."), Notrump, East, North);
    setup.played[0] = {Spades, 12};
    setup.playedCount = 1;
    setup.contract.Declarer = West;  // dummy East, South a defender
    for (int level : {0, 5}) {
        Generators g(setup, level, 1);
        g.fixture.state.trick.SecondKnownLed = 0;
        const Pick winner = g.search.cheapestWinner(1, South, Spades, 0, false);
        EXPECT_EQ(bool(winner), level == 0) << "level " << level;
        EXPECT_TRUE(g.search.cheapestWinner(1, South, Spades, 0, true));
    }
}

TEST(CandidateGenerators, LeadsAreTriedBelowTrumpsDownwardsTrumpsLast) {
    // Every lead loses both tricks the same way, so the first suit tried keeps the lead; in
    // diamonds the trump lead wins instead, as it leaves the trumps even.
    const SuitSeatMasks hands = parseDeal("2..2.", "A..A.", "3..3.", "4..4.");
    struct Row {
        int strain, firstSuit;
    };
    for (const Row& row : {Row{Notrump, Spades}, Row{Hearts, Diamonds}, Row{Diamonds, Diamonds},
                           Row{Clubs, Spades}}) {
        test::SearchFixture fixture;
        EXPECT_EQ(fixture.search(setupOf(hands, row.strain, North, North)).OutSuit, row.firstSuit)
            << "strain " << row.strain;
    }
}

TEST(RemoveTrick, CardsLeaveAndLowerCardsMoveUp) {
    TrickState t;
    t.SuitCount = {0, 0, 2, 6};
    t.Holding[Spades] = {0b000001001, 0b000100100, 0b000000010, 0b000010000};  // N S E W
    t.Length[Spades] = {2, 2, 1, 1};
    t.Holding[Hearts] = {0, 0b01, 0, 0b10};
    t.Length[Hearts] = {0, 1, 0, 1};
    t.Leader = North;
    // North plays spade index 3, East index 1, South index 5, West a heart.
    t.CardSuit = {Spades, Spades, Spades, Hearts};
    t.CardRank = {3, 5, 1, 1};
    NextPosition next;
    RemoveTrick(t, next);
    EXPECT_EQ(next.SuitCount[Spades], 3);
    EXPECT_EQ(next.Holding[Spades][North], 0b001);  // the ace stays index 0
    EXPECT_EQ(next.Holding[Spades][South], 0b010);  // index 2 moves up to 1
    EXPECT_EQ(next.Holding[Spades][West], 0b100);   // index 4 moves up to 2
    EXPECT_EQ(next.Holding[Spades][East], 0);
    EXPECT_EQ(next.SuitCount[Hearts], 1);
    EXPECT_EQ(next.Holding[Hearts][South], 0b01);
    EXPECT_EQ(next.Length[Hearts][West], 0);
}

TEST(RemoveTrick, HoldingsCoverTheirSuitWithoutGaps) {
    std::mt19937 random(4711);
    for (int round = 0; round < 300; ++round) {
        const test::Ending e = test::randomEnding(random, 2 + round % 12);
        SearchState s;
        PlayLevels levels;
        ASSERT_TRUE(PrepareSearch(s, levels, test::setupOf(e)).ok());
        TrickState& t = s.trick;
        // A legal trick: follow suit when possible, any card otherwise.
        for (int ply = 0; ply < 4; ++ply) {
            const int seat = PlayOrder[t.Leader][ply];
            const int led = t.CardSuit[t.Leader];
            int suit = ply > 0 && t.Holding[led][seat] ? led : static_cast<int>(random() % 4);
            while (t.Holding[suit][seat] == 0) suit = (suit + 1) % 4;
            std::vector<int> ranks;
            for (int k = 0; k < 13; ++k) {
                if (t.Holding[suit][seat] & BitOfRank(k)) ranks.push_back(k);
            }
            const int rank = ranks[random() % ranks.size()];
            t.CardSuit[seat] = static_cast<std::uint8_t>(suit);
            t.CardRank[seat] = static_cast<std::uint8_t>(rank);
        }
        NextPosition next;
        RemoveTrick(t, next);
        for (int suit = 0; suit < 4; ++suit) {
            std::uint16_t all = 0;
            int length = 0;
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_EQ(all & next.Holding[suit][seat], 0);
                all |= next.Holding[suit][seat];
                EXPECT_EQ(std::popcount(next.Holding[suit][seat]), next.Length[suit][seat]);
                length += next.Length[suit][seat];
            }
            EXPECT_EQ(all, AboveRank(next.SuitCount[suit]));
            EXPECT_EQ(length, next.SuitCount[suit]);
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
