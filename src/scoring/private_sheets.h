// The contents of the private score sheets, built from the session's board table: the
// Private Score of practice, pairs and hand-record sessions, and the team-match sheets
// that set the user's table against table A, table B or both (and the team original
// score, table A against table B). Each builder reads the game state and returns the
// grid's cells, the labels and the saved and printed text; the sheet windows show them.
#pragma once

#include <optional>
#include <string>

#include "scoring/sheet_text.h"

namespace quorvel::scoring {

inline constexpr int kBoardRows = 32;

// TFormScP1: 10 columns (vulnerability, board, spacer, contract, declarer, made, down,
// score, spacer, match points or IMPs).
struct PrivateScoreSheet {
    SheetGrid grid;
    std::string caption;  // "Private Score", or "Recorded Score" in Review and Follow
    std::string title;    // Label1
    std::string mode;     // ModeLabel: the session kind's 21-character name
    std::string side;     // SideLabel
    bool showImps = false;
    bool showMatchPoints = false;
    std::optional<std::string> total;  // LabelTotal, when shown (pairs)
    std::optional<std::string> rank;   // LabelRank, when shown
    SheetText text;
};
// Updates the pairs running totals first.
PrivateScoreSheet buildPrivateScore();

// TFormScP2, TFormScP3 (16 columns) and TFormScP4 (24 columns), and TFormScO1.
struct TeamSheet {
    SheetGrid grid;
    std::string caption;     // window caption
    std::string mode;        // ModeLabel
    std::string labelYou;    // the first table's caption
    std::string labelOther;  // LabelA or LabelB
    std::string side1, side2, side3;
    std::string resultCaption;  // LabelIMP: "IMPs" or "Points"
    std::string totalCaption;   // LabelTotal (TFormScP4: LabelTotalA)
    std::string totalValue;     // LabelTotalIMP (TFormScP4: LabelTotalIMPA)
    std::string totalCaptionB;  // TFormScP4: LabelTotalB
    std::string totalValueB;    // TFormScP4: LabelTotalIMPB
    SheetText text;
};
// The user's table against table A: the closed room of a 2-team match (IMPs or
// Board-a-Match), the recorded result of a PBN session, or team A of a 3-team match.
TeamSheet buildPrivateScoreA();
// The user's table against table B (3-team match).
TeamSheet buildPrivateScoreB();
// The 3-team sheet: against both tables, two IMP columns and two totals.
TeamSheet buildPrivateScore3();
// The team original score: table A against table B.
TeamSheet buildOriginalScoreTeams();

}  // namespace quorvel::scoring
