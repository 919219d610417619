// The play driver with the engine's card play: whole boards by the computer, the user's
// cards with a refused one, the pauses after a trick, the opening-lead choice, claims and
// the defenders' carding options.
#include "game/play_driver.h"

#include <algorithm>

#include "game/auction_driver.h"
#include "game/user_claims.h"
#include "game_fixture.h"
#include "state/code_tables.h"

namespace quorvel::game::test {
using namespace state::seat_kind;

namespace {

using engine::East;
using engine::North;
using engine::South;
using engine::West;

// Engine play level 1 with claims and concessions switched off, so boards are played out card by
// card unless a test turns claims on.
class PlayDriverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Config.PlayLevel = 1;
        Config.Claim = 0;
        Config.Concede = 0;
        Glob.PlayerMode = state::player_mode::Normal;
        Glob.YourSeat = South;
        Glob.SeatKinds = {Computer, User, Computer, Computer};
    }
    // The board's contract set instead of bid, ready for Start Play.
    void contractBy(int declarer, const char* contract) {
        dealSession();
        table::AuctionStartBtnClick();
        // With ContractGiven set, the auction driver takes Declarer and ContractText instead of an
        // auction; the assertion checks that it stopped at the Start Play step.
        Glob.ContractGiven = 1;
        Glob.Declarer = declarer;
        Glob.ContractText = contract;
        NewAuction();
        AuctionDriver();
        ASSERT_TRUE(state::stepVisible(state::StepControl::PlayStartBtn));
    }
    // Turns a working hand's text into card numbers suit * 13 + rank, where A is rank 0 and 2 is
    // rank 12. A ten may appear as 'T' or "10": the '1' maps to kTenRank and the '0' matches
    // nothing, so "AK10" in spades gives 39, 40 and 39 + kTenRank.
    static std::vector<int> cardsOf(int seat, int suit) {
        std::vector<int> cards;
        const std::string text = Glob.WorkingHands[seat][suit].str();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto rank = std::string_view("AKQJT98765432").find(text[i]);
            if (text[i] == '1') cards.push_back(suit * 13 + state::kTenRank);
            if (rank != std::string_view::npos) cards.push_back(suit * 13 + static_cast<int>(rank));
        }
        return cards;
    }
    static int ledSuit() {
        // The lead of the current trick lies CardInTrick - 1 cards back from the end of the played
        // log; with CardInTrick 3 two cards are down and the lead is the second last. Its first
        // letter gives the suit in the order CDHS.
        const std::string& lead = Log.played[Log.played.size() - (Glob.CardInTrick - 1)];
        return static_cast<int>(std::string_view("CDHS").find(lead[0]));
    }
    // BoardPlayed[0] becomes 1 once the first board of the session is scored.
    bool boardScored() const { return Glob.BoardScoreTable.BoardPlayed[0] == 1; }
};

TEST_F(PlayDriverTest, TheComputerPlaysAWholeBoardAndItIsScored) {
    Glob.PlayerMode = state::player_mode::ComputerOnly;
    Glob.SeatKinds.fill(Computer);
    contractBy(South, "3N  ");
    table::PlayStartBtnClick();
    // South declares, so West, on declarer's left, makes the opening lead.
    EXPECT_EQ(Glob.SeatToPlay, West);
    runSteps();
    ASSERT_TRUE(boardScored());
    EXPECT_EQ(Log.cardsShown, 52);
    // After the thirteenth trick the trick number has moved on to 14.
    EXPECT_EQ(Glob.TrickNumber, 14);
    EXPECT_EQ(Glob.NsTricks + Glob.EwTricks, 13);
    EXPECT_EQ(Glob.DeclarerSideTricks, Glob.NsTricks);
    // Tricks over the book when the contract makes, the undertricks (negative) when not.
    const int overUnder = Glob.DeclarerSideTricks - 9;
    // With 10 tricks overUnder is 1 and the score table holds 4, the tricks over six; with 8
    // tricks it holds -1.
    EXPECT_EQ(Glob.BoardScoreTable.OwnTricks[0],
              overUnder < 0 ? overUnder : Glob.DeclarerSideTricks - 6);
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands) << "the finished board shows the deal";
    // The drivers keep the board's play record without a window: each trick's four cards
    // as they were played, and its winner.
    const state::PlayGrid& record = Glob.SessionPlayRecords[0];
    int nsWon = 0;
    for (int t = 0; t < 13; ++t) {
        const auto played = Log.played.begin() + 4 * t;
        // The log lists cards in the order played, four to a trick, while the record's columns
        // need not follow that order, so only the set of four cards is compared.
        EXPECT_TRUE(std::is_permutation(played, played + 4, record[t].begin()))
            << "trick " << t + 1 << ": " << record[t][0] << record[t][1] << record[t][2]
            << record[t][3];
        // Column 4 of a record row names the trick's winner, " N" or " S" for North-South.
        nsWon += record[t][4] == " N" || record[t][4] == " S";
    }
    EXPECT_EQ(nsWon, Glob.NsTricks);
}

// With the computer in every seat nobody is asked: a claim the engine lets stand is taken
// and said on the status line, and the board is scored. Between tricks the turn marker
// stands at the trick's winner, who leads next.
TEST_F(PlayDriverTest, WithTheComputerInEverySeatItsClaimIsTakenUnasked) {
    Glob.PlayerMode = state::player_mode::ComputerOnly;
    Glob.SeatKinds.fill(Computer);
    Config.Claim = 1;
    // The marker shown at a trick's end goes into the log of played cards as "@" + seat.
    Hooks.ShowTurnMarker = [] {
        if (Glob.CardInTrick == 1 && Glob.TrickNumber > 1) {
            Log.played.push_back("@" + std::to_string(Glob.SeatToPlay));
        }
    };
    bool claimed = false;
    // A claim depends on the deal, so boards from up to twelve seed pairs are played until one
    // brings an accepted claim.
    for (int seed = 1; seed <= 12 && !claimed; ++seed) {
        SCOPED_TRACE(seed);
        Log = HookLog{};
        dealSession(seed, 7 * seed);
        table::AuctionStartBtnClick();
        Glob.ContractGiven = 1;
        Glob.Declarer = South;
        Glob.ContractText = "3N  ";
        NewAuction();
        AuctionDriver();
        table::PlayStartBtnClick();
        int winnerShown = 0, tricksClosed = 0;
        while (!boardScored()) {
            const int trick = Glob.TrickNumber;
            // Steps are run trick by trick, stopping when the trick number changes or the board
            // has ended; the limit of 200 keeps a stalled board from looping.
            runSteps([trick] { return Glob.TrickNumber != trick || Glob.NextPlayerKind == Ended; },
                     200);
            // A return that leaves no step pending, no Continue button and no score would mean the
            // computer-only board stalled.
            ASSERT_TRUE(Log.timer1 >= 0 || state::stepVisible(state::StepControl::ContinueBtn) ||
                        boardScored());
            if (Glob.TrickNumber != trick && Glob.TrickNumber <= 13 && Glob.CardInTrick == 1) {
                // The trick lies finished: its winner leads next, and the marker is there.
                ++tricksClosed;
                const std::string winner = "@" + std::to_string(Glob.TrickWinner);
                // The marker hook logged "@" and the seat to play at the trick's start, so the
                // last log entry must name the trick's winner.
                if (!Log.played.empty() && Log.played.back() == winner) ++winnerShown;
            }
        }
        ASSERT_TRUE(boardScored());
        // The claim dialog hook never ran, since its lines are still empty.
        EXPECT_EQ(Log.claimLines, (std::array<std::string, 3>{})) << "nobody was asked";
        EXPECT_EQ(winnerShown, tricksClosed);
        claimed = std::find(Log.status.begin(), Log.status.end(),
                            "Declarer's claim was accepted.") != Log.status.end();
        if (claimed) {
            EXPECT_LT(Log.cardsShown, 52);
        }
    }
    EXPECT_TRUE(claimed) << "no board of twelve brought a claim";
}

TEST_F(PlayDriverTest, TheUserDeclaresRefusedCardTrickPauseAndTheLastTrick) {
    contractBy(South, "4S  ");
    table::PlayStartBtnClick();
    bool refused = false;
    bool paused = false;
    bool lastTrickByComputer = false;
    while (!boardScored()) {
        // Steps stop whenever one of the user's seats must play or a finished trick waits for a
        // click.
        runSteps([] { return Glob.NextPlayerKind == User || Glob.TrickPause == 1; });
        // The last trick is seen reaching a computer seat at least once during the board.
        if (Glob.TrickNumber == 13 && Glob.NextPlayerKind == Computer) lastTrickByComputer = true;
        if (Glob.TrickPause == 1) {
            paused = true;
            EXPECT_EQ(Log.lastStatus(), "Hit Enter key or click a mouse button.");
            EXPECT_EQ(Log.timer1, -1);
            // The click only ends the pause: the next step may play a computer's lead, but
            // never the clicked card.
            const int shown = Log.cardsShown;
            const bool userLeads = Glob.NextPlayerKind == User;
            table::CardClickCB(0);
            // When a computer leads the next trick, the click that ends the pause also lets its
            // lead be shown, one card more.
            EXPECT_EQ(Log.cardsShown, shown + (userLeads ? 0 : 1));
            EXPECT_EQ(Glob.TrickPause, 0);
            continue;
        }
        if (Glob.NextPlayerKind != User) continue;
        const int seat = Glob.SeatToPlay;
        ASSERT_TRUE(seat == North || seat == South);
        std::vector<int> legal;
        // A follower holding the led suit must play it; when leading or void any card in the hand
        // is legal.
        if (Glob.CardInTrick > 1) legal = cardsOf(seat, ledSuit());
        if (legal.empty()) {
            for (int suit = 0; suit < 4; ++suit)
                for (int card : cardsOf(seat, suit)) legal.push_back(card);
        } else if (!refused) {
            // Once per board a card of another suit is tried while the led suit is held: it is
            // refused with "Illegal play" and sound 4, and neither the shown cards nor the
            // position in the trick move.
            for (int suit = 0; suit < 4 && !refused; ++suit) {
                if (suit == ledSuit() || cardsOf(seat, suit).empty()) continue;
                const int shown = Log.cardsShown;
                const int card = Glob.CardInTrick;
                table::CardClickCB(cardsOf(seat, suit)[0]);
                EXPECT_EQ(Log.lastStatus(), "Illegal play");
                ASSERT_FALSE(Log.sounds.empty());
                EXPECT_EQ(Log.sounds.back(), 4);
                EXPECT_EQ(Log.cardsShown, shown);
                EXPECT_EQ(Glob.CardInTrick, card);
                refused = true;
            }
        }
        ASSERT_FALSE(legal.empty());
        // The first legal card is played; ErrorFlag 0 confirms it was taken.
        table::CardClickCB(legal[0]);
        ASSERT_EQ(Glob.ErrorFlag, 0);
    }
    EXPECT_TRUE(refused) << "no chance to try a card off the suit led";
    EXPECT_TRUE(paused);
    EXPECT_TRUE(lastTrickByComputer);
    EXPECT_EQ(Log.cardsShown, 52);
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], South);
}

TEST_F(PlayDriverTest, TheUserAsDummyIsAskedAndThenWaitsWithContinue) {
    contractBy(North, "2H  ");
    table::PlayStartBtnClick();
    // North declares, so the user at South is dummy and is asked; with no answers queued the box
    // returns no and the seats stay as they are.
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Do you play as declarer?");
    EXPECT_EQ(Glob.SwapActive, 0);
    while (Log.timer1 >= 0) table::GameStep();
    EXPECT_EQ(Glob.CardInTrick, 1);
    EXPECT_EQ(Glob.TrickNumber, 2);
    EXPECT_TRUE(state::stepVisible(state::StepControl::ContinueBtn));
    EXPECT_EQ(Glob.TrickPause, 0);

    // With BecomeDeclarer set the user takes declarer's seat without being asked, and the next
    // auction moves the user back to South.
    Config.BecomeDeclarer = 1;
    contractBy(North, "2H  ");
    Log.boxes.clear();
    table::PlayStartBtnClick();
    EXPECT_TRUE(Log.boxes.empty());
    EXPECT_EQ(Glob.SwapActive, 1);
    EXPECT_EQ(Glob.YourSeat, North) << "TakeDeclarersSeat moves the user";
    table::StartAuction();
    EXPECT_EQ(Glob.YourSeat, South) << "the next board moves the user back";
    EXPECT_EQ(Glob.SwapActive, 0);
}

TEST_F(PlayDriverTest, TheOpeningLeadChosenForTheComputer) {
    Config.SpecifyOpeningLead = 1;
    contractBy(South, "1N  ");
    // West's first heart, or its first club when West has no hearts, becomes the lead the dialog
    // returns.
    const int lead = cardsOf(West, 2).empty() ? cardsOf(West, 0)[0] : cardsOf(West, 2)[0];
    Log.openingLead = std::string(state::cardCode(lead / 13, lead % 13, 2));
    table::PlayStartBtnClick();
    table::GameStep();
    ASSERT_FALSE(Log.played.empty());
    // Cards are compared by cardOfCode so the ways a card may be written, such as a ten, do not
    // matter.
    EXPECT_EQ(state::cardOfCode(Log.played[0]), state::cardOfCode(Log.openingLead));

    Log.openingLead = "   ";  // Cancel: the engine leads
    contractBy(South, "1N  ");
    table::PlayStartBtnClick();
    table::GameStep();
    // The log is not cleared between the two halves, so two cards in all means one lead was shown
    // in each.
    EXPECT_EQ(Log.cardsShown, 2);
}

TEST_F(PlayDriverTest, TheUsersClaimEndsTheBoard) {
    contractBy(South, "4S  ");
    table::PlayStartBtnClick();
    runSteps([] { return Glob.NextPlayerKind == User; });
    // With ClaimKind set, the play driver gives declarer's side every trick from the current one
    // to trick 13, 14 - trick of them, for example 5 at trick 9.
    const int trick = Glob.TrickNumber;
    Glob.ClaimKind = state::claim_kind::Claim;
    PlayDriver();
    EXPECT_EQ(Glob.DeclarerSideTricks, 14 - trick);
    EXPECT_EQ(Glob.NextPlayerKind, Ended);
    // The board ends with Timer1 armed at 5 ms; the next game step scores it.
    EXPECT_EQ(Log.timer1, 5);
    table::GameStep();
    EXPECT_TRUE(boardScored());
}

TEST_F(PlayDriverTest, TheComputerJudgesTheUsersClaimByItsLastCount) {
    struct Case {
        const char* name;
        // defenders and declarers go into ClaimTricks and ConcedeTricks, the counts the computer's
        // judgement reads.
        int kind, trick, cardInTrick, defenders, declarers;
        bool accepted;
    };
    // As the rows show, a claim in the middle of trick 9 needs all five remaining tricks for
    // declarer and none for the defenders, while on lead it needs six, the trick just won counted
    // as well; concessions at trick 11 mirror this with the defenders' count.
    const Case cases[] = {
        {"claim in the middle of trick 9: all five", kUserClaim, 9, 3, 0, 5, true},
        {"claim on lead at trick 9: the trick just won and five", kUserClaim, 9, 1, 0, 6, true},
        {"claim while the defenders have a trick", kUserClaim, 9, 3, 1, 4, false},
        {"claim on lead counted without the trick just won", kUserClaim, 9, 1, 0, 5, false},
        {"concession in the middle of trick 11", kUserConcession, 11, 2, 3, 0, true},
        {"concession on lead after winning the last trick", kUserConcession, 11, 1, 3, 1, true},
        {"concession while declarer still has a trick", kUserConcession, 11, 2, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.TrickNumber = c.trick;
        Glob.CardInTrick = c.cardInTrick;
        Glob.ClaimTricks = c.defenders;
        Glob.ConcedeTricks = c.declarers;
        EXPECT_EQ(ComputerAcceptsClaim(c.kind), c.accepted);
    }
}

TEST_F(PlayDriverTest, TheUsersClaimIsRefusedOrAcceptedByTheComputer) {
    contractBy(South, "4S  ");
    table::PlayStartBtnClick();
    // Steps run until the user must follow in a trick already led.
    runSteps([] { return Glob.NextPlayerKind == User && Glob.CardInTrick > 1; });
    const int trick = Glob.TrickNumber;
    // The defenders' last search left them a trick: refused with a notice.
    Glob.ClaimTricks = 1;
    Glob.ConcedeTricks = 13 - trick;
    ClaimByUser(kUserClaim);
    ASSERT_FALSE(Log.boxes.empty());
    EXPECT_EQ(Log.boxes.back().second, "Computer does not accept your claim. Continue please.");
    EXPECT_EQ(Glob.ClaimInProgress, 0);
    EXPECT_NE(Glob.NextPlayerKind, Ended);
    // Every trick to declarer's side: the board ends with the claim.
    Glob.ClaimTricks = 0;
    // With every remaining trick counted for declarer's side the claim ends the board, which the
    // next game step scores.
    Glob.ConcedeTricks = 14 - trick;
    ClaimByUser(kUserClaim);
    EXPECT_GE(Glob.DeclarerSideTricks, 14 - trick);
    EXPECT_EQ(Glob.NextPlayerKind, Ended);
    table::GameStep();
    EXPECT_TRUE(boardScored());
}

TEST(PlayRecordAfterClaim, MissingCardsAndTheWordsAcrossTheNextTrick) {
    state::resetGlob();
    // Every row starts blank, four three-character card cells and a two-character winner cell.
    for (auto& trick : Glob.PlayRecord) trick = {"   ", "   ", "   ", "   ", "  "};
    Glob.PlayRecord[8] = {"SA ", "S3 ", "   ", "   ", "  "};
    Glob.TrickNumber = 9;
    Glob.CardInTrick = 3;
    // Mid-trick at trick 9 the unplayed cells and the winner cell of row 8 get dashes, and "Claim"
    // is spread over the first three cells of the next row, row 9.
    CompletePlayRecordAfterClaim(state::claim_kind::Claim);
    using Row = std::array<std::string, 5>;
    EXPECT_EQ(Glob.PlayRecord[8], (Row{"SA ", "S3 ", " - ", " - ", " -"}));
    EXPECT_EQ(Glob.PlayRecord[9], (Row{"C l", "a i", "m  ", " - ", " -"}));
    for (int t = 10; t < 13; ++t)
        EXPECT_EQ(Glob.PlayRecord[t], (Row{" - ", " - ", " - ", " - ", " -"}));

    Glob.TrickNumber = 12;
    Glob.CardInTrick = 1;
    // On lead at trick 12 no card of it is down, so "Concede" fills the current trick's row, row
    // 11, and only the last row is dashed.
    CompletePlayRecordAfterClaim(state::claim_kind::Concession);
    EXPECT_EQ(Glob.PlayRecord[11], (Row{"C o", "n c", "e d", "e  ", " -"}));
    EXPECT_EQ(Glob.PlayRecord[12], (Row{" - ", " - ", " - ", " - ", " -"}));
}

// Signals[0] holds North-South's agreements and Signals[1] East-West's; the defending side's
// agreements reach the engine.
TEST(CardingOptions, TheDefendersAgreementsByContractAndTrick) {
    state::resetGlob();
    Config = state::QvConfig{};
    engine::resetEngineOptions();
    Config.Signals[0].LeadFromAKSuit = 1;  // North-South
    Config.Signals[0].KfromAKvs5Level = 1;
    Config.Signals[0].CountSig4Round = 1;
    Config.Signals[1].LeadFromAKSuit = 7;  // East-West
    Glob.Declarer = East;
    Glob.ContractText = "4H  ";
    Glob.TrickNumber = 7;
    // East declares 4H, so North-South defend: their lead from ace-king and, at trick 7, their
    // count signal are copied.
    CopyCardingOptions();
    EXPECT_EQ(engine::EngineOptions.LeadFromAK, 1) << "North-South defend";
    EXPECT_EQ(engine::EngineOptions.CountSignal, 1);
    Glob.TrickNumber = 8;
    Glob.ContractText = "5H  ";
    // At the five level KfromAKvs5Level switches the ace-king lead option off, and at trick 8
    // count is no longer given.
    CopyCardingOptions();
    EXPECT_EQ(engine::EngineOptions.LeadFromAK, 0) << "king from ace-king at the five level";
    EXPECT_EQ(engine::EngineOptions.CountSignal, 0) << "count up to trick 7 only";
    Glob.Declarer = North;
    CopyCardingOptions();
    EXPECT_EQ(engine::EngineOptions.LeadFromAK, 7);

    Config.TrustSignals = 0;
    engine::EngineOptions.HumanSeats = {0, 0, 1, 0};  // East, a defender, is human
    // Config.TrustSignals 0 reaches the engine while a defender is human; with the human seat on
    // declarer's side the engine gets 1.
    CopyCardingOptions();
    EXPECT_EQ(engine::EngineOptions.TrustSignals, 0);
    engine::EngineOptions.HumanSeats = {0, 1, 0, 0};
    CopyCardingOptions();
    EXPECT_EQ(engine::EngineOptions.TrustSignals, 1);
}

}  // namespace
}  // namespace quorvel::game::test
