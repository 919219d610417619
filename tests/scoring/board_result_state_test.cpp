/*
 * Exercises BoardResult, which takes the board just played from the global Glob state, scores it,
 * stores it into the board score table and the session records, and passes a ScoreWindowView to a
 * hook rather than opening a window. The fixture resets the globals before each test. It sets up
 * board slot 3 (index 2 of every per-board array) as South's 4S making eleven tricks, and it
 * installs showWindow so that tests can read the last view and count the calls. A closed-room
 * results reader, when installed, runs before the scoring and can change the table entries that
 * the scoring then reads.
 */
#include "scoring/board_result_state.h"

#include <gtest/gtest.h>

#include "engine/encodings.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"

namespace quorvel::scoring {
namespace {

ScoreWindowView g_shown;
int g_shownCount = 0;
void showWindow(const ScoreWindowView& view) {
    g_shown = view;
    ++g_shownCount;
}
// Installed as the reader, this marks the closed room's board at index 2 as played with West
// declaring, replacing the pending value.
void closedRoomArrives() {
    Glob.BoardScoreTable.ClosedRoomStatus[2] = engine::West;
}

class BoardResultState : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetGlob();
        state::Config = state::QvConfig{};
        Glob.resetBoardScoreTable();
        g_shownCount = 0;
        setScoreWindowHook(showWindow);
        // No reader by default, so the closed-room entries a test sets stay as they are.
        setClosedRoomResultsReader(nullptr);
        // Board slot 3, number 17: South made 4S with an overtrick, none vulnerable.
        Glob.BoardNumber = 3;
        Glob.BoardScoreTable.BoardNumbers[2] = 17;
        Glob.ContractText = "4S  ";
        Glob.Declarer = engine::South;
        Glob.Vulnerability = 0;
        // Eleven tricks in 4S non-vulnerable: stored as 5 tricks over six and scored 120 + 300 +
        // 30 = 450.
        Glob.DeclarerSideTricks = 11;
        Glob.YourSeat = engine::North;
        Glob.AuctionRecord[0] = {"1S ", "P  ", "4S ", "P  "};
        Glob.PlayRecord[0] = {"SA ", "S2 ", "S3 ", "S4 ", " S"};
        Glob.AlertNotes[0] = {"1S:  five cards", ""};
        Glob.AlertNoteCount = 1;
    }
    void TearDown() override { setScoreWindowHook(nullptr); }
};

TEST_F(BoardResultState, StoresTheBoardAndShowsTheWindow) {
    // Closed room: -430 to North-South, so the swing is 450 + 430 = 880.
    Glob.TwoTeamMatch = 1;
    Glob.BoardScoreTable.ClosedRoomStatus[2] = engine::East;
    Glob.BoardScoreTable.OtherContract[2] = "3N  ";
    Glob.BoardScoreTable.OtherTricks[2] = 1;
    Glob.BoardScoreTable.OtherNsScore[2] = -430;
    BoardResult();
    const auto& t = Glob.BoardScoreTable;
    EXPECT_EQ(t.OwnContract[2], "4S  ");
    EXPECT_EQ(t.OwnDeclarer[2], engine::South);
    EXPECT_EQ(t.OwnTricks[2], 5);
    EXPECT_EQ(t.OwnNsScore[2], 450);
    EXPECT_EQ(t.BoardPlayed[2], 1);
    EXPECT_EQ(t.BoardResultValue[2], 13);  // 880: 13 IMPs
    EXPECT_EQ(Glob.SessionAuctionRecords[2], Glob.AuctionRecord);
    EXPECT_EQ(Glob.SessionPlayRecords[2], Glob.PlayRecord);
    EXPECT_EQ(Glob.SessionAlertNoteCounts[2], 1);
    EXPECT_EQ(Glob.SessionAlertNotes[2][0][0], "1S:  five cards");
    EXPECT_EQ(Glob.LastScoredBoard, 3);
    EXPECT_EQ(Glob.LastBoardScored, 1);
    EXPECT_EQ(Glob.LogPending, 1);
    ASSERT_EQ(g_shownCount, 1);
    EXPECT_EQ(g_shown.BoardNo, "Board No. 17");
    EXPECT_EQ(g_shown.ImpLine[4], "+13  IMPs");
    EXPECT_TRUE(g_shown.ContinuationMsg);
}

TEST_F(BoardResultState, ClosedRoomResultReadFirst) {
    Glob.TwoTeamMatch = 1;
    // Status 4 leaves the closed-room result pending, so BoardResult shows Not Finished and keeps
    // the stored value.
    Glob.BoardScoreTable.ClosedRoomStatus[2] = 4;
    Glob.BoardScoreTable.BoardResultValue[2] = 99;
    BoardResult();
    EXPECT_EQ(g_shown.ImpLine[2], "Not Finished");
    EXPECT_EQ(Glob.BoardScoreTable.BoardResultValue[2], 99);  // pending: unchanged

    // With the reader installed, the status becomes West before scoring, so the board is compared
    // and the 99 is replaced.
    setClosedRoomResultsReader(closedRoomArrives);
    BoardResult();
    EXPECT_EQ(g_shown.ImpLine[0], "[Closed Room]");
    EXPECT_EQ(g_shown.ImpLine[1], " by West ");  // no contract text for an empty contract
    EXPECT_NE(Glob.BoardScoreTable.BoardResultValue[2], 99);
}

// Declarer 5 with P.O. is a passed-out board: no tricks, no score, and the session play record
// holds blank card slots.
TEST_F(BoardResultState, PassedOutBoardKeepsABlankPlay) {
    Glob.ContractText = "P.O.";
    Glob.Declarer = 5;
    BoardResult();
    EXPECT_EQ(Glob.BoardScoreTable.OwnTricks[2], 0);
    EXPECT_EQ(Glob.BoardScoreTable.OwnNsScore[2], 0);
    EXPECT_EQ(Glob.SessionPlayRecords[2][0][0], "   ");
    EXPECT_EQ(Glob.SessionPlayRecords[2][0][4], "  ");
    EXPECT_EQ(g_shown.Contract, "Pass out");
}

// A review session scores and shows the board and still moves LastScoredBoard, but it writes
// nothing to the table or the session records and leaves no log pending.
TEST_F(BoardResultState, ReviewSessionsLeaveTheRecordsAlone) {
    Glob.ReviewHandRecords = 1;
    BoardResult();
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[2], 4);
    EXPECT_EQ(Glob.SessionAuctionRecords[2][0][0], "");
    EXPECT_EQ(Glob.LogPending, 0);
    EXPECT_EQ(Glob.LastScoredBoard, 3);
    EXPECT_TRUE(g_shown.RecordedScoreCaption);
    EXPECT_EQ(g_shown.Total, "450");
}

TEST_F(BoardResultState, PairsFieldFromTheState) {
    Glob.PairsTournament = 1;
    Glob.PairsMethod = state::pairs_method::MatchPoints;
    const int scores[3] = {620, 450, 420};
    const int points[3] = {40, 20, 0};
    // The own 450 equals the middle travelling result, so it takes that result's 20 tenths; the
    // window shows 2 points.
    for (int i = 0; i < 3; ++i) {
        Glob.TravelingResults[static_cast<std::size_t>(i)] = {"4S  ",    1,         4,
                                                              scores[i], points[i], 1};
    }
    Glob.TravelResultCount = 3;
    Glob.TravelTables = 4;
    Glob.TravelTop = 60;
    Glob.TravelBottom = -20;
    BoardResult();
    EXPECT_EQ(Glob.BoardScoreTable.BoardResultValue[2], 20);
    EXPECT_EQ(g_shown.ImpLineC[4], "   2");

    Glob.BoardCount = 4;
    state::PairsRunningTotals();
    EXPECT_EQ(state::PairsRunning.PairsPlayedCount, 1);
    EXPECT_EQ(state::PairsRunning.PairsTotal, 20);
    EXPECT_EQ(state::PairsRunning.PairsAverage, 15);
}

}  // namespace
}  // namespace quorvel::scoring
