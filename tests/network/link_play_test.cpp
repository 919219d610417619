// Whole boards over the robot pipe and the Table Manager with the drivers alone, as a
// program without a window runs them (and without its start-up: only the link mode is
// set). The test is the host or manager: it knows the four hands, plays its seats' lowest
// legal cards and checks every card the program plays.
#include <fstream>
#include <sstream>

#include "game/game_fixture.h"
#include "network/link_board.h"
#include "network/network_services.h"
#include "network/table_manager.h"
#include "support/table_model.h"
#include "table/game_step.h"

namespace quorvel::network {
using namespace state::seat_kind;

namespace {

using quorvel::test::Board;
using quorvel::test::cardsOf;
using quorvel::test::cardWord;
using quorvel::test::kNext;
using quorvel::test::TableModel;

constexpr const char* kSeatWords[] = {"NORTH", "SOUTH", "EAST", "WEST"};

class LinkPlayTest : public game::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        resetLinkState();
        Links = silentLinkHooks();
        state::DataFolders.ProgramFolder = program.path().string() + "/";
        written.clear();
        Config.PlayLevel = 1;
    }
    void TearDown() override {
        CloseRobotPipe();
        resetLinkState();
        Links = silentLinkHooks();
        GameTest::TearDown();
    }

    // The link as the program's options set it: the program plays `seat` as the
    // computer, the three other seats come from the link.
    static void linkAt(int mode, int seat) {
        Config.OneHandPlay = mode;
        Config.Claim = 0;
        Config.Concede = 0;
        Config.DelayAfterTrick = 4;
        Glob.PlayerMode = state::player_mode::MultiControl;
        Glob.YourSeat = seat;
        Glob.SeatKinds.fill(User);
        Glob.SeatKinds[seat] = Computer;
    }

    // The referee's model at the start of the play of the contract the auction ended in.
    static void startPlay(TableModel& model) {
        model.declarer = Glob.Declarer;
        model.dummy = Glob.Dummy;
        model.leader = kNext[Glob.Declarer];
        model.strain = static_cast<int>(quorvel::test::kSuits.find(Glob.ContractText.str()[1]));
    }

    std::string log(const char* name) const {
        std::ifstream in(program.path() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    quorvel::test::TempFolder program;
    static inline std::string written;  // what the program sent, CR LF after each line
};

// ---- The robot pipe ----

class PipePlayTest : public LinkPlayTest {
protected:
    void SetUp() override {
        LinkPlayTest::SetUp();
        linkAt(state::link_mode::Pipe, 0);
        Config.PipeLog = 1;
        StartPipeLog();
        Links.openPipe = [] { return std::string(); };
        Links.writePipe = [](const std::string& bytes) {
            written += bytes;
            return true;
        };
        ASSERT_TRUE(OpenRobotPipe().connected);
    }

    // A command, and the program's answer to it ("" when none came).
    static std::string ask(const std::string& command) {
        written.clear();
        HandlePipeCommand(command);
        return written.substr(0, written.find("\r\n"));
    }

    // One card: PLAY for North and South (the program declares from North), the host's
    // lowest legal card for East and West.
    void playOne(TableModel& model) {
        const int seat = model.leader;
        int card = model.lowestLegal(seat);
        if (seat == 0 || seat == 1) {
            const std::string answer = ask("PLAY");
            const auto cards = cardsOf(answer.size() == 2 ? answer.substr(1) + answer[0] : "");
            card = cards.size() == 1 ? *cards.begin() : -1;
            ASSERT_TRUE(model.legal(seat, card))
                << "PLAY for " << kSeatWords[seat] << " at trick " << model.trickNumber()
                << " answered \"" << answer << "\"\n"
                << log("QVPipe.Log");
        } else {
            ASSERT_EQ(ask("PLAYMADE " + cardWord(card)), "OK");
        }
        model.play(seat, card);
    }
};

// The program declares from North and plays dummy's cards as well, so no command names
// them: only the record of the play knows they are gone. Dummy's hand told again at trick
// 9 holds them: it is refused and logged, the deal stays as it was, and every PLAY after
// it is answered with a card the seat may play.
TEST_F(PipePlayTest, DummysHandToldAgainLateIsRefusedAndThePlayGoesOn) {
    const Board board{0,
                      {"S AKQJT. H AKQ. D AK. C 432.", "S 987. H JT9. D QJT9. C AKQ.",
                       "S 6543. H 8765. D 8765. C J.", "S 2. H 432. D 432. C T98765."},
                      {}};
    TableModel model(board);
    for (const char* command : {"NEW", "SETSCORING IMP", "SETROBOT NORTH", "SETVULN NONE",
                                "SETDEALER NORTH", "SETHAND N S AKQJT H AKQ D AK C 432"}) {
        ASSERT_EQ(ask(command), "OK") << command;
    }
    ASSERT_NE(ask("BID").substr(0, 1), "P");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ask("BIDMADE P"), "OK") << i;
    ASSERT_EQ(Glob.Declarer, 0);
    startPlay(model);
    playOne(model);  // East's lead starts the play
    const std::string dummy = "SETHAND S " + board.hands[1];
    ASSERT_EQ(ask(dummy), "OK");
    while (model.played < 32) {
        playOne(model);
        if (HasFatalFailure()) return;
    }

    ASSERT_EQ(Glob.TrickNumber, 9);
    const auto deal = engine::Engine.deals.BoardDeal.Deal;
    EXPECT_EQ(ask(dummy), "OK");
    EXPECT_NE(log("QVPipe.Log")
                  .find("<!> Dummy's hand refused (it holds a card already played): " + dummy),
              std::string::npos)
        << log("QVPipe.Log");
    EXPECT_EQ(engine::Engine.deals.BoardDeal.Deal, deal);
    while (model.played < 52) {
        playOne(model);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Glob.NextPlayerKind, Ended);
}

// ---- The Table Manager ----

class TableManagerPlayTest : public LinkPlayTest {
protected:
    void SetUp() override {
        LinkPlayTest::SetUp();
        Links.sendBytes = [](const std::string& bytes) { written += bytes; };
    }

    // The manager's line; the program then runs until it waits: the Timer4 ticks take
    // the buffered lines, the game step makes the computer's calls.
    void feed(const std::string& line) {
        transcript += "> " + line + "\n";
        TableManagerReceived(line + "\r\n");
        for (int i = 0; i < 1000; ++i) {
            if (Net.TableManagerReceiveBuffer.count() > 0) {
                Timer4Timer();
            } else if (game::test::Log.timer1 >= 0) {
                table::GameStep();
            } else {
                return;
            }
        }
    }

    // The oldest line the program sent and the manager has not read, "" when none.
    std::string nextLine() {
        const auto end = written.find("\r\n");
        if (end == std::string::npos) return {};
        const std::string line = written.substr(0, end);
        written.erase(0, end + 2);
        transcript += "< " + line + "\n";
        return line;
    }

    // The board with the program at `seat` as dummy: the manager makes the calls of its
    // seats from the board and plays every card, each seat's lowest legal one, when the
    // program asks for it. False at a line that does not fit the dialogue.
    bool playAsDummy(const Board& board, int seat) {
        linkAt(state::link_mode::TableManager, seat);
        const std::string own = kSeatWords[seat];
        TableManagerConnected();
        feed(own + " SEATED");
        feed("TEAMS : N/S : \"A\" E/W : \"B\"");
        feed("START OF BOARD");
        feed("BOARD NUMBER 1. DEALER " + std::string(kSeatWords[board.dealer]) +
             ". NEITHER VULNERABLE");
        written.clear();
        feed(own + "'S CARDS : " + board.hands[seat]);
        TableModel model(board);
        std::array<std::size_t, 4> calls{};
        while (Glob.GamePhase != state::Phase::Play || Glob.NextPlayerKind != Ended) {
            const std::string line = nextLine();
            int asked = -1;
            for (int s = 0; s < 4; ++s) {
                if (line.rfind(own + " ready for " + kSeatWords[s] + "'s ", 0) == 0) asked = s;
            }
            if (asked >= 0 && line.ends_with("'s bid")) {
                const auto& mine = board.calls[asked];
                const std::size_t k = calls[asked]++;
                feed(std::string(kSeatWords[asked]) + " " + (k < mine.size() ? mine[k] : "PASSES"));
            } else if (asked >= 0 && line.find("'s card to trick") != std::string::npos) {
                if (model.declarer < 0) startPlay(model);
                const int card = model.lowestLegal(asked);
                model.play(asked, card);
                feed(std::string(kSeatWords[asked]) + " PLAYS " + cardWord(card));
            } else if (line.rfind(own + " ", 0) != 0 || line.find("ready") != std::string::npos) {
                return false;  // nothing, or anything but the program's own call
            }
        }
        return true;
    }

    std::string transcript;  // "> " the manager's lines, "< " the program's
};

// The program is North, dummy in South's 4S. West's 7D at trick 11, a discard (West is out
// of spades), is a card West may play: the hidden hands the program made up give West a
// spade still, and a board that checked the manager's cards against them refused the 7D
// with "ILLEGAL PLAY". The board is played to its last card and stored with the real deal.
TEST_F(TableManagerPlayTest, TheManagersLegalCardsAreTakenToTheLastTrick) {
    Board board{1,
                {"S 5. H JT9652. D 52. C QT94.", "S QJ. H Q7. D JT96. C AJ653.",
                 "S A98764. H AK8. D AK. C 72.", "S KT32. H 43. D Q8743. C K8."},
                {}};
    board.calls[1] = {"BIDS 4S"};
    ASSERT_TRUE(playAsDummy(board, 0)) << transcript;
    ASSERT_EQ(Glob.Declarer, 1);
    EXPECT_NE(transcript.find("> WEST PLAYS 7D\n< NORTH ready for NORTH's card to trick 11\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(Glob.TrickNumber, 14);
    for (int seat = 0; seat < 4; ++seat) {
        const ParsedHand dealt = parseHandText(board.hands[seat]);
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals[0][seat][suit], dealt.masks[suit])
                << kSeatWords[seat] << " suit " << suit;
        }
    }
}

}  // namespace
}  // namespace quorvel::network
