/*
 * Checks computeBoardResult, which turns a BoardResultInput into a BoardResultOutcome without
 * touching global state. The outcome holds the North-South score, the tricks over six, the value
 * stored for the board, whether to store it, and the ScoreWindowView texts, buttons, refresh flags
 * and sound. board() builds a practice board numbered 7, and teamMatch() adds a closed room where
 * West went one down in 1N with a chosen North-South score. In these cases the stored value is
 * taken from North-South's side, while the window's totals, IMP lines and sound follow yourSeat's
 * side. Sound 7 marks a gain for the viewer and 8 a loss; 3 appears on a practice board, a
 * board-a-match tie and a pending closed room.
 */
#include "scoring/board_result.h"

#include <gtest/gtest.h>

#include "seat_numbers.h"
#include "state/config.h"
#include "state/imp_scale.h"

namespace quorvel::scoring {
namespace {

using seats::N, seats::S, seats::E, seats::W;

BoardResultInput board(const char* contract, int declarer, int vulnerability, int tricks,
                       int yourSeat = S) {
    BoardResultInput in;
    in.boardNumber = 7;
    in.contract = contract;
    in.declarer = declarer;
    in.vulnerability = vulnerability;
    in.tricks = tricks;
    in.yourSeat = yourSeat;
    return in;
}

// tableA holds declarer, contract, tricks over six (negative when down) and North-South score; -1
// with -50 is one down. method picks IMPs (0) or one of two board-a-match scales.
BoardResultInput teamMatch(BoardResultInput in, int closedNsScore, int method = 0) {
    in.twoTeamMatch = true;
    in.teamMethod = method;
    in.tableA = {W, "1N  ", -1, closedNsScore};
    return in;
}

TEST(BoardResult, PracticeBoardFromEachSide) {
    // 120 trick points + 300 game = 420; 10 tricks are stored as 4 over six.
    const BoardResultOutcome made = computeBoardResult(board("4S  ", S, 0, 10, S));
    EXPECT_EQ(made.ownNsScore, 420);
    EXPECT_EQ(made.ownTricks, 4);
    EXPECT_FALSE(made.boardResultValue);
    EXPECT_EQ(made.window.BoardNo, "Board No. 7");
    EXPECT_EQ(made.window.Contract, "4S    by South");
    EXPECT_EQ(made.window.MadeDown, "Made  4");
    EXPECT_EQ(made.window.TrickPt, "120");
    EXPECT_EQ(made.window.Game, "300");
    EXPECT_EQ(made.window.Undertrick, "0");
    EXPECT_EQ(made.window.Total, "420");
    EXPECT_FALSE(made.window.ImpPanelVisible);
    EXPECT_TRUE(made.window.refreshPrivateScore);
    EXPECT_EQ(made.window.soundKind, 3);

    // The same board seen by a defender: the breakdown and the total change sign.
    const BoardResultOutcome defended = computeBoardResult(board("4S  ", S, 0, 10, E));
    EXPECT_EQ(defended.ownNsScore, 420);
    EXPECT_EQ(defended.userScore, -420);
    EXPECT_EQ(defended.window.TrickPt, "-120");
    EXPECT_EQ(defended.window.Total, "-420");

    // East-West defeat a doubled slam: good news for them.
    const BoardResultOutcome down = computeBoardResult(board("6NX ", N, 3, 9, W));
    EXPECT_EQ(down.ownNsScore, -800);
    EXPECT_EQ(down.ownTricks, -3);
    EXPECT_EQ(down.window.MadeDown, "Down  3");
    EXPECT_EQ(down.window.Undertrick, "800");
    EXPECT_EQ(down.window.soundKind, 7);
    EXPECT_EQ(computeBoardResult(board("6NX ", N, 3, 9, N)).window.soundKind, 8);
}

TEST(BoardResult, PassedOutAgainstTheClosedRoom) {
    // A passed-out board scores 0 against the closed room's -420: a swing of 420 points is 9 IMPs.
    const BoardResultOutcome r = computeBoardResult(teamMatch(board("P.O.", 5, 0, 0, N), -420));
    EXPECT_EQ(r.score, state::ContractScoreResult{});
    EXPECT_EQ(r.ownTricks, 0);
    EXPECT_EQ(r.window.Contract, "Pass out");
    EXPECT_EQ(r.window.MadeDown, "");
    EXPECT_EQ(r.boardResultValue, 9);
    EXPECT_EQ(r.window.ImpLine[4], "+9  IMPs");
}

TEST(BoardResult, TeamImpsFromBothSides) {
    // Own North-South 420, closed room -50: 470 is 10 IMPs.
    const BoardResultOutcome ns = computeBoardResult(teamMatch(board("4S  ", S, 0, 10, N), -50));
    EXPECT_EQ(ns.boardResultValue, 10);
    EXPECT_TRUE(ns.window.ImpPanelVisible);
    EXPECT_EQ(ns.window.ImpLine[0], "[Closed Room]");
    EXPECT_EQ(ns.window.ImpLine[1], "1N    by West ");
    EXPECT_EQ(ns.window.ImpLine[2], "Down  1");
    EXPECT_EQ(ns.window.ImpLine[3], "NS:   -50");
    EXPECT_EQ(ns.window.ImpLine[4], "+10  IMPs");
    EXPECT_EQ(ns.window.soundKind, 7);
    EXPECT_TRUE(ns.window.ClosedRoomBtn);
    EXPECT_TRUE(ns.window.refreshPrivateScoreA);

    // From East the same 470 swing reads as a loss: the stored value keeps North-South's +10,
    // while the window shows -10 and East-West's +50.
    const BoardResultOutcome ew = computeBoardResult(teamMatch(board("4S  ", S, 0, 10, E), -50));
    EXPECT_EQ(ew.boardResultValue, 10);  // stored from North-South's side
    EXPECT_EQ(ew.window.ImpLine[3], "EW:    50");
    EXPECT_EQ(ew.window.ImpLine[4], "-10  IMPs");
    EXPECT_EQ(ew.window.soundKind, 8);

    const BoardResultOutcome even = computeBoardResult(teamMatch(board("4S  ", S, 0, 10), 420));
    EXPECT_EQ(even.window.ImpLine[4], "0  IMPs");
}

// Method 1 gives 1, 1/2 or 0 for a win, tie or loss against the closed room; method 2 gives 2, 1
// or 0.
TEST(BoardResult, BoardAMatch) {
    struct Row {
        int method, closed;
        const char* text;
        int sound;
    } rows[] = {
        {1, 420, "Points:  1/2", 3}, {1, 400, "Points:  1", 7}, {1, 450, "Points:  0", 8},
        {2, 420, "Points:  1", 3},   {2, 170, "Points:  2", 7}, {2, 620, "Points:  0", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const BoardResultOutcome r =
            computeBoardResult(teamMatch(board("4S  ", S, 0, 10, N), row.closed, row.method));
        EXPECT_EQ(r.window.ImpLine[4], row.text);
        EXPECT_EQ(r.window.soundKind, row.sound);
        EXPECT_FALSE(r.boardResultValue);
    }
    // East-West win when North-South score less than at the other table.
    const BoardResultOutcome ew = computeBoardResult(teamMatch(board("4S  ", S, 0, 10, W), 450, 2));
    EXPECT_EQ(ew.window.ImpLine[4], "Points:  2");
}

TEST(BoardResult, ClosedRoomPending) {
    BoardResultInput in = teamMatch(board("4S  ", S, 0, 10, N), 0);
    // Declarer 4 marks the closed-room result as not yet in: there is no comparison, no
    // closed-room button, and a prompt to play on.
    in.tableA.declarer = 4;
    const BoardResultOutcome r = computeBoardResult(in);
    EXPECT_EQ(r.window.ImpLine[0], "[Closed Room]");
    EXPECT_EQ(r.window.ImpLine[1], "");
    EXPECT_EQ(r.window.ImpLine[2], "Not Finished");
    EXPECT_EQ(r.window.ImpLine[3], "");
    EXPECT_EQ(r.window.ImpLine[4], "Please start the next board");
    EXPECT_FALSE(r.window.ClosedRoomBtn);
    EXPECT_EQ(r.window.soundKind, 3);
    EXPECT_FALSE(r.boardResultValue);
    EXPECT_TRUE(r.window.ContinuationMsg);
}

// Own 3N making ten is 430 to North-South. From East, table A's 420 differs by 10 points, which is
// 0 IMPs; table B passed out, so -430 against 0 costs 10 IMPs. The table lines use a one-letter
// seat.
TEST(BoardResult, TwoTables) {
    BoardResultInput in = board("3N  ", N, 0, 10, E);
    in.threeTeamMatch = true;
    in.tableA = {S, "4S  ", 4, 420};
    in.tableB = {5, "P.O.", 0, 0};
    const BoardResultOutcome r = computeBoardResult(in);  // own North-South 430
    EXPECT_EQ(r.window.ImpLine[0], "[Table A]");
    EXPECT_EQ(r.window.ImpLineC[0], "[Table B]");
    EXPECT_TRUE(r.window.ImpLine0CVisible);
    EXPECT_EQ(r.window.ImpLine[1], "4S    by S");
    EXPECT_EQ(r.window.ImpLine[2], "Made  4");
    EXPECT_EQ(r.window.ImpLine[3], "EW:  -420");
    EXPECT_EQ(r.window.ImpLine[4], "0  IMPs");
    EXPECT_EQ(r.window.ImpLineC[1], "Pass out");
    EXPECT_EQ(r.window.ImpLineC[4], "-10  IMPs");
    EXPECT_EQ(r.window.soundKind, 8);
    EXPECT_FALSE(r.boardResultValue);
    EXPECT_TRUE(r.window.refreshPrivateScore3);
}

TEST(BoardResult, MatchPointPairs) {
    // Four tables with 30, 20, 10 and 0 tenths; 2N making nine (150) lies between 200 and 100, so
    // North-South get 5 tenths, shown as 0.5.
    const FieldResult field[] = {{400, 30, 1}, {300, 20, 1}, {200, 10, 1}, {100, 0, 1}};
    BoardResultInput in = board("2N  ", N, 0, 9);  // 150: between 200 and 100
    in.pairsTournament = true;
    in.field = field;
    in.travelTop = 40;
    in.travelBottom = -10;
    in.travelTables = 5;
    in.yourSeat = N;
    BoardResultOutcome r = computeBoardResult(in);
    EXPECT_EQ(r.boardResultValue, 5);
    EXPECT_EQ(r.window.ImpLine[0], "[Match points score]");
    EXPECT_EQ(r.window.ImpLineC[2], "   2");
    EXPECT_EQ(r.window.ImpLineC[4], "   0.5");
    EXPECT_EQ(r.window.soundKind, 8);
    EXPECT_TRUE(r.window.TravellingScoreBtn);
    EXPECT_TRUE(r.window.RankingTableBtn);

    // East-West get travelTop minus North-South's tenths: 40 - 5 = 35, shown as 3.5, while the
    // stored value stays 5.
    in.yourSeat = E;  // a top of 40 tenths less North-South's 5
    r = computeBoardResult(in);
    EXPECT_EQ(r.boardResultValue, 5);
    EXPECT_EQ(r.window.ImpLineC[4], "   3.5");
    EXPECT_EQ(r.window.soundKind, 7);
}

TEST(BoardResult, ImpAndButlerPairs) {
    const FieldResult field[] = {{620, 0, 1}, {170, 0, 2}, {-100, 0, 1}};
    // 4S making eleven, vulnerable, is 650. Against 620 the swing is 30 (1 IMP), against each 170
    // it is 480 (10 IMPs), and against -100 it is 750 (13 IMPs).
    BoardResultInput in = board("4S  ", N, 1, 11, W);  // North-South 650
    in.pairsTournament = true;
    in.pairsMethod = 1;
    in.field = field;
    in.travelTables = 4;
    in.fieldTotalCount = 2;  // sounds at 5 IMPs
    BoardResultOutcome r = computeBoardResult(in);
    EXPECT_EQ(r.boardResultValue, 1 + 20 + 13);  // 30, 480 twice, 750
    EXPECT_EQ(r.window.ImpLine[4], "-34  IMPs");
    EXPECT_EQ(r.window.soundKind, 8);
    // With travelTables 4, the 34 IMPs are split over 3 comparisons and shown to two decimals
    // without rounding.
    in.pairsScoring = 1;  // per comparison: -34 / 3, cut at the hundredths
    EXPECT_EQ(computeBoardResult(in).window.ImpLine[4], "-11.33  IMPs");
    in.travelTables = 1;  // no other table to divide by: the sum is shown
    EXPECT_EQ(computeBoardResult(in).window.ImpLine[4], "-34  IMPs");

    // Butler: 650 against a datum of 420 is a 230 swing, which is 6 IMPs. West sees -6 and the
    // datum as East-West's -420, and this method shows no ranking table.
    in.pairsMethod = 2;
    in.datum = 420;
    r = computeBoardResult(in);  // 650 - 420 = 230: 6 IMPs to North-South
    EXPECT_EQ(r.boardResultValue, 6);
    EXPECT_EQ(r.window.ImpLine[2], "Datum");
    EXPECT_EQ(r.window.ImpLineC[2], "EW:  -420");
    EXPECT_EQ(r.window.ImpLine[4], "-6  IMPs");
    EXPECT_FALSE(r.window.RankingTableBtn);
    EXPECT_FALSE(r.window.refreshRankingSheet);
}

// A review session shows a recorded-score caption and stores nothing; under a table-manager link
// the board is stored but no window is shown, though the window's fields are still filled.
TEST(BoardResult, ReviewSessionsAndLinks) {
    BoardResultInput in = board("4S  ", S, 0, 10);
    in.reviewHandRecords = true;
    EXPECT_FALSE(computeBoardResult(in).store);
    EXPECT_TRUE(computeBoardResult(in).window.RecordedScoreCaption);
    in.reviewHandRecords = false;
    in.oneHandPlay = state::link_mode::TableManager;
    const BoardResultOutcome r = computeBoardResult(in);
    EXPECT_TRUE(r.store);
    EXPECT_FALSE(r.window.showWindow);
    EXPECT_EQ(r.window.Total, "420");  // filled all the same
}

}  // namespace
}  // namespace quorvel::scoring
