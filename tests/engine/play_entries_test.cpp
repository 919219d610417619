/*
 * Drives the play entry points through the PlayTest fixture. Each test starts a board from a deal,
 * a contract text and a declarer, then feeds cards with give, or lets the engine pick with choose,
 * and reads back the answer's error flag, card text, seat to play, trick winner and hand texts.
 * The cases cover who leads, the parsing of card texts including both forms of the ten, refusals
 * that leave the hands untouched, trick and shown-out bookkeeping, the looser holding check under
 * a link, fixed seeds, faults from the raw entries, and the yield hook.
 */
#include "engine/play_entries.h"

#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/entry_convention.h"
#include "engine/play_position.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

using testing::CardAnswer;
using testing::PlayTest;

using testing::kFourSpades;

// Every test begins from four spades by South, so West is on opening lead unless a test restarts
// the board.
class PlayEntriesTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startBoard(kFourSpades, "4S  ", South);
    }
};

TEST_F(PlayEntriesTest, StartPlayGivesTheSeatAfterDeclarer) {
    EXPECT_EQ(openingLeader, West);
    // The leader is always the seat after declarer in the order North, East, South, West; for
    // example, declarer West gives North the lead.
    for (const auto& [declarer, leader] : std::array<std::pair<int, int>, 4>{
             {{North, East}, {East, South}, {South, West}, {West, North}}}) {
        startBoard(kFourSpades, "3N  ", declarer);
        EXPECT_EQ(openingLeader, leader);
    }
}

TEST_F(PlayEntriesTest, GivenCardsAreReadAndWrittenBack) {
    CardAnswer lead = give("S3 ");
    ASSERT_EQ(lead.error, 0);
    EXPECT_EQ(lead.text, "S3 ");
    EXPECT_EQ(lead.seatToPlay, North);
    // A rank alone follows the suit led.
    CardAnswer second = give("K");
    EXPECT_EQ(second.error, 0);
    EXPECT_EQ(second.text, "SK ");
    // The ten in either form, written back by the T-10 option.
    EngineOptions.T10 = 2;
    CardAnswer third = give("ST ");
    EXPECT_EQ(third.error, 0);
    EXPECT_EQ(third.text, "S10");
}

TEST_F(PlayEntriesTest, TenFormsAreOneCard) {
    for (const auto& [t10, given, back] : std::array<std::tuple<int, const char*, const char*>, 4>{
             {{1, "S10", "ST "}, {1, "ST ", "ST "}, {2, "ST ", "S10"}, {2, "10", "S10"}}}) {
        SCOPED_TRACE(given);
        // Each row restarts the board, so the option and the two cards before it start alike. The
        // ten is then East's card in the spade trick.
        startBoard(kFourSpades, "4S  ", South);
        EngineOptions.T10 = static_cast<std::uint8_t>(t10);
        ASSERT_EQ(give("S3 ").error, 0);
        ASSERT_EQ(give("S2 ").error, 0);
        const CardAnswer a = give(given);
        EXPECT_EQ(a.error, 0);
        EXPECT_EQ(a.text, back);
    }
}

TEST_F(PlayEntriesTest, RefusedCardsChangeNothing) {
    ASSERT_EQ(give("S3 ").error, 0);
    // This snapshot is taken with East to play, after West's three and North's ace, so each
    // refused text must leave exactly these hands.
    const CardAnswer before = give("SA ");
    ASSERT_EQ(before.error, 0);
    // East holds spades: a heart is a revoke; East does not hold the king of hearts; the
    // ace of spades is already in the trick; malformed texts.
    for (const char* bad :
         {"HQ ", "HK ", "SA ", "S3 ", "X5 ", "S1 ", "SX ", "S 5", "STx", "", "1"}) {
        SCOPED_TRACE(bad);
        const CardAnswer a = give(bad);
        EXPECT_EQ(a.error, 1);
        EXPECT_EQ(a.seatToPlay, East);
        // The refusals do not block East: a legal spade is still accepted afterwards.
        EXPECT_EQ(a.hands, before.hands);
    }
    EXPECT_EQ(give("S4 ").error, 0);
}

TEST_F(PlayEntriesTest, LeadingWithARankAloneIsRefused) {
    // A rank alone can only follow a suit already led, so on the lead it is refused, and so is a
    // blank text.
    EXPECT_EQ(give("3").error, 1);
    EXPECT_EQ(give("  ").error, 1);
}

TEST_F(PlayEntriesTest, TrickBookkeeping) {
    const CardAnswer lead = give("S3 ");
    EXPECT_EQ(lead.winner, West);  // no trick completed yet: the last winner stands
    // The hand texts never show the cards of the trick in progress.
    EXPECT_EQ(lead.hands[West][Spades].substr(0, 2), "- ");
    // The suit text keeps a fixed width of 14 characters.
    EXPECT_EQ(lead.hands[West][Spades].size(), 14u);
    const CardAnswer second = give("S2 ");
    EXPECT_EQ(second.hands[North][Spades].substr(0, 4), "AKQ ");
    EXPECT_EQ(give("ST ").winner, West);
    const CardAnswer last = give("S6 ");
    // East's ten beat the other spades, so East wins the trick and leads next. The trick is the
    // defenders', so declarer's count stays 0.
    EXPECT_EQ(last.winner, East);
    EXPECT_EQ(last.seatToPlay, East);
    EXPECT_EQ(Engine.play.trick.TricksLeft, 11);
    EXPECT_EQ(Engine.play.trick.DeclarerTricksWon, 0);
    ASSERT_EQ(give("DT ").error, 0);
    ASSERT_EQ(give("D3 ").error, 0);
    ASSERT_EQ(give("D7 ").error, 0);
    const CardAnswer won = give("DA ");
    // North's diamond ace takes the second trick, which counts one for declarer's side.
    EXPECT_EQ(won.winner, North);
    EXPECT_EQ(Engine.play.trick.DeclarerTricksWon, 1);
}

TEST_F(PlayEntriesTest, ARuffWinsTheTrick) {
    startBoard({"AKQ2.-.AK432.5432", "J9876.AK.QJ5.AK6", "T54.QJT9.T98.QJT", "3.8765432.76.987"},
               "4S  ", South);
    for (const char* text : {"H8 ", "S2 ", "HQ "}) ASSERT_EQ(give(text).error, 0);
    const CardAnswer last = give("HA ");
    // North's trump wins although the heart ace falls later in the trick. Only North, which did
    // not follow to hearts, is marked as shown out of them.
    EXPECT_EQ(last.winner, North);
    EXPECT_EQ(last.seatToPlay, North);
    EXPECT_EQ(Engine.search.ShownOut[Hearts][North], 1);
    EXPECT_EQ(Engine.search.ShownOut[Hearts][South], 0);
    EXPECT_EQ(Engine.play.trick.DeclarerTricksWon, 1);
}

TEST_F(PlayEntriesTest, UnderALinkTheHoldingIsNotChecked) {
    EngineOptions.OneHandPlay = 2;
    ASSERT_EQ(give("S3 ").error, 0);
    ASSERT_EQ(give("S2 ").error, 0);
    // East still holds spades by the engine's deal, but the link's East discards.
    const CardAnswer a = give("HA ");  // held by South in the engine's deal
    EXPECT_EQ(a.error, 0);
    // East's heart on a spade lead marks East as shown out of spades, though the engine's deal
    // still gives East spades.
    EXPECT_EQ(Engine.search.ShownOut[Spades][East], 1);
    // Every hand keeps its number of cards.
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) cards += Engine.play.position.PlayLength[suit][seat];
        EXPECT_EQ(cards, 13) << seat;
    }
    // A card already in the trick or out of play is still refused.
    EXPECT_EQ(give("S3 ").error, 1);
}

TEST_F(PlayEntriesTest, FixedSeedsStartEveryCallAlike) {
    EngineOptions.SeedStart1 = kFixedSeed1;
    ASSERT_EQ(give("S3 ").error, 0);
    // With SeedStart1 set to kFixedSeed1, the call leaves both generators on the fixed pair.
    EXPECT_EQ(Engine.dealer.RSEED1, kFixedSeed1);
    EXPECT_EQ(Engine.dealer.RSEED2, kFixedSeed2);
}

TEST_F(PlayEntriesTest, CallerFaults) {
    HandTexts hands;
    std::string text = "S3 ";
    std::int32_t mode = 70000, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
    Status status = EngineChooseCard(hands, text, mode, seat, winner, side, other, claim, error);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryRangeError);
    // A mode of 70000 is out of range, so the entry fails with a range error and leaves mode as it
    // was.
    EXPECT_EQ(mode, 70000);
    // After 52 cards the play is over.
    for (int i = 0; i < 52; ++i) ASSERT_EQ(choose().error, 0);
    mode = 1;
    status = EngineChooseCard(hands, text, mode, seat, winner, side, other, claim, error);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryStateError);
}

TEST_F(PlayEntriesTest, APlayNeedsAWholeDeal) {
    // OR-ing East's spades into North gives two seats the same cards, so the start of play refuses
    // the deal.
    Engine.deals.BoardDeal.Deal[Spades][North] |= Engine.deals.BoardDeal.Deal[Spades][East];
    std::int32_t leader = -1;
    const Status status = EngineStartPlay(leader);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryStateError);
    EXPECT_EQ(status.error().message,
              "EngineStartPlay: the board's deal does not give every seat 13 different cards.");
}

TEST_F(PlayEntriesTest, NoPlayWithoutADeal) {
    // After a full reset no board is dealt, so even a valid mode fails with a state error.
    ResetEngineState();
    HandTexts hands;
    std::string text = "   ";
    std::int32_t mode = 1, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
    const Status status =
        EngineChooseCard(hands, text, mode, seat, winner, side, other, claim, error);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryStateError);
}

TEST_F(PlayEntriesTest, YieldRespectsThinkContinuously) {
    static int calls;
    calls = 0;
    // The previous hook is put back afterwards. Of the two yields, one with ThinkContinuously set
    // to 1, the hook runs exactly once.
    const auto previous = setEngineYieldHook([] { ++calls; });
    EngineYield();
    EngineOptions.ThinkContinuously = 1;
    EngineYield();
    setEngineYieldHook(previous);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quorvel::engine
