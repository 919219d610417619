// The result of a finished board: the own table's duplicate score compared with the
// other table or tables by the session's kind, what the board table stores of it, and
// the texts of the score window. computeBoardResult is a pure function of the board and
// session values; BoardResult (board_result_state.h) reads and writes the game state.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "scoring/board_comparison.h"
#include "state/contract_score.h"

namespace quorvel::scoring {

// Another table's result on the board (table A or table B of the board table).
struct OtherTableResult {
    int declarer = 4;      // 0-3; 4 pending or none; 5 passed out
    std::string contract;  // ContractText
    int tricks = 0;        // over six when made, minus the undertricks when down
    int nsScore = 0;
};

struct BoardResultInput {
    // The board just finished.
    int boardNumber = 0;    // the number shown for the board's slot
    std::string contract;   // ContractText, "P.O." when passed out
    int declarer = 5;       // 0-3, 5 passed out
    int vulnerability = 0;  // 0-3
    int tricks = 0;         // won by the declaring side
    int yourSeat = 0;

    // The session's kind.
    bool twoTeamMatch = false;
    int teamMethod = 0;  // 0 IMPs, 1 Board-a-Match 1 1/2 0, 2 Board-a-Match 2 1 0
    bool threeTeamMatch = false;
    bool pairsTournament = false;
    int pairsMethod = 0;  // 0 match points, 1 IMPs, 2 Butler
    bool reviewHandRecords = false;
    bool followHandRecords = false;
    bool playHandRecords = false;
    int recordResultsMode = 0;  // PBN sessions: 1 no result, 2 table A, 3 tables A and B

    OtherTableResult tableA;  // its declarer is the board's ClosedRoomStatus
    OtherTableResult tableB;

    // The field of a pairs session on this board.
    std::span<const FieldResult> field;
    int travelTop = 0;
    int travelBottom = 0;
    int travelTables = 0;
    double crossImpFactor = 1.0;
    int fieldTotalCount = 0;
    int datum = 0;  // Butler: the board's datum, a North-South score

    // Options.
    bool displayDuplicateScore = true;
    int pairsScoring = 0;  // 1: cross-IMPs shown per comparison
    int outputLanguage = 0;
    int oneHandPlay = 0;  // a link_mode code
    int autoPlayerRunning = 0;
};

// The score window TFormSc as the board leaves it. Texts are UTF-8.
struct ScoreWindowView {
    // Left panel.
    std::string BoardNo, Contract, MadeDown;
    std::string TrickPt, Overtrick, PartScore, Game, Slam, Dbl, Undertrick, Total;

    // Comparison panel: ImpLine0..ImpLine4 and ImpLine0C, ImpLine1c..ImpLine4c.
    bool ImpPanelVisible = false;
    std::array<std::string, 5> ImpLine;
    std::array<std::string, 5> ImpLineC;
    bool ImpLine0CVisible = false;

    // Buttons and notices.
    bool TravellingScoreBtn = false;
    bool RankingTableBtn = false;
    bool ClosedRoomBtn = false;
    bool ContinuationMsg = false;
    bool RecordedScoreCaption = false;  // BitBtn2 "&Recorded Score" instead of "&Private Score"

    // Open score sheets to refresh (each only when it is visible).
    bool refreshTravelingScore = false;
    bool refreshRankingSheet = false;
    bool refreshOriginalScorePairs = false;
    bool refreshPrivateScore = false;
    bool refreshPrivateScoreA = false;
    bool refreshPrivateScoreB = false;
    bool refreshPrivateScore3 = false;

    int soundKind = 3;       // 3 plain, 7 good, 8 bad
    bool showWindow = true;  // false while a table-manager link or the robot pipe is active
};

struct BoardResultOutcome {
    state::ContractScoreResult score;  // breakdown from the user's side
    int userScore = 0;          // the own table's score for the user's side
    int ownNsScore = 0;
    int ownTricks = 0;  // over six when made, minus the undertricks when down; 0 passed out
    bool store = true;  // false in Review and Follow Hand Records sessions
    std::optional<int> boardResultValue;  // North-South's result, when the kind defines one
    ScoreWindowView window;
};

BoardResultOutcome computeBoardResult(const BoardResultInput& input);

}  // namespace quorvel::scoring
