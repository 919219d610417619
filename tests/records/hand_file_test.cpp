/*
 * Checks the hand-file reader and writer. A board is a header line with the number in columns
 * 9-10, the vulnerability from column 17 and the dealer in column 25, then four suit lines giving
 * South's, West's, North's and East's cards in 16-column fields. Each test turns text into a
 * TextFileReader and gives it to parseHandFile, whose result holds either the boards or an error
 * with a code and a message, together with the comment lines found before the first board. The
 * tests cover round trips through formatHandFile, spelling variants, exact error messages,
 * end-of-file handling, the 32-board limit and the widths FormatHoldings writes.
 */
#include "records/hand_file.h"

#include <gtest/gtest.h>

#include "record_fixtures.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

using state::TextFileReader;

// With comments false the comment list stays empty. rightAligned applies the closed-room rule that
// the number must end in column 10.
HandFileParse handFileOf(const std::string& text, bool comments = true, bool rightAligned = false) {
    TextFileReader file = TextFileReader::fromText(text);
    return parseHandFile(file, comments, rightAligned);
}

// Board i gets number 10 + i, vulnerability (3i) mod 4 and dealer i mod 5, so board 4 has number
// 14, vulnerability 0 and dealer 4, the blank dealer.
std::vector<HandFileBoard> sampleBoards(int count) {
    std::vector<HandFileBoard> boards;
    for (int i = 0; i < count; ++i) {
        boards.push_back({10 + i, (i * 3) % 4, i % 5, fixtures::shuffledDeal(100u + i)});
    }
    return boards;
}

// A file of one board whose header and suit lines are given; 8 blanks lead each line.
std::string oneBoard(const std::string& header, const std::array<std::string, 4>& suits) {
    // Lines end in "\n" alone, and the reader takes these as well as the writer's "\r\n".
    std::string text = header + "\n";
    for (const std::string& suit : suits) text += suit + "\n";
    return text;
}

// A suit line: the holdings of South, West, North and East from columns 9, 25, 41, 57.
std::string suitLine(const std::string& south, const std::string& west, const std::string& north,
                     const std::string& east) {
    // East's field is left unpadded because it ends the line; 8 + 3 × 16 blanks and fields put it
    // at column 57.
    return std::string(8, ' ') + padded(south, 16) + padded(west, 16) + padded(north, 16) + east;
}

// South holds the spades, West the hearts, North the diamonds, East the clubs.
const std::array<std::string, 4> kSuitsBySeat = {
    suitLine("AKQJT98765432", "-", "-", "-"), suitLine("-", "AKQJT98765432", "-", "-"),
    suitLine("-", "-", "AKQJT98765432", "-"), suitLine("-", "-", "-", "AKQJT98765432")};

// The writer's output must parse back to the same number, vulnerability, dealer and deal for every
// board.
TEST(HandFile, WrittenFileReadsBack) {
    const std::vector<HandFileBoard> boards = sampleBoards(5);
    const std::vector<std::string> comments = {"Club night", "  second line"};
    const std::string text = formatHandFile(comments, boards, 2);
    const HandFileParse read = handFileOf(text);
    ASSERT_TRUE(read.boards.ok()) << read.boards.error().message;
    const HandFileBoards& got = read.boards.value();
    ASSERT_EQ(got.deals.count, 5);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.numbers[i], boards[i].number);
        EXPECT_EQ(got.deals.vulnerability[i], boards[i].vulnerability);
        EXPECT_EQ(got.deals.dealer[i], boards[i].dealer);  // 4 comes back from a blank
        EXPECT_EQ(got.deals.deals[i], boards[i].deal);
    }
    // The number array is longer than the count, and entries past the last board read 0.
    EXPECT_EQ(got.numbers[5], 0);
    // The comments come back with the separator as one empty comment line, and writing
    // them again adds no further separator.
    const std::vector<std::string> expected = {"Club night", "  second line", ""};
    EXPECT_EQ(read.comments, expected);
    // formatHandFile is given the comments as read, ending with the empty line, yet its file reads
    // back to the same three comments.
    EXPECT_EQ(handFileOf(formatHandFile(read.comments, boards, 2)).comments, expected);
}

TEST(HandFile, WrittenLayout) {
    const HandFileBoard board{7, 3, 2, fixtures::shuffledDeal(5)};
    const std::string text = formatHandFile({}, std::span(&board, 1), 1);
    TextFileReader lines = TextFileReader::fromText(text);
    // Board 7 with vulnerability 3 and dealer 2: the number ends in column 10, "BOTH" starts in
    // column 17 and "E" sits in column 25. Two lines with "*" in column 8 follow, the second
    // naming the seats over their columns.
    EXPECT_EQ(lines.readLine(), "         7      BOTH    E");
    EXPECT_EQ(lines.readLine(), "       *");
    EXPECT_EQ(lines.readLine(), "       *South           West            North           East");
    for (int i = 0; i < 4; ++i) {
        const std::string suit = lines.readLine();
        // Every suit line is 72 characters long, its last two blank, and lines end in "\r\n".
        EXPECT_EQ(suit.size(), 72u);
        EXPECT_EQ(suit.substr(70), "  ");
    }
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// The two number columns accept a leading or trailing blank and a leading zero. Two blanks give
// number 0.
TEST(HandFile, BoardNumberColumns) {
    struct Row {
        std::string columns;
        int number;
    } rows[] = {{"5 ", 5}, {" 5", 5}, {"05", 5}, {"  ", 0}, {"99", 99}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.columns);
        const HandFileParse read =
            handFileOf(oneBoard("        " + row.columns + "      NONE    N", kSuitsBySeat));
        ASSERT_TRUE(read.boards.ok()) << read.boards.error().message;
        EXPECT_EQ(read.boards.value().numbers[0], row.number);
    }
    // The auto player's closed-room file: the number right-aligned, a lone "5 " refused.
    EXPECT_EQ(handFileOf(oneBoard("         5      NONE    N", kSuitsBySeat), false, true)
                  .boards.value()
                  .numbers[0],
              5);
    EXPECT_FALSE(
        handFileOf(oneBoard("        5       NONE    N", kSuitsBySeat), false, true).boards.ok());

    // A bad number quotes the header line between brackets, padded with blanks to 80 columns (25
    // characters plus 55), and then names the field.
    const HandFileParse bad = handFileOf(oneBoard("        5x      NONE    N", kSuitsBySeat));
    ASSERT_FALSE(bad.boards.ok());
    EXPECT_EQ(bad.boards.error().code, kStatusFormatError);
    EXPECT_EQ(bad.boards.error().message, "Hand file format error.\n[        5x      NONE    N" +
                                              std::string(55, ' ') + "]\nBoard no. error.");
}

TEST(HandFile, VulnerabilityAndDealer) {
    struct Row {
        std::string vulnerability, dealer;
        int code, seat;
    } rows[] = {{"ns  ", "s", 1, 1}, {"Both", "W", 3, 3}, {"EW  ", " ", 2, 4}, {"NONE", "e", 0, 2}};
    // Vulnerability words are read in any letter case (NONE 0, NS 1, EW 2, Both 3), and so is the
    // dealer letter (S 1, E 2, W 3). A blank dealer gives 4.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vulnerability);
        const HandFileParse read = handFileOf(
            oneBoard("         1      " + row.vulnerability + "    " + row.dealer, kSuitsBySeat));
        ASSERT_TRUE(read.boards.ok()) << read.boards.error().message;
        EXPECT_EQ(read.boards.value().deals.vulnerability[0], row.code);
        EXPECT_EQ(read.boards.value().deals.dealer[0], row.seat);
    }
    // "N-S" is refused. The quoted header shows the number as "01", although the file held " 1".
    EXPECT_EQ(handFileOf(oneBoard("         1      N-S     N", kSuitsBySeat)).boards.error().message,
              "Hand file format error.\n[        01      N-S     N" + std::string(55, ' ') +
                  "]\nVulnerability error.");
    EXPECT_NE(handFileOf(oneBoard("         1      NONE    X", kSuitsBySeat))
                  .boards.error()
                  .message.find("Dealer error."),
              std::string::npos);

    // Blank vulnerability: the file position's entry of the cycle, whatever the number.
    std::string three;
    // The three boards are numbered 20, 3 and 9, each with a blank vulnerability. The third board
    // gets 2, and its number 9 plays no part.
    for (const char* number : {"20", " 3", " 9"}) {
        three += oneBoard("        " + std::string(number) + "              N", kSuitsBySeat);
    }
    const HandFileParse read = handFileOf(three);
    ASSERT_TRUE(read.boards.ok());
    EXPECT_EQ(read.boards.value().deals.vulnerability[2], 2);
}

TEST(HandFile, HoldingForms) {
    // Small letters, "10" and "T", "-" and a blank start column all read alike.
    const std::array<std::string, 4> forms = {
        suitLine("akqj1098765432", "-", "-", "-"), suitLine("", "AKQJT98765432", "-", "-"),
        suitLine("-", "-", "akqjt98765432", "-"), suitLine("-", "-", "", "AKQJ1098765432")};
    // The variant spellings must give exactly the deal of kSuitsBySeat.
    const HandFileParse read = handFileOf(oneBoard("         1      NONE    N", forms));
    ASSERT_TRUE(read.boards.ok()) << read.boards.error().message;
    const HandFileParse reference = handFileOf(oneBoard("         1      NONE    N", kSuitsBySeat));
    EXPECT_EQ(read.boards.value().deals.deals[0], reference.boards.value().deals.deals[0]);
}

TEST(HandFile, FormatErrors) {
    // In the rows: a lone "1" must be followed by "0"; a spade given twice, or to two seats, is a
    // duplicate; 12 spades are too few. A blank line after the header is read as a suit line, so
    // the cards fall short rather than the file running out. South holding 20 cards while every
    // suit is complete is an illegal distribution.
    const std::string header = "         1      NONE    N";
    struct Row {
        std::string name, text, reason;
    } rows[] = {
        {"1 without 0",
         oneBoard(header, {suitLine("AKQJ1 98765432", "-", "-", "-"), kSuitsBySeat[1],
                           kSuitsBySeat[2], kSuitsBySeat[3]}),
         "Illegal character."},
        {"rank twice",
         oneBoard(header, {suitLine("AKQJT98765432A", "", "", ""), kSuitsBySeat[1], kSuitsBySeat[2],
                           kSuitsBySeat[3]}),
         "Duplicate cards."},
        {"one card in two hands",
         oneBoard(header, {suitLine("AKQJT98765432", "A", "", ""), kSuitsBySeat[1], kSuitsBySeat[2],
                           kSuitsBySeat[3]}),
         "Duplicate cards."},
        {"suit short",
         oneBoard(header, {suitLine("AKQJT9876543", "-", "", ""), kSuitsBySeat[1], kSuitsBySeat[2],
                           kSuitsBySeat[3]}),
         "Not enough cards."},
        {"blank line before the suits",
         header + "\n\n" + kSuitsBySeat[0] + "\n" + kSuitsBySeat[1] + "\n" + kSuitsBySeat[2] + "\n",
         "Not enough cards."},
        {"13 cards but not 13 each",
         oneBoard(header,
                  {suitLine("AKQJT98", "765432", "", ""), suitLine("AKQJT98765432", "", "", ""),
                   suitLine("", "", "AKQJT98765432", ""), suitLine("", "", "", "AKQJT98765432")}),
         "Illegal distribution."},
        {"end before the fourth suit", header + "\n" + kSuitsBySeat[0] + "\n",
         "Unsuspected end of file."},
        {"saved as UTF-16", quorvel::test::utf16(oneBoard(header, kSuitsBySeat)),
         std::string(state::kNotTextFileReason)},
    };
    // Every case must fail with kStatusFormatError and a message that starts with the 24-character
    // heading and ends with its reason. The message must hold no NUL byte, even for the UTF-16
    // text, in which every character of this text has a zero byte.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HandFileParse read = handFileOf(row.text);
        ASSERT_FALSE(read.boards.ok());
        EXPECT_EQ(read.boards.error().code, kStatusFormatError);
        const std::string& message = read.boards.error().message;
        EXPECT_EQ(message.substr(0, 24), "Hand file format error.\n");
        EXPECT_EQ(message.substr(message.size() - row.reason.size()), row.reason) << message;
        EXPECT_EQ(message.find('\0'), std::string::npos);
    }
    // The end-of-file case names the board and the suit but quotes no line, because the text stops
    // after the spade line.
    EXPECT_EQ(handFileOf(rows[6].text).boards.error().message,
              "Hand file format error.\nBoard 1, hearts: Unsuspected end of file.");
}

// A file cut short names the board and the suit where it ends, shows the line only when
// it holds something, and calls a short last line without a line end what it is.
TEST(HandFile, AFileCutShortSaysWhere) {
    const std::string board1 = oneBoard("         1      NONE    N", kSuitsBySeat);
    const std::string header2 = "         2      NONE    E\n";
    const std::string spades = kSuitsBySeat[0] + "\n";
    const struct Row {
        const char* name;
        std::string text, message;
    } rows[] = {
        {"cut at the start of a suit line", board1 + header2 + spades + "        ",
         "Hand file format error.\nBoard 2, hearts: Unsuspected end of file."},
        {"cut inside a suit line", board1 + header2 + spades + kSuitsBySeat[1].substr(0, 20),
         "Hand file format error.\n[" + kSuitsBySeat[1].substr(0, 20) +
             "]\nBoard 2, hearts: Unsuspected end of file."},
        {"cut after a header", board1 + header2,
         "Hand file format error.\nBoard 2, spades: Unsuspected end of file."},
    };
    // Only a cut inside a line quotes that line, unpadded; a cut after eight blanks quotes
    // nothing. The suit named is the one whose line was due: hearts after the spade line, spades
    // right after the header.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HandFileParse read = handFileOf(row.text);
        ASSERT_FALSE(read.boards.ok());
        EXPECT_EQ(read.boards.error().message, row.message);
    }
}

// DOS programs end a file with the end-of-file byte 0x1A: it is no board, and a last line
// before it is read as if the file ended there.
TEST(HandFile, ADosEndOfFileByteEndsTheText) {
    const std::string board1 = oneBoard("         1      NONE    N", kSuitsBySeat);
    // A 0x1A after the last line end and a 0x1A in place of the last line end each give one board.
    for (const std::string& text : {board1 + "\x1A", board1.substr(0, board1.size() - 1) + "\x1A"}) {
        const HandFileParse read = handFileOf(text);
        ASSERT_TRUE(read.boards.ok()) << read.boards.error().message;
        EXPECT_EQ(read.boards.value().deals.count, 1);
    }
}

// The 33rd board's suit line is garbage, so the read succeeds only because reading stops after 32
// boards.
TEST(HandFile, ThirtyThirdBoardEndsTheReading) {
    const std::string text = formatHandFile({}, sampleBoards(32), 1) +
                             oneBoard("        33      NONE    N", {"garbage"});
    const HandFileParse read = handFileOf(text);
    ASSERT_TRUE(read.boards.ok());
    EXPECT_EQ(read.boards.value().deals.count, 32);
}

TEST(HandFile, CommentsWithoutBoards) {
    // The leading "       *" is stripped from each comment, and the blank line between the
    // comments is not kept, unlike the separator after the comments of a written file. With no
    // board at all the error is kStatusNoBoard.
    const HandFileParse read = handFileOf("       *only a comment\n\n       *and another\n");
    ASSERT_FALSE(read.boards.ok());
    EXPECT_EQ(read.boards.error().code, kStatusNoBoard);
    EXPECT_EQ(read.boards.error().message, "Hand file is empty.");
    EXPECT_EQ(read.comments, (std::vector<std::string>{"only a comment", "and another"}));
    EXPECT_TRUE(handFileOf("       *only a comment\n", false).comments.empty());
    // Comment lines after the first board are skipped; at most 400 are kept.
    std::string many;
    // Of 410 comment lines before any board, 400 are kept.
    for (int i = 0; i < 410; ++i) many += "       *" + std::to_string(i) + "\n";
    EXPECT_EQ(handFileOf(many).comments.size(), 400u);
}

TEST(FormatHoldings, TenFormVoidAndWidth) {
    DealMasks deal{};
    deal[0][3] = engine::FullSuit;  // North's spades
    deal[1][0] = 0x0011;            // South's clubs: ace and ten
    // With the second argument 2 the ten is written as "10", with 1 as "T". Each text is padded to
    // 14 columns, and a void is "-".
    const HoldingTexts texts = FormatHoldings(deal, 2);
    EXPECT_EQ(texts[0][3], "AKQJ1098765432");  // 14 characters: the ten takes two
    EXPECT_EQ(texts[1][0], "A10           ");
    EXPECT_EQ(texts[2][2], "-             ");
    EXPECT_EQ(FormatHoldings(deal, 1)[1][0], "AT            ");
}

}  // namespace
}  // namespace quorvel::records
