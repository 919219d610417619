/*
 * Checks WriteHandRecord, which appends one board's fixed-column block, and parseHandRecordFile,
 * which reads files of such blocks back into BoardRecords together with the leading comment lines.
 * The helpers build whole files: comment lines, then for each board a "<Hand Record>" line, two
 * header lines and an empty line before the block. They split text into lines through
 * TextFileReader and compare records field by field. The tests cover round trips in eight output
 * languages, exact columns, rounds 14 and 15, trick marks and ten forms, French words, claims,
 * alert and bidding-information blocks, reader limits and errors, and contract text.
 */
#include <gtest/gtest.h>

#include "record_fixtures.h"
#include "records/hand_record_reader.h"
#include "records/hand_record_writer.h"

namespace quorvel::records {
namespace {

using state::TextFileReader;

// The boards of the round trips: made, down doubled, passed out, redoubled slam made,
// a claim in trick 9, and an auction of 15 rounds.
std::vector<BoardRecord> sampleBoards() {
    std::vector<BoardRecord> boards;
    boards.push_back(fixtures::playedBoard(1, 11, "4S  ", 1, 4, 420));
    boards.push_back(fixtures::playedBoard(2, 12, "3NX ", 2, -2, 300));
    boards.push_back(fixtures::passedOutBoard(3, 13));
    boards.push_back(fixtures::playedBoard(4, 14, "6HXX", 3, 6, -1620));
    BoardRecord claim = fixtures::playedBoard(17, 15, "2D  ", 0, 2, 90);
    // A claim is stored as the word spread over the four card cells of its trick, with winner "
    // -", and every later trick filled with " - ".
    claim.play[8] = {"C l", "a i", "m  ", "   ", " -"};
    for (std::size_t t = 9; t < 13; ++t) claim.play[t] = {" - ", " - ", " - ", " - ", " -"};
    boards.push_back(claim);
    BoardRecord longAuction = fixtures::playedBoard(32, 16, "7C  ", 0, 7, 1440);
    // Fifteen rounds of P, 1C, X, XX fill the auction array to its end; the last round is then
    // replaced by 7C and three passes.
    for (std::size_t r = 0; r < 15; ++r) longAuction.auction[r] = {"P  ", "1C ", "X  ", "XX "};
    longAuction.auction[14] = {"7C ", "P  ", "P  ", "P  "};
    boards.push_back(longAuction);
    return boards;
}

// A file as the save dialog writes it, with a two-line stand-in for the sheet header.
std::string recordFile(const std::vector<BoardRecord>& boards, const RecordOptions& options,
                       const std::vector<std::string>& comments = {}) {
    std::string text;
    // Each comment gets a "*" in front, and when there are any, one empty line separates them from
    // the first board.
    for (const std::string& comment : comments) text += "*" + comment + "\r\n";
    if (!comments.empty()) text += "\r\n";
    for (const BoardRecord& board : boards) {
        text += "<Hand Record>\r\n Quorvel         V13.30\r\n";
        std::string line2 = "[Bidding System] NS:ST1 EW:ST1   [Level] BB-5 ";
        // Language 0 writes no "Symbol:" field. Any other language pads the second header line to
        // 71 columns and appends its number there.
        if (options.outputLanguage != 0) {
            line2 = padded(line2, 71) + "Symbol: " + std::to_string(options.outputLanguage);
        }
        text += line2 + "\r\n\r\n";
        WriteHandRecord(text, "", board, options);
    }
    return text;
}

HandRecordParse handRecordOf(const std::string& text) {
    TextFileReader file = TextFileReader::fromText(text);
    return parseHandRecordFile(file);
}

// Reading goes to the end, so the empty line that closes a written block counts as a line of its
// own.
std::vector<std::string> lines(const std::string& text) {
    TextFileReader file = TextFileReader::fromText(text);
    std::vector<std::string> result;
    while (!file.atEnd()) result.push_back(file.readLine());
    return result;
}

void expectSameBoard(const BoardRecord& got, const BoardRecord& want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.vulnerability, want.vulnerability);
    EXPECT_EQ(got.dealer, want.dealer);
    EXPECT_EQ(got.deal, want.deal);
    EXPECT_EQ(got.contract, want.contract);
    EXPECT_EQ(got.declarer, want.declarer);
    // Declarer 5 marks a passed-out board, whose block has no result or score fields, so tricks
    // and score are compared only on played boards.
    if (want.declarer != 5) {
        EXPECT_EQ(got.tricks, want.tricks);
        EXPECT_EQ(got.nsScore, want.nsScore);
    }
    EXPECT_EQ(got.auction, want.auction);
    EXPECT_EQ(got.play, want.play);
}

TEST(HandRecord, ReadsBackInEveryOutputLanguage) {
    const std::vector<BoardRecord> boards = sampleBoards();
    for (int language = 0; language < 8; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        // The options are the output language, tenForm 1 and no bidding-information block. The
        // comment " first" keeps its leading blank through the round trip.
        const RecordOptions options{language, 1, false};
        const HandRecordParse read = handRecordOf(recordFile(boards, options, {" first", "second"}));
        ASSERT_TRUE(read.records.ok()) << read.records.error().message;
        ASSERT_EQ(read.records.value().size(), boards.size());
        for (std::size_t i = 0; i < boards.size(); ++i) {
            SCOPED_TRACE("board " + std::to_string(i));
            expectSameBoard(read.records.value()[i], boards[i]);
        }
        EXPECT_EQ(read.comments, (std::vector<std::string>{" first", "second"}));
    }
}

TEST(HandRecord, BoardBlockColumns) {
    std::string made, down, passed;
    WriteHandRecord(made, "", fixtures::playedBoard(1, 1, "4S  ", 1, 4, 420), {});
    WriteHandRecord(down, "", fixtures::playedBoard(1, 1, "4S  ", 1, -1, -50), {});
    WriteHandRecord(passed, "", fixtures::passedOutBoard(1, 1), {});
    const auto m = lines(made), d = lines(down), p = lines(passed);
    // The board line has 12 characters and 30 blanks, then " Contract  " with the contract text in
    // columns 54-58, then "Made" with the trick count. One down gives "Down    1" instead.
    EXPECT_EQ(m[0], " Board No. 1" + std::string(30, ' ') + " Contract  4S       Made    4");
    EXPECT_EQ(d[0].substr(58), "    Down    1");
    EXPECT_EQ(m[1], " Dealer North" + std::string(30, ' ') + "Declarer  South    NS    420");
    EXPECT_EQ(m[2], " Neither vul      North" + std::string(20, ' ') +
                        "--- Auction ---    ------ Play ------");
    EXPECT_EQ(m[3].substr(43), "S   W   N   E      S   W   N   E  Win");
    // A passed-out board: "P.O. " in columns 54-58, nothing after the dealer's name but
    // 30 blanks, calls only in the table rows.
    EXPECT_EQ(p[0], " Board No. 1" + std::string(30, ' ') + " Contract  P.O. ");
    EXPECT_EQ(p[1], " Dealer North" + std::string(30, ' '));
    EXPECT_EQ(p[4].substr(43), "        P   P   ");  // North deals: the first call in column N
    EXPECT_EQ(p[5].substr(43), "P   P           ");
    // 4 heading lines, 13 rows and the closing empty line make 18 lines, none longer than 80
    // columns.
    EXPECT_EQ(m.size(), 18u);  // 17 lines and the empty line: no round 14 or 15
    for (const auto& line : m) EXPECT_LE(line.size(), 80u);
}

// A non-blank round 14 adds a row that holds only the auction part, 43 blanks and the calls, so
// the block grows to 19 lines.
TEST(HandRecord, RoundsFourteenAndFifteen) {
    BoardRecord board = fixtures::playedBoard(1, 1, "4S  ", 1, 4, 420);
    board.auction[13] = {"P  ", "P  ", "P  ", "   "};
    std::string text;
    WriteHandRecord(text, "", board, {});
    const auto l = lines(text);
    ASSERT_EQ(l.size(), 19u);
    EXPECT_EQ(l[17], std::string(43, ' ') + "P   P   P       ");
    EXPECT_EQ(l[18], "");

    // Calls in round 15 after a blank round 14 stay in round 15 after a write and a read.
    BoardRecord gap = fixtures::passedOutBoard(1, 1);
    for (auto& round : gap.auction) round = {"   ", "   ", "   ", "   "};
    gap.auction[14] = {"P  ", "P  ", "P  ", "P  "};
    std::string written;
    WriteHandRecord(written, "", gap, {});
    // The reader accepts a marker line followed straight by an empty line, with no header lines.
    // Round 14 stays blank, and round 15 keeps its passes.
    const HandRecordParse read = handRecordOf("<Hand Record>\r\n\r\n" + written);
    ASSERT_TRUE(read.records.ok()) << read.records.error().message;
    EXPECT_EQ(read.records.value()[0].auction, gap.auction);
}

TEST(HandRecord, TrickMarksAndTenForms) {
    // Trick 1 is won by East and trick 2 by South. Trick 13 is left blank, winner included.
    BoardRecord board = fixtures::playedBoard(1, 1, "4S  ", 1, 4, 420);
    board.play[0] = {"HT ", "H2 ", "H3 ", "HA ", " E"};
    board.play[1] = {"H10", "H4 ", "H5 ", "H6 ", " S"};
    board.play[12] = {"   ", "   ", "   ", "   ", "  "};
    std::string ten, t;
    // tenForm 2 writes every ten as "10" and tenForm 1 as "T". tenForm 0 keeps each card as
    // stored: "HT" in trick 1 and "H10" in trick 2.
    WriteHandRecord(ten, "", board, {0, 2, false});
    WriteHandRecord(t, "", board, {0, 1, false});
    const auto row1 = lines(ten)[4], row2 = lines(t)[5], row13 = lines(t)[16];
    // The "*" stands before the card of the seat named as winner, here East's ace. The play cells
    // start at column 60, and the winner sits in column 80.
    EXPECT_EQ(row1.substr(59), "   H10 H2  H3 *HA   E");  // "*" in column 74, "E" in 80
    EXPECT_EQ(row1[73], '*');
    EXPECT_EQ(row2.substr(59), "  *HT  H4  H5  H6   S");
    std::string stored;  // the auto player's records keep the cards as they are
    WriteHandRecord(stored, "", board, {0, 0, false});
    EXPECT_EQ(lines(stored)[4].substr(59, 8), "   HT  H");
    EXPECT_EQ(lines(stored)[5].substr(59, 8), "  *H10 H");
    // Blank cells stay blank, and a blank winner is written as "-".
    EXPECT_EQ(row13.substr(59), "                    -");
}

// Language 1 writes no-trumps as "SA" and the declarer as "Est". South's king of spades becomes
// "PR", marked with "*", while the winner column keeps " S".
TEST(HandRecord, FrenchWords) {
    BoardRecord board = fixtures::playedBoard(9, 1, "3NX ", 2, 3, -750);
    board.play[0] = {"SK ", "S2 ", "S3 ", "S4 ", " S"};
    std::string text;
    WriteHandRecord(text, "", board, {1, 1, false});
    const auto l = lines(text);
    EXPECT_EQ(l[0].substr(53, 5), "3SAX ");
    EXPECT_EQ(l[1].substr(43), "Declarer  Est      NS   -750");
    EXPECT_EQ(l[4].substr(61, 4), "*PR ");
    EXPECT_EQ(l[4].substr(78), " S");
}

TEST(HandRecord, ClaimRow) {
    const BoardRecord board = sampleBoards()[4];
    std::string text;
    WriteHandRecord(text, "", board, {});
    const auto l = lines(text);
    // Trick 9 spells the word over the card columns and has no winner.
    EXPECT_EQ(l[12].substr(59), std::string("  ") + " C l" + " a i" + " m  " + "    " + "  -");
    EXPECT_EQ(l[13].substr(59), std::string("  ") + "  - " + "  - " + "  - " + "  - " + "  -");
}

TEST(HandRecord, AlertsAndBiddingInformation) {
    BoardRecord board = fixtures::playedBoard(1, 1, "4S  ", 1, 4, 420);
    board.alerts = {{"2C:  Strong, artificial", "     game forcing"}, {"2D:  Waiting", ""}};
    BiddingInfoSnapshot info;
    info.rows.push_back({"N 1C", "F   ", " 16", "   16-37 ", "  0", "    3- 7 ", "0-8     ",
                         "0-8     ", "0-8     ", "0-8     ", ""});
    info.rows.push_back({"", "", "", "", "", "", "", "", "", "", ""});
    info.rows.push_back({"never", "", "", "", "", "", "", "", "", "", ""});
    info.seats[0].certainHcp = {16, 37};
    info.seats[0].aces = 2;
    info.seats[0].keyCards = 255;
    info.seats[0].keyCardsSecond = 1;
    board.biddingInfo = info;
    std::string text;
    WriteHandRecord(text, "", board, {0, 1, true});
    const auto l = lines(text);
    ASSERT_GE(l.size(), 35u);
    // Each alert line is written after "* ". The empty second line of the second alert is dropped,
    // and one empty line separates the alerts from the bidding information.
    EXPECT_EQ(l[18], "* 2C:  Strong, artificial");
    EXPECT_EQ(l[19], "*      game forcing");
    EXPECT_EQ(l[20], "* 2D:  Waiting");
    EXPECT_EQ(l[21], "");
    EXPECT_EQ(l[22].substr(0, 10), "*    Call ");
    EXPECT_EQ(l[23],
              "* N 1C  F     16    16-37     0     3- 7    0-8      0-8      0-8      0-8      ");
    // An all-empty row is written as a bare "*".
    EXPECT_EQ(l[24], "*");
    EXPECT_EQ(l[27].substr(0, 20), "* HCP min-max  16-37");
    EXPECT_EQ(l[33], "*         Ace      2     0     0     0");
    // Key cards print as keyCards and keyCardsSecond joined by a comma; the other seats show 0,0.
    EXPECT_EQ(l[34], "*    Key Card  255,1   0,0   0,0   0,0");
    // Without automatic recording the block is left out.
    std::string plain;
    WriteHandRecord(plain, "", board, {0, 1, false});
    // The 22 lines are the 18 board lines and the 3 alert lines, plus the empty line after the
    // alerts.
    EXPECT_EQ(lines(plain).size(), 22u);
}

TEST(HandRecord, ReaderDetails) {
    // No "Symbol:" field: English. A record of 15 rounds keeps them; 13 rounds leave
    // rounds 14 and 15 blank.
    const std::vector<BoardRecord> boards = sampleBoards();
    // With default options there is no Symbol field. Board 5 keeps its round 15, and board 0,
    // written with 13 rounds, reads back blank in round 14.
    const HandRecordParse read = handRecordOf(recordFile(boards, {}));
    ASSERT_TRUE(read.records.ok());
    EXPECT_EQ(read.records.value()[5].auction[14][0], "7C ");
    EXPECT_EQ(read.records.value()[0].auction[13][0], "   ");
    EXPECT_TRUE(read.comments.empty());

    // "P    " is a passed-out board too; "H10" and "HT " are stored as the file has them.
    std::string text = recordFile({boards[0]}, {});
    auto l = lines(text);
    std::string edited;
    for (std::size_t i = 0; i < l.size(); ++i) {
        std::string line = l[i];
        if (i == 8) line.replace(62, 3, "H10");  // trick 1, South
        edited += line + "\n";
    }
    const HandRecordParse tens = handRecordOf(edited);
    ASSERT_TRUE(tens.records.ok()) << tens.records.error().message;
    EXPECT_EQ(tens.records.value()[0].play[0][0], "H10");
    // Trick 2's card reads back exactly as written.
    EXPECT_EQ(tens.records.value()[0].play[1][0], boards[0].play[1][0]);
    l[4].replace(53, 5, "P    ");
    std::string passed;
    for (const auto& line : l) passed += line + "\n";
    EXPECT_EQ(handRecordOf(passed).records.value()[0].declarer, 5);
    EXPECT_EQ(handRecordOf(passed).records.value()[0].contract, "P.O.");

    // At most 32 records are read; comments alone are an empty file.
    std::vector<BoardRecord> many(33, boards[0]);
    // Of 33 identical records, 32 are read.
    EXPECT_EQ(handRecordOf(recordFile(many, {})).records.value().size(), 32u);
    const HandRecordParse empty = handRecordOf("*just a comment\n");
    EXPECT_EQ(empty.records.error().code, kStatusNoBoard);
    EXPECT_EQ(empty.records.error().message, "Hand record file is empty.");
    EXPECT_EQ(empty.comments, (std::vector<std::string>{"just a comment"}));
}

TEST(HandRecord, ReaderErrors) {
    const std::string good = recordFile({sampleBoards()[0]}, {});
    auto edit = [&](std::size_t line, std::size_t column, const std::string& with) {
        auto l = lines(good);
        l[line].replace(column - 1, with.size(), with);
        std::string text;
        for (const auto& s : l) text += s + "\n";
        return handRecordOf(text);
    };
    struct Row {
        std::string name;
        HandRecordParse read;
        std::string detail;
        int line = 0;  // the line the error names, when checked
    } rows[] = {
        {"board number", edit(4, 11, "x1"), "]\nBoard no. error."},
        {"dealer", edit(5, 9, "Nord "), "]\nDealer error."},
        {"vulnerability", edit(6, 2, "Nobody vul     "), "]\nVulnerability error."},
        {"illegal rank", edit(7, 19, "Z"), "]\nIllegal character."},
        {"card twice", edit(8, 19, "AA"), "]\nDuplicate cards."},
        {"missing card", edit(17, 19, "- "), "]\nNot enough cards."},
        {"truncated", handRecordOf(good.substr(0, good.find("Dealer"))), "Unsuspected end of file."},
        {"no board line", handRecordOf("<Hand Record>\nnothing\n"), "Unsuspected end of file."},
        // Result fields and auction cells: a record that cannot be scored or replayed.
        {"no contract", edit(4, 54, "9ZX  "), "]\nIllegal character.", 5},
        {"made 77", edit(4, 70, "77"), "]\nIllegal character.", 5},
        {"neither made nor down", edit(4, 63, "Lost"), "]\nIllegal character.", 5},
        {"no declarer", edit(5, 54, "Nobody"), "]\nIllegal character.", 6},
        {"score", edit(5, 67, "  x10"), "]\nIllegal character.", 6},
        {"auction cell", edit(8, 44, "QQ "), "]\nIllegal character.", 9},
    };
    // Every row must fail with kStatusFormatError and a message that opens with the 31-character
    // heading and ends with its detail. Details starting with "]" follow a quoted line; the two
    // end-of-file rows quote none.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.read.records.ok());
        EXPECT_EQ(row.read.records.error().code, kStatusFormatError);
        const std::string& message = row.read.records.error().message;
        EXPECT_EQ(message.substr(0, 31), "Hand record file format error.\n");
        EXPECT_EQ(message.substr(message.size() - row.detail.size()), row.detail) << message;
        if (row.line != 0) {
            EXPECT_EQ(row.read.records.error().line, row.line);
        }
    }
}

// Each row converts both ways between the stored four-character contract and the five-character
// text of a language. Language 1 writes "SA" for no-trumps, "T" for clubs and "Passe"; 6 writes
// "ut", 7 writes "NT" and 3 writes "Pas"; 5 keeps the stored letters.
TEST(ContractText, FormatAndParse) {
    struct Row {
        std::string contract;
        int language;
        std::string text;
    } rows[] = {
        {"4S  ", 0, "4S   "}, {"3NXX", 0, "3NXX "}, {"P.O.", 0, "P.O. "}, {"3NX ", 1, "3SAX "},
        {"3NXX", 1, "3SAXX"}, {"1C  ", 1, "1T   "}, {"P.O.", 1, "Passe"}, {"6NX ", 6, "6utX "},
        {"2DX ", 5, "2DX  "}, {"7N  ", 7, "7NT  "}, {"P.O.", 3, "Pas  "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contract + " " + std::to_string(row.language));
        EXPECT_EQ(FormatContractText(row.contract, row.language), row.text);
        EXPECT_EQ(ParseContractText(row.text, row.language), row.contract);
    }
    // An all-blank contract formats to an empty string. "P    " in language 2 and "Pass " in
    // language 0 parse as passed out, while blanks or an unknown strain give no contract.
    EXPECT_EQ(FormatContractText("    ", 0), "");
    EXPECT_EQ(ParseContractText("P    ", 2), "P.O.");
    EXPECT_EQ(ParseContractText("Pass ", 0), "P.O.");
    EXPECT_EQ(ParseContractText("     ", 0), std::nullopt);
    EXPECT_EQ(ParseContractText("4Z   ", 0), std::nullopt);
}

}  // namespace
}  // namespace quorvel::records
