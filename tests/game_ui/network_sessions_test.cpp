// The sessions a host of network play starts for its guests, through the main window: this
// process hosts at North with a guest at East present and starts a session from the
// NewSession menu; it is then closed and started again as that guest, which finds the
// host's files for its seat in the shared folder and starts the same session from them
// when the host's command arrives, with nothing of the host's own data left to read.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/engine_state.h"
#include "game/session_logs.h"
#include "network/net_play.h"
#include "network/ui/network_commands.h"
#include "program_fixture.h"
#include "qv13/ui/tournament_chooser.h"
#include "records/ui/pbn_info_dialog.h"
#include "state/network_state.h"
#include "support/modal_script.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using namespace state::seat_kind;
using test::ModalScript;

// What the guest must find of the host's session.
struct HostSession {
    engine::SessionDealSet deals;
    state::BoardScores table;
    std::array<std::string, 2> titles;
    int boardNumber = 0;
};

class NetworkSessionsTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        fs::create_directories(shared());
        fs::copy(test::installRoot() / "tourney", root.path() / "tourney");
    }
    void TearDown() override {
        // Leaving network play asks first: closed while the test still answers.
        if (qv13::Windows.main) qv13::Windows.main->close();
        CurrentTournamentFile.clear();
        ProgramFixture::TearDown();
        network::resetNetworkState();
    }
    std::string options() const override {
        return ProgramFixture::options() + "[Network]\r\nNetworkDirectory=" + shared().string() +
               "/\r\nNetTiming=10\r\nNetDelay=0\r\nIODelay=0\r\n";
    }
    fs::path shared() const { return root.path() / "shared"; }
    std::string sharedFile(const std::string& name) const { return root.read("shared/" + name); }
    bool inShared(const std::string& name) const { return fs::exists(shared() / name); }

    // Runs a Network menu command; its seat dialog takes `seat`.
    static void takeSeat(int seat, void (*command)()) {
        ModalScript script;
        script.then("TDilgCnct", [seat](QWidget* w) {
            w->findChild<QRadioButton*>(QString("RadioButton%1").arg(seat + 1))->setChecked(true);
            w->findChild<QPushButton*>("BitBtn1")->click();
        });
        command();
        ASSERT_TRUE(script.done()) << script.pending();
    }

    // Opens network play at North; a guest at East has joined.
    void hostAtNorthWithGuestAtEast() {
        ASSERT_TRUE(startUp());
        takeSeat(0, network::OpenNetworkPlayCmdClick);
        ASSERT_EQ(state::Net.NetHost, 1);
        root.write("shared/DAD_GUES.E", "2026/01/01 10:00:00\r\n");
    }

    // Starts the first tournament of the chooser from the menu item.
    void startTournament(const char* menu) {
        ModalScript script;
        script.then("TDilgMenu",
                    [](QWidget* w) { static_cast<qv13::TDilgMenu*>(w)->BitBtn1->click(); });
        menuItem(menu)->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
    }

    static HostSession hostSession() {
        return {engine::Engine.deals.SessionDeals, Glob.BoardScoreTable, Glob.TournamentTitles,
                Glob.BoardNumber};
    }

    // The host closes (its guest still there: the user agrees) and takes its data along;
    // this process starts again and joins the host at North as the guest at East. The
    // host's command waits in the shared folder and is read at the guest's first poll.
    void restartAsGuestAtEast() {
        qv13::Windows.main->close();
        ASSERT_FALSE(inShared("DAD_HOST.N"));
        qv13::ReleaseProgramWindows();
        FreeBiddingTables();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        state::resetGlob();
        network::resetNetworkState();
        CurrentTournamentFile.clear();
        engine::Engine.deals.SessionDeals = {};
        fs::remove_all(root.path() / "tourney");
        fs::remove_all(root.path() / "MyHands");
        fs::remove(shared() / "DAD_GUES.E");
        root.write("shared/DAD_HOST.N", "2026/01/01 09:59:00\r\n");
        boxes.clear();
        ASSERT_TRUE(startUp());
        takeSeat(2, network::ConnectCmdClick);
        ASSERT_EQ(state::Net.NetGuest, 1);
    }

    // The guest's session is the host's: the same boards and results, the same next board,
    // this copy at East, the host's seat played from North and the others by the host.
    static void expectHostsSession(const HostSession& host) {
        const engine::SessionDealSet& deals = engine::Engine.deals.SessionDeals;
        ASSERT_EQ(deals.SessionDealCount, host.deals.SessionDealCount);
        for (int b = 0; b < deals.SessionDealCount; ++b) {
            EXPECT_EQ(deals.Deals[b], host.deals.Deals[b]) << "board " << b + 1;
            EXPECT_EQ(deals.Dealer[b], host.deals.Dealer[b]) << "board " << b + 1;
            EXPECT_EQ(deals.Vulnerability[b], host.deals.Vulnerability[b]) << "board " << b + 1;
        }
        const state::BoardScores& t = Glob.BoardScoreTable;
        EXPECT_EQ(t.BoardNumbers, host.table.BoardNumbers);
        EXPECT_EQ(t.OwnDeclarer, host.table.OwnDeclarer);
        EXPECT_EQ(t.OwnContract, host.table.OwnContract);
        EXPECT_EQ(t.OtherContract, host.table.OtherContract);
        EXPECT_EQ(t.OtherNsScore, host.table.OtherNsScore);
        EXPECT_EQ(t.ThirdContract, host.table.ThirdContract);
        EXPECT_EQ(t.ThirdNsScore, host.table.ThirdNsScore);
        EXPECT_EQ(Glob.BoardNumber, host.boardNumber);
        EXPECT_EQ(Glob.TournamentTitles, host.titles);
        EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{RemoteHuman, Unknown, User, Unknown}));
        EXPECT_EQ(Glob.PlayerMode, state::player_mode::Network);
    }
};

// The cup's log after board 1 (2S by North, one down): board 2 comes next.
const char* const kCupLog =
    "\t1 boards / total 8 boards\r\n"
    "       #1\t2S  \tN\t-1\t\t50\t-4\r\n"
    "       #2\t****\r\n       #3\t****\r\n       #4\t****\r\n"
    "       #5\t****\r\n       #6\t****\r\n       #7\t****\r\n       #8\t****\r\n";

// A 3-team match: the guest gets every board as a hand file, the tournament file, and the
// tournament's log in place of the one it had; the command carries the two titles. The
// guest plays the match from its own copy, and the host's next board when told to.
TEST_F(NetworkSessionsTest, AGuestPlaysTheHostsThreeTeamMatchFromItsCopies) {
    root.write("tourney/CUPTEAMS.TLG", kCupLog);
    root.write("shared/DAD_E.TLG", "the log of another session\r\n");
    hostAtNorthWithGuestAtEast();
    startTournament("N3TeamMatchCmd");
    ASSERT_EQ(Glob.ThreeTeamMatch, 1);
    ASSERT_EQ(Glob.BoardNumber, 1) << "board 1 was played";
    const HostSession host = hostSession();
    EXPECT_EQ(sharedFile("DAD_CMD.E"),
              "NewSession2\r\nClub team matches\r\nClub Cup - 3-team match\r\n");
    EXPECT_EQ(sharedFile("DAD_E.TRS"), root.read("tourney/CUPTEAMS.TRS"));
    EXPECT_EQ(sharedFile("DAD_E.TLG"), kCupLog);
    EXPECT_NE(sharedFile("DAD_E.HND").find("       *South"), std::string::npos);
    for (const char* other : {"DAD_S.HND", "DAD_W.TRS", "DAD_CMD.S", "DAD_CMD.W"})
        EXPECT_FALSE(inShared(other)) << other;

    restartAsGuestAtEast();
    ASSERT_TRUE(waitFor([] { return Glob.ThreeTeamMatch == 1; })) << root.read("prog/QVNet.Log");
    EXPECT_FALSE(inShared("DAD_CMD.E"));
    EXPECT_EQ(Glob.SessionFileName, (shared() / "DAD_E.TRS").string());
    expectHostsSession(host);
    EXPECT_EQ(Glob.BoardScoreTable.OwnContract[0], "2S  ");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

    // The host starts board 2.
    root.write("shared/DAD_CMD.E", "SelectBoard02\r\n");
    ASSERT_TRUE(waitFor([] { return Glob.GamePhase == state::Phase::Auction; }));
    EXPECT_EQ(Glob.BoardNumber, 2);
    EXPECT_EQ(engine::Engine.deals.BoardDeal.Dealer, host.deals.Dealer[1]);

    // The host starts the match again after board 2 (the guest agrees to leave its board):
    // the guest reads the host's new log, and leaves it as it came.
    Glob.LogPending = 1;  // the guest's own results are waiting to be written
    std::string log = kCupLog;
    log.replace(log.find("\t1 boards"), 10, "\t2 boards");
    log.replace(log.find("       #2\t****"), 15, "       #2\t4H  \tS\t4\t420\t\t5");
    root.write("shared/DAD_E.TLG", log);
    root.write("shared/DAD_CMD.E",
               "NewSession2\r\nClub team matches\r\nClub Cup - 3-team match\r\n");
    ASSERT_TRUE(waitFor([] { return Glob.GamePhase == state::Phase::Ready; }));
    EXPECT_EQ(Glob.ThreeTeamMatch, 1);
    EXPECT_EQ(Glob.BoardNumber, 2);
    EXPECT_EQ(Glob.BoardScoreTable.OwnContract[1], "4H  ");
    EXPECT_EQ(sharedFile("DAD_E.TLG"), log);
}

// A pairs tournament with nothing played: the guest's log of another session goes and no
// log comes in its place, so the guest starts the tournament at its first board too.
TEST_F(NetworkSessionsTest, AGuestPlaysTheHostsPairsTournamentFromItsCopies) {
    root.write("shared/DAD_E.PLG", "\t3 boards / total 8 boards\r\n");
    hostAtNorthWithGuestAtEast();
    startTournament("PairsGameCmd");
    ASSERT_EQ(Glob.PairsTournament, 1);
    const HostSession host = hostSession();
    EXPECT_EQ(sharedFile("DAD_CMD.E"),
              "NewSession3\r\nClub pairs tournaments\r\nSpring Pairs - match points\r\n");
    EXPECT_EQ(sharedFile("DAD_E.PRS"), root.read("tourney/SPRINGMP.PRS"));
    EXPECT_FALSE(inShared("DAD_E.PLG"));

    restartAsGuestAtEast();
    ASSERT_TRUE(waitFor([] { return Glob.PairsTournament == 1; })) << root.read("prog/QVNet.Log");
    EXPECT_EQ(Glob.SessionFileName, (shared() / "DAD_E.PRS").string());
    EXPECT_EQ(Glob.PairsMethod, state::pairs_method::MatchPoints);
    expectHostsSession(host);
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], 4) << "nothing played";
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

// A PBN file with results goes as itself, with its log, and is played against the
// recorded results at the guest too.
TEST_F(NetworkSessionsTest, AGuestPlaysTheHostsPbnWithResultsFromItsCopies) {
    const fs::path pbn = root.path() / "MyHands" / "four.pbn";
    fs::create_directories(pbn.parent_path());
    fs::copy_file(test::testData("records/four_boards.pbn"), pbn);
    const std::string log =
        "\t1 boards / total 4 boards\r\n       #1\tP.O.\t\t\t\t\t0\r\n"
        "       #2\t****\r\n       #3\t****\r\n       #4\t****\r\n";
    root.write("MyHands/four.TLG", log);
    const auto pbnInformation = [](QWidget* w) {
        static_cast<records::TDilgPBNI*>(w)->Button2->click();
    };
    hostAtNorthWithGuestAtEast();
    ModalScript script;
    script
        .then("FileDialog",
              [pbn](QWidget* w) {
                  w->findChild<QLineEdit*>("fileNameEdit")
                      ->setText(QString::fromStdString(pbn.string()));
                  static_cast<QDialog*>(w)->accept();
              })
        .then("TDilgPBNI", pbnInformation);
    menuItem("LoadPBNFileCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    ASSERT_EQ(Glob.RecordResultsMode, state::record_results::TableA);
    const HostSession host = hostSession();
    EXPECT_EQ(sharedFile("DAD_CMD.E"), "NewSession7\r\n");
    // Copied line by line, each line ending in CR LF.
    const auto withoutCr = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    EXPECT_EQ(withoutCr(sharedFile("DAD_E.PBN")), withoutCr(root.read("MyHands/four.pbn")));
    EXPECT_EQ(sharedFile("DAD_E.TLG"), log);

    restartAsGuestAtEast();
    script.then("TDilgPBNI", pbnInformation);
    ASSERT_TRUE(waitFor([] { return Glob.RecordResultsMode == state::record_results::TableA; }));
    EXPECT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(Glob.SessionFileName, (shared() / "DAD_E.PBN").string());
    expectHostsSession(host);
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], 5) << "board 1 passed out";
}

}  // namespace
}  // namespace quorvel::game
