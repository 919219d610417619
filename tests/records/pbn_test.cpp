/*
 * Exercises the PBN hand-file reader and writer by writing text with formatPbnHandsFile,
 * pbnFileHead and WritePBNHandRecord, parsing it back with parsePbnFile, folding the parse into a
 * session with pbnSessionOf, and rereading single games with readPbnGame. The helpers build PBN
 * text in memory from seeded shuffled deals or load fixture files. playedBoards supplies boards
 * that are made, down, passed out, redoubled, claimed, or given a fifteen-round auction. The tests
 * cover files from other programs, tolerated oddities of form, format errors with their messages,
 * the 32-board limit, and carrying an existing file's games into a new one with or without
 * renumbering.
 */
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "record_fixtures.h"
#include "records/pbn_game_reader.h"
#include "records/pbn_reader.h"
#include "records/pbn_writer.h"
#include "state/contract_score.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

using state::TextFileReader;

// Parses text held in memory, so a test needs no file on disk; any fault comes back in the
// result's error rather than as a failed call.
PbnParse pbnOf(const std::string& text) {
    TextFileReader file = TextFileReader::fromText(text);
    return parsePbnFile(file);
}

// Loads a file under the test data's records folder. A file that fails to open is recorded as a
// test failure, not as an abort.
PbnParse parseFixture(const std::string& name) {
    Result<TextFileReader> file = TextFileReader::open(test::testData("records/" + name));
    EXPECT_TRUE(file.ok());
    return parsePbnFile(file.value());
}

// Table 1 is the first game of the board. A read that fails is reported with the board number, and
// the record is returned as it stands.
PbnGameRecord game(const std::string& text, int board, int table = 1) {
    TextFileReader file = TextFileReader::fromText(text);
    PbnGameRecord record;
    EXPECT_TRUE(readPbnGame(file, board, table, record)) << "board " << board;
    return record;
}

// The same seed always gives the same deal. Tests use this to repeat a deal in two games of one
// board, or to give two games deals that differ.
std::string dealTag(unsigned seed) {
    return "[Deal \"" + pbnDealText(fixtures::shuffledDeal(seed)) + "\"]\n";
}

// A game with the given tags after its Board tag.
std::string gameText(const std::string& board, const std::string& tags) {
    return "[Board \"" + board + "\"]\n" + tags + "\n";
}

// The North-South score the board table keeps for a played board.
int nsScore(const BoardRecord& b) {
    // Contracts are held as text whose first character is the level digit; for example, "4S  "
    // gives 4.
    const int level = b.contract[0] - '0';
    // A positive tricks field counts tricks above six, and any other value counts tricks against
    // the contract. For "4S  " with 4, taken is 4+6=10; for "3NX " with -2, taken is -2+3+6=7.
    const int taken = b.tricks > 0 ? b.tricks + 6 : b.tricks + level + 6;
    const int total = state::ContractScore(b.contract, b.declarer, b.vulnerability, taken).total;
    // Declarer codes 0 and 1 keep the contract's total, and the other codes negate it, so the
    // figure is always from North-South's side.
    return b.declarer / 2 == 0 ? total : -total;
}

// There are six boards numbered 1 to 6. In this file, declarer code 5 marks a passed-out board,
// and such a board gets no computed score.
std::vector<BoardRecord> playedBoards() {
    std::vector<BoardRecord> boards;
    boards.push_back(fixtures::playedBoard(1, 21, "4S  ", 1, 4, 0));
    boards.push_back(fixtures::playedBoard(2, 22, "3NX ", 2, -2, 0));
    boards.push_back(fixtures::passedOutBoard(3, 23));
    boards.push_back(fixtures::playedBoard(4, 24, "6HXX", 3, 6, 0));
    BoardRecord claim = fixtures::playedBoard(5, 25, "2D  ", 0, 2, 0);
    // The ninth play row spells a claim across its columns. The game therefore reads back with
    // eight tricks and the claimed flag set.
    claim.play[8] = {"C l", "a i", "m  ", "   ", " -"};
    boards.push_back(claim);
    BoardRecord longAuction = fixtures::playedBoard(6, 26, "7C  ", 0, 7, 0);
    // Fourteen identical rounds make the auction long enough to test line wrapping. The calls need
    // not be legal bridge.
    for (std::size_t r = 0; r < 14; ++r) longAuction.auction[r] = {"1C ", "X  ", "XX ", "P  "};
    // Blank cells ("   ") pad the first round before the dealer's call. Readers skip them, so the
    // auction begins with Pass.
    longAuction.auction[0] = {"   ", "   ", "P  ", "1C "};  // East deals
    // The fifteenth round closes the auction with the final bid and three passes.
    longAuction.auction[14] = {"7C ", "P  ", "P  ", "P  "};
    boards.push_back(longAuction);
    for (BoardRecord& b : boards) {
        // Boards with declarer 5 keep whatever nsScore the fixture gave them.
        if (b.declarer != 5) b.nsScore = nsScore(b);
    }
    return boards;
}

// Writes a hands-only file, with no results, and checks that number, vulnerability, dealer and
// deal survive the round trip. It also checks how the file's comment lines come back through the
// session.
TEST(PbnFile, SavedHandsReadBack) {
    std::vector<HandFileBoard> boards;
    for (int i = 0; i < 4; ++i) {
        // The fields are number, vulnerability, dealer and deal. The fourth board uses dealer code
        // 4, which is written as a blank.
        boards.push_back({7 + i, i, i == 3 ? 4 : i, fixtures::shuffledDeal(40u + i)});
    }
    const std::vector<std::string> comments = {"", "Club night", "  indented", ""};
    // nullptr means there is no existing file to carry over, and false means boards keep their
    // numbers.
    const PbnParse read = pbnOf(formatPbnHandsFile(comments, nullptr, false, boards));
    ASSERT_FALSE(read.error) << read.error->message;
    ASSERT_EQ(read.boards.size(), 4u);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.boards[i].number, boards[i].number);
        EXPECT_EQ(read.boards[i].vulnerability, boards[i].vulnerability);
        EXPECT_EQ(read.boards[i].dealer, boards[i].dealer);  // 4: written as a blank
        EXPECT_EQ(read.boards[i].deal, boards[i].deal);
    }
    const PbnSession session = pbnSessionOf(read);
    // Result mode 1 means no board carries a result. The other tests show mode 2 for one result
    // per board and mode 3 for two results.
    EXPECT_EQ(session.resultMode, 1);
    // No leading empty line, one empty line at the end, no information lines.
    EXPECT_EQ(session.commentLines, (std::vector<std::string>{"Club night", "  indented", ""}));
    // The count matches the three comment lines kept after the leading empty line is dropped.
    EXPECT_EQ(session.pbnCommentCount, 3);
}

// Fixes the exact bytes of a hands file. It uses CRLF line ends and the header escape lines,
// writes each comment as a ';' line followed by a closing ';' line, gives unknown tags the value
// "?", and ends each game with an empty line.
TEST(PbnFile, HandsLayout) {
    const HandFileBoard board{12, 3, 1, fixtures::shuffledDeal(3)};
    const std::string text = formatPbnHandsFile({{"One"}}, nullptr, false, std::span(&board, 1));
    const std::string head = "% PBN 1.0\r\n% EXPORT\r\n%\r\n;One\r\n;\r\n[Event \"?\"]\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("[Board \"12\"]\r\n[West \"?\"]"), std::string::npos);
    EXPECT_NE(text.find("[Dealer \"S\"]\r\n[Vulnerable \"All\"]\r\n[Deal \"N:"), std::string::npos);
    // The Result tag closes a game, and the empty line after it separates games.
    EXPECT_NE(text.find("[Result \"?\"]\r\n\r\n"), std::string::npos);
    // A lone empty comment line is not written.
    EXPECT_EQ(pbnFileHead(std::vector<std::string>{""}, true), "% PBN 1.0\r\n% EXPORT\r\n%\r\n");
    // A trailing empty comment is kept as its own ';' line when there is more than one line, and
    // is followed by the closing ';'.
    EXPECT_EQ(pbnFileHead(std::vector<std::string>{"a", ""}, false),
              "% PBN 1.0\r\n% EXPORT\r\n%\r\n;a\r\n;\r\n;\r\n");
}

// Each seat's mask array runs clubs, diamonds, hearts, spades, and bit 0 is the ace. 0x1FF0 is ten
// through two, and clearing bit 0x0010 removes the ten, leaving 9 to 2. PBN text lists spades
// first, hence "98765432.Q.K.A".
TEST(PbnFile, DealText) {
    DealMasks deal{};
    deal[engine::North] = {0x0001, 0x0002, 0x0004,
                           0x1FF0 & ~0x0010};  // clubs A ... spades J-2 but T
    EXPECT_EQ(pbnDealText(deal).substr(0, 16), "N:98765432.Q.K.A");
    deal = {};
    deal[engine::East][3] = engine::FullSuit;
    // An empty hand prints as three dots, and a single blank separates hands in N, E, S, W order.
    // East's full spade suit therefore sits second.
    EXPECT_EQ(pbnDealText(deal), "N:... AKQJT98765432... ... ...");
}

TEST(PbnFile, PlayedBoardsReadBack) {
    const std::vector<BoardRecord> boards = playedBoards();
    // Passing an empty comment list writes only the bare header before the games are appended.
    std::string text = pbnFileHead({}, false);
    for (const BoardRecord& b : boards) WritePBNHandRecord(text, b);
    const PbnParse read = pbnOf(text);
    ASSERT_FALSE(read.error) << read.error->message;
    ASSERT_EQ(read.boards.size(), boards.size());
    const PbnSession session = pbnSessionOf(read);
    EXPECT_EQ(session.resultMode, 2);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const BoardRecord& want = boards[i];
        SCOPED_TRACE(want.number);
        EXPECT_EQ(read.boards[i].deal, want.deal);
        const PbnTableResult& a = session.tableA[i];
        EXPECT_EQ(a.declarer, want.declarer);
        EXPECT_EQ(a.contract, want.contract);
        // A passed-out board reads back with zero tricks whatever the fixture held.
        EXPECT_EQ(a.tricks, want.declarer == 5 ? 0 : want.tricks);
        EXPECT_EQ(a.nsScore, want.nsScore);

        // The auction and play come back from the game's sections.
        const PbnGameRecord g = game(text, want.number);
        std::vector<std::string> calls;
        for (const auto& round : want.auction) {
            for (const std::string& call : round) {
                // Padding cells are skipped, so only real calls are compared with the reread
                // auction.
                if (call != "   ") calls.push_back(call);
            }
        }
        EXPECT_EQ(g.calls, calls);
        if (want.declarer == 5) continue;
        // The opening lead comes from the seat after declarer. PlayOrder gives the seats in
        // playing order from that leader, and recordColumnOfSeat finds each seat's column in the
        // stored play row.
        const int leader = engine::NextSeat[static_cast<std::size_t>(want.declarer)];
        for (std::size_t t = 0; t < g.tricks.size(); ++t) {
            for (std::size_t k = 0; k < 4; ++k) {
                const int seat = engine::PlayOrder[static_cast<std::size_t>(leader)][k];
                EXPECT_EQ(g.tricks[t][k],
                          want.play[t][static_cast<std::size_t>(recordColumnOfSeat(seat))]);
            }
        }
        EXPECT_EQ(g.tricks.size(), want.number == 5 ? 8u : 13u);  // the claim ends board 5
        EXPECT_EQ(g.claimed, want.number == 5);
    }
}

// Checks the written auction and play text of the long-auction board. It adds a ten written as
// "H10" and two alert notes, which must be written as ';' lines right after the auction.
TEST(PbnFile, PlayedBoardLayout) {
    BoardRecord board = playedBoards()[5];
    board.play[0][0] = "H10";
    // Each alert is a pair of lines, and an empty second line is not written.
    board.alerts = {{"1C:  Strong", "     16+"}, {"X:   Takeout", ""}};
    std::string text;
    WritePBNHandRecord(text, board);
    // All 15 rounds, four calls to a line, each call followed by a blank.
    EXPECT_NE(text.find("[Declarer \"N\"]\r\n[Contract \"7C\"]\r\n[Result \"13\"]\r\n"
                        "[Auction \"E\"]\r\nPass 1C 1C X \r\nXX Pass 1C X \r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("XX Pass 7C Pass \r\nPass Pass \r\n; 1C:  Strong\r\n;      16+\r\n"
                        "; X:   Takeout\r\n[Play \"E\"]\r\nC3 HT "),
              std::string::npos)
        << text;  // East leads; South's ten as "T"
    std::string passed;
    WritePBNHandRecord(passed, playedBoards()[2]);
    // A passed-out board writes an empty Declarer and Result, Contract "Pass", and a round of four
    // passes from the dealer.
    EXPECT_NE(passed.find("[Declarer \"\"]\r\n[Contract \"Pass\"]\r\n[Result \"\"]\r\n[Auction "
                          "\"S\"]\r\nPass Pass Pass Pass \r\n\r\n"),
              std::string::npos)
        << passed;
    // No Play section is written when nobody declares.
    EXPECT_EQ(passed.find("[Play"), std::string::npos);
}

// Reads fixture files written by other programs: a club file with information tags and a claim, a
// two-table file, and a loosely formed file.
TEST(PbnFile, FilesOfOtherPrograms) {
    const PbnParse club = parseFixture("club_results.pbn");
    ASSERT_FALSE(club.error) << club.error->message;
    ASSERT_EQ(club.boards.size(), 3u);
    EXPECT_EQ(club.information.event, "Tuesday Pairs");
    EXPECT_EQ(club.information.players[0][0], "Bob");
    EXPECT_EQ(club.boards[1].dealer, 2);
    EXPECT_EQ(club.boards[1].vulnerability, 1);
    // Bit 0x0020 is the nine and bits 0x0100 to 0x1000 are six down to two, which gives 965432.
    EXPECT_EQ(club.boards[1].deal[engine::East][3], 0x1F20);  // 965432
    const PbnSession session = pbnSessionOf(club);
    EXPECT_EQ(session.resultMode, 2);
    // Contracts are normalised to four characters, so "3NT" style values come back as "3N  ".
    EXPECT_EQ(session.tableA[0].contract, "3N  ");
    EXPECT_EQ(session.tableA[0].tricks, 4);
    // 3N making ten tricks, not vulnerable, gives 430 to North-South, and the tricks field of 4
    // counts those above six.
    EXPECT_EQ(session.tableA[0].nsScore, 430);
    EXPECT_EQ(session.tableA[1].declarer, engine::West);
    EXPECT_EQ(session.tableA[1].contract, "4H  ");
    EXPECT_EQ(session.tableA[1].nsScore, -420);
    // A passed-out board shows declarer 5 and the contract "P.O.".
    EXPECT_EQ(session.tableA[2].declarer, 5);
    EXPECT_EQ(session.tableA[2].contract, "P.O.");
    // The session's comment lines here give the event, site and date, an empty line, and then the
    // four players.
    EXPECT_EQ(session.commentLines,
              (std::vector<std::string>{" Event: Tuesday Pairs", " Site:  Club room",
                                        " Date:  2023.05.02", "", " North: Bob", " South: Dee",
                                        " East:  Cid", " West:  Ann"}));

    Result<TextFileReader> text = TextFileReader::open(test::testData("records/club_results.pbn"));
    PbnGameRecord one;
    ASSERT_TRUE(readPbnGame(text.value(), 1, 1, one));
    EXPECT_EQ(one.calls, (std::vector<std::string>{"1D ", "P  ", "1H ", "P  ", "2N ", "P  ", "3N ",
                                                   "P  ", "P  ", "P  "}));
    // The game holds three full tricks and a fourth cut short by the claim.
    ASSERT_EQ(one.tricks.size(), 4u);
    EXPECT_EQ(one.tricks[1], (std::array<std::string, 4>{"H3 ", "H2 ", "H7 ", "HA "}));
    // " - " stands for a card not played before the claim.
    EXPECT_EQ(one.tricks[3], (std::array<std::string, 4>{"D2 ", "D8 ", " - ", "DQ "}));
    EXPECT_TRUE(one.claimed);

    // Here each board has two results, so the session fills tableB and reports mode 3.
    const PbnParse teams = parseFixture("two_results.pbn");
    ASSERT_FALSE(teams.error) << teams.error->message;
    ASSERT_EQ(teams.boards.size(), 2u);
    EXPECT_TRUE(teams.scoreTableSeen);
    const PbnSession two = pbnSessionOf(teams);
    EXPECT_EQ(two.resultMode, 3);
    EXPECT_EQ(two.tableA[0].nsScore, 420);
    EXPECT_EQ(two.tableB[0].nsScore, -50);
    // -1 means one down, and that gives -50 to North-South here.
    EXPECT_EQ(two.tableB[0].tricks, -1);
    EXPECT_EQ(two.tableA[1].nsScore, -500);
    EXPECT_EQ(two.tableA[1].contract, "4HX ");
    EXPECT_EQ(two.tableB[1].declarer, engine::East);
    EXPECT_EQ(two.tableB[1].nsScore, -140);
    EXPECT_EQ(teams.boards[1].vulnerability, 3);
    EXPECT_EQ(two.commentLines[3], " [Team A]");
    EXPECT_EQ(two.commentLines[9], " North: Cid");

    // A hand-written file with two boards and no results reads as mode 1.
    const PbnParse loose = parseFixture("loose.pbn");
    ASSERT_FALSE(loose.error) << loose.error->message;
    ASSERT_EQ(loose.boards.size(), 2u);
    EXPECT_EQ(loose.boards[0].number, 1);
    EXPECT_EQ(loose.boards[1].number, 2);
    EXPECT_EQ(loose.boards[0].vulnerability, 0);
    EXPECT_EQ(loose.boards[0].deal[engine::North], club.boards[1].deal[engine::North]);
    EXPECT_EQ(pbnSessionOf(loose).resultMode, 1);
    EXPECT_EQ(pbnSessionOf(loose).commentLines, (std::vector<std::string>{" written by hand", ""}));
}

// PBNTagValue returns the text inside the first pair of quotes and ignores anything after the
// closing bracket. An unclosed quote gives an empty value.
TEST(PbnFile, TagValues) {
    EXPECT_EQ(PBNTagValue("[Board \"12\"] ; note \"x\""), "12");
    EXPECT_EQ(PBNTagValue("[Board \"12"), "");
    EXPECT_TRUE(isPbnTag("[Board \"1\"]", "Board"));
    // Names in other capitals and blanks inside the brackets, as other programs write them.
    EXPECT_TRUE(isPbnTag("[board \"1\"]", "Board"));
    EXPECT_TRUE(isPbnTag("[ BOARD  \"1\" ]", "Board"));
    EXPECT_FALSE(isPbnTag("[Dealer \"N\"]", "Deal"));
    // A blank before the bracket, or a longer name that starts with the wanted one, does not
    // match.
    EXPECT_FALSE(isPbnTag(" [Board \"1\"]", "Board"));
    EXPECT_FALSE(isPbnTag("[BoardX \"1\"]", "Board"));

    const std::string deal = dealTag(9);
    // Every accepted spelling maps to a code from 0 to 3. Spellings that are not accepted, such as
    // "none" in lower case or "N-S", give a format error whose message quotes the offending line
    // in brackets.
    struct Row {
        std::string value;
        int code;  // -1: a format error
    } rows[] = {{"None", 0}, {"Love", 0}, {"-", 0},   {"Neither", 0}, {"NS", 1},
                {"EW", 2},   {"Both", 3}, {"All", 3}, {"none", -1},   {"N-S", -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const PbnParse read = pbnOf(gameText("1", "[Vulnerable \"" + row.value + "\"]\n" + deal));
        if (row.code < 0) {
            ASSERT_TRUE(read.error);
            EXPECT_EQ(read.error->message, "Hand file format error.\n[[Vulnerable \"" + row.value +
                                               "\"]]\nVulnerability error.");
        } else {
            ASSERT_FALSE(read.error);
            EXPECT_EQ(read.boards[0].vulnerability, row.code);
        }
    }
}

// Builds the same deal starting from East instead of North. The parser must rotate the hands back
// so that the masks are unchanged.
TEST(PbnFile, DealFromAnySeat) {
    const DealMasks d = fixtures::shuffledDeal(4);
    const std::string north = pbnDealText(d);  // "N:" N E S W
    const std::string hands = north.substr(2);
    // The three blanks split the "N:" text into the North, East, South and West hands.
    const std::size_t b1 = hands.find(' '), b2 = hands.find(' ', b1 + 1),
                      b3 = hands.find(' ', b2 + 1);
    const std::string n = hands.substr(0, b1), e = hands.substr(b1 + 1, b2 - b1 - 1),
                      s = hands.substr(b2 + 1, b3 - b2 - 1), w = hands.substr(b3 + 1);
    // The hands are listed as E, S, W, N, as PBN requires for a deal that starts with East.
    const PbnParse read =
        pbnOf(gameText("1", "[Deal \"E:" + e + " " + s + " " + w + " " + n + "\"]"));
    ASSERT_FALSE(read.error) << read.error->message;
    EXPECT_EQ(read.boards[0].deal, d);
}

// Shows when a game merges into the board before it as a second result and when it starts a new
// board.
TEST(PbnFile, SecondResults) {
    const std::string deal = dealTag(5);
    const std::string result = "[Declarer \"N\"]\n[Contract \"4S\"]\n[Result \"10\"]\n";
    // Adjacent games with one number and one deal: one board, two results.
    PbnParse read = pbnOf(gameText("1", deal + result) + gameText("1", deal + result));
    // The two games merge into one board, so the session has two results for it and reports mode
    // 3.
    ASSERT_EQ(read.boards.size(), 1u);
    EXPECT_EQ(pbnSessionOf(read).resultMode, 3);
    // The same two games with another board between them: three boards.
    read = pbnOf(gameText("1", deal + result) + gameText("2", dealTag(6) + result) +
                 gameText("1", deal + result));
    // Merging only happens between adjacent games, so a board between them keeps three separate
    // boards.
    EXPECT_EQ(read.boards.size(), 3u);
    // Deal "#": the second result of the game before it, whatever its Board value.
    read = pbnOf(gameText("1", deal + result) + gameText("7", "[Deal \"#\"]\n" + result));
    // The "#" deal ties the game to the board before it, so board 7's number is not used.
    ASSERT_EQ(read.boards.size(), 1u);
    EXPECT_EQ(read.boards[0].number, 1);
    // Results given before the Deal of a second game go to the board they belong to.
    read = pbnOf(gameText("1", deal + result) +
                 gameText("1", "[Declarer \"E\"]\n[Contract \"3N\"]\n[Result \"8\"]\n" + deal));
    ASSERT_EQ(read.boards.size(), 1u);
    EXPECT_EQ(pbnSessionOf(read).tableB[0].declarer, engine::East);
    // East's 3N taking eight tricks is one down, which gives -1.
    EXPECT_EQ(pbnSessionOf(read).tableB[0].tricks, -1);
    // All boards with one result but one with two: mode 2, the second result seen.
    read = pbnOf(gameText("1", deal + result) + gameText("1", deal + result) +
                 gameText("2", dealTag(6) + result));
    // One board with two results is not enough for mode 3 when another board has only one.
    const PbnSession session = pbnSessionOf(read);
    EXPECT_EQ(session.resultMode, 2);
    EXPECT_TRUE(session.secondResultSeen);
    // In mode 2 tableB is not filled, so it keeps the no-result code 4.
    EXPECT_EQ(session.tableB[0].declarer, 4);  // not used
}

// Checks how the Declarer, Contract, Result and Score tags of one game become a table result with
// tricks and a North-South score.
TEST(PbnFile, RecordedResults) {
    const std::string deal = dealTag(5);
    auto tableA = [&](const std::string& tags) {
        const PbnParse read = pbnOf(gameText("1", "[Vulnerable \"None\"]\n" + deal + tags));
        EXPECT_FALSE(read.error);
        return pbnSessionOf(read).tableA[0];
    };
    // No Score tag: the score of the contract.
    PbnTableResult r = tableA("[Contract \"4S\"]\n[Declarer \"E\"]\n[Result \"10\"]\n");
    EXPECT_EQ(r.tricks, 4);
    // East's 4S making ten, not vulnerable, is 420 to East-West, which is -420 to North-South.
    EXPECT_EQ(r.nsScore, -420);
    // The sign follows declarer and result, not the "NS"/"EW" of the Score.
    r = tableA("[Declarer \"N\"]\n[Contract \"4S\"]\n[Result \"10\"]\n[Score \"EW 420\"]\n");
    EXPECT_EQ(r.nsScore, 420);
    // Caret prefixes are tolerated, "3NTX" is normalised to "3NX ", and seven tricks in a
    // nine-trick contract gives -2.
    r = tableA("[Declarer \"^S\"]\n[Contract \"3NTX\"]\n[Result \"^7\"]\n[Score \"NS -300 x\"]\n");
    EXPECT_EQ(r.contract, "3NX ");
    EXPECT_EQ(r.tricks, -2);
    EXPECT_EQ(r.nsScore, -300);
    // "Pass" passes the board out.
    r = tableA("[Declarer \"N\"]\n[Contract \"Pass\"]\n[Result \"10\"]\n");
    EXPECT_EQ(r.declarer, 5);
    EXPECT_EQ(r.contract, "P.O.");
    EXPECT_EQ(r.tricks, 0);
    EXPECT_EQ(r.nsScore, 0);
    // An empty Declarer with a contract is no passed-out board: the result is unknown.
    r = tableA("[Declarer \"\"]\n[Contract \"4S\"]\n[Result \"10\"]\n");
    // Code 4 marks a result that is not known.
    EXPECT_EQ(r.declarer, 4);
    r = tableA("[Declarer \"\"]\n[Contract \"Pass\"]\n");
    EXPECT_EQ(r.declarer, 5);
    // A declarer without a Result: made exactly.
    r = tableA("[Declarer \"W\"]\n[Contract \"2H\"]\n");
    EXPECT_EQ(r.tricks, 2);
    EXPECT_EQ(r.nsScore, -110);
    // "?" values are no values.
    r = tableA("[Declarer \"?\"]\n[Contract \"?\"]\n[Result \"?\"]\n[Score \"?\"]\n");
    EXPECT_EQ(r.declarer, 4);
}

// Feeds 390 comment lines to check the cap on header comments.
TEST(PbnFile, CommentHead) {
    // The empty ';' line before the closing '%' is not stored as a comment.
    std::string text = "% PBN 1.0\n% EXPORT\n;\n%\n";
    for (int i = 1; i <= 390; ++i) text += ";" + std::to_string(i) + "\n";
    text += gameText("1", dealTag(1));
    const PbnParse read = pbnOf(text);
    // Only the first 387 comment lines are kept.
    ASSERT_EQ(read.comments.size(), 387u);
    EXPECT_EQ(read.comments.front(), "1");
    EXPECT_EQ(read.comments.back(), "387");
    // The session adds one empty line after the kept comments.
    EXPECT_EQ(pbnSessionOf(read).commentLines.size(), 388u);  // and one empty line
}

// Only 32 boards are kept, and boardsDropped is set when more are given. With 33 good boards, the
// bad deal in the 34th game raises no error.
TEST(PbnFile, MoreThan32Boards) {
    std::string text;
    for (int b = 1; b <= 33; ++b)
        text += gameText(std::to_string(b), dealTag(static_cast<unsigned>(b)));
    PbnParse read = pbnOf(text + gameText("34", "[Deal \"N:garbage\"]"));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.boards.size(), 32u);
    EXPECT_TRUE(read.boardsDropped);
    // A fault in the 33rd board is still reported.
    std::string faulty;
    for (int b = 1; b <= 32; ++b)
        faulty += gameText(std::to_string(b), dealTag(static_cast<unsigned>(b)));
    read = pbnOf(faulty + gameText("33", "[Deal \"N:AKQ\"]"));
    ASSERT_TRUE(read.error);
    // On an error no boards are returned at all, even the 32 good ones before it.
    EXPECT_TRUE(read.boards.empty());
}

TEST(PbnFile, FormatErrors) {
    const std::string full = pbnDealText(fixtures::shuffledDeal(2));
    std::string twelve = full, fourteen = full, twice = full;
    twelve.erase(2, 1);                               // North without his first spade
    fourteen.insert(full.find(' ') + 1, 1, full[2]);  // ... given to East as well
    twice[2] = full[full.find(' ') + 1];              // North's first card East's
    // Each row names the case, gives the input text, and gives the reason that must end the error
    // message.
    struct Row {
        std::string name, text, reason;
    } rows[] = {
        {"board number", gameText("x1", dealTag(1)), "Board no. error."},
        {"board 100", gameText("100", dealTag(1)), "Board no. error."},
        {"first board #", gameText("#", dealTag(1)), "Board no. error."},
        {"dealer", gameText("1", "[Dealer \"X\"]\n" + dealTag(1)), "Dealer error."},
        {"12 cards", gameText("1", "[Deal \"" + twelve + "\"]"), "Not enough cards."},
        {"14 cards", gameText("1", "[Deal \"" + fourteen + "\"]"), "Duplicate cards."},
        {"card twice", gameText("1", "[Deal \"" + twice + "\"]"), "Duplicate cards."},
        {"illegal rank", gameText("1", "[Deal \"N:AKZ\"]"), "Illegal character."},
        {"declarer", gameText("1", dealTag(1) + "[Declarer \"X\"]"), "Illegal character."},
        {"result", gameText("1", dealTag(1) + "[Result \"ten\"]"), "Illegal character."},
        {"result 14", gameText("1", dealTag(1) + "[Result \"14\"]"), "Illegal character."},
        {"score", gameText("1", dealTag(1) + "[Score \"NS x\"]"), "Illegal character."},
        {"board without deal", gameText("1", "") + gameText("2", dealTag(1)), "Not enough cards."},
        {"last board without deal", gameText("1", dealTag(1)) + gameText("2", ""),
         "Not enough cards."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PbnParse read = pbnOf(row.text);
        ASSERT_TRUE(read.error);
        // Every format fault carries the same status code and the same 24-character first line.
        EXPECT_EQ(read.error->code, kStatusFormatError);
        const std::string& message = read.error->message;
        EXPECT_EQ(message.substr(0, 24), "Hand file format error.\n");
        EXPECT_EQ(message.substr(message.size() - row.reason.size()), row.reason) << message;
        EXPECT_TRUE(read.boards.empty());
    }
    // Tags with no board to refer to are passed over; no Board tag at all is no board.
    const PbnParse early = pbnOf("[Dealer \"X\"]\n[Deal \"#\"]\n" + gameText("1", dealTag(1)));
    EXPECT_FALSE(early.error);
    EXPECT_TRUE(pbnOf("[Event \"x\"]\n").boards.empty());
}

// Checks how auction and play tokens are read. Calls and cards are padded to three characters,
// "nt" becomes "N", the "!" alert mark is dropped, and note references, "$" annotations and the
// "-", "+", "*" marks add no call. In the play, "x" is skipped, "H10" becomes "HT" and "-" stays
// as a missing card.
TEST(PbnFile, AuctionTokens) {
    const std::string text =
        gameText("1", dealTag(1) +
                          "[Auction \"N\"]\n1nt! x =2= XX $3 pass\n"
                          "2C - + * Pass Pass Pass\n[Play \"E\"]\nS2 H10 x SK -\n");
    const PbnGameRecord g = game(text, 1);
    EXPECT_EQ(g.calls,
              (std::vector<std::string>{"1N ", "X  ", "XX ", "P  ", "2C ", "P  ", "P  ", "P  "}));
    ASSERT_EQ(g.tricks.size(), 1u);
    EXPECT_EQ(g.tricks[0], (std::array<std::string, 4>{"S2 ", "HT ", "SK ", " - "}));
    // Four passes end an auction without a bid; an unfinished auction makes no record.
    EXPECT_EQ(game(gameText("1", "[Auction \"N\"]\nPass Pass\nPass Pass\n"), 1).calls.size(), 4u);
    // An auction that stops after "1S Pass" is unfinished, so readPbnGame returns false.
    TextFileReader file =
        TextFileReader::fromText(gameText("1", "[Auction \"N\"]\n1S Pass\n[Play \"E\"]"));
    PbnGameRecord record;
    EXPECT_FALSE(readPbnGame(file, 1, 1, record));
    file = TextFileReader::fromText(text);
    // Table 2 asks for a second game of board 1, and the text has none.
    EXPECT_FALSE(readPbnGame(file, 1, 2, record));  // no second game of board 1
    // An escape line's brace opens nothing; section names in other capitals are read.
    const PbnGameRecord escaped = game(
        "%Note {\n" + gameText("1", dealTag(1) + "[auction \"N\"]\n1S Pass Pass Pass\n"), 1);
    EXPECT_EQ(escaped.calls.size(), 4u);
}

// Carries an existing file's games into a new file with one added board. Old games must come
// through byte for byte, and the results must still parse when boards are renumbered.
TEST(PbnFile, CarriedGamesOfAnExistingFile) {
    const std::vector<BoardRecord> boards = playedBoards();
    // This old header has a comment that the new header must replace.
    std::string old = "% PBN 1.0\r\n;old comment\r\n";
    for (const BoardRecord& b : boards) WritePBNHandRecord(old, b);
    old += "[Note \"kept as it is\"]\r\n";
    TextFileReader file = TextFileReader::fromText(old);
    const PbnParse oldParse = parsePbnFile(file);
    // The carried file pairs the old lines with the Board tags its parse found. The lines are
    // filled in just below.
    PbnCarriedFile carried{{}, oldParse.boardTags};
    file = TextFileReader::fromText(old);
    while (!file.atEnd()) carried.lines.push_back(file.readLine());

    const HandFileBoard added{40, 1, 2, fixtures::shuffledDeal(99)};
    // The old header and comment are dropped in favour of the new ones, and the added board 40
    // goes after the old games.
    const std::string kept = formatPbnHandsFile({{"new"}}, &carried, false, std::span(&added, 1));
    EXPECT_EQ(kept.find("old comment"), std::string::npos);
    // Everything from the first Event tag to the end, including the trailing Note tag, appears
    // unchanged.
    EXPECT_NE(kept.find(old.substr(old.find("[Event"))), std::string::npos);  // every game whole
    const PbnParse read = pbnOf(kept);
    ASSERT_EQ(read.boards.size(), boards.size() + 1);
    EXPECT_EQ(read.boards.back().number, 40);
    // PbnBoard results count all tricks taken: 4 above six comes back as 10.
    EXPECT_EQ(read.boards[0].results[0].tricks, boards[0].tricks + 6);
    EXPECT_EQ(game(kept, 4).calls, game(old, 4).calls);

    // With renumbering on, boards are numbered 1 to 7 in file order, and the added board is
    // included.
    const std::string renumbered = formatPbnHandsFile({}, &carried, true, std::span(&added, 1));
    const PbnParse again = pbnOf(renumbered);
    ASSERT_EQ(again.boards.size(), boards.size() + 1);
    for (std::size_t i = 0; i < again.boards.size(); ++i)
        EXPECT_EQ(again.boards[i].number, static_cast<int>(i) + 1);
    // Results stay with their game after renumbering, so the fourth board is still 6HXX.
    EXPECT_EQ(again.boards[3].results[0].contract, "6HXX");
}

// Files other programs write that once read as fewer boards than they hold: every board
// is read, or the reason is given.
TEST(PbnFile, NoBoardIsLostToTheFilesForm) {
    // Runs files of unusual form through the parser and checks that every board is read with its
    // number.
    const std::string one = gameText("1", dealTag(1)), two = gameText("2", dealTag(2)),
                      three = gameText("3", dealTag(3));
    std::string loneCr = one + two;
    // Turning every LF into CR gives a file whose lines end in a lone CR.
    for (char& c : loneCr) c = c == '\n' ? '\r' : c;
    struct Row {
        std::string name, text;
        std::vector<int> numbers;
    } rows[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + one + two, {1, 2}},
        {"escape line with a brace", "%Font {Courier}\n%Open { here\n" + one + two, {1, 2}},
        {"escape line with a semicolon", one + "% a;b {\n" + two + three, {1, 2, 3}},
        {"Deal \"#\" twice", one + two + gameText("2", "[Deal \"#\"]\n[Deal \"#\"]\n") + three,
         {1, 2, 3}},
        {"the same deal twice", one + gameText("2", dealTag(2) + dealTag(2)), {1, 2}},
        {"lone CR line ends", loneCr, {1, 2}},
        {"lowercase tag names",
         "[board \"1\"]\n[dealer \"E\"]\n[vulnerable \"NS\"]\n[deal \"" +
             pbnDealText(fixtures::shuffledDeal(1)) + "\"]\n",
         {1}},
        {"blanks inside the brackets",
         "[ Board  \"1\" ]\n[ Deal \"" + pbnDealText(fixtures::shuffledDeal(1)) + "\" ]\n", {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PbnParse read = pbnOf(row.text);
        ASSERT_FALSE(read.error) << read.error->message;
        std::vector<int> numbers;
        for (const PbnBoard& b : read.boards) numbers.push_back(b.number);
        EXPECT_EQ(numbers, row.numbers);
    }
    // The lower-case row is read again to check the values, not just the count.
    const PbnParse lower = pbnOf(rows[6].text);
    EXPECT_EQ(lower.boards[0].dealer, engine::East);
    // "NS" maps to code 1.
    EXPECT_EQ(lower.boards[0].vulnerability, 1);
    EXPECT_EQ(lower.boards[0].deal, fixtures::shuffledDeal(1));

    // A second game that gives another deal than its first is a fault, never a lost board.
    const PbnParse clash = pbnOf(gameText("1", dealTag(1) + dealTag(2)));
    ASSERT_TRUE(clash.error);
    EXPECT_NE(clash.error->message.find("second, different deal"), std::string::npos);
    // A file that still yields no board says why.
    EXPECT_EQ(pbnNoBoardReason(pbnOf("[Event \"x\"]\n{ [Board \"1\"] }\n")),
              "No [Board] tag was found in the file.");
}

// A Contract value that is no contract leaves its board without that result, and the
// session says so; it is never scored.
TEST(PbnFile, ResultsWithoutAContractAreNotScored) {
    // Each row says whether a Contract value must be scored. Level 8, a missing strain, three
    // doubles and level 0 must not be.
    struct Row {
        std::string contract;
        bool scored;
    } rows[] = {
        {"4S", true}, {"3NT", true}, {"3ntx", true}, {"6HXX", true}, {"pass", true},
        {"8HX", false}, {"ZQ", false}, {"4SXXX", false}, {"0S", false}, {"4", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contract);
        const PbnParse read = pbnOf(gameText(
            "1", dealTag(1) + "[Declarer \"N\"]\n[Contract \"" + row.contract +
                     "\"]\n[Result \"9\"]\n"));
        ASSERT_FALSE(read.error);
        const PbnSession session = pbnSessionOf(read);
        // An unscorable contract sets resultsIgnored and leaves the board with no result, which is
        // why the mode falls to 1.
        EXPECT_EQ(session.resultsIgnored, !row.scored);
        EXPECT_EQ(session.resultMode, row.scored ? 2 : 1);
        // A declarer other than 4 means the result was kept.
        EXPECT_EQ(session.tableA[0].declarer != 4, row.scored);
    }
    // A declarer without a contract is no result either.
    const PbnSession noContract =
        pbnSessionOf(pbnOf(gameText("1", dealTag(1) + "[Declarer \"S\"]\n[Result \"7\"]\n")));
    EXPECT_TRUE(noContract.resultsIgnored);
    EXPECT_EQ(noContract.tableA[0].declarer, 4);
}

// Games written after those of an existing file read back with them, whatever the file
// left open or however its Board lines go on.
TEST(PbnFile, AddedGamesReadBackWithTheFilesOwn) {
    // Board 40 is the board added after each awkward file.
    const HandFileBoard added{40, 1, 2, fixtures::shuffledDeal(99)};
    // The rows cover an unclosed brace at the end, a commentary opened on a Board line and
    // spanning two lines, and a '%' line holding a brace.
    struct Row {
        std::string name, text;
    } rows[] = {
        {"an unclosed brace at the end", gameText("5", dealTag(5)) + "{ notes never closed\n"},
        {"a Board line opening a commentary",
         "[Board \"5\"] { a commentary\nover two lines }\n" + dealTag(5) + "\n" +
             gameText("6", dealTag(6))},
        {"an escape line with a brace", "% PBN 2.1\n%Title {x\n" + gameText("5", dealTag(5))},
    };
    for (const Row& row : rows) {
        for (const bool renumber : {false, true}) {
            SCOPED_TRACE(row.name + (renumber ? ", renumbered" : ""));
            // The first parse supplies the Board tags that go with the carried lines.
            const PbnParse before = pbnOf(row.text);
            ASSERT_FALSE(before.error);
            PbnCarriedFile carried{{}, before.boardTags};
            TextFileReader file = TextFileReader::fromText(row.text);
            while (!file.atEnd()) carried.lines.push_back(file.readLine());
            const PbnParse after =
                pbnOf(formatPbnHandsFile({}, &carried, renumber, std::span(&added, 1)));
            ASSERT_FALSE(after.error) << after.error->message;
            // Exactly one board is added, and none of the old ones are lost.
            ASSERT_EQ(after.boards.size(), before.boards.size() + 1);
            for (std::size_t b = 0; b < before.boards.size(); ++b) {
                // Old deals stay in place, and numbers are either kept or rewritten from 1.
                EXPECT_EQ(after.boards[b].deal, before.boards[b].deal);
                EXPECT_EQ(after.boards[b].number,
                          renumber ? static_cast<int>(b) + 1 : before.boards[b].number);
            }
            // The added board comes last with its own deal.
            EXPECT_EQ(after.boards.back().deal, added.deal);
        }
    }
}

}  // namespace
}  // namespace quorvel::records
