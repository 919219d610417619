// The menu and action-button rules at the phases of a session, with network roles and links.
#include "state/menu_states.h"

#include <gtest/gtest.h>

#include "state/config.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::state {
namespace {
using namespace seat_kind;

using enum MenuCmd;

// Each test starts from default globals, config and network state, with every step control hidden,
// no board, normal mode and the user alone at seat 1.
class MenuStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlob();
        Config = QvConfig{};
        Net = NetworkState{};
        // Visibility is set one control at a time, so each control is hidden here, and a button
        // shown in one test cannot carry over to the next.
        for (int i = 0; i < static_cast<int>(StepControl::Count); ++i)
            setStepVisible(static_cast<StepControl>(i), false);
        Glob.GamePhase = Phase::NoBoard;
        Glob.PlayerMode = player_mode::Normal;
        Glob.SeatKinds = {Computer, User, Computer, Computer};
        Glob.YourSeat = 1;
    }
    // South declares, South to play in the middle of the play.
    void inPlay() {
        Glob.GamePhase = Phase::Play;
        Glob.BoardCount = 8;
        Glob.BoardNumber = 3;
        Glob.Declarer = 1;
        Glob.Dummy = 0;
        Glob.SeatToPlay = 1;
    }
    // buttonBlack is indexed by button position; the tests' own comments name 0 as Hint, 2 as
    // Review Auction and 3 as Review Play.
    static bool black(const MenuStates& s, std::size_t button) { return s.buttonBlack[button]; }
};

TEST_F(MenuStatesTest, BeforeTheFirstSessionOnlyTheLastingCommandsRun) {
    const MenuStates s = computeMenuStates();
    for (MenuCmd cmd : {ExitCmd, PrinterSetupCmd, ConventionCardCmd, SummaryCmd, ShowAllHandsCmd,
                        LevelCmd, OthersCmd, SaveOptionSettingCmd, PracticeCmd}) {
        // The command's name is printed with a failure, so the message shows which command went
        // wrong.
        EXPECT_TRUE(s[cmd]) << MenuCmdNames[static_cast<int>(cmd)];
    }
    for (MenuCmd cmd :
         {SaveHandsCmd, PrintHandsCmd, AboutThisSessionCmd, PrivateScoreCmd, HintCmd, UndoCmd,
          NextBoardCmd, SelectBoardCmd, ReviewAuctionCmd, LastBoardCmd, ViewClosedRoomPlayCmd}) {
        EXPECT_FALSE(s[cmd]) << MenuCmdNames[static_cast<int>(cmd)];
    }
    // The debug-mode command stays hidden while Config.DebugMenu is off; the thinking test turns
    // that setting on and expects it visible.
    EXPECT_FALSE(s.visible[static_cast<int>(DebugModeCmd)]);
}

TEST_F(MenuStatesTest, PhasesOfABoard) {
    Glob.BoardCount = 8;
    Glob.GamePhase = Phase::Ready;
    // At the Ready phase with the auction-start button shown, the board commands run but no
    // auction commands yet.
    setStepVisible(StepControl::AuctionStartBtn, true);
    MenuStates s = computeMenuStates();
    EXPECT_TRUE(s[PrivateScoreCmd]);
    EXPECT_TRUE(s[NextBoardCmd]);
    EXPECT_FALSE(s[ReviewAuctionCmd]);
    EXPECT_FALSE(s[HintCmd]);

    // The start button is hidden again, so that the auction phase is not judged as Ready.
    setStepVisible(StepControl::AuctionStartBtn, false);
    Glob.GamePhase = Phase::Auction;
    Glob.BoardNumber = 1;
    s = computeMenuStates();
    EXPECT_TRUE(s[ReviewAuctionCmd] && s[SetContractCmd] && s[HintCmd] && s[UndoCmd]);
    EXPECT_FALSE(s[ReviewPlayCmd] || s[ReplayCmd] || s[ClaimCmd]);
    EXPECT_TRUE(black(s, 0));   // Hint
    EXPECT_FALSE(black(s, 3));  // Review Play

    inPlay();
    s = computeMenuStates();
    EXPECT_TRUE(s[ReviewPlayCmd] && s[ReplayCmd] && s[ClaimCmd] && s[ConcedeCmd]);
    EXPECT_FALSE(s[SetContractCmd]);
    // Claim follows the seat to play: it is offered with declarer to play and withdrawn when a
    // defender is on play.
    Glob.SeatToPlay = 2;  // a defender
    EXPECT_FALSE(computeMenuStates()[ClaimCmd]);
}

TEST_F(MenuStatesTest, EdgesOfTheRules) {
    inPlay();
    // A nonzero TrickPause turns Hint off even in the middle of the play.
    Glob.TrickPause = 1;
    EXPECT_FALSE(computeMenuStates()[HintCmd]) << "a completed trick waits";
    Glob.TrickPause = 0;

    // On the last board, Next Board is off but Select Board still runs, and buttons 9 and 10
    // differ in the same way.
    Glob.BoardNumber = Glob.BoardCount;
    MenuStates s = computeMenuStates();
    EXPECT_FALSE(s[NextBoardCmd]);
    EXPECT_TRUE(s[SelectBoardCmd]);
    EXPECT_FALSE(black(s, 9));
    EXPECT_TRUE(black(s, 10));

    // Free play is offered only while hand records are followed and play has not already gone off
    // the record.
    Glob.FollowHandRecords = 1;
    EXPECT_TRUE(computeMenuStates()[StartFreePlayCmd]);
    Glob.PlayOffRecord = 1;
    EXPECT_FALSE(computeMenuStates()[StartFreePlayCmd]);

    // A fresh global state with a two-team match and no board is enough for the closed-room view.
    resetGlob();
    Glob.GamePhase = Phase::NoBoard;
    Glob.TwoTeamMatch = 1;
    EXPECT_TRUE(computeMenuStates()[ViewClosedRoomPlayCmd]) << "before the first board";
}

// A network guest loses practice, team-match, rebid and hint, but keeps disconnect and the message
// box.
TEST_F(MenuStatesTest, NetworkRolesAndLinks) {
    Glob.GamePhase = Phase::Auction;
    Net.NetGuest = 1;
    Glob.PlayerMode = player_mode::Network;
    MenuStates s = computeMenuStates();
    EXPECT_FALSE(s[PracticeCmd] || s[TeamMatch2Cmd] || s[RebidCmd] || s[HintCmd]);
    EXPECT_TRUE(s[DisconnectCmd] && s[MessageBoxCmd]);

    // Resetting Net drops the guest role, so that only multi-control and the table-manager link
    // apply below.
    Net = NetworkState{};
    Glob.PlayerMode = player_mode::MultiControl;
    Config.OneHandPlay = link_mode::TableManager;
    Net.SocketConnected = 1;
    s = computeMenuStates();
    EXPECT_FALSE(s[ChangeSeatCmd] || s[ConnectCmd] || s[PracticeCmd] || s[HintCmd]);
    EXPECT_TRUE(s[DisconnectCmd] && s[SaveHandsCmd] && s[ReviewAuctionCmd]);
    EXPECT_TRUE(black(s, 2)) << "Review Auction keeps its state";
    EXPECT_FALSE(black(s, 0));

    // The robot pipe's copy connects its table-manager socket without a dialog and closes it.
    Config.OneHandPlay = link_mode::Pipe;
    Net.SocketConnected = 0;
    s = computeMenuStates();
    EXPECT_TRUE(s[ConnectCmd]);
    EXPECT_FALSE(s[DisconnectCmd]);
    Net.SocketConnected = 1;
    s = computeMenuStates();
    EXPECT_FALSE(s[ConnectCmd]);
    EXPECT_TRUE(s[DisconnectCmd]);
}

// DisableMenusWhileThinking acts on the states stored by UpdateMenuStates, which currentMenuStates
// then returns, so the order of these calls matters.
TEST_F(MenuStatesTest, ThinkingTakesEverythingButTheTogglesAndTheSaveSettings) {
    inPlay();
    Config.DebugMenu = 1;
    UpdateMenuStates();
    DisableMenusWhileThinking();
    const MenuStates& s = currentMenuStates();
    for (std::size_t i = 0; i < kMenuCmdCount; ++i) {
        const auto cmd = static_cast<MenuCmd>(i);
        // Exactly four commands must stay enabled, and every other command, the debug toggle
        // included in its visibility check, is judged case by case.
        const bool runs = cmd == DebugModeCmd || cmd == SearchCacheOffCmd ||
                          cmd == SaveOptionSettingCmd || cmd == SaveNetworkSettingsCmd;
        EXPECT_EQ(s.enabled[i], runs) << MenuCmdNames[i];
    }
    EXPECT_TRUE(s.visible[static_cast<int>(DebugModeCmd)]);
    // While thinking, every action button is greyed.
    for (bool b : s.buttonBlack) EXPECT_FALSE(b);
}

}  // namespace
}  // namespace quorvel::state
