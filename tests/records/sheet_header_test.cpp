// The header block of saved and printed sheets and records, the auto player's record
// header, and the Print Hands layout.
#include "records/sheet_header.h"

#include <gtest/gtest.h>

#include "engine/encodings.h"
#include "records/printed_boards.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::records {
namespace {

// A constant date and time, installed as the date source, keeps each header line comparable in
// full.
std::string fixedTime() {
    return "2024/05/14 13:45:07";
}

class SheetHeaderTest : public ::testing::Test {
protected:
    // The two system codes appear in the header as NS:ACS EW:ST1. The previous date source is kept
    // so that TearDown can restore it for later tests.
    void SetUp() override {
        state::resetGlob();
        state::Config = {};
        state::Glob.SystemCodes[0] = "ACS";
        state::Glob.SystemCodes[1] = "ST1";
        previous = setDateTimeSource(fixedTime);
    }
    void TearDown() override { setDateTimeSource(previous); }

    // The lines are split on CR LF. start reaches the end of the text only if the last line also
    // ends in CR LF, which the check after the loop enforces.
    static std::vector<std::string> headerLines() {
        std::string text;
        WriteSheetHeader(text, "");
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
        return lines;
    }

    DateTimeSource previous = nullptr;
};

TEST_F(SheetHeaderTest, PracticeHeaderHasTwoLinesEndingInColumn80And46) {
    const std::vector<std::string> lines = headerLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              " Quorvel         V13.30          Practice                    2024/05/14 13:45:07");
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[1], "[Bidding System] NS:ACS EW:ST1   [Level] BB-3 ");
    EXPECT_EQ(lines[1].size(), 46u);
}

// Traced through LevelCode: NS aggressiveness 1 gives A, EW 4 gives D, play level 10 is written X,
// and both double-dummy flags give the d mark. With these settings the second line grows to the
// full 80 columns.
TEST_F(SheetHeaderTest, SymbolFieldLevelLetterAndDoubleDummyMark) {
    state::Config.OutputLanguage = 3;
    state::Config.PlayLevel = 10;
    state::Config.BiddingAggressivenessNS = 1;
    state::Config.BiddingAggressivenessEW = 4;
    state::Config.DoubleDummyDefense = 1;
    state::Config.DoubleDummyPartner = 1;
    const std::string line = headerLines()[1];
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(41, 5), "AD-Xd");
    EXPECT_EQ(line.substr(71, 7), "Symbol:");
    EXPECT_EQ(line.substr(78), " 3");
    EXPECT_EQ(line.substr(17, 2), "NZ") << "the Dutch North-South word";
}

// The fourth and fifth arguments alone give c and p, and together d. With neither, the fifth
// character is a blank.
TEST_F(SheetHeaderTest, LevelCodeMarks) {
    EXPECT_EQ(LevelCode(2, 3, 5, 0, 0), "BC-5 ");
    EXPECT_EQ(LevelCode(2, 3, 5, 0, 1), "BC-5p");
    EXPECT_EQ(LevelCode(2, 3, 5, 1, 0), "BC-5c");
    EXPECT_EQ(LevelCode(4, 1, 0, 1, 1), "DA-0d");
}

// The first matching kind wins: review over 2-team, play records over 2-team, and a record-results
// mode of 2 or 3 over pairs. Each name is padded to 21 characters.
TEST_F(SheetHeaderTest, SessionKindNamesInTheirOrder) {
    struct Row {
        SessionKindFlags flags;
        const char* name;
    };
    SessionKindFlags review;
    review.review = review.twoTeam = true;
    SessionKindFlags twoTeam;
    twoTeam.twoTeam = true;
    SessionKindFlags playRecords;
    playRecords.twoTeam = playRecords.play = true;
    SessionKindFlags pbnOne;
    pbnOne.recordResultsMode = 2;
    pbnOne.pairs = true;
    SessionKindFlags pbnTwo;
    pbnTwo.recordResultsMode = 3;
    SessionKindFlags butler;
    butler.pairs = true;
    butler.pairsMethod = 2;
    const Row rows[] = {
        {review, "Review Hand Records  "},
        {twoTeam, "2-Team Match         "},
        {playRecords, "Play Hand Records    "},
        {pbnOne, "2-Team Match         "},
        {pbnTwo, "3-Team Match         "},
        {butler, "Pairs (Butler)       "},
        {SessionKindFlags{}, "Practice             "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionKindName(row.flags), row.name);
    }
}

// The file name is written as it is, and hand records outrank the session file because
// SessionFromFile is still 1 when FollowHandRecords is set.
TEST_F(SheetHeaderTest, ThirdLineNamesTheSourceOfTheBoards) {
    state::Glob.SessionFromFile = 1;
    state::Glob.SessionFileName = "/home/u/MyHands/club.hnd";
    EXPECT_EQ(headerLines().at(2), "[File] /home/u/MyHands/club.hnd");

    state::Glob.FollowHandRecords = 1;
    // The ü in the UTF-8 name must come out as the single byte 0xFC.
    state::Glob.SessionFileName = "Süd.rec";
    EXPECT_EQ(headerLines().at(2),
              "[Hand Record] S\xFC"
              "d.rec")
        << "written in Windows-1252";

    state::Glob.FollowHandRecords = 0;
    state::Glob.PairsTournament = 1;
    state::Glob.TournamentTitles = {std::string(70, 'a'), "Second title"};
    const std::vector<std::string> lines = headerLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "[Tournament] " + std::string(67, 'a'));
    EXPECT_EQ(lines[3], std::string(13, ' ') + "Second title");
}

// A 19-character time starts at column 61 and ends at 80. A 27-character one starts right after
// the 54 characters before it, so the line runs to 81 instead of the time being cut.
TEST_F(SheetHeaderTest, LongDateTimeLeavesNoBlanksBeforeIt) {
    SheetHeaderInput in;
    in.sessionKindName = "Practice             ";
    in.dateTime = std::string(27, '9');
    in.levelCode = "BB-3 ";
    EXPECT_EQ(sheetHeaderLines(in)[0].substr(54), in.dateTime);
}

// The auto player's header writes EO in place of EW. "Symbol: 1" fills columns 72 to 80 (71 + 9).
TEST_F(SheetHeaderTest, AutoPlayerHeaderKeepsSymbolInColumns72To80) {
    const std::vector<std::string> lines =
        autoPlayerHeaderLines("2024/05/14 13:45:07", 1, "ACS", "ST1", "BB-3");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              " Quorvel  Auto Player  13.30  (Closed Room)             2024/05/14 13:45:07");
    EXPECT_EQ(lines[1].substr(0, 45), "[Bidding System] NS:ACS EO:ST1   [Level] BB-3");
    EXPECT_EQ(lines[1].substr(71), "Symbol: 1");
}

// A deal with North all spades, South hearts, East diamonds, West clubs.
DealMasks suitPerSeatDeal() {
    // 0x1FFF sets all 13 rank bits.
    DealMasks deal{};
    deal[0][3] = deal[1][2] = deal[2][1] = deal[3][0] = 0x1FFF;
    return deal;
}

// Board 7 with dealer 2 prints as East and vulnerability 3 as Both vul. Each cell is 34 columns
// followed by a separator at 34 and 69, and the third cell gets neither a separator nor padding.
TEST(PrintedBoards, ThreeCellsSideBySideSeparatedAfterTheFirstTwo) {
    const PrintedBoard board{7, 2, 3, suitPerSeatDeal()};
    const std::vector<std::string> lines = printedBoardLines(board, board, board, 0, 1);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0].substr(0, 35), "Board No. 7       Dealer East     |");
    EXPECT_EQ(lines[1].substr(0, 35), std::string(18, ' ') + "Both vul        |");
    EXPECT_EQ(lines[3].substr(0, 24), std::string(9, ' ') + "S AKQJT98765432");
    EXPECT_EQ(lines[8].substr(0, 34),
              "S -             " + std::string(2, ' ') + "S -             ");
    EXPECT_EQ(lines[11].substr(0, 15), "C AKQJT98765432");
    for (const std::string& line : lines) {
        EXPECT_EQ(line[34], '|');
        EXPECT_EQ(line[69], '|');
        EXPECT_NE(line.back(), ' ') << "the third cell has no trailing blanks";
    }
}

// The French holding spells the ten as 10, so 13 cards take 16 characters.
TEST(PrintedBoards, SecondBoardWithoutThirdEndsWithSeparatorAndFrenchWords) {
    const PrintedBoard board{12, 4, 0, suitPerSeatDeal()};
    const std::vector<std::string> lines = printedBoardLines(board, board, std::nullopt, 1, 2);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 70u);
        EXPECT_EQ(line.back(), '|');
    }
    EXPECT_EQ(lines[0].substr(0, 30), "Board No.12       Dealer      ") << "no dealer: blanks";
    EXPECT_EQ(lines[3].substr(9, 16), "P ARDV1098765432");
}

}  // namespace
}  // namespace quorvel::records
