// Network play through the shared folder, with this process as one copy and the test
// writing and taking the other copies' files: message files, roles, the poll's commands,
// calls and cards, and refused input.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "game/auction_driver.h"
#include "game/game_fixture.h"
#include "game/startup.h"
#include "network/net_files.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "state/data_folders.h"

namespace quorvel::network {
using namespace state::seat_kind;

namespace {

namespace fs = std::filesystem;

using game::test::Log;

// What the window would have shown: the seat dialogs, the message board, the commands.
struct NetLog {
    int seatAnswer = -1;
    std::array<std::string, 4> seatCaptions;
    std::array<bool, 4> seatEnabled{};
    int seatChecked = -1;
    std::vector<std::string> board;
    std::vector<int> sessionCommands;
    int timer2 = -1;
    std::array<int, 4> alertKinds{-1, -1, -1, -1};
    std::array<std::array<std::string, 4>, 4> alertLines;
};
NetLog NLog;

class NetPlayTest : public game::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NLog = NetLog{};
        resetNetworkState();
        Config.NetworkDirectory = folder.path().string() + "/";
        Config.NetDelay = 0;
        Config.IODelay = 0;
        Config.NetTiming = 10;
        state::DataFolders.ProgramFolder = program.path().string() + "/";
        NetworkHooks h = silentNetworkHooks();
        h.chooseSeat = [](const std::array<std::string, 4>& captions,
                          const std::array<bool, 4>& enabled, int checked) {
            NLog.seatCaptions = captions;
            NLog.seatEnabled = enabled;
            NLog.seatChecked = checked;
            return NLog.seatAnswer;
        };
        h.armTimer2 = [](int ms) { NLog.timer2 = ms; };
        h.stopTimer2 = [] { NLog.timer2 = -1; };
        h.appendToMessageLog = [](const std::vector<std::string>& lines) {
            NLog.board.insert(NLog.board.end(), lines.begin(), lines.end());
        };
        h.runSessionCommand = [](int n) { NLog.sessionCommands.push_back(n); };
        h.showAlertButton = [](int p, int kind) { NLog.alertKinds[p] = kind; };
        h.alertLinesAt = [](int p) { return NLog.alertLines[p]; };
        h.setAlertLinesAt = [](int p, const std::array<std::string, 4>& lines) {
            NLog.alertLines[p] = lines;
        };
        NetHooks = h;
    }
    void TearDown() override {
        NetHooks = silentNetworkHooks();
        resetNetworkState();
        GameTest::TearDown();
    }

    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    bool has(const std::string& name) const { return fs::exists(folder.path() / name); }
    std::string get(const std::string& name) const { return folder.read(name); }
    std::string netLog() const {
        return fs::exists(program.path() / "QVNet.Log") ? program.read("QVNet.Log") : "";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // This copy hosts at `seat` with guests at `guests`, in a dealt session.
    void hostWithGuests(int seat, std::initializer_list<int> guests) {
        NLog.seatAnswer = seat;
        NetOpenHost();
        ASSERT_EQ(Net.NetHost, 1);
        for (int g : guests) put(guestFileName(g), "2026/01/01 10:00:00\r\n");
        Timer2Timer();
        dealSession();
    }

    // Hosting at North with a guest at East: the auction runs until East is to call.
    void hostAuctionUntilEastCalls() {
        hostWithGuests(0, {2});
        fs::remove(folder.path() / "DAD_CMD.E");
        table::StartAuction();
        for (int i = 0;
             i < 8 && Glob.NextCallerKind != RemoteHuman && Glob.GamePhase == state::Phase::Auction;
             ++i) {
            if (Glob.NextCallerKind == User) {
                Glob.CurrentCall = "P  ";
                game::AuctionDriver();
            } else {
                table::GameStep();
            }
        }
        ASSERT_EQ(Glob.NextCallerKind, RemoteHuman);
        ASSERT_EQ(Glob.SeatToAct, 2);
    }

    test::TempFolder folder;
    test::TempFolder program;
};

// The shared folder refuses this many deletions, then allows them again.
int refusedDeletions = 0;
int refusingUnlink(const char* path) {
    if (refusedDeletions > 0) {
        --refusedDeletions;
        errno = EACCES;
        return -1;
    }
    return ::unlink(path);
}

TEST_F(NetPlayTest, MessageFilesAppearWholeUnderTheirNamesOnly) {
    EXPECT_TRUE(writeNetFileAtomically("DAD_CMD.E", {"Alert2", "a", "", "c", "d"}));
    EXPECT_EQ(get("DAD_CMD.E"), "Alert2\r\na\r\n\r\nc\r\nd\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"DAD_CMD.E"});  // no temporary left behind

    EXPECT_EQ(createNetFileExclusively("DAD_GUES.E", {"t1"}), CreateResult::Created);
    EXPECT_EQ(createNetFileExclusively("DAD_GUES.E", {"t2"}), CreateResult::Exists);
    EXPECT_EQ(get("DAD_GUES.E"), "t1\r\n");

    Config.NetworkDirectory = (folder.path() / "missing").string();
    EXPECT_FALSE(writeNetFileAtomically("DAD_CMD.E", {"x"}));
    EXPECT_EQ(createNetFileExclusively("DAD_GUES.E", {"x"}), CreateResult::Failed);
}

TEST_F(NetPlayTest, ReaderTakesLinesWithOrWithoutCarriageReturns) {
    const struct {
        std::string bytes;
        ReadStatus status;
        std::vector<std::string> lines;
    } cases[] = {
        {"1S \r\n", ReadStatus::Read, {"1S "}},
        {"1S \n", ReadStatus::Read, {"1S "}},
        {"a\r\nb\nc\r\n", ReadStatus::Read, {"a", "b", "c"}},
        {"\r\n", ReadStatus::Read, {""}},
        {"", ReadStatus::Incomplete, {}},
        {"Alert2\r\nhalf", ReadStatus::Incomplete, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        put("DAD_X", c.bytes);
        const NetFileText read = readNetFile("DAD_X");
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.lines, c.lines);
    }
    EXPECT_EQ(readNetFile("DAD_NONE").status, ReadStatus::Missing);
    // A file past the cap is no message: not read at all.
    put("DAD_X", std::string(kMaxNetMessageBytes, 'x') + "\r\n");
    EXPECT_EQ(readNetFile("DAD_X").status, ReadStatus::TooLarge);
    put("DAD_X", std::string(kMaxNetMessageBytes - 2, 'x') + "\r\n");
    EXPECT_EQ(readNetFile("DAD_X").status, ReadStatus::Read);
}

// A message file of any size in the shared folder: refused unread with a message on the
// status line and in the network log, removed, and the next message is taken as ever.
TEST_F(NetPlayTest, AnOversizedMessageFileIsRefusedUnread) {
    hostWithGuests(0, {2});
    put("DAD_MESE.N", std::string(200000, 'x') + "\r\n");
    Timer2Timer();
    EXPECT_FALSE(has("DAD_MESE.N"));
    EXPECT_TRUE(NLog.board.empty());
    EXPECT_NE(netLog().find("DAD_MESE.N: larger than 64 KB: no message, not read"), std::string::npos)
        << netLog();
    EXPECT_EQ(game::test::Log.lastStatus(),
              "DAD_MESE.N in the network folder is no message (larger than 64 KB): removed unread.");
    put("DAD_MESE.N", "Hurry up !\r\n");
    Timer2Timer();
    EXPECT_EQ(NLog.board, (std::vector<std::string>{"<East>", "Hurry up !"}));
}

TEST_F(NetPlayTest, CommandsAreCheckedBeforeTheyAreActedOn) {
    using Kind = NetCommand::Kind;
    const struct {
        const char* line;
        Kind kind;
        int number;
    } cases[] = {
        {"NewSession1", Kind::NewSession, 1}, {"NewSession7", Kind::NewSession, 7},
        {"NewSession8", Kind::Invalid, 0},    {"NewSession", Kind::Invalid, 0},
        {"SelectBoard07", Kind::SelectBoard, 7}, {"SelectBoard32", Kind::SelectBoard, 32},
        {"SelectBoard33", Kind::Invalid, 0},  {"SelectBoard00", Kind::Invalid, 0},
        {"SelectBoard7", Kind::Invalid, 0},   {"SelectBoard0x", Kind::Invalid, 0},
        {"Alert3", Kind::Alert, 3},           {"Alert4", Kind::Invalid, 0},
        {"Alert", Kind::Invalid, 0},          {"Stop0", Kind::Stop, 0},
        {"Stop9", Kind::Invalid, 0},          {"ClaimReject", Kind::Claim, 0},
        {"ConcedeRequested", Kind::Claim, 0}, {"Claims", Kind::Invalid, 0},
        {"", Kind::Invalid, 0},               {"Replay", Kind::Invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const NetCommand command = parseNetCommand(c.line);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.number, c.number);
    }
}

TEST_F(NetPlayTest, OpeningAsHostReplacesAnOldHostOnlyWhenTheUserAgrees) {
    put("DAD_HOST.N", "old time\r\n");
    put("DAD_HOST.E", "other time\r\n");
    put("DAD_GUES.W", "t\r\n");
    put("DAD_MESW.S", "hello\r\n");
    Log.answers = {true, false};  // replace North's host, keep East's
    NLog.seatAnswer = 1;
    NetOpenHost();
    ASSERT_EQ(Log.boxes.size(), 2u);
    EXPECT_NE(Log.boxes[0].second.find("Current host player started at old time"),
              std::string::npos);
    EXPECT_FALSE(has("DAD_HOST.N"));
    EXPECT_TRUE(has("DAD_HOST.E"));
    EXPECT_EQ(Net.NetHost, 0);
    EXPECT_FALSE(has("DAD_HOST.S"));

    Log.answers = {true};
    NetOpenHost();
    EXPECT_EQ(Net.NetHost, 1);
    EXPECT_EQ(Net.NetSeat, 1);
    EXPECT_EQ(NLog.seatChecked, 1);
    EXPECT_TRUE(has("DAD_HOST.S"));
    EXPECT_FALSE(has("DAD_GUES.W"));
    EXPECT_FALSE(has("DAD_MESW.S"));
    EXPECT_EQ(NLog.timer2, 10);
}

TEST_F(NetPlayTest, AGuestSeesTakenSeatsAndCannotTakeOneTwice) {
    Log.answers.clear();
    NetConnectGuest();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Network Play is not opened.");

    put("DAD_HOST.S", "10:00\r\n");
    put("DAD_GUES.W", "10:05\n");
    NLog.seatAnswer = 2;
    NetConnectGuest();
    EXPECT_EQ(NLog.seatCaptions[1], "South   started at 10:00");
    EXPECT_EQ(NLog.seatCaptions[3], "West   started at 10:05");
    EXPECT_EQ(NLog.seatCaptions[0], "North");
    EXPECT_EQ(NLog.seatEnabled, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(NLog.seatChecked, 0);
    EXPECT_EQ(Net.NetGuest, 1);
    EXPECT_EQ(Net.NetHostSeat, 1);
    EXPECT_TRUE(has("DAD_GUES.E"));

    // Another copy takes North while this one's seat dialog is open: the exclusive
    // presence file refuses the second taker.
    resetNetworkState();
    fs::remove(folder.path() / "DAD_GUES.E");
    static fs::path racer;
    racer = folder.path() / "DAD_GUES.N";
    NetHooks.chooseSeat = [](const std::array<std::string, 4>&, const std::array<bool, 4>&,
                             int) {
        std::ofstream(racer, std::ios::binary) << "other copy\r\n";
        return 0;
    };
    const std::size_t before = Log.boxes.size();
    NetConnectGuest();
    EXPECT_EQ(Net.NetGuest, 0);
    ASSERT_EQ(Log.boxes.size(), before + 1);
    EXPECT_EQ(Log.boxes.back().second, "North has been taken by another player.");
    EXPECT_EQ(get("DAD_GUES.N"), "other copy\r\n");
}

TEST_F(NetPlayTest, HostStartsASessionForItsGuests) {
    hostWithGuests(0, {2, 3});
    EXPECT_EQ(Net.PeerPresent, (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Network);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, Computer, RemoteHuman, RemoteHuman}));
    for (const char* seat : {"E", "W"}) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(get(std::string("DAD_CMD.") + seat), "NewSession1\r\n");
        EXPECT_NE(get(std::string("DAD_") + seat + ".HND").find("South"), std::string::npos);
    }
    EXPECT_FALSE(has("DAD_S.HND"));
}

TEST_F(NetPlayTest, AHostAlonePlaysAsOneUserAndWritesNoSessionFiles) {
    hostWithGuests(0, {});
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Normal);
    EXPECT_EQ(names(), std::vector<std::string>{"DAD_HOST.N"});
}

TEST_F(NetPlayTest, RemoteCallsAreTakenAndBadOnesLoggedAndSkipped) {
    hostAuctionUntilEastCalls();
    const int callNumber = Glob.CallNumber;
    // Every call made at the host reached East, each in its own file.
    for (const auto& name : names()) {
        if (name.rfind("DAD_BID", 0) == 0) {
            EXPECT_EQ(name.substr(9), "E");
        }
    }

    put("DAD_BIDE.N", "ZZ\r\n");
    Timer2Timer();
    EXPECT_EQ(Glob.CallNumber, callNumber);
    EXPECT_FALSE(has("DAD_BIDE.N"));
    EXPECT_NE(netLog().find("DAD_BIDE.N: not a call \"ZZ\" skipped"), std::string::npos);

    put("DAD_BIDE.N", "P  ");  // still being written: left for later polls
    Timer2Timer();
    EXPECT_EQ(Glob.CallNumber, callNumber);
    EXPECT_TRUE(has("DAD_BIDE.N"));

    put("DAD_BIDE.N", "P  \n");
    Timer2Timer();
    EXPECT_EQ(Glob.CallNumber, callNumber + 1);
    EXPECT_FALSE(has("DAD_BIDE.N"));
    EXPECT_EQ(NLog.timer2, 10);
}

// A message that cannot be deleted would be taken again at every poll: the reader asks
// Retry or Cancel. Retry takes the call once the folder lets go of the file; Cancel leaves
// network play without acting on it.
TEST_F(NetPlayTest, AMessageThatCannotBeDeletedAsksRetryOrCancel) {
    hostAuctionUntilEastCalls();
    const int callNumber = Glob.CallNumber;
    setNetUnlinkForTesting(refusingUnlink);
    Log.boxes.clear();

    refusedDeletions = 1;
    Log.answers = {true};
    put("DAD_BIDE.N", "P  \r\n");
    Timer2Timer();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].first, platform::BoxKind::RetryWrite);
    EXPECT_NE(Log.boxes[0].second.find("Cannot delete DAD_BIDE.N"), std::string::npos);
    EXPECT_EQ(Glob.CallNumber, callNumber + 1);
    EXPECT_FALSE(has("DAD_BIDE.N"));
    EXPECT_EQ(Net.NetHost, 1);

    // A message-board file now, and the folder refuses for good.
    ASSERT_TRUE(NLog.board.empty());
    Log.boxes.clear();
    refusedDeletions = 1000;
    Log.answers = {true};  // Retry once, then Cancel
    put("DAD_MESE.N", "Hurry up !\r\n");
    Timer2Timer();
    setNetUnlinkForTesting(nullptr);
    refusedDeletions = 0;
    EXPECT_EQ(Log.boxes.size(), 2u);
    EXPECT_TRUE(NLog.board.empty());
    EXPECT_EQ(Net.NetHost, 0);
    EXPECT_NE(netLog().find("Cannot delete DAD_MESE.N"), std::string::npos);
}

// A receiver that leaves its last call unread: a reminder on its message board after
// about 10 s, Retry or Cancel after about 21 s; Cancel drops that seat and ends the send,
// so the seats after it get nothing. (The waits are real: about 21 s.)
TEST_F(NetPlayTest, AReceiverThatDoesNotAnswerIsRemindedThenDroppedOnCancel) {
    hostWithGuests(0, {2, 3});
    ASSERT_EQ(Glob.PlayerMode, state::player_mode::Network);
    Glob.GamePhase = state::Phase::Auction;
    Glob.NextCallerKind = Computer;
    Glob.SeatToAct = 0;
    Glob.CurrentCall = "P  ";
    put("DAD_BIDN.E", "1C \r\n");
    Log.boxes.clear();
    NetSendCall();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].first, platform::BoxKind::RetryWrite);
    EXPECT_EQ(Log.boxes[0].second,
              "East does not respond.\rDo you want to retry or\rcancel the connection?");
    EXPECT_EQ(get("DAD_MESN.E"), "Hurry up !\r\n");
    EXPECT_EQ(get("DAD_BIDN.E"), "1C \r\n");
    EXPECT_FALSE(has("DAD_GUES.E"));
    EXPECT_FALSE(has("DAD_BIDN.W"));
    EXPECT_TRUE(has("DAD_GUES.W"));
}

TEST_F(NetPlayTest, UnknownCommandsAreLoggedAndBoardMessagesShown) {
    hostWithGuests(0, {2});
    put("DAD_CMD.N", "Reboot\r\n");
    put("DAD_MESE.N", "Hurry up !\r\n");
    Timer2Timer();
    EXPECT_FALSE(has("DAD_CMD.N"));
    EXPECT_NE(netLog().find("unknown command \"Reboot\" skipped"), std::string::npos);
    EXPECT_EQ(NLog.board, (std::vector<std::string>{"<East>", "Hurry up !"}));
    EXPECT_TRUE(NLog.sessionCommands.empty());

    EXPECT_TRUE(NetSendBoardMessage({"two", "lines"}));
    for (const char* name : {"DAD_MESN.S", "DAD_MESN.E", "DAD_MESN.W"})
        EXPECT_EQ(get(name), "two\r\nlines\r\n");
}

TEST_F(NetPlayTest, AGuestFollowsTheHostsCommands) {
    put("DAD_HOST.N", "t\r\n");
    NLog.seatAnswer = 2;
    NetConnectGuest();
    ASSERT_EQ(Net.NetGuest, 1);
    put("DAD_CMD.E", "NewSession1\r\n");
    Timer2Timer();
    EXPECT_EQ(NLog.sessionCommands, std::vector<int>{1});
    put("DAD_CMD.E", "NewSession5\r\n");
    Timer2Timer();
    EXPECT_EQ(NLog.sessionCommands, (std::vector<int>{1, 4}));
    EXPECT_EQ(Glob.TeamMethod, state::team_method::BoardAMatch1);

    put("DAD_CMD.E", "Alert3\r\nline 1\r\nline 2\r\n\r\nline 4\r\n");
    Glob.YourSeat = 2;
    Timer2Timer();
    // West, the partner, sits at the top (position 2) of a user at East.
    EXPECT_EQ(NLog.alertKinds[2], 0);
    EXPECT_EQ(NLog.alertLines[2], (std::array<std::string, 4>{"line 1", "line 2", "", "line 4"}));

    // The host leaves: the guest says so once and leaves too.
    fs::remove(folder.path() / "DAD_HOST.N");
    const std::size_t before = Log.boxes.size();
    Timer2Timer();
    EXPECT_EQ(Net.NetGuest, 0);
    EXPECT_FALSE(has("DAD_GUES.E"));
    ASSERT_EQ(Log.boxes.size(), before + 1);
    EXPECT_EQ(Log.boxes.back().second, "Network Play was closed.");
    EXPECT_EQ(NLog.timer2, -1);
}

TEST_F(NetPlayTest, TheHostRelaysAlertFlagsHighestSeatFirst) {
    hostWithGuests(0, {2, 3});
    fs::remove(folder.path() / "DAD_CMD.E");
    fs::remove(folder.path() / "DAD_CMD.W");
    table::StartAuction();
    Glob.GamePhase = state::Phase::Auction;
    put("DAD_ALT.1", "\r\n");
    put("DAD_ALT.3", "\r\n");
    Timer2Timer();
    EXPECT_FALSE(has("DAD_ALT.3"));
    EXPECT_TRUE(has("DAD_ALT.1"));
    EXPECT_EQ(get("DAD_CMD.E"),
              "Alert3\r\nAlerted by network\r\nplayer. Please ask\r\nfor more information\r\n"
              "using Message Board.\r\n");
}

TEST_F(NetPlayTest, WhoAnswersAClaim) {
    const struct {
        int declarer;
        int me;
        std::array<int, 4> kinds;
        bool answers;
    } cases[] = {
        {0, 2, {2, 0, 1, 0}, true},  {0, 3, {2, 0, 0, 1}, true},  {0, 3, {2, 0, 2, 1}, false},
        {1, 0, {1, 2, 0, 0}, false}, {2, 0, {1, 0, 2, 0}, true},  {3, 1, {0, 1, 2, 0}, true},
        {3, 1, {2, 1, 0, 0}, false}, {2, 2, {0, 0, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.declarer) + " " + std::to_string(c.me));
        Glob.Declarer = c.declarer;
        Net.NetSeat = c.me;
        Glob.SeatKinds = c.kinds;
        EXPECT_EQ(MayAnswerClaim(), c.answers);
    }
}

// Closing the program in network play first leaves the table as the user answers: a No
// keeps the program and its presence file; a Yes removes the presence file and the close
// goes on to its other steps (the auto player's stop flag is written).
TEST_F(NetPlayTest, ACloseDuringNetworkPlayLeavesTheTableOnlyWhenTheUserAgrees) {
    test::TempFolder bidsys;
    state::DataFolders.BidsysFolder = bidsys.path().string() + "/";
    const fs::path stopFlag = bidsys.path() / "AUTOSTOP.FLG";

    // A guest at South of a host at North.
    put(hostFileName(0), "2026/01/01 10:00:00\r\n");
    NLog.seatAnswer = 2;
    NetConnectGuest();
    ASSERT_EQ(Net.NetGuest, 1);
    game::CloseGuard = 0;
    Log.answers = {false};
    EXPECT_FALSE(game::ProgramClose());
    EXPECT_TRUE(has(guestFileName(2)));
    EXPECT_FALSE(fs::exists(stopFlag));
    EXPECT_EQ(game::CloseGuard, 0);
    Log.answers = {true};
    EXPECT_TRUE(game::ProgramClose());
    EXPECT_FALSE(has(guestFileName(2)));
    EXPECT_TRUE(has(hostFileName(0)));
    EXPECT_TRUE(fs::exists(stopFlag));
    EXPECT_TRUE(game::ProgramClose()) << "runs once";

    // A host at East with guests at North and West: each guest is named in its own question.
    resetNetworkState();
    fs::remove(stopFlag);
    fs::remove(folder.path() / hostFileName(0));
    hostWithGuests(1, {0, 3});
    game::CloseGuard = 0;
    Log.boxes.clear();
    Log.answers = {true, false};
    EXPECT_FALSE(game::ProgramClose());
    ASSERT_EQ(Log.boxes.size(), 2u);
    EXPECT_NE(Log.boxes[0].second.find("North"), std::string::npos) << Log.boxes[0].second;
    EXPECT_NE(Log.boxes[1].second.find("West"), std::string::npos) << Log.boxes[1].second;
    EXPECT_TRUE(has(hostFileName(1)));
    EXPECT_FALSE(fs::exists(stopFlag));
    Log.answers = {true, true};
    EXPECT_TRUE(game::ProgramClose());
    EXPECT_FALSE(has(hostFileName(1)));
    EXPECT_TRUE(fs::exists(stopFlag));
}

}  // namespace
}  // namespace quorvel::network
