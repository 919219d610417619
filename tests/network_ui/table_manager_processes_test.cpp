// The built main program takes North at a scripted table manager on a loopback port the
// system picks, and plays three boards: as declarer, as dummy and as defender. The
// manager knows the whole deal, plays its seats' lowest legal cards and checks every call
// and card the program sends. The Table Manager once plainly, once with every line split
// over two writes and the start of each board bursted into one; the One Hand Manager,
// which echoes the program's calls and cards, replays the auction and the play part-way
// through, and ends the session.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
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

const char* const kSeats[] = {"NORTH", "SOUTH", "EAST", "WEST"};

const std::string kBig = "S AKQJT. H AKQ. D AK. C 432.";
const std::string kPartner = "S 987. H JT9. D QJT9. C AKQ.";
const std::string kFlat = "S 6543. H 8765. D 8765. C J.";
const std::string kLong = "S 2. H 432. D 432. C T98765.";

// North declares, then is dummy (South declares 4S), then defends (East declares 4S).
Board board(int dealer, std::array<std::string, 4> hands, int bidder) {
    Board b{dealer, std::move(hands), {}};
    if (bidder >= 0) b.calls[static_cast<std::size_t>(bidder)] = {"BIDS 4S"};
    return b;
}
const std::vector<Board> kBoards = {
    board(0, {kBig, kPartner, kFlat, kLong}, -1),
    board(1, {kFlat, kBig, kLong, kPartner}, 1),
    board(2, {kFlat, kLong, kBig, kPartner}, 2),
};

// A loopback server on a port the system picks, speaking CR LF lines with one peer.
class LoopbackManager {
public:
    LoopbackManager() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QTcpSocket::readyRead, [this] { received(); });
            QObject::connect(m_peer, &QTcpSocket::disconnected, [this] { closedByProgram = true; });
        });
    }
    virtual ~LoopbackManager() = default;
    int port() const { return m_server.serverPort(); }
    virtual bool finished() const = 0;

    std::vector<std::string> problems;
    std::vector<int> declarers;
    int boardsDone = 0;
    bool closedByProgram = false;

protected:
    virtual void handle(const std::string& text) = 0;
    virtual void send(const std::string& bytes) {
        m_peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
        m_peer->flush();
    }
    void line(const std::string& text) { send(text + "\r\n"); }

    static int seatOf(const std::string& text) {
        for (int seat = 0; seat < 4; ++seat) {
            if (text.rfind(kSeats[seat], 0) == 0) return seat;
        }
        return -1;
    }
    // The card of a line ending "plays AS".
    static int cardAtEnd(const std::string& text) {
        return *cardsOf(std::string(1, text.back()) + text.substr(text.size() - 2, 1)).begin();
    }

    QTcpSocket* m_peer = nullptr;

private:
    void received() {
        m_text += m_peer->readAll().toStdString();
        for (std::size_t end; (end = m_text.find("\r\n")) != std::string::npos;) {
            const std::string text = m_text.substr(0, end);
            m_text.erase(0, end + 2);
            handle(text);
        }
    }

    QTcpServer m_server;
    std::string m_text;
};

class ScriptedManager : public LoopbackManager {
public:
    explicit ScriptedManager(bool split) : m_split(split) {}
    bool finished() const override { return boardsDone == static_cast<int>(kBoards.size()); }

private:
    void send(const std::string& bytes) override {
        if (!m_split) {
            LoopbackManager::send(bytes);
            return;
        }
        // Every line in two writes, apart in time, so that the program reads them apart.
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find('\n', start) + 1;
            const std::size_t cut = start + (end - start) / 2;
            for (auto [from, to] : {std::pair{start, cut}, std::pair{cut, end}}) {
                m_peer->write(bytes.data() + from, static_cast<qint64>(to - from));
                m_peer->flush();
                m_peer->waitForBytesWritten(1000);
                QThread::msleep(15);
            }
            start = end;
        }
    }

    const Board& board() const { return kBoards[static_cast<std::size_t>(m_board)]; }

    void startBoard() {
        const Board& b = board();
        m_model = TableModel(b);
        m_callCount.fill(0);
        const std::string number = "BOARD NUMBER " + std::to_string(m_board + 1) + ". DEALER " +
                                   kSeats[b.dealer] + ". NEITHER VULNERABLE";
        const std::string cards = "NORTH'S CARDS : " + b.hands[0];
        if (m_split) {
            line("START OF BOARD");
        } else {
            // Bursted: the whole start of the board in one write.
            send("START OF BOARD\r\n" + number + "\r\n" + cards + "\r\n");
        }
        m_number = number;
        m_cards = cards;
    }

    void call(const std::string& text) {
        if (!m_model.call(text, problems) || m_model.declarer < 0) return;
        declarers.push_back(m_model.declarer);
        if (m_model.leader == 0) line("NORTH TO LEAD");
    }

    void play(int seat, int card) {
        if (m_model.play(seat, card)) {
            // The program waits to be told when a seat it plays is to lead.
            const int leader = m_model.leader;
            const bool programs = leader == 0 || (m_model.declarer == 0 && leader == m_model.dummy);
            if (programs && m_model.played < 52) line(std::string(kSeats[leader]) + " TO LEAD");
        }
        if (m_model.played == 52) {
            ++boardsDone;
            ++m_board;
            if (m_board < static_cast<int>(kBoards.size())) startBoard();
        }
    }

    void handle(const std::string& text) override {
        if (text.rfind("Connecting", 0) == 0) {
            if (text != "Connecting \"Quorvel\" as NORTH using protocol version 18")
                problems.push_back("greeting: " + text);
            line("NORTH SEATED");
        } else if (text == "NORTH ready for teams") {
            line("TEAMS : N/S : \"A\" E/W : \"B\"");
        } else if (text == "NORTH ready to start") {
            startBoard();
        } else if (text == "NORTH ready for deal") {
            if (m_split) line(m_number);
        } else if (text == "NORTH ready for cards") {
            if (m_split) line(m_cards);
        } else if (text == "NORTH ready for dummy") {
            line("DUMMY'S CARDS : " + board().hands[m_model.dummy]);
        } else if (text.find("'s bid") != std::string::npos) {
            const int seat = seatOf(text.substr(16));
            const auto& calls = board().calls[seat];
            const std::size_t k = static_cast<std::size_t>(m_callCount[seat]++);
            const std::string word = k < calls.size() ? calls[k] : "PASSES";
            line(std::string(kSeats[seat]) + " " + word);
            call(word);
        } else if (text.find("'s card to trick") != std::string::npos) {
            const int seat = seatOf(text.substr(16));
            const int lowest = m_model.lowestLegal(seat);
            if (lowest < 0) {
                problems.push_back("no card for " + text);
                return;
            }
            line(std::string(kSeats[seat]) + " PLAYS " + cardWord(lowest));
            play(seat, lowest);
        } else if (text.find(" plays ") != std::string::npos) {
            const int seat = seatOf(text);
            const int card = cardAtEnd(text);
            if (seat < 0 || !m_model.legal(seat, card)) problems.push_back("illegal card: " + text);
            else play(seat, card);
        } else if (text.rfind("NORTH ", 0) == 0 && text.find("ready") == std::string::npos) {
            call(text.substr(6));
        } else {
            problems.push_back("unexpected: " + text);
        }
    }

    bool m_split;
    int m_board = 0;
    std::string m_number, m_cards;
    TableModel m_model{kBoards.front()};
    std::array<int, 4> m_callCount{};
};

// The One Hand Manager: it seats the program at the seat it names (the program's own
// setting is East), echoes each call and card of the program a tenth of a second later,
// and checks that the program's reply to that call or card waits for the echo. On the first board
// it replays the auction after two calls, and on every board the play after five cards;
// after the last board it ends the session.
class OneHandManager : public LoopbackManager {
public:
    OneHandManager() {
        m_echoTimer.setSingleShot(true);
        // Long enough for the program to have sent any reply it did not hold.
        m_echoTimer.setInterval(100);
        QObject::connect(&m_echoTimer, &QTimer::timeout, [this] {
            for (const auto& echo : m_echoes) line(echo);
            m_echoes.clear();
        });
    }
    bool finished() const override { return m_sessionEnded && closedByProgram; }

    std::vector<std::string> sent;  // every line of the program
    int replays = 0;

private:
    const Board& board() const { return kBoards[static_cast<std::size_t>(m_board)]; }

    void startBoard() {
        m_model = TableModel(board());
        m_callCount.fill(0);
        m_history.clear();
        m_replaying = false;
        m_playReplayed = false;
        // The board and the program's cards in one text.
        line("BOARD NUMBER " + std::to_string(m_board + 1) + ". DEALER " + kSeats[board().dealer] +
             ". NEITHER VULNERABLE\r\nNORTH'S CARDS : " + board().hands[0]);
    }

    // The seats whose calls and cards the program makes: North, and dummy when North declares.
    bool programs(int seat) const {
        if (m_model.declarer >= 0 && m_model.dummy == 0) return false;
        return seat == 0 || (m_model.declarer == 0 && seat == m_model.dummy);
    }

    // A reply of the program, which must follow the echo of its last call or card.
    void reply(const std::string& text) {
        if (!m_echoes.empty()) problems.push_back("reply before the echo: " + text);
    }

    void echo(std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m_echoes.push_back(text);
        m_echoTimer.start();
    }

    void call(int seat, const std::string& word) {
        m_history.push_back(std::string(kSeats[seat]) + " " + word);
        if (m_model.call(word, problems) && m_model.declarer >= 0) declarers.push_back(m_model.declarer);
    }

    void play(int seat, int card) {
        m_history.push_back(std::string(kSeats[seat]) + " PLAYS " + cardWord(card));
        m_model.play(seat, card);
    }

    // The manager replays the board so far; the program asks for each call or card again.
    void startReplay(bool auction) {
        ++replays;
        m_queue = m_history;
        m_history.clear();
        m_at = 0;
        m_replaying = true;
        if (auction) {
            m_model = TableModel(board());
        } else {
            m_history.assign(m_queue.begin(), m_queue.begin() + static_cast<long>(m_model.calls.size()));
            m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<long>(m_model.calls.size()));
            m_model.restartPlay();
        }
        line("START REPLAY");
    }

    // A ready-for line during the replay: the next call or card of the replay, or its end.
    void replayNext(int seat) {
        if (m_at == m_queue.size()) {
            m_replaying = false;
            line("END OF REPLAY");
            return;
        }
        const std::string next = m_queue[m_at++];
        if (seatOf(next) != seat) problems.push_back("replay asks for " + std::string(kSeats[seat]));
        line(next);
        if (next.find(" PLAYS ") != std::string::npos) {
            play(seat, cardAtEnd(next));
        } else {
            call(seat, next.substr(next.find(' ') + 1));
        }
    }

    void handle(const std::string& text) override {
        sent.push_back(text);
        const bool ready = text.rfind("NORTH ready for ", 0) == 0;
        const int asked = ready ? seatOf(text.substr(16)) : -1;
        if (text == "Connecting Quorvel") {
            line("NORTH SEATED");
        } else if (text == "Quorvel Seated") {
            line("TEAMS : N/S : \"A\" E/W : \"B\"");
        } else if (text == "NORTH ready for deal") {
            reply(text);
            if (m_model.calls.empty()) {  // after the teams line
                startBoard();
                return;
            }
            if (m_model.played != 52) problems.push_back("board not over: " + text);
            ++boardsDone;
            if (++m_board < static_cast<int>(kBoards.size())) {
                startBoard();
            } else {
                m_sessionEnded = true;
                line("END OF SESSION");
            }
        } else if (text.rfind("Contract ", 0) == 0) {
            reply(text);
            // The contract as the program writes it: "3N  " for 3NT, "4S  " for 4S.
            const std::string contract = m_model.contract.substr(0, 2);
            const std::string by = std::string(" by ") + kSeats[m_model.declarer & 3];
            if (text.rfind("Contract " + contract, 0) != 0 ||
                text.size() < by.size() || text.substr(text.size() - by.size()) != by)
                problems.push_back("contract: " + text + " for " + m_model.contract + by);
            line("LET'S START PLAY");
        } else if (text == "NORTH ready for dummy") {
            reply(text);
            line("DUMMY'S CARDS : " + board().hands[m_model.dummy]);
        } else if (ready && text.find("'s bid") != std::string::npos) {
            reply(text);
            if (asked != m_model.nextCaller) problems.push_back("not to call: " + text);
            if (m_replaying) {
                replayNext(asked);
            } else if (m_board == 0 && m_model.calls.size() == 2 && replays == 0) {
                startReplay(true);
            } else if (asked < 0 || programs(asked)) {
                problems.push_back("asked for the program's call: " + text);
            } else {
                const auto& calls = board().calls[asked];
                const std::size_t k = static_cast<std::size_t>(m_callCount[asked]++);
                const std::string word = k < calls.size() ? calls[k] : "PASSES";
                line(std::string(kSeats[asked]) + " " + word);
                call(asked, word);
            }
        } else if (ready && text.find("'s card to trick ") != std::string::npos) {
            reply(text);
            if (asked != m_model.leader || std::stoi(text.substr(text.rfind(' ') + 1)) != m_model.trickNumber())
                problems.push_back("not to play: " + text);
            if (m_replaying) {
                replayNext(asked);
            } else if (m_model.played >= 5 && !m_playReplayed) {
                m_playReplayed = true;
                startReplay(false);
            } else if (asked < 0 || programs(asked)) {
                problems.push_back("asked for the program's card: " + text);
            } else {
                const int lowest = m_model.lowestLegal(asked);
                line(std::string(kSeats[asked]) + " PLAYS " + cardWord(lowest));
                play(asked, lowest);
            }
        } else if (text.find(" plays ") != std::string::npos) {
            const int seat = seatOf(text);
            const int card = cardAtEnd(text);
            if (m_replaying || seat < 0 || !programs(seat) || !m_model.legal(seat, card)) {
                problems.push_back("illegal card: " + text);
                return;
            }
            play(seat, card);
            echo(text);
        } else if (text.rfind("NORTH ", 0) == 0 && !ready) {
            if (m_replaying || m_model.nextCaller != 0) problems.push_back("call out of turn: " + text);
            call(0, TableModel::callWord(text.substr(6)));
            echo(text);
        } else {
            problems.push_back("unexpected: " + text);
        }
    }

    int m_board = 0;
    TableModel m_model{kBoards.front()};
    std::array<int, 4> m_callCount{};
    std::vector<std::string> m_history;  // the board's calls and cards so far
    std::vector<std::string> m_queue;    // those of a replay
    std::size_t m_at = 0;
    bool m_replaying = false, m_playReplayed = false, m_sessionEnded = false;
    std::vector<std::string> m_echoes;
    QTimer m_echoTimer;
};

// Runs the built program offscreen with a QV.INI for a link to `manager`, until the manager
// has finished, the program has ended, or three minutes have passed; returns the socket log.
std::string runAtManager(LoopbackManager& manager, const std::string& linkSettings) {
    TempFolder root;
    const fs::path built = installRoot();
    fs::create_directories(root.path() / "prog");
    fs::copy_file(built / "prog" / "Qv13", root.path() / "prog" / "Qv13");
    fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
    for (const char* folder : {"card", "wave"}) fs::create_directory_symlink(built / folder, root.path() / folder);
    fs::create_directories(root.path() / "bin");
    std::ofstream(root.path() / "prog" / "QV.INI", std::ios::binary)
        << "[Options]\r\nPlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
           "FixRandom=1\r\nDelayAfterTrick=1\r\n"
        << linkSettings << "ServerIPAddress=127.0.0.1\r\nSocketPortNo=" << manager.port()
        << "\r\nTMTiming=10\r\nSocketLog=1\r\n";
    std::ofstream(root.path() / "script.txt") << "link\n";
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORVEL_NET_DRIVER", QString::fromStdString((root.path() / "script.txt").string()));
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString((root.path() / "prog" / "Qv13").string()), {});
    EXPECT_TRUE(program.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (!manager.finished() && manager.problems.empty() && clock.elapsed() < 180000 &&
           program.state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // A program that ended on its own before the manager finished is reported with how it ended.
    std::string ending;
    if (program.state() != QProcess::Running && !manager.finished()) {
        ending = "\n[the program ended: " +
                 std::string(program.exitStatus() == QProcess::CrashExit ? "crashed" : "exit code ") +
                 (program.exitStatus() == QProcess::CrashExit ? "" : std::to_string(program.exitCode())) +
                 "]\n" + program.readAllStandardError().toStdString();
    }
    program.kill();
    program.waitForFinished(5000);
    std::ifstream logFile(root.path() / "prog" / "QVSocket.Log", std::ios::binary);
    std::stringstream log;
    log << logFile.rdbuf();
    return log.str() + ending;
}

class TableManagerProcess : public ::testing::TestWithParam<bool> {};

TEST_P(TableManagerProcess, PlaysAsDeclarerDummyAndDefender) {
    qtApplication();
    ScriptedManager manager(GetParam());
    const std::string log = runAtManager(manager, "YourSeat=0\r\n[OneHand/Table Manager]\r\nOneHandPlay=2\r\n");
    EXPECT_TRUE(manager.finished()) << manager.boardsDone << " boards\n" << log;
    EXPECT_TRUE(manager.problems.empty()) << manager.problems.front();
    EXPECT_EQ(manager.declarers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.find("<!>"), std::string::npos) << log;
}

TEST(OneHandManagerProcess, PlaysAsDeclarerDummyAndDefenderWithEchoesAndReplays) {
    qtApplication();
    OneHandManager manager;
    const std::string log = runAtManager(manager, "YourSeat=2\r\n[OneHand/Table Manager]\r\nOneHandPlay=1\r\n");
    EXPECT_TRUE(manager.finished()) << manager.boardsDone << " boards\n" << log;
    EXPECT_TRUE(manager.problems.empty()) << manager.problems.front() << "\n" << log;
    EXPECT_EQ(manager.declarers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager.replays, 4);  // the first board's auction, and each board's play
    EXPECT_EQ(log.rfind("<S>=Send to One Hand Manager\r\n<R>=Receive\r\n\r\n<S>Connecting Quorvel\r\n", 0), 0u)
        << log;
    EXPECT_EQ(log.find("<!>"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Lines, TableManagerProcess, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Split" : "Bursted"; });

}  // namespace
}  // namespace quorvel::test
