/*
 * Tests the engine's card choice on a four-spades board with South as the fixture's seat. chooseAt
 * sets the play level and side for the seat to play, then asks for a card. The tests read
 * SampleTarget and the reported trick counts: defenders take theirs from one search of the real
 * position, while declarer's side takes a sample average. They also cover early ending of
 * sampling, the yield hook, the final pick from hand-built root statistics, guess marks in
 * SuitKnowledge and the goal allowance per contract.
 */
#include "engine/card_choice.h"

#include <gtest/gtest.h>

#include "engine/card_choice_detail.h"
#include "engine/engine_options.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/search.h"
#include "engine/search_caches.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

using testing::PlayTest;

const std::array<std::string, 4>& kHands = testing::kFourSpades;

class CardChoiceTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startBoard(kHands, "4S  ", South);
    }

    // The engine's card for the seat to play at `level`.
    testing::CardAnswer chooseAt(int level) {
        // The second argument is 1 when the seat to play is on declarer's side and 0 otherwise, so
        // each call matches the side of whoever is to play.
        EXPECT_TRUE(SetPlayParameters(level, onDeclarerSide(playSeatToPlay()) ? 1 : 0));
        return choose();
    }
};

TEST_F(CardChoiceTest, LevelZeroAndTheLastTrickSearchOnce) {
    const auto lead = chooseAt(0);
    EXPECT_EQ(lead.error, 0);
    EXPECT_EQ(Engine.play.Choice.SampleTarget, 0);
    // Forty-seven more cards at level 0 bring the play to card 48, so cards 48 to 51 form the last
    // trick. There even level 5 leaves SampleTarget at zero.
    for (int card = 1; card < 48; ++card) ASSERT_EQ(chooseAt(0).error, 0);
    for (int card = 48; card < 52; ++card) {
        ASSERT_EQ(chooseAt(5).error, 0);
        EXPECT_EQ(Engine.play.Choice.SampleTarget, 0);
    }
}

TEST_F(CardChoiceTest, ADefendersTricksComeFromTheRealPosition) {
    // The same search of the real position, made here: its tricks are the defender's.
    ASSERT_TRUE(SetPlayParameters(3, 0));
    EmptySearchCaches(kAllSearchCaches);
    PrepareSearchPosition(Engine.levels.Methods.Suit[12][0]);
    SearchTricks();
    // The outcome is copied here, before the caches are emptied again and choose runs its own
    // searches.
    const SearchOutcome real = Engine.search.outcome;
    // Emptying the caches lets the chosen card's search start from the same empty state as the
    // search above.
    EmptySearchCaches(kAllSearchCaches);
    const auto sampled = choose();
    EXPECT_GT(Engine.play.Choice.SampleTarget, 0);
    EXPECT_EQ(sampled.sideTricks, real.SideTricks);
    EXPECT_EQ(sampled.otherTricks, real.OtherSideTricks);
    // Under a link the real position is not known.
    startBoard(kHands, "4S  ", South);
    // Under OneHandPlay 2 both trick counts are expected to come back as zero.
    EngineOptions.OneHandPlay = 2;
    const auto linked = chooseAt(3);
    EXPECT_EQ(linked.sideTricks, 0);
    EXPECT_EQ(linked.otherTricks, 0);
}

TEST_F(CardChoiceTest, DeclarersTricksAreTheSampleAverage) {
    // North-South take every trick whatever the layout of the other cards.
    startBoard({"AKQJ.AKQ.AKQ.AKQ", "T987.JT9.JT9.JT9", "65.8765.8765.876", "432.432.432.5432"},
               "7N  ", South);
    for (int card = 0; card < 36; ++card) ASSERT_EQ(chooseAt(0).error, 0);
    ASSERT_TRUE(onDeclarerSide(playSeatToPlay()));
    const auto card = chooseAt(5);
    EXPECT_GT(Engine.play.Choice.SampleTarget, 0);
    EXPECT_EQ(card.sideTricks, 4);
    EXPECT_EQ(card.otherTricks, 0);
}

TEST_F(CardChoiceTest, OneCandidateEndsTheSamplesAtTheQuarterPoint) {
    // South wins the first trick and leads a spade: West has its singleton alone to play.
    for (const char* c : {"H8 ", "H2 ", "H9 ", "HA "}) ASSERT_EQ(give(c).error, 0);
    ASSERT_EQ(give("SJ ").error, 0);
    ASSERT_TRUE(SetPlayParameters(3, 0));
    const int target = Engine.levels.Parameters.Method2SamplesSuit;
    ASSERT_EQ(Engine.levels.Methods.Suit[11][1], 2);
    const auto card = choose();
    EXPECT_EQ(card.text, "S3 ");
    // Only a quarter of the target is left when one candidate remains: a target of 40 gives 40 - 3
    // * 40 / 4 = 10.
    EXPECT_EQ(Engine.play.Choice.SampleTarget, target - 3 * target / 4);
}

TEST_F(CardChoiceTest, FewSamplesYieldOnceBeforeTheLast) {
    // The counter is static so the lambda can increment it without a capture.
    static int yields;
    yields = 0;
    // The previous hook is kept and put back at the end of the test.
    const auto previous = setEngineYieldHook([] { ++yields; });
    // Thirty-two cards played leave five tricks, reached at level 0 before the level-5 search with
    // ten endgame samples.
    for (int card = 0; card < 32; ++card) ASSERT_EQ(chooseAt(0).error, 0);
    ASSERT_TRUE(SetPlayParameters(5, onDeclarerSide(playSeatToPlay()) ? 1 : 0));
    Engine.levels.Parameters.EndgameSamplesNT = Engine.levels.Parameters.EndgameSamplesSuit = 10;
    ASSERT_EQ(choose().error, 0);
    EXPECT_EQ(yields, 1);
    EngineOptions.ThinkContinuously = 1;
    ASSERT_TRUE(SetPlayParameters(5, onDeclarerSide(playSeatToPlay()) ? 1 : 0));
    ASSERT_EQ(choose().error, 0);
    // With ThinkContinuously set, the second choice adds no further yield.
    EXPECT_EQ(yields, 1);
    setEngineYieldHook(previous);
}

// The final choice on hand-made statistics: card index suit x 13 + relative rank.
struct FinalCase {
    const char* name;
    std::vector<std::tuple<int, int, int, int>> cards;  // index, Count, RootScore, Mark
    int chosen;
};

TEST_F(CardChoiceTest, FinalChoice) {
    // With SampleTarget 40, a quarter is 10. In the third case card 16's Count of 9 is below that,
    // so its score of 400 is ignored. In the fourth case the counts and scores tie, and Mark 40
    // picks card 3.
    const FinalCase cases[] = {
        {"the best score wins", {{3, 40, 100, 4}, {16, 40, 140, 4}}, 16},
        {"a tie goes to the higher index", {{3, 40, 100, 4}, {16, 40, 100, 4}}, 16},
        {"a card searched in under a quarter of the samples is never chosen",
         {{3, 40, 100, 4}, {16, 9, 400, 40}},
         3},
        {"the vote counts", {{3, 40, 100, 40}, {16, 40, 100, 4}}, 3},
    };
    ASSERT_EQ(give("S3 ").error, 0);  // declarer's side to play, mid-hand
    ASSERT_TRUE(SetPlayParameters(5, 1));
    for (const FinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The statistics are reset for each case so that cards set by an earlier case do not take
        // part.
        Engine.search.rootStats = RootCardStats{};
        Engine.search.RootIsDeclarerSide = 1;
        auto& choice = Engine.play.Choice;
        choice.SampleTarget = 40;
        choice.BestCount.fill(0);
        choice.BothTrumpsSamples = 0;
        for (const auto& [index, count, score, mark] : c.cards) {
            auto& st = Engine.search.rootStats.Cards[index];
            st.Count = static_cast<std::uint16_t>(count);
            st.RootScore = static_cast<std::uint16_t>(score);
            st.Mark = static_cast<std::uint16_t>(mark);
        }
        ChooseFinalCard();
        // The chosen card is turned back into its index, suit x 13 + rank: card 16 is suit 1, rank
        // 3.
        EXPECT_EQ(Engine.search.outcome.OutSuit * 13 + Engine.search.outcome.OutRank, c.chosen);
    }
}

TEST_F(CardChoiceTest, SuitKnowledgeMarksAGuessThatChangesHands) {
    // South to lead in notrump with K T x x opposite A J x: the queen is the guess card.
    auto& s = Engine.search;
    auto& t = s.trick;
    Engine.play.trick.StartPly = 0;
    // Clearing GuessHolder means the first call sees no earlier holder of the guess card.
    Engine.play.Choice.GuessHolder.fill(NoSeat);
    t.Strain = Notrump;
    s.RootSeat = South;
    s.RootIsDeclarerSide = 1;
    const auto bits = [](std::initializer_list<int> ranks) {
        RankMask m = 0;
        for (const int r : ranks) m |= rankBit(r);
        return m;
    };
    const auto deal = [&](int queenHolder) {
        const int other = queenHolder == East ? West : East;
        t.Holding[Hearts] = {};
        t.Holding[Hearts][South] = bits({1, 4, 10, 11});
        t.Holding[Hearts][North] = bits({0, 3, 8});
        t.Holding[Hearts][queenHolder] = bits({2, 5, 6});
        t.Holding[Hearts][other] = bits({7, 9, 12});
        // The lengths are recomputed from the masks so that Length always agrees with Holding.
        for (int seat = 0; seat < 4; ++seat) {
            t.Length[Hearts][seat] = static_cast<std::uint8_t>(cardCount(t.Holding[Hearts][seat]));
        }
    };
    deal(East);
    SetSuitKnowledge();
    EXPECT_EQ(s.SuitKnowledge[0][Hearts], 1);
    EXPECT_EQ(s.SuitKnowledge[1][Hearts], 7);
    EXPECT_EQ(s.SuitKnowledge[2][Hearts], 6);
    EXPECT_EQ(s.SuitKnowledge[3][Hearts], 0);
    deal(East);
    SetSuitKnowledge();
    // Dealing the same layout again leaves the mark of entry 3 at zero.
    EXPECT_EQ(s.SuitKnowledge[3][Hearts], 0);
    deal(West);
    SetSuitKnowledge();
    // With the same three cards moved to West, entry 3 is expected to be marked 1.
    EXPECT_EQ(s.SuitKnowledge[3][Hearts], 1);
    // A defender's samples carry no guess marks.
    s.RootIsDeclarerSide = 0;
    SetSuitKnowledge();
    EXPECT_EQ(s.SuitKnowledge[0][Hearts], 0);
    EXPECT_EQ(s.SuitKnowledge[3][Hearts], 0);
}

TEST_F(CardChoiceTest, GoalAllowance) {
    const std::tuple<const char*, int> cases[] = {
        {"2S  ", 4}, {"3D  ", 4}, {"4H  ", 0}, {"4D  ", 4}, {"5C  ", 0},
        {"2N  ", 2}, {"3N  ", 0}, {"2SX ", 0}, {"1NX ", 0},
    };
    for (const auto& [contract, allowance] : cases) {
        SCOPED_TRACE(contract);
        // Each contract gets a fresh board before its allowance is read.
        startBoard(kHands, contract, South);
        EXPECT_EQ(goalAllowance(), allowance);
    }
}

}  // namespace
}  // namespace quorvel::engine
