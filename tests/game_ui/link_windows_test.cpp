// The windows and files of the links, with the main program in this process so that its
// windows can be looked at. At a Table Manager on a loopback port (the program sits North,
// connected through the Network menu's Connect command): an alerted call of the manager
// opens the bidding-information dialog with the manager's explanation; a session of more
// than 32 boards keeps its first 32 in LASTSESSa.REC and leaves the LASTSESS.REC of the
// session before alone. A robot host's new bidding system makes the bidding-system
// browser build its tree again.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <set>
#include <sstream>

#include "engine/engine_state.h"
#include "game/session_logs.h"
#include "network/network_services.h"
#include "network/table_manager.h"
#include "options/ui/bidding_info_dialogs.h"
#include "options/ui/browser_window.h"
#include "options/ui/option_commands.h"
#include "program_fixture.h"
#include "support/modal_script.h"

namespace quorvel::game {

namespace {

const char* const kSeats[] = {"NORTH", "SOUTH", "EAST", "WEST"};

// Every board: North, the program, deals and passes without a point; South plays 1NT
// (over East's 1C on the first board) and West, on lead, holds the top cards of every suit
// and takes all thirteen tricks. North is dummy: every card comes from the manager, one
// each 10 milliseconds, as the program takes them, so a board goes as fast as the
// link's lines and no pause after a trick holds it up.
const std::array<std::string, 4> kHands = {
    "S 5432. H 432. D 432. C 432.",    // North
    "S 76. H 8765. D 8765. C 765.",    // South
    "S T98. H JT9. D JT9. C JT98.",    // East
    "S AKQJ. H AKQ. D AKQ. C AKQ.",    // West
};
constexpr std::string_view kRanks = "AKQJT98765432";
constexpr std::string_view kSuits = "CDHS";

// "S 5432. H 432. ..." as card numbers, suit x 13 + rank (ace 0).
std::set<int> cardsOf(const std::string& hand) {
    std::set<int> cards;
    std::istringstream words(hand);
    for (std::string suit, ranks; words >> suit >> ranks;) {
        const int s = static_cast<int>(kSuits.find(suit.front()));
        for (const char rank : ranks.substr(0, ranks.size() - 1))
            cards.insert(s * 13 + static_cast<int>(kRanks.find(rank)));
    }
    return cards;
}

// The manager: seats the program, starts `boards` boards of one session and answers each
// "ready for" line. The first board's opening 1C is alerted with an explanation.
class Manager {
public:
    Manager() {
        // The server's socket needs the application's event loop from the start.
        test::qtApplication();
        m_cards.setInterval(10);
        QObject::connect(&m_cards, &QTimer::timeout, [this] { play(kSeatOrder[m_played++ % 4]); });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QTcpSocket::readyRead, [this, peer = m_peer] {
                m_text += peer->readAll().toStdString();
                for (std::size_t end; (end = m_text.find("\r\n")) != std::string::npos;) {
                    const std::string text = m_text.substr(0, end);
                    m_text.erase(0, end + 2);
                    handle(text);
                }
            });
        });
    }
    int port() const { return m_server.serverPort(); }
    // A new connection plays `boards` boards, then the manager ends it with DISCONNECT.
    void expect(int boards) {
        m_boards = boards;
        boardsDone = 0;
    }

    int boardsDone = 0;
    bool alerted = false;
    std::vector<std::string> problems;
    // East's alerted opening of the first board, and what the test does once the program
    // has recorded it (it then asks for South's call).
    std::string opening = "EAST BIDS 1C ALERT. Could be short: 2+ clubs, 11-21 points";
    std::function<void()> afterOpening;

private:
    void line(const std::string& text) {
        const std::string bytes = text + "\r\n";
        m_peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
        m_peer->flush();
    }

    void startBoard() {
        for (int seat = 0; seat < 4; ++seat) m_hands[seat] = cardsOf(kHands[seat]);
        m_eastCalls = 0;
        m_trick.clear();
        m_played = 0;
        line("START OF BOARD");
    }

    // The card of `seat`: West leads from the top; the others follow suit with their
    // lowest card, or discard their lowest.
    int cardOf(int seat) {
        const std::set<int>& hand = m_hands[seat];
        if (m_trick.empty()) return *hand.begin();
        const int led = m_trick.front() / 13;
        int chosen = -1;
        for (int card : hand) {
            if (card / 13 == led) chosen = card;
        }
        return chosen >= 0 ? chosen : *hand.rbegin();
    }

    void play(int seat) {
        const int card = cardOf(seat);
        m_hands[seat].erase(card);
        m_trick.push_back(card);
        if (m_trick.size() == 4) m_trick.clear();
        line(std::string(kSeats[seat]) + " PLAYS " + kRanks[card % 13] + kSuits[card / 13]);
        if (!m_hands[0].empty() || !m_hands[1].empty() || !m_hands[2].empty() ||
            !m_hands[3].empty())
            return;
        // The last card: the next board, or the end of the connection.
        m_cards.stop();
        ++boardsDone;
        QTimer::singleShot(20, m_peer, [this] {
            if (boardsDone < m_boards) startBoard();
            else line("DISCONNECT");
        });
    }

    void handle(const std::string& text) {
        const std::string ready = "NORTH ready for ";
        if (text.rfind("Connecting", 0) == 0) {
            line("NORTH SEATED");
        } else if (text == "NORTH ready for teams") {
            line("TEAMS : N/S : \"A\" E/W : \"B\"");
        } else if (text == "NORTH ready to start") {
            startBoard();
        } else if (text == "NORTH ready for deal") {
            line("BOARD NUMBER " + std::to_string(boardsDone + 1) +
                 ". DEALER NORTH. NEITHER VULNERABLE");
        } else if (text == "NORTH ready for cards") {
            line("NORTH'S CARDS : " + kHands[0]);
        } else if (text.rfind(ready + "EAST's bid", 0) == 0) {
            const bool open = m_eastCalls++ == 0 && !alerted;
            alerted = alerted || open;
            line(open ? opening : "EAST PASSES");
        } else if (text.rfind(ready + "SOUTH's bid", 0) == 0) {
            if (m_eastCalls == 1 && boardsDone == 0 && afterOpening) afterOpening();
            line("SOUTH BIDS 1NT");
        } else if (text.rfind(ready + "WEST's bid", 0) == 0) {
            line("WEST PASSES");
        } else if (text == ready + "WEST's card to trick 1") {
            if (!m_cards.isActive()) m_cards.start();
        } else if (text.find("'s card to trick ") != std::string::npos) {
            // The cards are on their way already.
        } else if (text.rfind("NORTH PASSES", 0) != 0) {  // with or without its ranges
            problems.push_back("unexpected: " + text);
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    std::string m_text;
    int m_boards = 0;
    int m_eastCalls = 0;
    std::array<std::set<int>, 4> m_hands;
    std::vector<int> m_trick;
    // West wins every trick: the seats play West, North, East, South each time.
    static constexpr int kSeatOrder[] = {3, 0, 2, 1};
    int m_played = 0;
    QTimer m_cards;
};

class TableManagerLinkTest : public test::ProgramFixture {
protected:
    std::string options() const override {
        return "PlayLevel=0\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
               "FixRandom=1\r\nYourSeat=0\r\nDelayAfterTrick=1\r\n"
               "[OneHand/Table Manager]\r\nOneHandPlay=2\r\nServerIPAddress=127.0.0.1\r\n"
               "SocketPortNo=" +
               std::to_string(manager.port()) +
               "\r\nTMTiming=10\r\nSocketLog=1\r\n"
               "[Development Options]\r\nAutomaticRecording=1\r\n";
    }

    // Connect from the Network menu, the dialog's address and port confirmed; then the
    // manager's boards, until it disconnects.
    void playSession(int boards) {
        manager.expect(boards);
        test::ModalScript script;
        script.then("TDilgIPad",
                    [](QWidget* w) { w->findChild<QPushButton*>("BitBtn1")->click(); });
        menuItem("ConnectCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
        ASSERT_TRUE(waitFor([] { return state::Net.SocketConnected == 1; }));
        ASSERT_TRUE(waitFor([this] {
            return !manager.problems.empty() || state::Net.SocketConnected == 0;
        })) << root.read("prog/QVSocket.Log");
        ASSERT_TRUE(manager.problems.empty()) << manager.problems.front();
        EXPECT_EQ(manager.boardsDone, boards);
        const std::string log = root.read("prog/QVSocket.Log");
        EXPECT_EQ(log.find("<!>"), std::string::npos) << log;
    }

    Manager manager;
};

TEST_F(TableManagerLinkTest, AnAlertedCallShowsItsExplanationAndTheBoardsWrapPast32) {
    ASSERT_TRUE(startUp());
    // The first board's 1C comes with an explanation: the four-seat dialog shows it.
    QString shown;
    bool visible = false;
    test::ModalScript dialog;
    dialog.then("TDilgBinf", [&](QWidget* w) {
        auto* binf = static_cast<options::TDilgBinf*>(w);
        visible = binf->MemoAlert->isVisible();
        shown = binf->MemoAlert->toPlainText();
        binf->BitBtn1->click();  // and "Are you sure to OK?" is answered Yes
    });
    playSession(1);
    EXPECT_TRUE(dialog.done()) << dialog.pending();
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown.toStdString(), "could be short: 2+ clubs, 11-21 points");
    EXPECT_EQ(Glob.TableManagerExplanation, "could be short: 2+ clubs, 11-21 points");
    EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[0], 1);

    // A second session of 33 boards: its TEAMS line keeps the first session in
    // LASTSESS.REC; the 33rd board starts a new set, and the 32 before go to LASTSESSa.REC.
    playSession(33);
    const std::string first = root.read("prog/LASTSESS.REC");
    EXPECT_EQ(first.rfind("<Hand Record>", 0), 0u);
    EXPECT_EQ(first.find("<Hand Record>", 1), std::string::npos) << "one board";
    const std::string set = root.read("prog/LASTSESSa.REC");
    int records = 0;
    for (std::size_t at = set.find("<Hand Record>"); at != std::string::npos;
         at = set.find("<Hand Record>", at + 1))
        ++records;
    EXPECT_EQ(records, 32);
    EXPECT_EQ(Glob.BoardNumber, 1) << "the 33rd board is the first of the new set";
    EXPECT_EQ(LastSessIndex, 2);
    EXPECT_EQ(root.read("prog/LASTSESS.REC"), first);
}

// The Olympus dialogue: the manager states the ranges of its calls, and the program
// states its own.
class TableManagerOlympusTest : public TableManagerLinkTest {
protected:
    std::string options() const override {
        std::string text = TableManagerLinkTest::options();
        text.insert(text.find("TMTiming="), "OlympusProject=1\r\n");
        return text;
    }
};

// East's explained opening narrows East's certain and stated ranges, and the engine records
// the call with the stated ones: once it is recorded they are East's ranges in the auction
// too, where the engine's own reading of 1C would have left them much wider.
TEST_F(TableManagerOlympusTest, AnExplainedCallGivesTheCallersRangesOnceItIsRecorded) {
    ASSERT_TRUE(startUp());
    manager.opening = "EAST BIDS 1C ALERT. HCP=15-17, TOTAL=15-18, C=2-5, S=0-3.";
    engine::SeatInferenceRecord recorded{};
    bool seen = false;
    manager.afterOpening = [&] {
        recorded = engine::Engine.inference.SeatInference;
        seen = true;
    };
    playSession(1);
    ASSERT_TRUE(seen);
    const int east = 2;
    const auto range = [](int min, int max) {
        return std::to_string(min) + "-" + std::to_string(max);
    };
    const auto& r = recorded;
    EXPECT_EQ(range(r.CHcpMin[east], r.CHcpMax[east]), "15-17") << "certain";
    EXPECT_EQ(range(r.PHcpMin[east], r.PHcpMax[east]), "15-17") << "stated";
    EXPECT_EQ(range(r.WHcpMin[east], r.WHcpMax[east]), "15-17") << "auction";
    EXPECT_EQ(range(r.PTpMin[east], r.PTpMax[east]), "15-18");
    EXPECT_EQ(range(r.WTpMin[east], r.WTpMax[east]), "15-18");
    for (const auto& [suit, expected] : {std::pair{0, "2-5"}, {3, "0-3"}, {1, "0-13"}}) {
        EXPECT_EQ(range(r.CLenMin[suit][east], r.CLenMax[suit][east]), expected) << suit;
        EXPECT_EQ(range(r.PLenMin[suit][east], r.PLenMax[suit][east]), expected) << suit;
        EXPECT_EQ(range(r.WLenMin[suit][east], r.WLenMax[suit][east]), expected) << suit;
    }
    EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[0], 1);
}

// The robot host's SETNSSYSTEM loads another North-South system: the browser, whose tree
// was built for the system before, builds the new system's tree when next shown.
TEST_F(TableManagerLinkTest, ANewSystemOfTheRobotHostIsWhatTheBrowserShows) {
    // TST: the installed system's tables and a third one, under a title of its own. Its
    // table count is not the one loaded at start-up.
    const std::filesystem::path bidsys = root.path() / "bidsys";
    std::filesystem::copy_file(bidsys / "BIDTBL00.ACS", bidsys / "BIDTBL00.TST");
    std::filesystem::copy_file(bidsys / "BIDTBL01.ACS", bidsys / "BIDTBL01.TST");
    std::filesystem::copy_file(bidsys / "BIDTBL01.ACS", bidsys / "BIDTBL02.TST");
    std::string alert = root.read("bidsys/ALERT.ACS");
    ASSERT_EQ(alert.substr(0, 9), "      '02");
    alert[8] = '3';
    root.write("bidsys/ALERT.TST", alert);
    std::string card = root.read("bidsys/CONVEN.ACS");
    const std::size_t title = card.find("TITLE              :") + 20;
    card.replace(title, card.find('\r', title) - title, "Three tables");
    root.write("bidsys/CONVEN.TST", card);
    ASSERT_TRUE(startUp());
    ASSERT_EQ(Glob.TableCounts[0], 2);

    menuItem("BiddingSystemBrowserCmd")->trigger();
    options::TFormBrow* browser = options::BrowserWindow();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->windowTitle().startsWith("ACS - "));
    ASSERT_FALSE(browser->nodes(0).empty());
    browser->close();

    network::HandlePipeCommand("SETNSSYSTEM TST");
    ASSERT_EQ(Glob.SystemCodes[0], "TST");
    EXPECT_EQ(Glob.TableCounts[0], 3);
    EXPECT_EQ(Glob.SystemTitles[0], "Three tables");
    EXPECT_TRUE(browser->nodes(0).empty()) << "the old system's tree is gone";
    menuItem("BiddingSystemBrowserCmd")->trigger();
    EXPECT_EQ(browser->windowTitle(), "TST - Three tables");
    EXPECT_FALSE(browser->nodes(0).empty());
}

}  // namespace
}  // namespace quorvel::game
