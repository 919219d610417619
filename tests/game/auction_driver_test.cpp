// The auction driver with the default system: computer and human calls, refused calls,
// the pauses of a computer-only auction, a passed-out board and the bookkeeping around it.
#include "game/auction_driver.h"

#include <filesystem>

#include "game_fixture.h"
#include "platform/message_loop.h"
#include "state/code_tables.h"
#include "state/seat_routines.h"
#include "support/generation_in_commit.h"

namespace quorvel::game::test {
using namespace state::seat_kind;

namespace {

// Shares GameTest's setup; normalMode puts the user at South, with the computer in the other three
// seats.
class AuctionDriverTest : public GameTest {
protected:
    // South is the user in Normal mode.
    void normalMode() {
        Glob.PlayerMode = state::player_mode::Normal;
        Glob.YourSeat = engine::South;
        Glob.SeatKinds = {Computer, User, Computer, Computer};
    }
};

// Beginner mode: each loop turn either clicks Continue if it is shown or takes one game step,
// until the auction has ended.
TEST_F(AuctionDriverTest, BeginnersAuctionIsTheComputersAndPausesBeforeEachRound) {
    Glob.PlayerMode = state::player_mode::Beginner;
    Glob.YourSeat = engine::South;
    dealSession();
    table::AuctionStartBtnClick();
    // The start click arms timer1 with 5 for the first computer call; later calls wait at least
    // 10.
    EXPECT_EQ(Log.timer1, 5);
    int pauses = 0;
    while (Glob.NextCallerKind != Ended) {
        if (state::stepVisible(state::StepControl::ContinueBtn)) {
            ++pauses;
            EXPECT_EQ(Glob.CallNumber % 4, 1) << "a pause comes before the dealer's turn";
            // During a pause the timer is stopped, so only Continue moves the auction on.
            EXPECT_EQ(Log.timer1, -1);
            table::ContinueBtnClick();
        } else {
            ASSERT_GE(Log.timer1, Log.callsShown == 0 ? 5 : 10);
            table::GameStep();
        }
    }
    const int calls = Log.callsShown;
    EXPECT_GE(calls, 4);
    EXPECT_EQ(calls, Glob.CallNumber);
    // One pause before each round after the first; for example, 9 calls give (9 - 1) / 4 = 2
    // pauses.
    EXPECT_EQ(pauses, (calls - 1) / 4);
    EXPECT_NE(Glob.Declarer, 4);
}

// The user gives his seat to the computer while the bid box waits for his call: the
// auction goes on with Continue before each round, and the bid box goes with the first one.
TEST_F(AuctionDriverTest, ContinueTakesThePlaceOfTheBidBox) {
    // Static, because the hook is a lambda with no capture and can reach only variables of static
    // storage.
    static int bidBoxHidden = 0;
    bidBoxHidden = 0;
    Hooks.HideBidButtons = [] { ++bidBoxHidden; };
    normalMode();
    dealSession();
    table::AuctionStartBtnClick();
    runSteps([] { return Glob.NextCallerKind == User; });
    ASSERT_EQ(Glob.NextCallerKind, User);
    // Hands the waiting seat to the computer by switching to computer-only mode. The counter is
    // reset so that only the hides after the switch count.
    Glob.PlayerMode = state::player_mode::ComputerOnly;
    Glob.SeatKinds.fill(Computer);
    Glob.NextCallerKind = Computer;
    bidBoxHidden = 0;
    // Re-arms the timer so that GameStep goes on with the computer's calls.
    Hooks.armTimer1(10);
    for (int step = 0; step < 200 && !state::stepVisible(state::StepControl::ContinueBtn); ++step) {
        if (Log.timer1 < 0) break;
        table::GameStep();
    }
    // The auction can end within this round with no new round to pause before, leaving nothing to
    // check.
    if (Glob.NextCallerKind == Ended) GTEST_SKIP() << "the auction ended before a new round";
    ASSERT_TRUE(state::stepVisible(state::StepControl::ContinueBtn));
    EXPECT_GE(bidBoxHidden, 1);
}

TEST_F(AuctionDriverTest, TheUsersCallsAreCheckedAndTheComputerAnswers) {
    normalMode();
    dealSession();
    table::AuctionStartBtnClick();
    runSteps();
    ASSERT_EQ(Glob.SeatToAct, engine::South);
    ASSERT_EQ(Glob.NextCallerKind, User);
    const int callNumber = Glob.CallNumber;

    // A refused call sets ErrorFlag, shows "Illegal call" and plays sound 4, but the call number
    // and the seat to act stay as they were.
    table::BidClick(state::kRedoubleIndex);  // nothing to redouble
    EXPECT_EQ(Glob.ErrorFlag, 1);
    EXPECT_EQ(Log.lastStatus(), "Illegal call");
    EXPECT_EQ(Log.sounds.back(), 4);
    EXPECT_EQ(Glob.CallNumber, callNumber);
    EXPECT_EQ(Glob.SeatToAct, engine::South);

    // After the user's call, the timer is armed with Config.BidTiming for West's computer call.
    table::BidClick(state::bidIndex(7, 4));  // 7NT: West calls next, by the computer
    EXPECT_EQ(Glob.ErrorFlag, 0);
    EXPECT_EQ(Glob.CallNumber, callNumber + 1);
    EXPECT_EQ(Glob.ComputerCallsSinceHuman, 0);
    EXPECT_EQ(Log.timer1, Config.BidTiming);
    EXPECT_EQ(Glob.CurrentCall, "7N ");

    // A click while the timer runs is ignored: the call count does not move.
    table::BidClick(state::kPassIndex);  // not the user's turn while the timer runs
    EXPECT_EQ(Glob.CallNumber, callNumber + 1);
    runSteps();
    EXPECT_EQ(Glob.NextCallerKind, Ended);
    EXPECT_TRUE(state::stepVisible(state::StepControl::PlayStartBtn));
    EXPECT_EQ(Glob.Dummy, engine::partnerOf(Glob.Declarer));
}

// ContractGiven 1 with Declarer 5 makes AuctionDriver treat the board as passed out. It is scored
// at once, Next Board is offered, and WorkingHands goes back to DealtHands.
TEST_F(AuctionDriverTest, APassedOutBoardIsShownAndScoredAtOnce) {
    normalMode();
    dealSession();
    table::StartAuction();
    Glob.ContractGiven = 1;
    Glob.Declarer = 5;
    AuctionDriver();
    EXPECT_EQ(Glob.ContractText, "P.O.");
    EXPECT_EQ(Glob.NextCallerKind, Ended);
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], 5);
    EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[0], 1);
    EXPECT_EQ(Glob.LastBoardScored, 1);
    EXPECT_TRUE(state::stepVisible(state::StepControl::AuctionStartBtn)) << "Next Board";
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands);
}

TEST_F(AuctionDriverTest, ABoardPlayedAlreadyInAScoredSessionIsWarnedOf) {
    normalMode();
    dealSession();
    Glob.TwoTeamMatch = 1;
    // A declarer stored for board 0 in a two-team match marks the board as played, so StartAuction
    // shows one warning box and first plays sound 5.
    Glob.BoardScoreTable.OwnDeclarer[0] = engine::East;
    table::StartAuction();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].first, platform::BoxKind::WarningNotice);
    EXPECT_EQ(Log.boxes[0].second,
              "This board is already played out. If you continue to play,\r"
              "your score of this board will be changed.");
    EXPECT_EQ(Log.sounds.front(), 5);
}

// A board starts while Syk moves a new generation of North-South's second-and-fourth-seat
// system into bidsys/: the auction waits for the generation to end, saying so on the
// status line with the game's handlers kept out, then starts without an error box and
// with the generation's files in place.
TEST_F(AuctionDriverTest, ANewBoardWaitsForAGenerationOfASecondAndFourthSeatSystem) {
    namespace fs = std::filesystem;
    // The installed bidsys is copied into a temporary folder, so the generation changes only the
    // copy.
    quorvel::test::TempFolder temp;
    const fs::path bidsys = temp.path() / "bidsys";
    fs::copy(quorvel::test::installRoot() / "bidsys", bidsys, fs::copy_options::recursive);
    state::DataFolders.BidsysFolder = bidsys.string() + "/";
    Glob.SystemCodes[2] = "ACS";
    AllocBiddingTables();
    // Loading runs only if allocation left no startup error; the assert then reports either step's
    // error text.
    if (Glob.StartupError == 0) LoadBiddingSystems();
    ASSERT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;
    normalMode();
    dealSession();
    quorvel::test::catchCommitMidWay(bidsys, "ACS", "The new generation");
    // Statics for the capture-free yield hook. On its first call it records BusyFlag during the
    // wait and releases the lock, which lets the wait end.
    static quorvel::test::GenerationLockHolder* holder = nullptr;
    static int busyWhileWaiting = 0;
    quorvel::test::GenerationLockHolder held(bidsys);
    ASSERT_TRUE(held.holding());
    holder = &held;
    busyWhileWaiting = 0;
    const auto previous = platform::setYieldHook([] {
        busyWhileWaiting = Glob.BusyFlag;
        holder->release();
    });
    table::AuctionStartBtnClick();
    // The previous yield hook is restored as soon as the click returns.
    platform::setYieldHook(previous);
    EXPECT_TRUE(held.released());
    // gtest streams the message only when the check fails, that is, when a box exists, so front()
    // is valid there.
    EXPECT_TRUE(Log.boxes.empty()) << Log.boxes.front().second;
    EXPECT_NE(std::find(Log.status.begin(), Log.status.end(), kGenerationWaitText), Log.status.end());
    EXPECT_EQ(busyWhileWaiting, 1);
    // The commit marker of ACS is gone once the generation has ended.
    EXPECT_FALSE(fs::exists(bidsys / ".syk-ACS-commit"));
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
}

TEST_F(AuctionDriverTest, EngineSettingsBeforeACall) {
    // For West: EW aggressiveness 4 gives the penalty table, 33 in NotrumpPoints[4] and
    // aggressiveness type 4; AlertFileDigits {1, 2, 0, 1} gives ConventionDigits {2, 1}.
    Config.BiddingAggressivenessEW = 4;
    Glob.AlertFileDigits = {1, 2, 0, 1};
    PrepareEngineForCall(engine::West);
    const auto& params = engine::Engine.auction.AggressivenessParams;
    EXPECT_EQ(params.Penalty, (std::array<std::uint8_t, 7>{19, 17, 15, 12, 9, 7, 6}));
    EXPECT_EQ(params.NotrumpPoints[4], 33);
    EXPECT_EQ(engine::EngineOptions.AggressivenessType, 4);
    EXPECT_EQ(engine::Engine.auction.ConventionDigits, (std::array<std::uint8_t, 2>{2, 1}));

    Glob.SeatKinds = {User, RemoteHuman, Computer, Unknown};
    // With RegardNSasComputer set, no seat counts as human. Without it, the User and RemoteHuman
    // seats count, but the Computer and Unknown seats do not.
    Config.RegardNSasComputer = 1;
    WriteHumanSeats();
    EXPECT_EQ(engine::EngineOptions.HumanSeats, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    Config.RegardNSasComputer = 0;
    WriteHumanSeats();
    EXPECT_EQ(engine::EngineOptions.HumanSeats, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
    EXPECT_STREQ(tableManagerCallWord("3N "), "BIDS 3NT");
    EXPECT_STREQ(tableManagerCallWord("XX "), "REDOUBLES");
}

}  // namespace
}  // namespace quorvel::game::test
