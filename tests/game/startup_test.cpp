// The last start-up step and the close, on a program folder of their own.
#include "game/startup.h"

#include "game_fixture.h"
#include "network/network_services.h"
#include "network/table_manager.h"

namespace quorvel::game::test {

namespace {

class StartupTest : public ::testing::Test {
protected:
    // Each test starts from a reset global state with recording hooks. The enabled state of the
    // last-session menu item is kept in continuation so tests can read whether it was offered.
    void SetUp() override {
        state::resetGlob();
        installRecordingHooks();
        Hooks.setMenuEnabled = [](std::string_view item, bool enabled) {
            if (item == "ContinuationOfTheLastSessionCmd") continuation = enabled;
        };
        // The program path names an entry inside prog; the tests expect the bidsys folder beside
        // prog, under the same parent.
        program = root.path() / "prog" / "Qv13";
        std::filesystem::create_directories(root.path() / "prog");
        std::filesystem::create_directories(root.path() / "bidsys");
    }
    // The silent hooks are put back so recording lambdas from this fixture do not outlive it.
    void TearDown() override { Hooks = state::silentTableHooks(); }
    quorvel::test::TempFolder root;
    std::filesystem::path program;
    static inline bool continuation = false;
};

// The callback answers false to every string passed to it. Without a QV.INI, init leaves
// CloseGuard at 1 and these defaults in place, including the message text at index 184.
TEST_F(StartupTest, WithoutQvIniEveryDefaultHolds) {
    InitProgramState(program.string(), [](std::string_view) { return false; });
    EXPECT_EQ(CloseGuard, 1);
    EXPECT_EQ(Config.PlayLevel, 3);
    EXPECT_EQ(Config.Language, 0);
    EXPECT_EQ(Glob.SystemCodes[0], "ACS");
    EXPECT_EQ(Glob.SystemCodes[1], "ACS");
    EXPECT_EQ(Texts.MessageTexts[184], "Thinking...");
    EXPECT_EQ(DataFolders.BidsysFolder, (root.path() / "bidsys").string() + "/");
}

// Option lines from two QV.INI sections must reach the engine's own option fields.
TEST_F(StartupTest, TheEngineTakesItsOptionBytesFromQvIni) {
    root.write("prog/QV.INI",
               "[Development Options]\r\nTrustOppSuitBids=0\r\nThinkContinuously=1\r\n"
               "[OneHand/Table Manager]\r\nOneHandPlay=3\r\n");
    InitProgramState(program.string(), [](std::string_view) { return false; });
    EXPECT_EQ(engine::EngineOptions.TrustOppSuitBids, 0);
    EXPECT_EQ(engine::EngineOptions.ThinkContinuously, 1);
    // OneHandPlay=3 must arrive in the engine's options as the pipe link mode.
    EXPECT_EQ(engine::EngineOptions.OneHandPlay,
              state::link_mode::Pipe);  // the link turns the engine's revoke check off
}

// FinishStartup clears CloseGuard, leaves no board and no session file, and shows the
// session-start label. The continuation command is enabled only once a last-session log exists; it
// is written here in lower case and still found.
TEST_F(StartupTest, FinishStartupLeavesNoSessionAndOffersTheLastSessionOnlyWhenLogged) {
    InitProgramState(program.string(), [](std::string_view) { return false; });
    FinishStartup();
    EXPECT_EQ(CloseGuard, 0);
    EXPECT_EQ(Glob.GamePhase, state::Phase::NoBoard);
    EXPECT_EQ(Glob.SessionFromFile, -1);
    EXPECT_TRUE(state::stepVisible(state::StepControl::SessionStartLabel));
    EXPECT_FALSE(continuation);
    root.write("bidsys/lastsess.2lg", " 8 IMPs\r\n");
    FinishStartup();
    EXPECT_TRUE(continuation);
}

// While CloseGuard is 1 from init, the close returns true without writing AUTOSTOP.FLG. After
// FinishStartup the first close writes the stop flag and sets the guard, so a second close writes
// nothing. With a one-hand manager link and the guard cleared, no flag is written.
TEST_F(StartupTest, TheCloseRunsOnceAndStopsTheAutoPlayerUnlessALinkIsActive) {
    InitProgramState(program.string(), [](std::string_view) { return false; });
    EXPECT_TRUE(ProgramClose()) << "during start-up";
    EXPECT_FALSE(std::filesystem::exists(root.path() / "bidsys" / "AUTOSTOP.FLG"));

    FinishStartup();
    EXPECT_TRUE(ProgramClose());
    EXPECT_EQ(root.read("bidsys/AUTOSTOP.FLG"), "STOP\r\n");
    EXPECT_EQ(CloseGuard, 1);
    std::filesystem::remove(root.path() / "bidsys" / "AUTOSTOP.FLG");
    EXPECT_TRUE(ProgramClose());
    EXPECT_FALSE(std::filesystem::exists(root.path() / "bidsys" / "AUTOSTOP.FLG")) << "runs once";

    Config.OneHandPlay = state::link_mode::OneHandManager;
    CloseGuard = 0;
    EXPECT_TRUE(ProgramClose());
    EXPECT_FALSE(std::filesystem::exists(root.path() / "bidsys" / "AUTOSTOP.FLG"));
}

// With a two-team match and the auto player running, the close asks in a warning box. Declining
// returns false and leaves CloseGuard at 0, so the next close asks again and closes on yes.
TEST_F(StartupTest, PendingClosedRoomResultsAskBeforeTheClose) {
    InitProgramState(program.string(), [](std::string_view) { return false; });
    FinishStartup();
    Glob.TwoTeamMatch = 1;
    Glob.AutoPlayerRunning = 33;
    Log.answers = {false};
    EXPECT_FALSE(ProgramClose());
    EXPECT_EQ(CloseGuard, 0);
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].first, platform::BoxKind::Warning);
    Log.answers = {true};
    EXPECT_TRUE(ProgramClose());
}

// With the pipe link set in QV.INI and no pipe hook replaced, opening the pipe fails and its error
// text ends up on the status line.
TEST_F(StartupTest, ARobotPipeThatCannotBeOpenedLeavesItsErrorOnTheStatusLine) {
    root.write("prog/QV.INI", "[OneHand/Table Manager]\r\nOneHandPlay=3\r\n");
    InitProgramState(program.string(), [](std::string_view) { return false; });
    FinishStartup();
    EXPECT_NE(Log.lastStatus().find("TPipeClient.Create, error ="), std::string::npos);
}

TEST_F(StartupTest, TheCloseEndsThePipeLogAndReleasesThePipe) {
    root.write("prog/QV.INI", "[OneHand/Table Manager]\r\nOneHandPlay=3\r\nPipeLog=1\r\n");
    // Static so the captureless lambda below can reach it; it is reset because a static keeps its
    // value across runs.
    static int released = 0;
    released = 0;
    network::LinkHooks links = network::silentLinkHooks();
    // An empty string from openPipe lets the connection succeed, as the "Pipe is connected" status
    // then shows.
    links.openPipe = [] { return std::string(); };
    links.closePipe = [] { ++released; };
    // Links is global, so the previous hooks are kept here and restored at the end of the test.
    const network::LinkHooks before = std::exchange(network::Links, links);
    InitProgramState(program.string(), [](std::string_view) { return false; });
    FinishStartup();
    EXPECT_EQ(Log.lastStatus(), "Pipe is connected");
    network::writePipeLog("<R>NEW");
    EXPECT_TRUE(ProgramClose());
    EXPECT_EQ(released, 1);
    network::writePipeLog("<R>after the close");
    // The log holds its header and the line written before the close only; the line written after
    // the close is not added.
    EXPECT_EQ(root.read("prog/QVPipe.Log"),
              "<S>=Send to Server\r\n<R>=Receive from Server\r\n\r\n<R>NEW\r\n");
    network::Links = before;
}

}  // namespace
}  // namespace quorvel::game::test
