// Whole boards over the robot pipe and the Table Manager with the drivers alone, as a
// program without a window runs them (and without its start-up: only the link mode is
// set). The test is the host or manager: it knows the four hands, plays its seats' lowest
// legal cards and checks every card the program plays.
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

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

// North opens and declares, East leads.
const Board kNorthDeclares{0,
                           {"S AKQJT. H AKQ. D AK. C 432.", "S 987. H JT9. D QJT9. C AKQ.",
                            "S 6543. H 8765. D 8765. C J.", "S 2. H 432. D 432. C T98765."},
                           {}};

// The same deal with North's 4S given: the program defends as East.
const Board kEastDefends = [] {
    Board board = kNorthDeclares;
    board.calls[0] = {"BIDS 4S"};
    return board;
}();

// A card given for a seat that cannot hold it, in place of the board's card `at` (counted
// from 0). With the program at North, declaring, West's first card: East has led and South
// (dummy, its hand told) has played. With the program at East, defending, dummy's first card
// after East's lead.
struct WrongCard {
    const char* name;
    int program;  // 0 North on kNorthDeclares, 2 East on kEastDefends
    int at;
    int (*card)(const TableModel& model);
    const char* why;  // as the log says it
};
const WrongCard kWrongCards[] = {
    {"this program's hand", 0, 2, [](const TableModel& m) { return *m.hands[0].begin(); },
     "this program's hand holds it"},
    {"dummy's shown hand", 0, 2, [](const TableModel& m) { return *m.hands[1].begin(); },
     "dummy's hand holds it"},
    {"a card already played", 0, 2, [](const TableModel& m) { return m.trick.front().second; },
     "it was played already"},
    // Dummy holds every suit at its first card: any card of another suit is a revoke.
    {"a revoke from dummy's shown hand", 2, 1,
     [](const TableModel& m) {
         const int led = m.trick.front().second / 13;
         const auto& held = m.hands[m.dummy];
         return *std::find_if(held.begin(), held.end(), [&](int c) { return c / 13 != led; });
     },
     "the seat's hand holds the suit led"},
};

// Who holds what, as the link and the engine see it: a refused card leaves it as it was.
struct DealState {
    std::array<std::array<int, 13>, 4> owners = LinkCardOwner;
    state::HandStrings hands = Glob.WorkingHands;
    engine::SuitSeatMasks deal = engine::Engine.deals.BoardDeal.Deal;
    engine::SuitSeatMasks work = engine::Engine.deals.WorkDeal.Deal;
    int trick = Glob.TrickNumber, card = Glob.CardInTrick;
    bool operator==(const DealState&) const = default;
};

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

    // The board just played is stored in the session with the real deal.
    static void expectStoredDeal(const Board& board) {
        const auto& stored = engine::Engine.deals.SessionDeals.Deals[Glob.BoardCount - 1];
        for (int seat = 0; seat < 4; ++seat) {
            const ParsedHand dealt = parseHandText(board.hands[seat]);
            for (int suit = 0; suit < 4; ++suit) {
                EXPECT_EQ(stored[seat][suit], dealt.masks[suit])
                    << kSeatWords[seat] << " suit " << suit;
            }
        }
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

    // NEW to the end of the auction of kNorthDeclares, the program at North (it opens) or
    // East (the host gives North's 4S); the others pass, North declares. `between` runs
    // after each call with the number of calls made. The referee's model then starts the
    // play.
    void auction(TableModel& model, int program = 0,
                 const std::function<void(int calls)>& between = {}) {
        const std::string seat = kSeatWords[program];
        for (const std::string& command :
             {std::string("NEW"), std::string("SETSCORING IMP"), "SETROBOT " + seat,
              std::string("SETVULN NONE"), std::string("SETDEALER NORTH"),
              "SETHAND " + seat.substr(0, 1) + " " + kNorthDeclares.hands[program]}) {
            ASSERT_EQ(ask(command), "OK") << command;
        }
        programSeats = program == 0 ? std::set<int>{0, 1} : std::set<int>{program};
        const std::vector<std::string> calls =
            program == 0 ? std::vector<std::string>{"BID", "BIDMADE P", "BIDMADE P", "BIDMADE P"}
                         : std::vector<std::string>{"BIDMADE 4S", "BID", "BIDMADE P", "BIDMADE P"};
        if (between) between(0);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::string answer = ask(calls[i]);
            if (calls[i] != "BID") {
                ASSERT_EQ(answer, "OK") << i;
            } else if (program == 0) {
                ASSERT_NE(answer.substr(0, 1), "P");
            } else {
                ASSERT_EQ(answer, "P  ");
            }
            if (between) between(static_cast<int>(i) + 1);
        }
        ASSERT_EQ(Glob.Declarer, 0);
        startPlay(model);
    }

    // One card: PLAY for the seats the program plays (North and South when it declares
    // from North), the host's lowest legal card for the others.
    void playOne(TableModel& model) {
        const int seat = model.leader;
        int card = model.lowestLegal(seat);
        if (programSeats.count(seat)) {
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

    // kNorthDeclares from NEW to its last card, the program at North, dummy's cards told
    // after the opening lead: `at` runs once the auction holds `calls` calls (0 before the
    // first) and once `cards` cards are played, -1 for never.
    void playBoard(TableModel& model, int calls, int cards, const std::function<void()>& at) {
        auction(model, 0, [&](int made) {
            if (made == calls) at();
        });
        if (HasFatalFailure()) return;
        while (model.played < 52) {
            if (model.played == cards) at();
            playOne(model);
            if (HasFatalFailure()) return;
            if (model.played == 1) {
                ASSERT_EQ(ask("SETHAND S " + kNorthDeclares.hands[1]), "OK");
            }
        }
    }

    std::set<int> programSeats;
};

// The program declares from North and plays dummy's cards as well, so no command names
// them: only the record of the play knows they are gone. Dummy's hand told again at trick
// 9 holds them: it is refused and logged, the deal stays as it was, and every PLAY after
// it is answered with a card the seat may play.
TEST_F(PipePlayTest, DummysHandToldAgainLateIsRefusedAndThePlayGoesOn) {
    TableModel model(kNorthDeclares);
    auction(model);
    playOne(model);  // East's lead starts the play
    const std::string dummy = "SETHAND S " + kNorthDeclares.hands[1];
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

// A card the host gives for a seat that cannot hold it is refused, "ILLEGAL PLAY" then
// "OK", logged with the card and the seat, and the deal is left as it was: the right card
// is taken then, and the board is played out and stored with the real deal.
TEST_F(PipePlayTest, ACardTheSeatCannotHoldIsRefusedAndTheBoardGoesOn) {
    for (const WrongCard& row : kWrongCards) {
        SCOPED_TRACE(row.name);
        TableModel model(kNorthDeclares);
        auction(model, row.program);
        if (HasFatalFailure()) return;
        while (model.played < 52) {
            if (model.played == row.at) {
                const int seat = model.leader;
                const std::string word = cardWord(row.card(model));
                const DealState before;
                written.clear();
                HandlePipeCommand("PLAYMADE " + word);
                EXPECT_EQ(written, "ILLEGAL PLAY\r\nOK\r\n");
                EXPECT_TRUE(DealState() == before);
                EXPECT_NE(log("QVPipe.Log")
                              .find("<!> Card refused (" + word + " for " + kSeatWords[seat] +
                                    ": " + row.why + "): PLAYMADE " + word),
                          std::string::npos)
                    << log("QVPipe.Log");
            }
            playOne(model);
            if (HasFatalFailure()) return;
            if (model.played == 1) {
                ASSERT_EQ(ask("SETHAND S " + kNorthDeclares.hands[1]), "OK");
            }
        }
        EXPECT_EQ(Glob.NextPlayerKind, Ended);
        expectStoredDeal(kNorthDeclares);
    }
}

// The program's seat holds the hand the host told it: SETROBOT during a board, in its
// auction or its play, is answered "OK" and logged as refused, the seat and the deal left
// as they were, and the board is played out and stored with the real deal. After the last
// card the seat changes again (and back after NEW).
TEST_F(PipePlayTest, ASeatChangeDuringABoardIsRefusedAndTheBoardGoesOn) {
    const struct {
        const char* command;
        int calls;  // made before it, or -1
        int cards;  // played before it, or -1
        const char* why;
    } rows[] = {
        {"SETROBOT WEST", 2, -1, "the board is in its auction"},
        {"SETROBOT EAST", -1, 10, "the board is in its play"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        int refusals = 0;
        const auto refused = [&] {
            ++refusals;
            const DealState before;
            const auto kinds = Glob.SeatKinds;
            written.clear();
            HandlePipeCommand(row.command);
            EXPECT_EQ(written, "OK\r\n");
            EXPECT_EQ(Glob.YourSeat, 0);
            EXPECT_EQ(Glob.SeatKinds, kinds);
            EXPECT_TRUE(DealState() == before);
            EXPECT_NE(
                log("QVPipe.Log")
                    .find(std::string("<!> SETROBOT refused (") + row.why + "): " + row.command),
                std::string::npos)
                << log("QVPipe.Log");
        };
        TableModel model(kNorthDeclares);
        playBoard(model, row.calls, row.cards, refused);
        if (HasFatalFailure()) return;
        EXPECT_EQ(refusals, 1);
        EXPECT_EQ(Glob.NextPlayerKind, Ended);
        expectStoredDeal(kNorthDeclares);
        EXPECT_EQ(ask("SETROBOT EAST"), "OK");
        EXPECT_EQ(Glob.YourSeat, 2);
    }
}

// A call or card the host gives that is refused is answered with the refusal and then
// "OK", whoever refuses it: out of turn, naming no call, not above the last call (the
// drivers' refusal), or a card for a seat the program plays. BID and PLAY keep their
// one-line answer. Nothing of the board changes, and it is played out and stored with the
// real deal. The program is North and declares.
TEST_F(PipePlayTest, ARefusedCallOrCardIsAnsweredWithItsRefusalAndThenOK) {
    const struct {
        const char* name;
        int calls;  // made before it, or -1
        int cards;  // played before it, or -1; 52 after the last card
        std::string (*command)(const TableModel&);
        const char* answer;
        const char* why;  // logged before the command, or "" when the drivers refuse
    } rows[] = {
        {"a call at the program's turn", 0, -1, [](const TableModel&) { return std::string("BIDMADE 1C"); },
         "ILLEGAL BID\r\nOK\r\n", "Call refused"},
        {"a call naming no call", 1, -1, [](const TableModel&) { return std::string("BIDMADE ZZ"); },
         "ILLEGAL BID\r\nOK\r\n", "Call refused"},
        {"a call not above North's opening", 1, -1,
         [](const TableModel&) { return "BIDMADE " + state::TrimBlanks(Glob.CurrentCall.str()); },
         "ILLEGAL BID\r\nOK\r\n", ""},
        {"a card during the auction", 1, -1, [](const TableModel&) { return std::string("PLAYMADE 2S"); },
         "ILLEGAL PLAY\r\nOK\r\n", "Card out of turn"},
        {"a call after the last pass", -1, 0, [](const TableModel&) { return std::string("BIDMADE P"); },
         "ILLEGAL BID\r\nOK\r\n", "Call refused"},
        {"BID after the last pass", -1, 0, [](const TableModel&) { return std::string("BID"); },
         "ILLEGAL BID\r\n", "BID out of turn"},
        {"a card for dummy, played by the program", -1, 1,
         [](const TableModel& m) { return "PLAYMADE " + cardWord(m.lowestLegal(1)); },
         "ILLEGAL PLAY\r\nOK\r\n", "Card out of turn"},
        {"PLAY at the host's turn", -1, 2, [](const TableModel&) { return std::string("PLAY"); },
         "ILLEGAL PLAY\r\n", "PLAY out of turn"},
        {"a card at the program's turn", -1, 3,
         [](const TableModel& m) { return "PLAYMADE " + cardWord(m.lowestLegal(0)); },
         "ILLEGAL PLAY\r\nOK\r\n", "Card out of turn"},
        {"a card after the last one", -1, 52, [](const TableModel&) { return std::string("PLAYMADE 2S"); },
         "ILLEGAL PLAY\r\nOK\r\n", "Card out of turn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableModel model(kNorthDeclares);
        const auto refused = [&] {
            const std::string command = row.command(model);
            const DealState before;
            const int seat = Glob.SeatToAct, caller = Glob.NextCallerKind, player = Glob.NextPlayerKind;
            const std::size_t logged = log("QVPipe.Log").size();
            written.clear();
            HandlePipeCommand(command);
            EXPECT_EQ(written, row.answer) << command;
            EXPECT_TRUE(DealState() == before);
            EXPECT_EQ(Glob.SeatToAct, seat);
            EXPECT_EQ(Glob.NextCallerKind, caller);
            EXPECT_EQ(Glob.NextPlayerKind, player);
            // The pipe's own refusals are logged with why; the drivers' are not logged here.
            const std::string newLog = log("QVPipe.Log").substr(logged);
            if (*row.why != '\0') {
                EXPECT_NE(newLog.find("<!> " + std::string(row.why) + ": " + command), std::string::npos)
                    << newLog;
            } else {
                EXPECT_EQ(newLog.find("<!>"), std::string::npos) << newLog;
            }
        };
        playBoard(model, row.calls, row.cards, refused);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Glob.NextPlayerKind, Ended);
        if (row.cards == 52) refused();
        expectStoredDeal(kNorthDeclares);
    }
}

// As declarer, asked to play from dummy before dummy's cards are told, the program knows
// none of them: it refuses and says why, and plays once the host has told them.
TEST_F(PipePlayTest, PlayFromDummyBeforeItsHandIsToldIsRefused) {
    TableModel model(kNorthDeclares);
    auction(model);
    playOne(model);  // East's lead
    const DealState before;
    written.clear();
    HandlePipeCommand("PLAY");
    EXPECT_EQ(written, "ILLEGAL PLAY\r\n");
    EXPECT_TRUE(DealState() == before);
    EXPECT_NE(log("QVPipe.Log").find("<!> PLAY refused: dummy's hand not given"), std::string::npos)
        << log("QVPipe.Log");
    ASSERT_EQ(ask("SETHAND S " + kNorthDeclares.hands[1]), "OK");
    while (model.played < 52) {
        playOne(model);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Glob.NextPlayerKind, Ended);
    expectStoredDeal(kNorthDeclares);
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

    // The board with the program at `seat`: the manager makes the calls of its seats from
    // the board, tells dummy's cards when asked, plays each of its seats' lowest legal card
    // when the program asks for it and says when a seat the program plays is to lead (the
    // opening lead too);
    // `before` runs before each card it gives. False at a line that does not fit the
    // dialogue.
    bool playAt(const Board& board, int seat,
                const std::function<void(const TableModel&)>& before = {}) {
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
        // After a trick the program waits to be told when a seat it plays is to lead.
        const auto toLead = [&](bool trickDone) {
            const int leader = model.leader;
            const bool programs = (leader == seat && seat != model.dummy) ||
                                  (leader == model.dummy && seat == model.declarer);
            if (trickDone && programs && model.played < 52)
                feed(std::string(kSeatWords[leader]) + " TO LEAD");
        };
        while (Glob.GamePhase != state::Phase::Play || Glob.NextPlayerKind != Ended) {
            const std::string line = nextLine();
            int asked = -1;
            for (int s = 0; s < 4; ++s) {
                if (line.rfind(own + " ready for " + kSeatWords[s] + "'s ", 0) == 0) asked = s;
            }
            const auto plays = line.find(" plays ");
            if (model.declarer < 0 && Glob.GamePhase == state::Phase::Play) startPlay(model);
            if (asked >= 0 && line.ends_with("'s bid")) {
                const auto& mine = board.calls[asked];
                const std::size_t k = calls[asked]++;
                feed(std::string(kSeatWords[asked]) + " " + (k < mine.size() ? mine[k] : "PASSES"));
            } else if (asked >= 0 && line.find("'s card to trick") != std::string::npos) {
                if (before) before(model);
                const int card = model.lowestLegal(asked);
                const bool trickDone = model.play(asked, card);
                feed(std::string(kSeatWords[asked]) + " PLAYS " + cardWord(card));
                toLead(trickDone);
            } else if (line.empty() && Glob.GamePhase == state::Phase::Auction &&
                       Glob.NextCallerKind == Ended && kNext[Glob.Declarer & 3] == seat) {
                feed(own + " TO LEAD");  // the program makes the opening lead
            } else if (line == own + " ready for dummy") {
                feed("DUMMY'S CARDS : " + board.hands[model.dummy]);
            } else if (plays != std::string::npos && plays + 9 == line.size()) {
                // The program's card, its own or dummy's.
                const int actor = static_cast<int>(
                    std::find(std::begin(kSeatWords), std::end(kSeatWords), line.substr(0, plays)) -
                    std::begin(kSeatWords));
                const auto card = cardsOf(line.substr(plays + 8, 1) + line[plays + 7]);
                if (actor > 3 || card.size() != 1 || !model.legal(actor, *card.begin()))
                    return false;
                toLead(model.play(actor, *card.begin()));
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
    ASSERT_TRUE(playAt(board, 0)) << transcript;
    ASSERT_EQ(Glob.Declarer, 1);
    EXPECT_NE(transcript.find("> WEST PLAYS 7D\n< NORTH ready for NORTH's card to trick 11\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(Glob.TrickNumber, 14);
    expectStoredDeal(board);
}

// A card the manager gives for a seat that cannot hold it is refused with "ILLEGAL PLAY"
// and logged with the card and the seat, the deal left as it was: the right card is taken
// then, and the board is played out and stored with the real deal.
TEST_F(TableManagerPlayTest, ACardTheSeatCannotHoldIsRefusedAndTheBoardGoesOn) {
    Config.SocketLog = 1;
    for (const WrongCard& row : kWrongCards) {
        SCOPED_TRACE(row.name);
        resetLinkState();
        transcript.clear();
        bool given = false;
        const auto wrongCard = [&](const TableModel& model) {
            if (model.played != row.at) return;
            given = true;
            const std::string line =
                std::string(kSeatWords[model.leader]) + " PLAYS " + cardWord(row.card(model));
            const DealState before;
            const std::string unread = std::exchange(written, "");
            feed(line);
            EXPECT_EQ(written, "ILLEGAL PLAY\r\n");
            EXPECT_TRUE(DealState() == before);
            written = unread;
            EXPECT_NE(log("QVSocket.Log")
                          .find("<!> Card refused (" + line.substr(line.size() - 2) + " for " +
                                kSeatWords[model.leader] + ": " + row.why + "): " + line),
                      std::string::npos)
                << log("QVSocket.Log");
        };
        const Board& board = row.program == 0 ? kNorthDeclares : kEastDefends;
        ASSERT_TRUE(playAt(board, row.program, wrongCard)) << transcript;
        EXPECT_TRUE(given);
        EXPECT_EQ(Glob.TrickNumber, 14);
        expectStoredDeal(kNorthDeclares);
    }
}

}  // namespace
}  // namespace quorvel::network
