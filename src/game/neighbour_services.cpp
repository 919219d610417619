// The seams of neighbour_services.h.
#include "game/neighbour_services.h"

#include <sstream>

#include "engine/play_levels.h"
#include "game/code_tables.h"
#include "game/config.h"
#include "game/menu_states.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "records/symbol_language.h"
#include "scoring/board_result.h"

namespace quorvel::game {

void RuleListing(int) {}
void DebugDump(int) {}
void ClearManualInfoFlags() {}
void ApplyPlayParameters(int level, int side) {
    // Levels come from the configuration and the level dialog, both kept within 0-10.
    const Status set = engine::SetPlayParameters(level, side);
    if (!set) Hooks.messageBox(platform::BoxKind::Error, set.error().message);
}
void ReadClosedRoomResults() {}
void SaveLastSession() {}
void WriteSessionLog() {}
void WriteTeamSessionLog() {}

bool TournamentLines() {
    return true;
}

namespace {

scoring::BoardResultInput boardInput() {
    const QVglob& g = Glob;
    scoring::BoardResultInput in;
    const int slot = g.BoardNumber - 1;
    in.boardNumber = g.BoardScoreTable.BoardNumbers[slot];
    in.contract = g.ContractText.str();
    in.declarer = g.Declarer;
    in.vulnerability = g.Vulnerability;
    in.tricks = g.DeclarerSideTricks;
    in.yourSeat = g.YourSeat;
    in.twoTeamMatch = g.TwoTeamMatch == 1;
    in.teamMethod = g.TeamMethod;
    in.threeTeamMatch = g.ThreeTeamMatch == 1;
    in.pairsTournament = g.PairsTournament == 1;
    in.pairsMethod = g.PairsMethod;
    in.reviewHandRecords = g.ReviewHandRecords == 1;
    in.followHandRecords = g.FollowHandRecords == 1;
    in.playHandRecords = g.PlayHandRecords == 1;
    in.recordResultsMode = g.RecordResultsMode;
    const BoardScores& t = g.BoardScoreTable;
    in.tableA = {t.ClosedRoomStatus[slot], t.OtherContract[slot], t.OtherTricks[slot],
                 t.OtherNsScore[slot]};
    in.tableB = {t.ThirdDeclarer[slot], t.ThirdContract[slot], t.ThirdTricks[slot],
                 t.ThirdNsScore[slot]};
    in.displayDuplicateScore = Config.DisplayDuplicateScore == 1;
    in.pairsScoring = Config.PairsScoring;
    in.outputLanguage = Config.OutputLanguage;
    in.oneHandPlay = Config.OneHandPlay;
    in.autoPlayerRunning = g.AutoPlayerRunning;
    return in;
}

void storeBoard(const scoring::BoardResultOutcome& outcome) {
    QVglob& g = Glob;
    const int slot = g.BoardNumber - 1;
    BoardScores& t = g.BoardScoreTable;
    t.OwnContract[slot] = g.ContractText.str();
    t.OwnDeclarer[slot] = g.Declarer;
    t.BoardPlayed[slot] = 1;
    t.OwnTricks[slot] = outcome.ownTricks;
    t.OwnNsScore[slot] = outcome.ownNsScore;
    if (outcome.boardResultValue) t.BoardResultValue[slot] = *outcome.boardResultValue;
    g.SessionAuctionRecords[slot] = g.AuctionRecord;
    g.SessionAlertNotes[slot] = g.AlertNotes;
    g.SessionAlertNoteCounts[slot] = g.AlertNoteCount;
    if (g.Declarer == 5) {
        for (auto& trick : g.SessionPlayRecords[slot]) {
            for (int i = 0; i < 4; ++i) trick[i] = "   ";
            trick[4] = "  ";
        }
    } else {
        g.SessionPlayRecords[slot] = g.PlayRecord;
    }
    g.LastBoardScored = 1;
}

// Until the score window exists the result goes to the status line.
std::string resultLine(const scoring::BoardResultOutcome& outcome) {
    const QVglob& g = Glob;
    std::ostringstream line;
    line << "Board " << g.BoardScoreTable.BoardNumbers[g.BoardNumber - 1] << ": ";
    if (g.Declarer == 5) {
        line << "passed out";
    } else {
        std::string contract = records::FormatContractText(g.ContractText.view(), 0);
        contract.erase(contract.find_last_not_of(' ') + 1);
        std::string seat(SeatNames[0][g.Declarer & 3]);
        seat.erase(seat.find_last_not_of(' ') + 1);
        line << contract << " by " << seat << ", " << g.DeclarerSideTricks << " tricks";
    }
    line << ",  N-S " << (outcome.ownNsScore > 0 ? "+" : "") << outcome.ownNsScore;
    return line.str();
}

}  // namespace

void BoardResult() {
    QVglob& g = Glob;
    if (g.BoardNumber < 1 || g.BoardNumber > kMaxBoards) return;
    const scoring::BoardResultOutcome outcome = scoring::computeBoardResult(boardInput());
    if (outcome.store) storeBoard(outcome);
    g.LastScoredBoard = g.BoardNumber;
    g.LogPending = 1;
    if (outcome.window.showWindow) setStatusText(resultLine(outcome));
    Hooks.PlaySoundIfEnabled(outcome.window.soundKind);
    // Last Board depends on LastBoardScored, set just now.
    UpdateMenuStates();
}

}  // namespace quorvel::game
