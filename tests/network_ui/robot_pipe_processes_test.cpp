// A robot host drives the built main program through its pipe (a local socket the test
// serves): a whole board with the program as North and declarer, commands out of turn (a
// refused BIDMADE or PLAYMADE answered with its refusal and then OK), split over writes,
// unknown and too long ones, a card of the program's own hand given for East, a PLAY for
// dummy before dummy's cards and a SETROBOT in the auction and in the play on the way;
// the program defending, with a revoke given for dummy and dummy's hand told again once
// dummy has played; and a pipe closed in the middle of a board.
#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/qt_application.h"
#include "support/table_model.h"
#include "support/test_support.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

class RobotPipe : public ::testing::Test {
protected:
    void SetUp() override {
        qtApplication();
        pipePath = (root.path() / "robot.pipe").string();
        ASSERT_TRUE(server.listen(QString::fromStdString(pipePath)));
        const fs::path built = installRoot();
        fs::create_directories(root.path() / "prog");
        fs::copy_file(built / "prog" / "Qv13", root.path() / "prog" / "Qv13");
        fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
        for (const char* folder : {"card", "wave"}) fs::create_directory_symlink(built / folder, root.path() / folder);
        fs::create_directories(root.path() / "bin");
        std::ofstream(root.path() / "prog" / "QV.INI", std::ios::binary)
            << "[Options]\r\nPlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\n"
               "ShowInfoQV=0\r\nFixRandom=1\r\nYourSeat=0\r\n[OneHand/Table Manager]\r\nOneHandPlay=3\r\n"
               "PipeTiming=10\r\nPipeLog=1\r\nPipeName="
            << pipePath << "\r\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString((root.path() / "prog" / "Qv13").string()), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(server.waitForNewConnection(20000));
        peer = server.nextPendingConnection();
        hands = {cardsOf("S AKQJT H AKQ D AK C 432"), cardsOf("S 987 H JT9 D QJT9 C AKQ"),
                 cardsOf("S 6543 H 8765 D 8765 C J"), cardsOf("S 2 H 432 D 432 C T98765")};
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Sends a command and returns the answer line; "" when none came within `wait` ms.
    std::string ask(const std::string& command, int wait = 20000) {
        return askSplit(command + "\r\n", "", 0, wait);
    }
    // The same for a command written in two parts, `gap` ms apart, as a host's stream may
    // write it; the line end is the host's to give.
    std::string askSplit(const std::string& first, const std::string& rest, int gap,
                         int wait = 20000) {
        peer->write(first.c_str());
        peer->flush();
        if (!rest.empty()) {
            peer->waitForBytesWritten(1000);
            QThread::msleep(static_cast<unsigned long>(gap));
            peer->write(rest.c_str());
            peer->flush();
        }
        return answer(wait);
    }
    // The next answer line; "" when none came within `wait` ms.
    std::string answer(int wait = 20000) {
        while (buffer.find("\r\n") == std::string::npos) {
            if (!peer->waitForReadyRead(wait)) return "";
            buffer += peer->readAll().toStdString();
        }
        const auto end = buffer.find("\r\n");
        const std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 2);
        return line;
    }

    std::string pipeLog() const {
        std::ifstream in(root.path() / "prog" / "QVPipe.Log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lowest legal card of `seat` for the trick so far.
    int lowestCard(int seat) const {
        int best = -1;
        const int led = trick.empty() ? -1 : trick.front().second / 13;
        const bool canFollow = std::any_of(hands[seat].begin(), hands[seat].end(),
                                           [&](int c) { return c / 13 == led; });
        for (int c : hands[seat]) {
            if (canFollow && c / 13 != led) continue;
            if (best < 0 || c % 13 > best % 13) best = c;
        }
        return best;
    }

    void record(int seat, int card) {
        hands[seat].erase(card);
        trick.emplace_back(seat, card);
        if (trick.size() == 4) {
            next = trickWinner(trick, trumps);
            trick.clear();
        } else {
            next = kNext[seat];
        }
    }

    // One card of the play: the program's seats by the program (North and South, dummy, as
    // declarer), the others here.
    void playOne() {
        if (programSeats.count(next)) {
            const std::string answer = ask("PLAY");
            ASSERT_FALSE(answer.empty()) << "no answer: " << pipeLog();
            const auto cards = cardsOf(std::string(1, answer.back()) + answer.substr(0, 1));
            ASSERT_EQ(cards.size(), 1u) << answer;
            const int card = *cards.begin();
            ASSERT_TRUE(hands[next].count(card)) << answer << " for seat " << next;
            const int led = trick.empty() ? -1 : trick.front().second / 13;
            if (led >= 0 && card / 13 != led) {
                ASSERT_NE(lowestCard(next) / 13, led) << answer << " does not follow suit";
            }
            record(next, card);
        } else {
            const int card = lowestCard(next);
            ASSERT_EQ(ask("PLAYMADE " + cardWord(card)), "OK");
            record(next, card);
        }
    }

    // The board up to the opening lead: North opens, the others pass; 4 spades or what
    // North bid, by North.
    void auction() {
        ASSERT_EQ(ask("NEW"), "OK");
        ASSERT_EQ(ask("SETSCORING IMP"), "OK");
        // Split as a stream may split them: each is one command with one answer.
        ASSERT_EQ(askSplit("SETROB", "OT NORTH\r\n", 30), "OK");
        ASSERT_EQ(askSplit("SETVULN NONE\r", "\n", 60), "OK");
        ASSERT_EQ(ask("SETDEALER NORTH"), "OK");
        ASSERT_EQ(ask("SETHAND N S AKQJT H AKQ D AK C 432"), "OK");
        EXPECT_EQ(ask("BIDMADE 1C"), "ILLEGAL BID");  // North is to call, not East
        EXPECT_EQ(answer(), "OK");                     // then the OK of every BIDMADE
        const std::string opening = ask("BID");
        ASSERT_FALSE(opening.empty());
        ASSERT_NE(opening.substr(0, 1), "P") << opening;
        ASSERT_GE(opening.size(), 2u);
        EXPECT_EQ(ask("SETROBOT WEST"), "OK");  // refused in a board: North still calls
        trumps = static_cast<int>(kSuits.find(opening[1]));  // notrump: none
        EXPECT_EQ(ask("FROBNICATE"), "OK");  // unknown: answered, logged
        for (int i = 0; i < 3; ++i) ASSERT_EQ(ask("BIDMADE P"), "OK") << i;
    }

    TempFolder root;
    std::string pipePath;
    QLocalServer server;
    QLocalSocket* peer = nullptr;
    QProcess program;
    std::string buffer;
    std::array<std::set<int>, 4> hands;
    std::vector<std::pair<int, int>> trick;
    int next = 2;  // East leads
    int trumps = -1;
    std::set<int> programSeats = {0, 1};
};

TEST_F(RobotPipe, AHostDrivesAWholeBoard) {
    auction();
    EXPECT_EQ(ask("PLAY"), "ILLEGAL PLAY");  // East leads, not North
    EXPECT_EQ(ask(std::string(1 << 20, 'X')), "OK");  // too long: answered as unknown, logged
    EXPECT_EQ(ask("PLAYMADE 4C"), "ILLEGAL PLAY");    // North's card for East
    EXPECT_EQ(answer(), "OK");
    playOne();                               // East's lead starts the play
    EXPECT_EQ(ask("PLAY"), "ILLEGAL PLAY");  // dummy's cards are not told yet
    const std::string dummysCard = "PLAYMADE " + cardWord(lowestCard(1));
    EXPECT_EQ(ask(dummysCard), "ILLEGAL PLAY");  // the program plays dummy's cards
    EXPECT_EQ(answer(), "OK");
    ASSERT_EQ(ask("SETHAND S S 987 H JT9 D QJT9 C AKQ"), "OK");
    EXPECT_EQ(ask("PLAYMADE ??", 500), "");  // no card: no answer
    for (int card = 1; card < 52; ++card) {
        if (card == 10) {
            EXPECT_EQ(ask("SETROBOT EAST"), "OK");  // refused: North still plays
        }
        playOne();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(ask("QUIT"), "OK");
    EXPECT_TRUE(program.waitForFinished(20000));
    const std::string log = pipeLog();
    EXPECT_NE(log.find("<!> SETROBOT refused (the board is in its auction): SETROBOT WEST"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("<!> SETROBOT refused (the board is in its play): SETROBOT EAST"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("<R>FROBNICATE"), std::string::npos) << log;
    EXPECT_NE(log.find("<!> Unknown command: FROBNICATE"), std::string::npos) << log;
    EXPECT_NE(log.find("<!> Call refused: BIDMADE 1C"), std::string::npos) << log;
    EXPECT_NE(log.find("<!> 1 command too long: dropped"), std::string::npos) << log;
    EXPECT_NE(log.find("<!> Card refused (4C for EAST: this program's hand holds it)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("<!> PLAY refused: dummy's hand not given"), std::string::npos) << log;
    EXPECT_NE(log.find("<!> Card out of turn: " + dummysCard), std::string::npos) << log;
}

// The program defends as East against 4 spades by North. Dummy's first card given off the
// suit led, which dummy's told hand holds, is a revoke: refused and logged. After two
// tricks dummy's cards are told again, the two cards dummy has played among them: no hand
// dummy can hold. They are refused and logged, and the board goes on, every PLAY answered
// with a card of East.
TEST_F(RobotPipe, DummysHandHoldingPlayedCardsIsRefused) {
    programSeats = {2};
    trumps = 3;
    for (const char* command : {"NEW", "SETSCORING IMP", "SETROBOT EAST", "SETVULN NONE",
                                "SETDEALER NORTH", "SETHAND E S 6543 H 8765 D 8765 C J",
                                "BIDMADE 4S"}) {
        ASSERT_EQ(ask(command), "OK") << command;
    }
    ASSERT_EQ(ask("BID"), "P  ");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(ask("BIDMADE P"), "OK") << i;
    playOne();  // East's lead starts the play
    ASSERT_EQ(ask("SETHAND S S 987 H JT9 D QJT9 C AKQ"), "OK");
    const int led = trick.front().second / 13;
    const int revoke =
        *std::find_if(hands[1].begin(), hands[1].end(), [&](int c) { return c / 13 != led; });
    EXPECT_EQ(ask("PLAYMADE " + cardWord(revoke)), "ILLEGAL PLAY");
    EXPECT_EQ(answer(), "OK");
    for (int card = 1; card < 8; ++card) {
        playOne();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(ask("SETHAND S S 987 H JT9 D QJT9 C AKQ"), "OK");
    for (int card = 8; card < 52; ++card) {
        playOne();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(ask("QUIT"), "OK");
    EXPECT_TRUE(program.waitForFinished(20000));
    EXPECT_NE(pipeLog().find("<!> Dummy's hand refused (it holds a card already played): "
                             "SETHAND S S 987 H JT9 D QJT9 C AKQ"),
              std::string::npos)
        << pipeLog();
    EXPECT_NE(pipeLog().find("<!> Card refused (" + cardWord(revoke) +
                             " for SOUTH: the seat's hand holds the suit led): PLAYMADE " +
                             cardWord(revoke)),
              std::string::npos)
        << pipeLog();
}

TEST_F(RobotPipe, APipeClosedMidBoardEndsTheProgram) {
    auction();
    for (int card = 0; card < 6; ++card) {
        playOne();
        if (card == 0) {
            ASSERT_EQ(ask("SETHAND S S 987 H JT9 D QJT9 C AKQ"), "OK");
        }
    }
    peer->disconnectFromServer();
    EXPECT_TRUE(program.waitForFinished(20000));
    EXPECT_NE(pipeLog().find("Pipe has been closed."), std::string::npos) << pipeLog();
}

}  // namespace
}  // namespace quorvel::test
