/*
 * Checks the seat routines: resetting human seats by player mode, moving the user to declarer's
 * seat or adding declarer's hand to the user's, the thinking notice on the status line, and pairs
 * totals outside pairs play. The fixture installs silent table hooks whose card-hiding and status
 * hooks record into g_hidden and g_status, and restores the silent set in TearDown, so that no
 * later test sees them.
 */
#include "state/seat_routines.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/encodings.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::state {
namespace {
using namespace seat_kind;

std::string g_status;
int g_hidden = 0;

class SeatRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlob();
        Config = QvConfig{};
        g_status = "unchanged";
        g_hidden = 0;
        Hooks = silentTableHooks();
        Hooks.HideAllCards = [] { ++g_hidden; };
        Hooks.setStatusText = [](const std::string& text) { g_status = text; };
    }
    void TearDown() override { Hooks = silentTableHooks(); }
};

TEST_F(SeatRoutines, ResetHumanSeatsByMode) {
    Glob.YourSeat = engine::East;
    Glob.SeatKinds = {User, User, Computer, RemoteHuman};
    Glob.PlayerMode = player_mode::MultiControl;  // Multi-Control: nothing changes
    ResetHumanSeats();
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, User, Computer, RemoteHuman}));
    Glob.PlayerMode = player_mode::Beginner;
    ResetHumanSeats();
    // In Beginner mode only the user's own seat stays human; the second user and the remote human
    // both become computers.
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{Computer, Computer, User, Computer}));
}

TEST_F(SeatRoutines, TakingDeclarersSeat) {
    Config.TakeDeclarersSeat = 1;
    Glob.PlayerMode = player_mode::Normal;
    Glob.YourSeat = engine::East;
    // With TakeDeclarersSeat set and the rest of the globals as reset, the user moves from East to
    // West.
    SwapDummyToDeclarer();
    EXPECT_EQ(Glob.YourSeat, engine::West);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{Computer, Computer, Computer, User}));
    Glob.SwapActive = 1;
    SwapDummyToDeclarer();  // the next board moves the user back
    EXPECT_EQ(Glob.YourSeat, engine::East);
    // Each swap, forward and back, hides all cards once.
    EXPECT_EQ(g_hidden, 2);
}

TEST_F(SeatRoutines, PlayingDeclarersHandToo) {
    Config.TakeDeclarersSeat = 0;
    Glob.PlayerMode = player_mode::Normal;
    Glob.YourSeat = engine::North;
    Glob.SeatKinds = {User, Computer, Computer, Computer};
    // Without TakeDeclarersSeat, the user keeps North and also takes the South hand, which
    // switches the mode to MultiControl; the second swap undoes both.
    SwapDummyToDeclarer();
    EXPECT_EQ(Glob.SeatKinds[engine::South], User);
    EXPECT_EQ(Glob.PlayerMode, player_mode::MultiControl);
    Glob.SwapActive = 1;
    SwapDummyToDeclarer();
    EXPECT_EQ(Glob.SeatKinds[engine::South], Computer);
    EXPECT_EQ(Glob.PlayerMode, player_mode::Normal);
}

TEST_F(SeatRoutines, ThinkingNotice) {
    ShowThinking();
    EXPECT_EQ(g_status, "Thinking...");
    ClearStatusLine();
    EXPECT_EQ(g_status, "");
    Hooks = silentTableHooks();
    // With the silent hooks, ShowThinking must run without touching g_status.
    ShowThinking();  // no status line: nothing happens
}

TEST_F(SeatRoutines, PairsTotalsOnlyInPairs) {
    PairsRunning = {};
    PairsRunning.PairsTotal = 5;
    // With the globals as reset, this is not pairs play, so the running total set above must stay
    // 5.
    PairsRunningTotals();
    EXPECT_EQ(PairsRunning.PairsTotal, 5);
}

}  // namespace
}  // namespace quorvel::state
