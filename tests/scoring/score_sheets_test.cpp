// The score sheets' contents from sessions of known boards: the board table is filled by
// hand (own contracts, tricks and scores, the other tables' results, the field of a pairs
// board) and every figure expected is worked out by hand from the scoring table and the
// IMP scale.
#include <gtest/gtest.h>

#include "records/sheet_header.h"
#include "scoring/private_sheets.h"
#include "scoring/ranking_sheet.h"
#include "scoring/traveling_sheets.h"
#include "seat_numbers.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "support/sheet_sessions.h"

namespace quorvel::scoring {
namespace {

using test::board;
using test::own;
using test::tableA;
using test::tableB;

// Installed as the date-time source in SetUp, so every saved sheet header carries the same stamp
// and the header lines can be compared between runs.
std::string fixedTime() {
    return "2024/05/14 13:45:07";
}

// The saved text split into lines (without CR LF): the title line, then the lines after
// the header block.
std::vector<std::string> savedLines(const SheetText& text) {
    // savedSheetText gives the whole sheet as one string whose lines end in CR LF.
    const std::string all = savedSheetText(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each CR LF found from start ends one line, and start then moves past its two characters; any
    // text after the last CR LF is not kept.
    for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(all.substr(start, end - start));
    }
    // The header block is the session header's lines, so its length comes from the same call that
    // builds it, not from a fixed count.
    const std::size_t header = records::sheetHeaderLines(records::sheetHeaderOfSession()).size();
    // Checks that the header begins right after the title line, so the erase below removes the
    // header and nothing else.
    EXPECT_EQ(lines.at(1).substr(0, 8), " Quorvel");
    // Removes indices 1 through header; with a 3-line header, indices 1, 2 and 3 go and the line
    // at index 4 becomes index 1.
    lines.erase(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(header));
    return lines;
}

// Lists every printed body line that has a rule, as its text followed by the rule number; a line
// with empty text and rule 80 gives "80".
std::vector<std::string> printedRules(const SheetText& text) {
    std::vector<std::string> rules;
    for (const SheetLine& line : text.body) {
        if (line.printed && line.rule > 0) rules.push_back(line.text + std::to_string(line.rule));
    }
    return rules;
}

class ScoreSheets : public ::testing::Test {
protected:
    void SetUp() override {
        // Global state, config and the board table are reset before each test, so no board or
        // setting carries over between tests.
        state::resetGlob();
        state::Config = {};
        Glob.resetBoardScoreTable();
        Glob.SystemCodes[0] = Glob.SystemCodes[1] = "ACS";
        // The old source is kept so TearDown can restore it for the tests that follow.
        previous = records::setDateTimeSource(fixedTime);
    }
    void TearDown() override { records::setDateTimeSource(previous); }

    // Joins the given columns of the 1-based slot, each led by "|"; cells "None " and " 1" give
    // "|None | 1". Callers that want no leading bar drop it with substr(1).
    static std::string row(const SheetGrid& grid, int slot, std::initializer_list<int> columns) {
        std::string text;
        for (int c : columns)
            text += "|" + grid[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(c)];
        return text;
    }

    records::DateTimeSource previous = nullptr;
};

using seats::N, seats::S, seats::E, seats::W;

// A practice session of 8 boards, 5 of them played: made with an overtrick, down two
// doubled, passed out, a slam by East-West, a part score.
TEST_F(ScoreSheets, PrivateScoreOfAPracticeSession) {
    // Fills the board table with the 8 boards described above.
    test::practiceSession();

    const PrivateScoreSheet sheet = buildPrivateScore();
    // One expected row per board, joined from columns 0, 1, 3, 4, 5, 6 and 7, with the message
    // shown when that row fails.
    const char* cells[][2] = {
        {"None | 1| 4S  |S| 5|  |  450", "board 1: 11 tricks, one over the four level"},
        {"N-S  | 2| 3NX |E|  | 2|  300", "down two shows 2 in the undertrick column"},
        {"E-W  | 3| P.O.| |  |  |    0", "passed out"},
        {"Both | 4|||||", "not played: vulnerability and number only"},
        {"None | 5| 6H  |W| 6|  | -980", ""},
    };
    // Only slots 1 to 5 are checked; slot 4 was not played, so only its first two cells hold text.
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(cells[slot - 1][1]);
        EXPECT_EQ(row(sheet.grid, slot, {0, 1, 3, 4, 5, 6, 7}).substr(1), cells[slot - 1][0]);
    }
    // Row index 8 is board 9, the first row past the 8 boards of the session.
    EXPECT_EQ(sheet.grid[8][0], "") << "rows after the session are empty";
    EXPECT_EQ(sheet.grid[0][9], "") << "no result column outside pairs";
    EXPECT_EQ(sheet.caption, "Private Score");
    EXPECT_EQ(sheet.mode, "Practice             ");
    EXPECT_EQ(sheet.side, "  N-S");
    // A practice session produces neither a total line nor a ranking line.
    EXPECT_FALSE(sheet.total || sheet.rank);

    const std::vector<std::string> lines = savedLines(sheet.text);
    // Title, blank, two heading lines, one line before the rows, the 8 board rows at indices 5 to
    // 12, then the blank at 13 and two more lines.
    ASSERT_EQ(lines.size(), 1u + 1 + 2 + 1 + 8 + 1 + 2);
    EXPECT_EQ(lines[0], "<Private Score>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "       Bd.  Con-           Score");
    EXPECT_EQ(lines[3], " Vul.  No.  tract By  M D    N-S");
    // Index 5 is the first board row, board 1.
    EXPECT_EQ(lines[5], " None   1   4S    S   5      450");
    EXPECT_EQ(lines[7], " E-W    3   P.O.               0");
    // Board 4 keeps its trailing spaces up to the last filled column.
    EXPECT_EQ(lines[8], " Both   4        ") << "empty cells keep their separators";
    EXPECT_EQ(lines[13], "");
    // The body prints three rules: one of 80 and two of 34.
    EXPECT_EQ(printedRules(sheet.text), (std::vector<std::string>{"80", "34", "34"}));
}

// In review the caption changes to the recorded score, and a West user sees North-South's 450 as
// -450 with the side shown as E-W.
TEST_F(ScoreSheets, PrivateScoreOfAnEastWestUserInReviewIsTheRecordedScore) {
    Glob.BoardCount = 1;
    Glob.ReviewHandRecords = 1;
    Glob.YourSeat = W;
    board(1, 1);
    own(1, "4S  ", S, 5, 450);
    const PrivateScoreSheet sheet = buildPrivateScore();
    EXPECT_EQ(sheet.grid[0][7], " -450");
    EXPECT_EQ(sheet.side, "  E-W");
    EXPECT_EQ(sheet.caption, "Recorded Score");
    EXPECT_EQ(sheet.title, "RECORDED SCORE");
    EXPECT_EQ(savedLines(sheet.text)[0], "<Recorded Score>");
}

// Match-point pairs with 13 tables: the board results are North-South's tenths; an
// East-West user sees them mirrored against the top of 120 tenths.
TEST_F(ScoreSheets, PrivateScoreOfMatchPointPairsWithTotalsAndRank) {
    Glob.PairsTournament = 1;
    Glob.PairsMethod = state::pairs_method::MatchPoints;
    state::Config.PairsScoring = 0;
    Glob.TravelTables = 13;
    Glob.BoardCount = 3;
    Glob.FieldTotalCount = 3;
    Glob.DatumTable[0] = 400;  // the field's best total over 3 boards, in tenths
    Glob.DatumTable[1] = 200;
    Glob.DatumTable[2] = 100;
    for (int slot = 1; slot <= 3; ++slot) board(slot, slot);
    own(1, "4S  ", S, 4, 420);
    own(2, "3N  ", N, 3, 400);
    // Only slots 1 and 2 get a board result; slot 3 has no own contract yet, so two boards count
    // as played.
    Glob.BoardScoreTable.BoardResultValue[0] = 90;
    Glob.BoardScoreTable.BoardResultValue[1] = 125;

    PrivateScoreSheet sheet = buildPrivateScore();
    // 90 tenths print as a whole "9", while 125 tenths print as "12.5".
    EXPECT_EQ(sheet.grid[0][9], "   9  ");
    EXPECT_EQ(sheet.grid[1][9], "  12.5");
    // Played 2: total 215 tenths, average 2 x 60, leader's pace 400 x 2/3 = 266.7 -> 267.
    ASSERT_TRUE(sheet.total && sheet.rank);
    EXPECT_EQ(*sheet.total, "Total  21.5 MPs  (Avg. 12  Top 26.7)");
    // Projected: 215 x 3/2 = 322.5 -> 322 (halves to even); one field total above it.
    EXPECT_EQ(*sheet.rank, "Current Ranking  2 / 4 pairs");
    const std::vector<std::string> lines = savedLines(sheet.text);
    // A pairs session adds the Match Points column to both heading lines.
    EXPECT_EQ(lines[2], "       Bd.  Con-           Score  Match ");
    EXPECT_EQ(lines[3], " Vul.  No.  tract By  M D    N-S  Points");
    EXPECT_EQ(lines[5], " None   1   4S    S   4      420     9  ");
    EXPECT_EQ(lines[lines.size() - 4], " Total  21.5 MPs  (Avg. 12  Top 26.7)");
    // The rule under the headings widens from 34 to 41 for the extra column.
    EXPECT_EQ(printedRules(sheet.text)[1], "41");

    Glob.YourSeat = E;
    sheet = buildPrivateScore();
    EXPECT_EQ(sheet.grid[0][9], "   3  ") << "120 - 90 tenths";
    // The score column turns over for East too: 420 becomes -420.
    EXPECT_EQ(sheet.grid[0][7], " -420");

    // Playing board 3 completes all 3 boards, so the ranking changes from current to final.
    own(3, "1N  ", W, 1, -90);
    Glob.BoardScoreTable.BoardResultValue[2] = 60;
    sheet = buildPrivateScore();
    EXPECT_EQ(sheet.rank.value().substr(0, 15), "Final Ranking  ");
}

// With 9 tables each board has 8 comparisons; both cases below score 2 of the 4 boards.
TEST_F(ScoreSheets, PairsTotalsByScoring) {
    Glob.PairsTournament = 1;
    Glob.TravelTables = 9;
    Glob.BoardCount = 4;
    Glob.FieldTotalCount = 2;
    Glob.DatumTable[0] = 40;
    Glob.DatumTable[1] = 10;
    // Both boards carry the same contract and score; only their stored results differ, 21 and -5,
    // for a total of 16.
    for (int slot = 1; slot <= 2; ++slot) {
        board(slot, slot);
        own(slot, "2H  ", S, 2, 110);
    }
    Glob.BoardScoreTable.BoardResultValue[0] = 21;
    Glob.BoardScoreTable.BoardResultValue[1] = -5;
    struct Case {
        int method, perComparison;
        const char *total, *cell;
    } cases[] = {
        // IMPs: total 16, the leader's pace 40 x 2/4 = 20; per comparison / 8 tables.
        {1, 0, "Total  +16 IMPs  (Avg. 0  Top +20)", "    21"},
        {1, 1, "Total  +2.00 IMPs  (Avg. 0  Top +2.50)", "  2.62"},
        {2, 0, "Total  +16 IMPs", "    21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Glob.PairsMethod = c.method;
        state::Config.PairsScoring = c.perComparison;
        const PrivateScoreSheet sheet = buildPrivateScore();
        EXPECT_EQ(sheet.total.value_or(""), c.total);
        EXPECT_EQ(sheet.grid[0][9], c.cell);
        // Only method 2 lacks a ranking line; every case shows the IMP column.
        EXPECT_EQ(sheet.rank.has_value(), c.method != 2) << "Butler shows no rank";
        EXPECT_TRUE(sheet.showImps);
    }
}

// Board 1: 420 - (-50) = 470, 10 IMPs; board 2: 100 - (-400) = 500, 11 IMPs; board 3:
// 0 - 110, 3 IMPs to the closed room.
TEST_F(ScoreSheets, PrivateScoreAOfATwoTeamMatch) {
    // Two boards are won by the user's room and board 3 goes to the closed room; board 4 is still
    // pending.
    test::twoTeamSession();

    TeamSheet sheet = buildPrivateScoreA();
    // Columns 3 to 7 hold the user's room, 9 to 13 the other room and 15 the IMPs, as in the 420
    // against -50 for 10 IMPs of board 1.
    EXPECT_EQ(row(sheet.grid, 1, {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15}),
              "| 4S  |S| 4|  |  420| 4S  |S|  | 1|  -50| 10");
    EXPECT_EQ(sheet.grid[1][13], " -400");
    // Board 3's 110 to the closed room shows as a 3-IMP loss.
    EXPECT_EQ(sheet.grid[2][15], " -3");
    EXPECT_EQ(row(sheet.grid, 4, {9, 10, 11, 12, 13, 15}), "|     | |  |  |     |   ")
        << "pending: blanks, nothing counted";
    // 10 + 11 = 21 for the user's team against the 3 of board 3.
    EXPECT_EQ(sheet.totalValue, " 21 -   3");
    EXPECT_EQ(sheet.mode, "2-Team Match         (IMPs)");
    EXPECT_EQ(sheet.labelOther, "  Closed Room (All Computers)");
    EXPECT_EQ(sheet.totalCaption, "Total IMPs :     Your Team  vs.  Opponents");

    const std::vector<std::string> lines = savedLines(sheet.text);
    EXPECT_EQ(lines[0], "<Private Score>");
    EXPECT_EQ(lines[2], "           <Open Room>              <Closed Room: All Computers>");
    EXPECT_EQ(lines[4], " Vul.  No.  tract By  M D    N-S     tract By  M D    N-S    IMPs");
    EXPECT_EQ(lines[6], " None   1   4S    S   4      420     4S    S     1    -50      10");
    EXPECT_EQ(lines[6].size(), 65u);
    EXPECT_EQ(lines[11], " Total IMPs :     Your Team  vs.  Opponents   21 -   3");

    Glob.YourSeat = W;  // the same results seen from East-West: every figure turns over
    sheet = buildPrivateScoreA();
    // From East-West the IMPs, both rooms' scores and the totals all change sign or side.
    EXPECT_EQ(sheet.grid[0][15], "-10");
    EXPECT_EQ(sheet.grid[0][7], " -420");
    EXPECT_EQ(sheet.grid[0][13], "   50");
    EXPECT_EQ(sheet.totalValue, "  3 -  21");
}

// Boards 1 to 4 win, win, tie and win against the closed room.
TEST_F(ScoreSheets, BoardAMatchPointsAndTotals) {
    Glob.TwoTeamMatch = 1;
    Glob.BoardCount = 4;
    const int ownScores[] = {420, 450, 100, 140};
    const int closedScores[] = {400, -50, 100, -100};  // won, won, tie, won
    for (int slot = 1; slot <= 4; ++slot) {
        board(slot, slot);
        own(slot, "2S  ", S, 2, ownScores[slot - 1]);
        tableA(slot, "2S  ", S, 2, closedScores[slot - 1]);
    }
    Glob.TeamMethod = state::team_method::BoardAMatch1;
    TeamSheet sheet = buildPrivateScoreA();
    // Method 1 scores a win as 1 and a tie as 1/2 to each side: 3 wins and a tie give 3 1/2
    // against 1/2.
    EXPECT_EQ(sheet.grid[0][15], "1  ");
    EXPECT_EQ(sheet.grid[2][15], "1/2");
    EXPECT_EQ(sheet.totalValue, "   3 1/2 - 1/2");
    EXPECT_EQ(sheet.resultCaption, "Points");
    EXPECT_EQ(sheet.totalCaption, "Match Totals :     Your Team  vs.  Opponents");
    EXPECT_EQ(sheet.mode, "2-Team Match         (Board-a-Match)");

    Glob.TeamMethod = state::team_method::BoardAMatch2;
    sheet = buildPrivateScoreA();
    // Method 2 doubles both: 3 x 2 + 1 = 7 against 1.
    EXPECT_EQ(sheet.grid[0][15], "2  ");
    EXPECT_EQ(sheet.grid[2][15], "1  ");
    EXPECT_EQ(sheet.totalValue, "   7 -  1");
}

// A 3-team match: the user's table against team A's and team B's home tables.
// Board 1: 420 against 450 (1 IMP to team A) and -50 (10 IMPs to the user); board 2,
// passed out, against a pass-out and -600 (12 IMPs to the user).
TEST_F(ScoreSheets, ThreeTeamSheetsAndTheOriginalScore) {
    test::threeTeamSession();

    const TeamSheet a = buildPrivateScoreA();
    EXPECT_EQ(a.caption, "Private Score A");
    // 420 against 450 is a 30-point difference, 1 IMP to team A, so the user's cell shows -1.
    EXPECT_EQ(a.grid[0][15], " -1");
    EXPECT_EQ(a.grid[1][9], " P.O.");
    // Both tables passed board 2 out, so it is a zero swing.
    EXPECT_EQ(a.grid[1][15], "  0");
    EXPECT_EQ(a.totalValue, "  0 -   1");
    EXPECT_EQ(savedLines(a.text)[2], "           <Your Home Table>        <Home Table of Team A>");

    const TeamSheet b = buildPrivateScoreB();
    // Against team B the user gains 10 on board 1 and 12 on board 2.
    EXPECT_EQ(b.totalValue, " 22 -   0");
    EXPECT_EQ(savedLines(b.text)[0], "<Private Score B>");

    const TeamSheet three = buildPrivateScore3();
    // The combined sheet shows both totals in a narrower format than the single sheets.
    EXPECT_EQ(three.totalValue, "  0 -  1");
    EXPECT_EQ(three.totalValueB, " 22 -  0");
    const std::vector<std::string> lines = savedLines(three.text);
    EXPECT_EQ(lines[6],
              " None   1  4S    S  4     420   4S    S  5     450  -1   4S    S    1   -50  10");
    EXPECT_EQ(lines[6].size(), 79u);
    // The sheet ends in a blank line, and the team B total sits two lines above it.
    EXPECT_EQ(lines.back().empty() && lines[lines.size() - 3].find(
                                          "Your Team vs. Team B   22 -  0") != std::string::npos,
              true);
    EXPECT_EQ(printedRules(three.text)[1], "80");

    // Team A against team B: 450 - (-50) = 500 is 11 IMPs to A; 0 - (-600) is 12 to A.
    const TeamSheet original = buildOriginalScoreTeams();
    EXPECT_EQ(original.grid[0][15], " 11");
    EXPECT_EQ(original.totalValue, " 23 -   0");
    EXPECT_EQ(savedLines(original.text)[0], "<Original Score>");
    // The board cell turns over for an East user, but the original-score total stays with team A
    // first.
    Glob.YourSeat = E;
    EXPECT_EQ(buildOriginalScoreTeams().grid[0][15], "-11");
    EXPECT_EQ(buildOriginalScoreTeams().totalValue, " 23 -   0") << "team A's total first";
    // Clearing table A's board 2 leaves nothing to compare, so that whole row stays empty.
    tableA(2, "    ", 4, 0, 0);
    EXPECT_EQ(buildOriginalScoreTeams().grid[1][0], "") << "no result at table A: empty row";
}

// The field of a pairs board, in descending North-South score as the tournament file
// lists it (see pairsSession).
class TravelingSheets : public ScoreSheets {
protected:
    void SetUp() override {
        ScoreSheets::SetUp();
        // The traveling tests use the pairs board of that session.
        test::pairsSession(0);
    }
    // Joins columns 0, 4 and 7 of each row whose first cell is not empty, so empty rows drop out.
    static std::vector<std::string> scores(const SheetGrid& grid) {
        std::vector<std::string> out;
        for (const auto& r : grid) {
            if (!r[0].empty()) out.push_back(r[0] + r[4] + r[7]);
        }
        return out;
    }
};

TEST_F(TravelingSheets, TheOwnRowStandsAfterTheEqualContractForEitherSide) {
    TravelingSheet sheet = buildTravelingScore();
    // The own 4S 420 is placed after the field's 4S 420 and ahead of the 4H 420 scoring the same.
    EXPECT_EQ(scores(sheet.grid),
              (std::vector<std::string>{" 4S    450   2", " 4S    420   5", " 4S    420 You",
                                        " 4H    420   4", " 2S    170   1"}));
    EXPECT_EQ(sheet.ownRow, 3);
    EXPECT_EQ(sheet.grid[0][6], "  11  ");
    // The field's 9 pairs plus the user make 10.
    EXPECT_EQ(sheet.pairs, "10 pairs");
    EXPECT_EQ(sheet.boardLine, "Board No.  5    Neither vul    ");

    Glob.YourSeat = W;
    sheet = buildTravelingScore();
    // From West the scores turn over and the order reverses, while the own row stays at 3.
    EXPECT_EQ(scores(sheet.grid),
              (std::vector<std::string>{" 2S   -170   1", " 4H   -420   4", " 4S   -420 You",
                                        " 4S   -420   5", " 4S   -450   2"}));
    EXPECT_EQ(sheet.ownRow, 3);
    // East-West match points are the top of 120 tenths minus North-South's, so 20 tenths become 10
    // and the last row shows 1.
    EXPECT_EQ(sheet.grid[0][6], "  10  ") << "120 - 20 tenths";
    EXPECT_EQ(sheet.grid[4][6], "   1  ");
    EXPECT_EQ(sheet.side, "  E-W");
}

TEST_F(TravelingSheets, OwnRowPlacementAtTheEdges) {
    struct Case {
        const char* contract;
        int score, row;
    } cases[] = {{"4H  ", 420, 4}, {"6S  ", 980, 1}, {"3S  ", -50, 5}, {"2S  ", 170, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contract);
        // Each case overwrites slot 1's own result before the sheet is rebuilt.
        own(1, c.contract, S, 0, c.score);
        EXPECT_EQ(buildTravelingScore().ownRow, c.row);
    }
}

TEST_F(TravelingSheets, TheTextPutsTheDealBesideTheRows) {
    const TravelingSheet sheet = buildTravelingScore();
    const std::vector<std::string> lines =
        savedLines(travelingText(sheet.grid, sheet.side, "Traveling Score"));
    EXPECT_EQ(lines[0], "<Traveling Score>");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], " Board No. 5");
    // From here the lines carry the deal diagram on the left and the sheet's headings and rows
    // from column 43.
    EXPECT_EQ(lines[3], " Dealer East " + std::string(30, ' ') + " Con-           Score  Match ");
    EXPECT_EQ(lines[4], " Neither vul      North" + std::string(20, ' ') +
                            " tract By  M D    N-S  Points   Tie");
    EXPECT_EQ(lines[5], std::string(16, ' ') + "S AKQJT" + std::string(9 + 11, ' '));
    // The first grid row starts on the line after the header lines.
    EXPECT_EQ(lines[6].substr(43), " 4S    S   5      450    11       2");
    EXPECT_EQ(lines[6].substr(16, 8), "H 43    ");
    EXPECT_EQ(lines[10].substr(0, 43),
              "     S 654           " + std::string("      ") + "S 32            ");
    EXPECT_EQ(lines[10].substr(43), " 2S    S   2      170     2       1");
    EXPECT_EQ(lines[11], "     H T982          " + std::string("      ") + "H AKQJ          ")
        << "row 6 of the grid is empty: the line ends after the diagram";
    // Title, blank, three heading lines, one more line, 13 lines beside the deal and two closing
    // lines.
    EXPECT_EQ(lines.size(), 2u + 3 + 1 + 13 + 2);

    state::Config.OutputLanguage = 1;  // French honours and words
    const std::vector<std::string> french =
        savedLines(travelingText(sheet.grid, sheet.side, "Traveling Score"));
    EXPECT_EQ(french[5].substr(16, 7), "P ARDVX");
}

TEST_F(TravelingSheets, ButlerDatumAndTheOriginalScoreWithoutTheOwnRow) {
    Glob.PairsMethod = state::pairs_method::Butler;
    Glob.DatumTable[0] = 200;
    TravelingSheet sheet = buildTravelingScore();
    // The datum is shown for North-South as stored.
    EXPECT_EQ(sheet.datum.value_or(""), "Datum   NS:   200");
    EXPECT_EQ(savedLines(travelingText(sheet.grid, sheet.side, "Traveling Score"))[2],
              " Board No. 5      Datum   NS:   200");
    Glob.YourSeat = E;
    // An East user sees the datum turned over and labelled EW.
    EXPECT_EQ(buildTravelingScore().datum.value_or(""), "Datum   EW:  -200");

    Glob.PairsMethod = state::pairs_method::MatchPoints;
    Glob.YourSeat = N;
    // Without the own row the field closes up: pair 1's 2S moves from row 5 to row 4, and row 5 is
    // empty.
    sheet = buildOriginalScorePairs();
    EXPECT_EQ(sheet.pairs, "9 pairs") << "the field alone";
    EXPECT_EQ(sheet.grid[4][0], "");
    EXPECT_EQ(sheet.grid[3][7], "   1");
    const SheetText text = travelingText(sheet.grid, sheet.side, "Traveling Score (Original)");
    EXPECT_EQ(savedLines(text)[0], "<Traveling Score (Original)>");
}

// Nine field pairs whose final totals are stored best first.
class RankingSheets : public ScoreSheets {
protected:
    void SetUp() override {
        ScoreSheets::SetUp();
        Glob.PairsTournament = 1;
        Glob.PairsMethod = state::pairs_method::MatchPoints;
        state::Config.PairsScoring = 0;
        Glob.TravelTables = 5;
        Glob.BoardCount = 4;
        Glob.FieldTotalCount = 9;
        const int totals[] = {240, 220, 200, 180, 160, 160, 150, 120, 100};
        for (std::size_t i = 0; i < 9; ++i) Glob.DatumTable[i] = totals[i];
        for (int slot = 1; slot <= 4; ++slot) board(slot, slot);
    }
    // Gives a slot a fixed own result and stores its board result in tenths.
    static void play(int slot, int tenths) {
        own(slot, "2S  ", S, 2, 110);
        Glob.BoardScoreTable.BoardResultValue[static_cast<std::size_t>(slot - 1)] = tenths;
    }
};

TEST_F(RankingSheets, BeforeTheFirstBoardTheFieldsOwnRanking) {
    const RankingSheet sheet = buildRankingSheet();
    EXPECT_EQ(sheet.rank, "Original Ranking");
    EXPECT_FALSE(sheet.total || sheet.estimate || sheet.userCell);
    // Totals print in whole MPs: 240 tenths give 24.
    EXPECT_EQ(sheet.grid[0][1], "   24");
    // Each grid row holds five places after its caption column, so [1][4] is place 9, 100 tenths
    // printed as 10.
    EXPECT_EQ(sheet.grid[1][4], "   10");
    EXPECT_EQ(sheet.grid[1][5], "") << "exactly nine places";
    EXPECT_EQ(sheet.grid[0][0], " 1-");
    // Row 20 begins at place 20 x 5 + 1 = 101.
    EXPECT_EQ(rankingRowCaption(20), "101-");
}

TEST_F(RankingSheets, TheProjectionIsPlacedAfterEqualTotals) {
    // 40 tenths on one of 4 boards project to 40 x 4 = 160 tenths.
    play(1, 40);  // 4 tenths of 4 boards: projected 160
    const RankingSheet sheet = buildRankingSheet();
    ASSERT_TRUE(sheet.userCell);
    // The projection follows both 160s, so it takes place 7: row 1, column 2.
    EXPECT_EQ(*sheet.userCell, std::make_pair(1, 2)) << "place 7, after both 160s";
    EXPECT_EQ(sheet.grid[1][2], "   16");
    EXPECT_EQ(sheet.grid[1][3], "   15");
    EXPECT_EQ(sheet.grid[1][5], "   10") << "ten places filled";
    // Four totals lie above 160 (240, 220, 200, 180), so the rank is 5.
    EXPECT_EQ(sheet.rank, "Current Ranking    5 / 10 pairs") << "the rank counts totals above";
    EXPECT_EQ(sheet.total.value_or(""), "Your Current Total :     4 MPs  (1 board)");
    // With 4 comparisons a table, the average is 20 tenths a board, 80 tenths over 4 boards,
    // printed as 8.
    EXPECT_EQ(sheet.estimate.value_or(""), "Estimated Final Total :  16 MPs  (Avg. 8)");

    const std::vector<std::string> lines = savedLines(rankingText(sheet, sheet.total));
    EXPECT_EQ(lines[0], "<Ranking Sheet>");
    EXPECT_EQ(lines[2], " Current Ranking    5 / 10 pairs");
    EXPECT_EQ(lines[4], "  1-         24       22       20       18       16   ");
    // The own total is the cell marked with < and >.
    EXPECT_EQ(lines[5], "  6-         16   <   16  >    15       12       10   ");
    EXPECT_EQ(lines[5].size(), 54u);
}

TEST_F(RankingSheets, AboveAllTotalsTakesPlaceOneAndTheLastBoardIsFinal) {
    // 4 x 75 = 300 tenths, 30 MPs, above the best field total of 24.
    for (int slot = 1; slot <= 4; ++slot) play(slot, 75);  // 300 tenths
    const RankingSheet sheet = buildRankingSheet();
    EXPECT_EQ(*sheet.userCell, std::make_pair(0, 1));
    EXPECT_EQ(sheet.grid[0][1], "   30");
    EXPECT_EQ(sheet.grid[0][2], "   24");
    // Once every board is played the ranking is final, and the estimate line gives way to the
    // average.
    EXPECT_EQ(sheet.rank, "Final Ranking    1 / 10 pairs");
    EXPECT_EQ(sheet.total.value_or(""), "Your Final Total :  30 MPs  (4 boards)");
    EXPECT_EQ(sheet.estimate.value_or(""), "Average :  8");
}

TEST(SheetNumbers, FormatTwoDecimalsCutsAndPads) {
    // 2.625 is cut to two decimals, not rounded, then padded on the left to the width.
    EXPECT_EQ(FormatTwoDecimals(6, 2.625), "  2.62");
    EXPECT_EQ(FormatTwoDecimals(6, 0.1 + 0.2), "  0.30") << "moved away from zero first";
    EXPECT_EQ(FormatTwoDecimals(7, -2.5), "  -2.50");
    // A value that fills the width gets no padding.
    EXPECT_EQ(FormatTwoDecimals(6, 123.456), "123.45");
    EXPECT_EQ(tenthsText(125), "12.5");
    // A total with no tenths prints as a whole number.
    EXPECT_EQ(tenthsText(120), "12");
}

}  // namespace
}  // namespace quorvel::scoring
