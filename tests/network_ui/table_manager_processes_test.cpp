// The built main program takes North at a scripted table manager on a loopback port the
// system picks, and plays three boards: as declarer, as dummy and as defender. The
// manager knows the whole deal, plays its seats' lowest legal cards and checks every call
// and card the program sends. Once plainly, once with every line split over two writes
// and the start of each board bursted into one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

const char* const kSeats[] = {"NORTH", "SOUTH", "EAST", "WEST"};
const int kNext[] = {2, 3, 1, 0};  // clockwise: E after N, W after S, S after E, N after W
constexpr std::string_view kRanks = "AKQJT98765432";
constexpr std::string_view kSuits = "CDHS";

// The hands of a board: [seat] as "S AKQJT. H AKQ. D AK. C 432.".
struct Board {
    int dealer;
    std::array<std::string, 4> hands;
    std::array<std::vector<std::string>, 4> calls;  // the manager's seats' calls
};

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

std::set<int> cardsOf(const std::string& text) {
    std::set<int> cards;
    int suit = 0;
    for (const char c : text) {
        if (const auto s = kSuits.find(c); s != std::string_view::npos) suit = static_cast<int>(s);
        if (const auto r = kRanks.find(c); r != std::string_view::npos)
            cards.insert(suit * 13 + static_cast<int>(r));
    }
    return cards;
}

std::string cardWord(int card) {
    return {kRanks[static_cast<std::size_t>(card % 13)], kSuits[static_cast<std::size_t>(card / 13)]};
}

class ScriptedManager {
public:
    ScriptedManager(bool split) : m_split(split) {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QTcpSocket::readyRead, [this] { received(); });
        });
    }
    int port() const { return m_server.serverPort(); }
    bool finished() const { return m_boardsDone == static_cast<int>(kBoards.size()); }

    std::vector<std::string> problems;
    std::vector<int> declarers;
    int m_boardsDone = 0;

private:
    void send(const std::string& lines) {
        const std::string bytes = lines;
        if (!m_split) {
            m_peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
            m_peer->flush();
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
    void line(const std::string& text) { send(text + "\r\n"); }

    void received() {
        m_text += m_peer->readAll().toStdString();
        for (std::size_t end; (end = m_text.find("\r\n")) != std::string::npos;) {
            const std::string text = m_text.substr(0, end);
            m_text.erase(0, end + 2);
            handle(text);
        }
    }

    const Board& board() const { return kBoards[static_cast<std::size_t>(m_board)]; }

    void startBoard() {
        const Board& b = board();
        for (int seat = 0; seat < 4; ++seat) m_hands[seat] = cardsOf(b.hands[seat]);
        m_calls.clear();
        m_callCount.fill(0);
        m_trick.clear();
        m_played = 0;
        m_declarer = -1;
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

    int seatOf(const std::string& text) const {
        for (int seat = 0; seat < 4; ++seat) {
            if (text.rfind(kSeats[seat], 0) == 0) return seat;
        }
        return -1;
    }

    // The call word of a line: "PASSES", "DOUBLES", "REDOUBLES" or "BIDS 4S", without any
    // explanation after it.
    static std::string callWord(const std::string& text) {
        std::istringstream words(text);
        std::string first, second;
        words >> first >> second;
        return first == "BIDS" ? first + " " + second : first;
    }

    void call(const std::string& text) {
        const std::string word = callWord(text);
        m_calls.push_back(word);
        const int n = static_cast<int>(m_calls.size());
        int lastBid = -1;
        for (int i = 0; i < n; ++i) {
            if (m_calls[i].rfind("BIDS", 0) == 0) lastBid = i;
        }
        const bool over = (lastBid < 0 && n == 4) || (lastBid >= 0 && n - lastBid == 4);
        if (!over) return;
        if (lastBid < 0) {
            problems.push_back("passed out");
            return;
        }
        const std::string contract = m_calls[lastBid].substr(5);
        m_strain = static_cast<int>(kSuits.find(contract[1]));  // NT gives npos: no trumps
        int s = board().dealer;
        std::vector<int> order;
        for (int i = 0; i < n; ++i) {
            order.push_back(s);
            s = kNext[s];
        }
        // Declarer: the first of the winning side to name the strain.
        const int side = order[lastBid] / 2;
        for (int i = 0; i < n; ++i) {
            if (order[i] / 2 == side && m_calls[i].rfind("BIDS", 0) == 0 &&
                m_calls[i].substr(6) == contract.substr(1)) {
                m_declarer = order[i];
                break;
            }
        }
        declarers.push_back(m_declarer);
        m_leader = kNext[m_declarer];
        m_dummy = m_declarer ^ 1;
        if (m_leader == 0) line("NORTH TO LEAD");
    }

    bool legal(int seat, int card) const {
        if (!m_hands[seat].count(card)) return false;
        if (m_trick.empty()) return true;
        const int led = m_trick.front().second / 13;
        if (card / 13 == led) return true;
        for (int held : m_hands[seat]) {
            if (held / 13 == led) return false;
        }
        return true;
    }

    void play(int seat, int card) {
        m_hands[seat].erase(card);
        m_trick.emplace_back(seat, card);
        ++m_played;
        if (m_trick.size() == 4) {
            auto best = m_trick.front();
            for (const auto& [s, c] : m_trick) {
                const bool trump = c / 13 == m_strain, bestTrump = best.second / 13 == m_strain;
                if ((trump && !bestTrump) || (c / 13 == best.second / 13 && c % 13 < best.second % 13))
                    best = {s, c};
            }
            m_leader = best.first;
            m_trick.clear();
            // The program waits to be told when a seat it plays is to lead.
            const bool programs = m_leader == 0 || (m_declarer == 0 && m_leader == m_dummy);
            if (programs && m_played < 52) line(std::string(kSeats[m_leader]) + " TO LEAD");
        }
        if (m_played == 52) {
            ++m_boardsDone;
            ++m_board;
            if (m_board < static_cast<int>(kBoards.size())) startBoard();
        }
    }

    void handle(const std::string& text) {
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
            line("DUMMY'S CARDS : " + board().hands[m_dummy]);
        } else if (text.find("'s bid") != std::string::npos) {
            const int seat = seatOf(text.substr(16));
            const auto& calls = board().calls[seat];
            const std::size_t k = static_cast<std::size_t>(m_callCount[seat]++);
            const std::string word = k < calls.size() ? calls[k] : "PASSES";
            line(std::string(kSeats[seat]) + " " + word);
            call(word);
        } else if (text.find("'s card to trick") != std::string::npos) {
            const int seat = seatOf(text.substr(16));
            // The lowest card of the suit led, or else the lowest card of any suit.
            int lowest = -1;
            for (int c : m_hands[seat]) {
                if (legal(seat, c) && (lowest < 0 || c % 13 > lowest % 13)) lowest = c;
            }
            if (lowest < 0) {
                problems.push_back("no card for " + text);
                return;
            }
            line(std::string(kSeats[seat]) + " PLAYS " + cardWord(lowest));
            play(seat, lowest);
        } else if (text.find(" plays ") != std::string::npos) {
            const int seat = seatOf(text);
            const int card = *cardsOf(std::string(1, text.back()) + text.substr(text.size() - 2, 1)).begin();
            if (seat < 0 || !legal(seat, card)) problems.push_back("illegal card: " + text);
            else play(seat, card);
        } else if (text.rfind("NORTH ", 0) == 0 && text.find("ready") == std::string::npos) {
            call(text.substr(6));
        } else {
            problems.push_back("unexpected: " + text);
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    bool m_split;
    std::string m_text;
    int m_board = 0;
    std::string m_number, m_cards;
    std::array<std::set<int>, 4> m_hands;
    std::vector<std::string> m_calls;
    std::array<int, 4> m_callCount{};
    std::vector<std::pair<int, int>> m_trick;
    int m_played = 0, m_declarer = -1, m_dummy = -1, m_leader = -1, m_strain = -1;
};

class TableManagerProcess : public ::testing::TestWithParam<bool> {};

TEST_P(TableManagerProcess, PlaysAsDeclarerDummyAndDefender) {
    qtApplication();
    ScriptedManager manager(GetParam());
    TempFolder root;
    const fs::path built = installRoot();
    fs::create_directories(root.path() / "prog");
    fs::copy_file(built / "prog" / "Qv13", root.path() / "prog" / "Qv13");
    fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
    for (const char* folder : {"card", "wave"}) fs::create_directory_symlink(built / folder, root.path() / folder);
    fs::create_directories(root.path() / "bin");
    std::ofstream(root.path() / "prog" / "QV.INI", std::ios::binary)
        << "[Options]\r\nPlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
           "FixRandom=1\r\nDelayAfterTrick=1\r\nYourSeat=0\r\n[OneHand/Table Manager]\r\nOneHandPlay=2\r\n"
           "ServerIPAddress=127.0.0.1\r\nSocketPortNo="
        << manager.port() << "\r\nTMTiming=10\r\nSocketLog=1\r\n";
    std::ofstream(root.path() / "script.txt") << "link\n";
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORVEL_NET_DRIVER", QString::fromStdString((root.path() / "script.txt").string()));
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString((root.path() / "prog" / "Qv13").string()), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (!manager.finished() && clock.elapsed() < 180000 && program.state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    program.kill();
    program.waitForFinished(5000);
    std::ifstream logFile(root.path() / "prog" / "QVSocket.Log", std::ios::binary);
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_TRUE(manager.finished()) << manager.m_boardsDone << " boards\n" << log.str();
    EXPECT_TRUE(manager.problems.empty()) << manager.problems.front();
    EXPECT_EQ(manager.declarers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.str().find("<!>"), std::string::npos) << log.str();
}

INSTANTIATE_TEST_SUITE_P(Lines, TableManagerProcess, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Split" : "Bursted"; });

}  // namespace
}  // namespace quorvel::test
