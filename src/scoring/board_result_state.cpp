/*
 * Links the game state to computeBoardResult. boardResultInputOfState copies Glob and Config into
 * an input. BoardResult then reads the closed room, computes, stores the board in its slot, passes
 * the window to the hook and rewrites the session log. The three callbacks are file-wide function
 * pointers, each replaced through a setter that returns the previous one; a null pointer skips
 * that step.
 */
#include "scoring/board_result_state.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::scoring {

namespace {

ScoreWindowHook g_scoreWindow = nullptr;
ClosedRoomResultsReader g_closedRoomReader = nullptr;
SessionLogWriter g_sessionLog = nullptr;

// The field of the loaded board, kept while the input that points to it is in use.
std::vector<FieldResult>& fieldResults() {
    // The vector is static so the span in BoardResultInput stays valid after
    // boardResultInputOfState returns. Each call clears and refills it, so an earlier input's
    // field changes with the next call.
    static std::vector<FieldResult> field;
    return field;
}

// The board's slot in the session arrays, kept within 1-32.
std::size_t slotIndex() {
    // A BoardNumber of 0 or below maps to slot 0, and one above kMaxBoards maps to the last slot.
    return static_cast<std::size_t>(std::clamp(Glob.BoardNumber, 1, state::kMaxBoards) - 1);
}

void storeBoard(std::size_t b, const BoardResultOutcome& outcome) {
    state::BoardScores& table = Glob.BoardScoreTable;
    table.OwnContract[b] = Glob.ContractText.str();
    table.OwnDeclarer[b] = Glob.Declarer;
    table.BoardPlayed[b] = 1;
    table.OwnTricks[b] = outcome.ownTricks;
    table.OwnNsScore[b] = outcome.ownNsScore;
    // Kinds without a value leave the slot's stored BoardResultValue as it was.
    if (outcome.boardResultValue) table.BoardResultValue[b] = *outcome.boardResultValue;

    Glob.SessionAuctionRecords[b] = Glob.AuctionRecord;
    Glob.SessionAlertNotes[b] = Glob.AlertNotes;
    Glob.SessionAlertNoteCounts[b] = Glob.AlertNoteCount;
    state::PlayGrid play = Glob.PlayRecord;
    // Passed-out boards have their play grid blanked: three spaces in each of the first four cells
    // of a trick and two in the fifth.
    if (Glob.Declarer == 5) {
        for (auto& trick : play) {
            std::fill(trick.begin(), trick.begin() + 4, std::string("   "));
            trick[4] = "  ";
        }
    }
    Glob.SessionPlayRecords[b] = play;
    Glob.LogPending = 1;
}

}  // namespace

ScoreWindowHook setScoreWindowHook(ScoreWindowHook hook) {
    // Returns the old hook so a caller can put it back.
    return std::exchange(g_scoreWindow, hook);
}

ClosedRoomResultsReader setClosedRoomResultsReader(ClosedRoomResultsReader reader) {
    return std::exchange(g_closedRoomReader, reader);
}

void readClosedRoomResults() {
    if (g_closedRoomReader != nullptr) g_closedRoomReader();
}

SessionLogWriter setSessionLogWriter(SessionLogWriter writer) {
    return std::exchange(g_sessionLog, writer);
}

BoardResultInput boardResultInputOfState() {
    const std::size_t b = slotIndex();
    const state::BoardScores& table = Glob.BoardScoreTable;
    BoardResultInput in;
    in.boardNumber = table.BoardNumbers[b];
    in.contract = Glob.ContractText.str();
    in.declarer = Glob.Declarer;
    in.vulnerability = Glob.Vulnerability;
    in.tricks = Glob.DeclarerSideTricks;
    in.yourSeat = Glob.YourSeat;

    in.twoTeamMatch = Glob.TwoTeamMatch != 0;
    in.teamMethod = Glob.TeamMethod;
    in.threeTeamMatch = Glob.ThreeTeamMatch != 0;
    in.pairsTournament = Glob.PairsTournament != 0;
    in.pairsMethod = Glob.PairsMethod;
    in.reviewHandRecords = Glob.ReviewHandRecords != 0;
    in.followHandRecords = Glob.FollowHandRecords != 0;
    in.playHandRecords = Glob.PlayHandRecords != 0;
    in.recordResultsMode = Glob.RecordResultsMode;
    in.tableA = {table.ClosedRoomStatus[b], table.OtherContract[b], table.OtherTricks[b],
                 table.OtherNsScore[b]};
    in.tableB = {table.ThirdDeclarer[b], table.ThirdContract[b], table.ThirdTricks[b],
                 table.ThirdNsScore[b]};

    std::vector<FieldResult>& field = fieldResults();
    field.clear();
    // The count is clamped to the table's rows; a negative count gives an empty field.
    const int results = std::clamp(Glob.TravelResultCount, 0, state::kTravelingResultRows);
    for (int i = 0; i < results; ++i) {
        const state::pscoretype& r = Glob.TravelingResults[static_cast<std::size_t>(i)];
        field.push_back({r.rpts, r.rmpts, r.rtie});
    }
    in.field = field;
    in.travelTop = Glob.TravelTop;
    in.travelBottom = Glob.TravelBottom;
    in.travelTables = Glob.TravelTables;
    in.crossImpFactor = Glob.CrossImpFactor;
    in.fieldTotalCount = Glob.FieldTotalCount;
    in.datum = Glob.DatumTable[b];

    in.displayDuplicateScore = state::Config.DisplayDuplicateScore != 0;
    in.pairsScoring = state::Config.PairsScoring;
    in.outputLanguage = state::Config.OutputLanguage;
    in.oneHandPlay = state::Config.OneHandPlay;
    in.autoPlayerRunning = Glob.AutoPlayerRunning;
    return in;
}

void BoardResult() {
    // This reads first so that a closed-room result that arrived during play is in table A before
    // the input is built.
    if (Glob.TwoTeamMatch != 0) readClosedRoomResults();
    const std::size_t b = slotIndex();
    const BoardResultOutcome outcome = computeBoardResult(boardResultInputOfState());
    if (outcome.store) storeBoard(b, outcome);
    // Set even when the board is not stored; the slot is shown 1-based.
    Glob.LastScoredBoard = static_cast<int>(b) + 1;
    Glob.LastBoardScored = 1;
    if (g_scoreWindow != nullptr) g_scoreWindow(outcome.window);
    // The log is rewritten only after a stored board.
    if (outcome.store && g_sessionLog != nullptr) g_sessionLog();
}

}  // namespace quorvel::scoring
