/*
 * Defines the global `Glob` and its three reset routines, each setting one group of fields to
 * fixed starting values; resetGlob instead rebuilds the whole object in place.
 */
#include "state/qvglob.h"

#include <memory>

namespace quorvel::state {

QVglob Glob;

void QVglob::resetIdleState() {
    // Short texts get blanks at their fixed widths: 14 per hand cell, 4 for the contract, 3 each
    // for the call and the card.
    for (auto& seat : WorkingHands) seat.fill(HandText::filled(14, ' '));
    for (auto& seat : DisplayedHands) seat.fill(HandText{});
    ContractText = ContractCode::filled(4, ' ');
    CurrentCall = CallText::filled(3, ' ');
    CurrentCard = CardText::filled(3, ' ');
    // These idle values differ from a default-constructed QVglob, which has GamePhase Ready and
    // SessionFromFile 0.
    GamePhase = Phase::NoBoard;
    SessionFromFile = -1;
    BoardCount = 0;
    BoardNumber = 0;
    DeclarerSideTricks = 0;
    TwoTeamMatch = 0;
    TeamMethod = team_method::Imps;
    PairsTournament = 0;
    PairsMethod = pairs_method::MatchPoints;
    ThreeTeamMatch = 0;
    RecordResultsMode = record_results::None;
    SwapActive = 0;
    SilentReplay = ReplayKind::None;
    SilentReplayTarget = 0;
    ClaimsAllowed = 1;
    LastBoardScored = 0;
}

void QVglob::clearSessionKinds() {
    ThreeTeamMatch = 0;
    PairsTournament = 0;
    RecordResultsMode = record_results::None;
    TwoTeamMatch = 0;
    ReviewHandRecords = 0;
    FollowHandRecords = 0;
    PlayHandRecords = 0;
    LastBoardScored = 0;
}

void QVglob::resetBoardScoreTable() {
    BoardScores& t = BoardScoreTable;
    for (int i = 0; i < kMaxBoards; ++i) {
        // Declarer 4 and a contract of four blanks mark a board as not played.
        t.OwnDeclarer[i] = 4;
        t.OwnContract[i] = "    ";
        t.OwnNsScore[i] = 0;
        t.OwnTricks[i] = 0;
        t.BoardVulnerability[i] = 0;
        t.BoardResultValue[i] = 0;
        t.BoardPlayed[i] = 0;
    }
}

void resetGlob() {
    // Destroying and then constructing in place avoids a temporary copy; the table blocks held by
    // unique_ptr are freed and left null.
    std::destroy_at(&Glob);
    std::construct_at(&Glob);
}

}  // namespace quorvel::state
