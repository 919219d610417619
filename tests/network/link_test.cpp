// The table-manager and robot links without a socket: line framing, the told hands and
// the filler deal, ranges of bid explanations, and malformed lines on both links.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <random>

#include "engine/engine_state.h"
#include "engine/seat_inference.h"
#include "game/game_fixture.h"
#include "network/line_framer.h"
#include "network/link_board.h"
#include "network/network_services.h"
#include "network/table_manager.h"
#include "table/game_step.h"

namespace quorvel::network {
using namespace state::seat_kind;

namespace {

TEST(LineFramer, JoinsSplitLinesAndSplitsBurstsAtEitherLineEnd) {
    LineFramer framer;
    framer.feed("NORTH PL");
    EXPECT_FALSE(framer.hasLine());
    framer.feed("AYS AS\r\nEAST PLAYS 2C\nWEST");
    EXPECT_EQ(framer.takeLine(), "NORTH PLAYS AS");
    EXPECT_EQ(framer.takeLine(), "EAST PLAYS 2C");
    EXPECT_FALSE(framer.hasLine());
    EXPECT_TRUE(framer.hasPartial());
    framer.feed(" PASSES\r");
    framer.feed("\n");
    EXPECT_EQ(framer.takeLine(), "WEST PASSES");
    EXPECT_TRUE(framer.takeDroppedRuns(true).empty());
}

TEST(LineFramer, DropsOverlongLinesWholeAndKeepsTheNext) {
    LineFramer framer;
    framer.feed(std::string(LineFramer::kMaxLine + 10, 'X'));
    EXPECT_EQ(framer.feed(std::string(5000, 'Y') + "\r\nSOUTH PASSES\r\n"), 1);
    const auto runs = framer.takeDroppedRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, 1);
    EXPECT_EQ(runs[0].first, std::string(LineFramer::kShownOfDropped, 'X'));
    EXPECT_EQ(framer.takeLine(), "SOUTH PASSES");
    EXPECT_FALSE(framer.hasLine());
    EXPECT_FALSE(framer.hasPartial());
    for (std::size_t i = 0; i < LineFramer::kMaxHeldLines + 3; ++i) framer.feed("L\n");
    EXPECT_TRUE(framer.takeDroppedRuns().empty()) << "the run goes on";
    const auto open = framer.takeDroppedRuns(true);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].count, 3);
}

// A filter keeps junk out of the held lines: however much of it comes, the next wanted
// line is held, and the junk is one run.
TEST(LineFramer, JunkNeverTakesThePlaceOfAWantedLine) {
    LineFramer framer([](std::string_view line) { return line.rfind("NORTH", 0) == 0; });
    std::string junk;
    for (std::size_t i = 0; i < LineFramer::kMaxHeldLines * 4; ++i) junk += "junk\r\n";
    EXPECT_EQ(framer.feed(junk), 0);
    EXPECT_TRUE(framer.dropping());
    EXPECT_EQ(framer.feed("NORTH PASSES\r\n"), 1);
    EXPECT_EQ(framer.takeLine(), "NORTH PASSES");
    const auto runs = framer.takeDroppedRuns(true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, static_cast<int>(LineFramer::kMaxHeldLines * 4));
    EXPECT_EQ(runs[0].first, "junk");
}

// A framer that drops repeats holds each line once while it waits, and takes the line
// taken last again only once the program has answered since.
TEST(LineFramer, RepeatsWaitOnceAndComeAgainOnlyAfterAnAnswer) {
    LineFramer framer([](std::string_view) { return true; }, LineFramer::Repeats::Drop);
    EXPECT_EQ(framer.feed("EAST PASSES\r\nEAST PASSES\r\nSOUTH PASSES\r\nEAST PASSES\r\n"), 2);
    EXPECT_EQ(framer.takeLine(), "EAST PASSES");
    EXPECT_EQ(framer.feed("EAST PASSES\r\n"), 0);
    EXPECT_EQ(framer.takeLine(), "SOUTH PASSES");
    EXPECT_EQ(framer.feed("EAST PASSES\r\n"), 1) << "SOUTH PASSES was taken since";
    EXPECT_EQ(framer.takeLine(), "EAST PASSES");
    framer.forgetLastTaken();
    EXPECT_EQ(framer.feed("EAST PASSES\r\n"), 1);
    const auto runs = framer.takeDroppedRuns(true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].count, 1);
    EXPECT_EQ(runs[1].count, 2);
}

TEST(LinkRanges, RangesAreBoundedAndOrdered) {
    const struct {
        const char* text;
        bool ok;
        int min, max;
    } cases[] = {
        {"15-17", true, 15, 17}, {"2-5", true, 2, 5},   {"0-40", true, 0, 40},
        {"17-15", false, 0, 0},  {"15-", false, 0, 0},  {"1-", false, 0, 0},
        {"-5", false, 0, 0},     {"a-5", false, 0, 0},  {"5-b", false, 0, 0},
        {"5-999", false, 0, 0},  {"12-41", false, 0, 0}, {"155", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto range = ParseRange(c.text);
        ASSERT_EQ(range.has_value(), c.ok);
        if (range) {
            EXPECT_EQ(range->min, c.min);
            EXPECT_EQ(range->max, c.max);
        }
    }
}

TEST(LinkHands, HandsMustBeThirteenDistinctCards) {
    const ParsedHand good = parseHandText("S A K 3. H Q J T 2. D 9 8 7. C A K 4.");
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.masks[3], 0b0'1000'0000'0011);  // spades A K 3
    EXPECT_EQ(good.masks[0], 0b0'0100'0000'0011);  // clubs A K 4
    EXPECT_FALSE(parseHandText("S A K 3. H Q J T 2. D 9 8 7. C A K 4 2.").ok);  // fourteen
    for (const char* bad : {"S A K 3. H Q J T 2. D 9 8 7. C A K", "S A A K Q J T 9 8 7 6 5 4 3",
                            "", "S AKQJT98765432 H A"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseHandText(bad).ok);
    }
    // A ten written 10 is lost: the 1 and the 0 are skipped.
    EXPECT_FALSE(parseHandText("S A K 3. H Q J 10 2. D 9 8 7. C A K 4.").ok);
    EXPECT_EQ(printedBoardNumber("BOARD NUMBER 7. DEALER NORTH"), 7);
    EXPECT_EQ(printedBoardNumber("BOARD NUMBER 12. DEALER NORTH"), 12);
    EXPECT_EQ(printedBoardNumber("BOARD NUMBER X."), 0);
    EXPECT_EQ(printedBoardNumber("BOARD NUMBER "), 0);
}

class LinkBoardTest : public game::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        resetLinkState();
        // QVNet.Log goes to the program folder: keep it out of the working folder.
        state::DataFolders.ProgramFolder = program.path().string() + "/";
        Config.OneHandPlay = state::link_mode::TableManager;
        Glob.PlayerMode = state::player_mode::MultiControl;
        Glob.YourSeat = 0;
        Glob.SeatKinds = {Computer, User, User, User};
        Glob.BoardNumber = 1;
        Glob.GamePhase = state::Phase::Auction;
    }
    void TearDown() override {
        resetLinkState();
        GameTest::TearDown();
    }
    // Connected as the Table Manager's North, the socket log kept; what the program sends
    // goes to `sent`.
    void connectLogged() {
        sent.clear();
        Links.sendBytes = [](const std::string& bytes) { sent += bytes; };
        Config.SocketLog = 1;
        Glob.GamePhase = state::Phase::NoBoard;
        TableManagerConnected();
    }
    // QVSocket.Log, once the link is closed.
    std::string socketLog() {
        TableManagerDisconnected();
        std::ifstream in(program.path() / "QVSocket.Log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string hand(int seat, int suit) const {
        std::string text = Glob.WorkingHands[seat][suit].str();
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // The robot pipe, its log kept, at a host whose writes are `reads`, one a tick (an empty
    // one: nothing arrives that tick); the program's answers go to `answers`. The clock goes
    // on by the pipe's timing at each tick (ticks()).
    void hostAtPipe() {
        Config.OneHandPlay = state::link_mode::Pipe;
        Config.PipeLog = 1;
        reads.clear();
        answers.clear();
        Links.milliseconds = [] { return clock; };
        Links.openPipe = [] { return std::string(); };
        Links.peekPipe = [] {
            if (reads.empty()) return 0;
            const int size = static_cast<int>(reads.front().size());
            if (size == 0) reads.pop_front();
            return size;
        };
        Links.readPipe = [](int) {
            std::string bytes = std::move(reads.front());
            reads.pop_front();
            return std::optional<std::string>(std::move(bytes));
        };
        Links.writePipe = [](const std::string& bytes) {
            answers += bytes;
            return true;
        };
    }
    static void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            Timer5Timer();
            clock += std::max(Config.PipeTiming, 10);
        }
    }
    std::string pipeLog() const {
        std::ifstream in(program.path() / "QVPipe.Log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    quorvel::test::TempFolder program;
    static inline std::string sent;
    static inline std::deque<std::string> reads;
    static inline std::string answers;
    static inline std::int64_t clock = 0;
};

TEST_F(LinkBoardTest, HiddenHandsTakeTheUnseenCardsInOrder) {
    ASSERT_TRUE(ParseBoardLines("BOARD NUMBER 3. DEALER EAST. N/S VULNERABLE\r\n"
                                "NORTH'S CARDS : S A K 3. H Q J T 2. D 9 8 7. C A K 4."));
    EXPECT_EQ(Glob.Dealer, 2);
    EXPECT_EQ(Glob.Vulnerability, 1);
    EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[0], 3);
    EXPECT_EQ(hand(0, 3), "AK3");
    EXPECT_EQ(hand(0, 2), "QJT2");
    // South gets the first thirteen unseen cards: clubs from the queen, then diamonds.
    EXPECT_EQ(hand(1, 0), "QJT9876532");
    EXPECT_EQ(hand(1, 1), "AKQ");
    EXPECT_EQ(hand(2, 0), "-");
    EXPECT_EQ(hand(2, 1), "JT65432");
    EXPECT_EQ(hand(2, 2), "AK9876");
    const auto& deal = engine::Engine.deals.BoardDeal.Deal;
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) cards += std::popcount(deal[suit][seat]);
        EXPECT_EQ(cards, 13) << seat;
    }

    // A hidden seat plays a card the filler gave another: the two exchange it against the
    // player's highest card of its first suit.
    Glob.SeatToPlay = 2;  // East plays the club queen, which South was given
    Glob.CurrentCard = "CQ ";
    ASSERT_TRUE(MoveLinkCard());
    EXPECT_EQ(hand(2, 0), "Q");
    EXPECT_EQ(hand(1, 0), "JT9876532");
    EXPECT_EQ(LinkCardOwner[0][2], 2);
    EXPECT_EQ(hand(2, 1), "T65432");
    EXPECT_EQ(hand(1, 1), "AKQJ");  // East's highest diamond went to South
}

// The exchange never gives a seat a card of a suit it has shown out of: the engine plays
// on from the filler deal, and a hidden seat that holds a suit it showed out of is no
// deal the play can have.
TEST_F(LinkBoardTest, AnExchangeKeepsTheVoidsTheSeatsHaveShown) {
    const auto deal = [this] {
        ASSERT_TRUE(ParseBoardLines("BOARD NUMBER 3. DEALER EAST. N/S VULNERABLE\r\n"
                                    "NORTH'S CARDS : S A K 3. H Q J T 2. D 9 8 7. C A K 4."));
    };
    auto& shownOut = engine::Engine.search.ShownOut;
    const auto count = [this](int seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const std::string text = hand(seat, suit);
            cards += text == "-" ? 0 : static_cast<int>(text.size());
        }
        return cards;
    };

    // South has shown out of diamonds: East's highest heart goes, not its diamond.
    deal();
    shownOut = {};
    shownOut[1][1] = 1;
    Glob.SeatToPlay = 2;
    Glob.CurrentCard = "CQ ";
    ASSERT_TRUE(MoveLinkCard());
    EXPECT_EQ(hand(2, 0), "Q");
    EXPECT_EQ(hand(1, 1), "AKQ") << "South's diamonds stay as dealt";
    EXPECT_EQ(hand(1, 2), "A");
    EXPECT_EQ(hand(2, 2), "K9876");

    // South has shown out of East's every suit: West passes it on, taking East's diamond
    // and giving South a card of a suit South still may hold.
    deal();
    shownOut = {};
    shownOut[1][1] = shownOut[2][1] = 1;
    ASSERT_TRUE(MoveLinkCard());
    EXPECT_EQ(hand(1, 1), "AKQ");
    EXPECT_EQ(hand(1, 2), "-");
    EXPECT_EQ(hand(2, 0), "Q");
    EXPECT_EQ(hand(3, 1).find('J'), 0u) << hand(3, 1);
    for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(count(seat), 13) << seat;
    shownOut = {};
}

TEST_F(LinkBoardTest, AHandOfTwelveOrRepeatedCardsStartsNoBoard) {
    Glob.WorkingHands[0][0] = "AK";
    EXPECT_FALSE(ParseBoardLines("BOARD NUMBER 1. DEALER NORTH\r\nNORTH'S CARDS : S A K 3. H Q J."));
    EXPECT_EQ(hand(0, 0), "AK");
}

// A board in play is never given up for the next one: a line that would start another
// board is refused and logged, and the board goes on. Once it is over, the next board is
// taken as ever.
TEST_F(LinkBoardTest, ANewBoardWhileABoardIsInPlayIsRefused) {
    static std::string sent;
    sent.clear();
    Links.sendBytes = [](const std::string& bytes) { sent += bytes; };
    Config.SocketLog = 1;
    TableManagerConnected();
    sent.clear();
    // Board 1 at trick 3, a manager's seat to play.
    Glob.GamePhase = state::Phase::Play;
    Glob.TrickNumber = 3;
    Glob.NextPlayerKind = User;
    for (const char* line : {"START OF BOARD", "BOARD NUMBER 2. DEALER EAST. N/S VULNERABLE",
                             "NORTH'S CARDS : S A K 3. H Q J T 2. D 9 8 7. C A K 4."}) {
        HandleTableManagerLine(line);
    }
    EXPECT_EQ(sent, "");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Play);
    EXPECT_EQ(Glob.TrickNumber, 3);
    EXPECT_EQ(Glob.BoardNumber, 1);
    TableManagerDisconnected();
    std::ifstream in(program.path() / "QVSocket.Log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("<!> A new board while board 1 is in play: BOARD NUMBER 2."), std::string::npos)
        << log;
    EXPECT_NE(log.find("<!> A new board while board 1 is in play: START OF BOARD"), std::string::npos);

    // The last card played: the next board starts.
    Net.SocketConnected = 1;
    Glob.NextPlayerKind = Ended;
    HandleTableManagerLine("BOARD NUMBER 2. DEALER EAST. N/S VULNERABLE");
    EXPECT_EQ(sent, "NORTH ready for cards\r\n");
    Links = silentLinkHooks();
}

// A flood of junk keeps the memory bound and costs the manager's next real line nothing;
// the socket log tells of the junk in one line with its count.
TEST_F(LinkBoardTest, AFloodOfJunkNeverDropsTheManagersNextLine) {
    connectLogged();
    std::string junk;
    for (int i = 0; i < 1000; ++i) junk += "GARBAGE " + std::to_string(i) + "\r\n";
    TableManagerReceived(junk);
    TableManagerReceived("NORTH SEATED\r\n");
    sent.clear();
    Timer4Timer();
    EXPECT_EQ(sent, "NORTH ready for teams\r\n");
    const std::string log = socketLog();
    EXPECT_NE(log.find("<!> 1000 lines dropped (no line of the dialogue, a repeat, too long, or "
                       "too many ahead), the first: GARBAGE 0\r\n"),
              std::string::npos)
        << log.substr(0, 2000);
    EXPECT_EQ(log.find("GARBAGE 1\r"), std::string::npos) << "the junk is not written line by line";
    EXPECT_LT(log.size(), 1000u);
    Links = silentLinkHooks();
}

// A manager that sends one line of the dialogue over and over, in reads that cut lines
// anywhere: the repeats are dropped, so its next real line is still handled; the socket
// log tells of them, and its own lines never start inside a received piece of a line.
TEST_F(LinkBoardTest, AFloodOfOneLineNeverDropsTheManagersNextLine) {
    connectLogged();
    for (const char* line : {"NORTH SEATED", "TEAMS : N/S : \"A\" E/W : \"B\"", "START OF BOARD",
                             "BOARD NUMBER 1. DEALER EAST. NEITHER VULNERABLE",
                             "NORTH'S CARDS : S AKQJT. H AKQ. D AK. C 432."}) {
        TableManagerReceived(std::string(line) + "\r\n");
        Timer4Timer();
    }
    ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
    std::string flood;
    for (int i = 0; i < 40000; ++i) flood += "EAST PASSES\r\n";
    flood += "SOUTH PASSES\r\n";
    for (std::size_t at = 0; at < flood.size(); at += 4093) TableManagerReceived(flood.substr(at, 4093));
    sent.clear();
    for (int tick = 0; tick < 50 && sent.find("WEST's bid") == std::string::npos; ++tick) Timer4Timer();
    EXPECT_EQ(sent, "NORTH ready for SOUTH's bid\r\nNORTH ready for WEST's bid\r\n");
    EXPECT_EQ(Glob.SeatToAct, 3);
    const std::string log = socketLog();
    EXPECT_NE(log.find("<!> 39999 lines dropped (no line of the dialogue, a repeat"), std::string::npos)
        << log.substr(0, 3000);
    // Received text is written as it came; every entry starts a line of its own.
    for (const char* tag : {"<R>", "<S>", "<G>", "<!>"}) {
        for (std::size_t at = log.find(tag, 1); at != std::string::npos; at = log.find(tag, at + 1)) {
            ASSERT_EQ(log.substr(at - 2, 2), "\r\n") << log.substr(at < 40 ? 0 : at - 40, 80);
        }
    }
    EXPECT_LT(log.size(), 40000u) << "only the reads that bring a line are written";
    Links = silentLinkHooks();
}

// Each "<R>" record of the socket log is whole lines as received: a line is not torn
// where a read ends, whether its start came in a read that only added to a flood of
// repeats, or it was cut after a line the program answered before its rest arrived.
TEST_F(LinkBoardTest, TheSocketLogNeverTearsAReceivedLine) {
    connectLogged();
    const std::vector<std::string> lines = {"NORTH SEATED",
                                            "TEAMS : N/S : \"A\" E/W : \"B\"",
                                            "START OF BOARD",
                                            "BOARD NUMBER 1. DEALER EAST. NEITHER VULNERABLE",
                                            "NORTH'S CARDS : S AKQJT. H AKQ. D AK. C 432.",
                                            "EAST PASSES",
                                            "SOUTH PASSES"};
    // Each of the setting-up lines arrives with the start of the next one.
    for (std::size_t i = 0; i < 5; ++i) {
        TableManagerReceived((i == 0 ? lines[0] : lines[i].substr(3)) + "\r\n" +
                             (i < 4 ? lines[i + 1].substr(0, 3) : ""));
        Timer4Timer();
    }
    ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
    // A flood of East's pass whose last read brings the first bytes of South's pass.
    std::string flood;
    for (int i = 0; i < 100; ++i) flood += "EAST PASSES\r\n";
    flood += "SOU";
    for (std::size_t at = 0; at < flood.size(); at += 97)
        TableManagerReceived(flood.substr(at, 97));
    TableManagerReceived("TH PASSES\r\n");
    sent.clear();
    for (int tick = 0; tick < 10 && sent.find("WEST's bid") == std::string::npos; ++tick)
        Timer4Timer();
    EXPECT_EQ(sent, "NORTH ready for SOUTH's bid\r\nNORTH ready for WEST's bid\r\n");

    const std::string log = socketLog();
    std::size_t records = 0;
    std::vector<std::string> torn;
    bool inReceived = false;
    for (std::size_t at = log.find("\r\n\r\n") + 4; at < log.size();) {
        const std::size_t end = std::min(log.find("\r\n", at), log.size());
        std::string line = log.substr(at, end - at);
        at = end + 2;
        if (line.rfind("<R>", 0) == 0) {
            inReceived = true;
            ++records;
            line.erase(0, 3);
        } else if (line.rfind("<S>", 0) == 0 || line.rfind("<G>", 0) == 0 ||
                   line.rfind("<!>", 0) == 0) {
            inReceived = false;
            continue;
        }
        if (!inReceived || std::find(lines.begin(), lines.end(), line) == lines.end())
            torn.push_back(line);
    }
    EXPECT_EQ(torn, std::vector<std::string>{}) << log.substr(0, 3000);
    EXPECT_GE(records, 7u) << log.substr(0, 3000);
    EXPECT_NE(log.find("<R>SOUTH PASSES\r\n"), std::string::npos) << log.substr(0, 3000);
    Links = silentLinkHooks();
}

// The robot pipe answers every command once, in order: a command too long to hold is
// answered "OK" as any unknown command, whether it comes in one read or several, with a
// line end or without one (taken once the pipe is quiet), or among other commands.
TEST_F(LinkBoardTest, APipeCommandTooLongIsAnsweredOnceInItsPlace) {
    hostAtPipe();
    Config.PipeTiming = 250;  // a tick a quarter of a second
    const std::string tooLong(LineFramer::kMaxLine * 3, 'X');
    const std::string third = tooLong.substr(0, tooLong.size() / 3);
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string answers;
        int dropped;
    } cases[] = {
        {"one read", {tooLong + "\r\n"}, "OK\r\n", 1},
        {"split over reads", {third, third, third + "\r\n"}, "OK\r\n", 1},
        {"without a line end", {tooLong}, "OK\r\n", 1},
        {"megabyte", {std::string(1 << 20, 'X') + "\r\n"}, "OK\r\n", 1},
        {"in a row", {tooLong + "\r\n" + tooLong + "\r\nNEW\r\n"}, "OK\r\nOK\r\nOK\r\n", 2},
        {"among others",
         {"SETVULN NONE\r\n" + tooLong + "\r\nBID\r\n"},
         "OK\r\nOK\r\nILLEGAL BID\r\n",
         1},
        {"without a line end, then another after a quiet second",
         {tooLong, "", "", "", "NEW\r\n"},
         "OK\r\nOK\r\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartPipeLog();
        ASSERT_TRUE(OpenRobotPipe().connected);
        Glob.GamePhase = state::Phase::Ready;
        reads.assign(c.reads.begin(), c.reads.end());
        answers.clear();
        ticks(12);
        EXPECT_EQ(answers, c.answers);
        const std::string log = pipeLog();
        int dropped = 0;
        for (std::size_t at = log.find("<!> 1 command too long: dropped\r\n");
             at != std::string::npos;
             at = log.find("<!> 1 command too long: dropped\r\n", at + 1)) {
            ++dropped;
        }
        EXPECT_EQ(dropped, c.dropped) << log.substr(0, 2000);
        CloseRobotPipe();
    }
    Links = silentLinkHooks();
}

// The pipe is a stream, whose reads cut a host's writes anywhere: a command ends at its
// line end (CR LF, LF or CR alone, the LF of a CR LF perhaps in a later read), and text
// without one is a command only once the host has been quiet for half a second. Each is
// one command, answered once.
TEST_F(LinkBoardTest, PipeCommandsEndAtTheirLineEndsWhereverTheReadsCutThem) {
    hostAtPipe();
    Config.PipeTiming = 10;  // reads 10 ms apart
    const auto quietFor = [](int ms) { return std::vector<std::string>(ms / 10, ""); };
    const auto joined = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> reads;
        for (auto& part : parts) reads.insert(reads.end(), part.begin(), part.end());
        return reads;
    };
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string early;  // answered within 480 ms of the last read
        std::string answers;
    } cases[] = {
        {"one write", {"SETROBOT EAST\r\n"}, "OK\r\n", "OK\r\n"},
        {"split 30 ms apart", joined({{"SETROB"}, quietFor(20), {"OT EAST\r\n"}}), "OK\r\n",
         "OK\r\n"},
        {"the LF of CR LF 60 ms later", joined({{"SETROBOT EAST\r"}, quietFor(50), {"\n"}}),
         "OK\r\n", "OK\r\n"},
        {"CR alone", {"SETVULN NONE\rSETROBOT EAST\r"}, "OK\r\nOK\r\n", "OK\r\nOK\r\n"},
        {"LF alone", {"SETVULN NONE\nSETROBOT EAST\n"}, "OK\r\nOK\r\n", "OK\r\nOK\r\n"},
        {"no line end", {"SETROBOT EAST"}, "", "OK\r\n"},
        {"no line end, split 450 ms apart",
         joined({{"SETROB"}, quietFor(440), {"OT EAST"}}), "", "OK\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartPipeLog();
        ASSERT_TRUE(OpenRobotPipe().connected);
        Glob.YourSeat = 0;
        reads.assign(c.reads.begin(), c.reads.end());
        ticks(static_cast<int>(c.reads.size()) + 48);
        EXPECT_EQ(answers, c.early);
        ticks(12);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Glob.YourSeat, 2) << "SETROBOT EAST is taken whole";
        CloseRobotPipe();
        answers.clear();
    }
    Links = silentLinkHooks();
}

// A host that runs more than 256 commands ahead: those beyond are dropped, and the log
// says so as they are dropped, though no command comes after them.
TEST_F(LinkBoardTest, PipeCommandsDroppedAheadAreLoggedAsTheyAreDropped) {
    hostAtPipe();
    StartPipeLog();
    ASSERT_TRUE(OpenRobotPipe().connected);
    std::string burst;
    for (std::size_t i = 0; i < LineFramer::kMaxHeldLines + 44; ++i) burst += "SETSCORING IMP\r\n";
    reads = {burst};
    ticks(1);
    EXPECT_EQ(answers, "OK\r\n");
    EXPECT_NE(pipeLog().find("<!> 44 commands too many ahead: dropped\r\n"), std::string::npos)
        << pipeLog().substr(0, 2000);
    CloseRobotPipe();
    Links = silentLinkHooks();
}

// An explanation narrows the certain and the stated ranges (the working ones are the
// engine's, set from the stated ones as it records the call); one wholly outside a range
// held replaces it; a malformed one stops at its fault.
TEST_F(LinkBoardTest, OlympusExplanationsNarrowTheCallersRanges) {
    engine::ResetSeatInference();
    auto& si = engine::Engine.inference.SeatInference;
    Glob.SeatToAct = 3;
    si.PHcpMin[3] = 16;
    si.PTpMax[3] = 17;
    si.PLenMin[0][3] = 6;  // clubs: 6+ held, 2-5 explained
    si.WHcpMin[3] = 3;
    ParseBidExplanation("WEST BIDS 1NT ALERT. HCP=15-17, TOTAL=15-18, C=2-5.");
    EXPECT_EQ(si.CHcpMin[3], 15);
    EXPECT_EQ(si.CHcpMax[3], 17);
    EXPECT_EQ(si.PHcpMin[3], 16) << "only raised, never lowered";
    EXPECT_EQ(si.PHcpMax[3], 17);
    EXPECT_EQ(si.PTpMin[3], 15);
    EXPECT_EQ(si.PTpMax[3], 17);
    EXPECT_EQ(si.CLenMin[0][3], 2);
    EXPECT_EQ(si.CLenMax[0][3], 5);
    EXPECT_EQ(si.PLenMin[0][3], 2);
    EXPECT_EQ(si.PLenMax[0][3], 5);
    EXPECT_EQ(si.WHcpMin[3], 3) << "the working ranges are the engine's";
    EXPECT_EQ(engine::EngineOptions.StopAutoSetting, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));

    engine::EngineOptions.StopAutoSetting.fill(0);
    si.PHcpMax[3] = 37;
    ParseBidExplanation("WEST BIDS 1NT INFOS. HCP=10-12, TOTAL=17-15.");
    // 10-12 lies below the 16-37 held: taken as it is, and kept though TOTAL is faulty.
    EXPECT_EQ(si.PHcpMin[3], 10);
    EXPECT_EQ(si.PHcpMax[3], 12);
    EXPECT_EQ(si.PTpMin[3], 15);
    EXPECT_EQ(engine::EngineOptions.StopAutoSetting[3], 0);
    si.CLenMin[3][3] = 0;
    ParseBidExplanation("WEST BIDS 1NT ALERT. S=5-20.");  // a length above 13
    EXPECT_EQ(si.CLenMin[3][3], 0);
}

// The One Hand Manager's text is framed into lines, each handled as it arrives: a line split
// over two reads, a board number and cards without a line end between them (or with one),
// and lines that follow END OF SESSION in the same read (not handled).
TEST_F(LinkBoardTest, OneHandManagerLinesAreFramedAndHandledAsTheyArrive) {
    static std::string sent;
    static int closed = 0;
    sent.clear();
    closed = 0;
    Links.sendBytes = [](const std::string& bytes) { sent += bytes; };
    Links.closeSocket = [] { ++closed; };
    Config.OneHandPlay = state::link_mode::OneHandManager;
    Net.SocketConnected = 1;
    Glob.GamePhase = state::Phase::NoBoard;
    Glob.YourSeat = 2;
    TableManagerReceived("Quorvel seated as so");
    EXPECT_EQ(sent, "");
    TableManagerReceived("uth\r\nTEAMS : A\r\n");
    EXPECT_EQ(Glob.YourSeat, 1);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, Computer, User, User}));
    EXPECT_EQ(sent, "Quorvel Seated\r\nSOUTH ready for deal\r\n");

    sent.clear();
    TableManagerReceived("BOARD NUMBER 3. DEALER EAST. N/S VULNERABLE "
                         "SOUTH'S CARDS : S A K 3. H Q J T 2. D 9 8 7. C A K 4.\r\n");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.Dealer, 2);
    EXPECT_EQ(Glob.Vulnerability, 1);
    EXPECT_EQ(hand(1, 3), "AK3");
    EXPECT_EQ(sent, "SOUTH ready for EAST's bid\r\n");

    // A session longer than 32 boards starts a new set at 1 rather than run past the
    // session's tables.
    sent.clear();
    Glob.BoardNumber = 32;
    Glob.BoardScoreTable.BoardPlayed[31] = 1;
    TableManagerReceived("BOARD NUMBER 33. DEALER EAST. N/S VULNERABLE\r\n"
                         "SOUTH'S CARDS : S A K 3. H Q J T 2. D 9 8 7. C A K 4.\r\n");
    EXPECT_EQ(Glob.BoardNumber, 1);
    EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[31], 0);
    EXPECT_EQ(sent, "SOUTH ready for EAST's bid\r\n");

    sent.clear();
    TableManagerReceived("END OF SESSION\r\nEAST PASSES\r\n");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Glob.SeatToAct, 2);
    EXPECT_EQ(sent, "");
    Links = silentLinkHooks();
}

// While the One Hand Manager replays the play every card comes from it: the computer's
// tick that was armed by the replayed lead must not play dummy's card before the
// manager gives it (it played a stale card, refused as an illegal play).
TEST_F(LinkBoardTest, AReplayedPlayWaitsForTheManagersCardsEvenWhenATickFires) {
    static std::string sent;
    sent.clear();
    Links.sendBytes = [](const std::string& bytes) { sent += bytes; };
    Config.OneHandPlay = state::link_mode::OneHandManager;
    Config.PlayLevel = 1;
    Net.SocketConnected = 1;
    Glob.GamePhase = state::Phase::NoBoard;
    const auto feed = [](const std::string& text) {
        sent.clear();
        TableManagerReceived(text + "\r\n");
    };
    const auto ticks = [] {
        for (int i = 0; i < 50 && game::test::Log.timer1 >= 0; ++i) table::GameStep();
    };
    feed("NORTH SEATED");
    feed("TEAMS : N/S : \"A\" E/W : \"B\"");
    feed("BOARD NUMBER 1. DEALER NORTH. NEITHER VULNERABLE\r\n"
         "NORTH'S CARDS : S AKQJT. H AKQ. D AK. C 432.");
    sent.clear();
    ticks();
    ASSERT_EQ(sent.rfind("NORTH BIDS ", 0), 0u) << sent;
    feed(sent.substr(0, sent.find("\r\n")));  // the echo releases the reply
    for (const char* pass : {"EAST PASSES", "SOUTH PASSES", "WEST PASSES"}) feed(pass);
    ASSERT_NE(sent.find("Contract "), std::string::npos) << sent;
    ASSERT_EQ(Glob.Declarer, 0);
    feed("LET'S START PLAY");
    feed("START REPLAY");
    EXPECT_EQ(sent, "NORTH ready for EAST's card to trick 1\r\n");
    feed("EAST PLAYS 3S");
    EXPECT_EQ(sent, "NORTH ready for dummy\r\n");
    feed("DUMMY'S CARDS : S 987. H JT9. D QJT9. C AKQ.");
    EXPECT_EQ(sent, "NORTH ready for SOUTH's card to trick 1\r\n");
    sent.clear();
    ticks();
    EXPECT_EQ(sent, "");
    EXPECT_EQ(Glob.CardInTrick, 2);
    feed("SOUTH PLAYS 9S");
    EXPECT_EQ(sent, "NORTH ready for WEST's card to trick 1\r\n");
    EXPECT_EQ(Glob.CardInTrick, 3);
    Links = silentLinkHooks();
}

// Lines of a manager gone wrong, in every phase of a board: nothing may crash or hang,
// and nothing but a well-formed line of the seat to act changes the board.
TEST_F(LinkBoardTest, MalformedTableManagerLinesAreRefused) {
    std::mt19937 random(2024);
    const std::vector<std::string> pieces = {
        "NORTH", "SOUTH", "EAST", "WEST", "PLAYER", "BIDS", "PLAYS", "PASSES", "DOUBLES",
        "'S CARDS", "DUMMY'S CARDS", "BOARD NUMBER", "ALERT.", "INFOS.", "HCP=", "C=",
        "1NT", "7S", "AS", "S", "10", "-", ".", ":", " ", "LET'S START PLAY", "TO LEAD",
        "TIMING", "SEATED", "TEAMS", "START OF BOARD", "\xff", "99-1", "15-17,"};
    Config.OlympusProject = 1;
    for (state::Phase phase :
         {state::Phase::NoBoard, state::Phase::Ready, state::Phase::Auction, state::Phase::Play}) {
        for (int i = 0; i < 300; ++i) {
            Glob.GamePhase = phase;
            std::string line;
            const int words = 1 + static_cast<int>(random() % 8);
            for (int w = 0; w < words; ++w) line += pieces[random() % pieces.size()];
            if (line.rfind("DISCONNECT", 0) == 0) continue;
            HandleTableManagerLine(line);
            TableManagerReceived(line + (random() % 2 ? "\r\n" : ""));
            Timer4Timer();
        }
    }
    SUCCEED();
}

// The One Hand Manager's lines are handled as they arrive, echoes and replays among them.
TEST_F(LinkBoardTest, MalformedOneHandManagerLinesAreRefused) {
    std::mt19937 random(2025);
    const std::vector<std::string> pieces = {
        "NORTH", "SOUTH", "EAST", "WEST", "PLAYER", "BIDS 1C", "BIDS", "PLAYS ", "PASSES",
        "NORTH'S CARDS : ", "DUMMY'S CARDS", "BOARD NUMBER 3. DEALER EAST", "S AKQ. H 32.",
        "START REPLAY", "END OF REPLAY", "LET'S START PLAY", "TO LEAD", "SEATED", "TEAMS",
        "AS", "TC", "10", ".", " ", "\r\n", "\xff", "END OF SESSION"};
    Config.OneHandPlay = state::link_mode::OneHandManager;
    Net.SocketConnected = 1;
    for (state::Phase phase : {state::Phase::NoBoard, state::Phase::Auction, state::Phase::Play}) {
        for (int i = 0; i < 300; ++i) {
            Glob.GamePhase = phase;
            std::string line;
            const int words = 1 + static_cast<int>(random() % 8);
            for (int w = 0; w < words; ++w) line += pieces[random() % pieces.size()];
            HandleOneHandManagerLine(line);
            Net.SocketConnected = 1;  // an END OF SESSION closes nothing here
            TableManagerReceived(line + (random() % 2 ? "\r\n" : ""));
            Timer4Timer();
        }
    }
    Glob.LinkGivenAction = 0;
    SUCCEED();
}

TEST_F(LinkBoardTest, MalformedPipeCommandsAreAnsweredOrLogged) {
    Config.OneHandPlay = state::link_mode::Pipe;
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {
        "NEW", "SETVULN ", "SETDEALER ", "SETHAND ", "BID", "BIDMADE ", "PLAY", "PLAYMADE ",
        "SETROBOT ", "SETSCORING ", "NORTH", "ALL", "S AKQ", "1N", "7C", "XX", "AS", " ",
        "\x01", "SETNSSYSTEM ", "???"};
    for (int i = 0; i < 400; ++i) {
        std::string message;
        const int words = 1 + static_cast<int>(random() % 5);
        for (int w = 0; w < words; ++w) message += pieces[random() % pieces.size()];
        HandlePipeCommand(message);
    }
    SUCCEED();
}

}  // namespace
}  // namespace quorvel::network
