// BoardResult: the end of every board. Scores the own table, compares it with the other
// table or tables of the session, stores the board in the board table with its auction,
// alert notes and play, and hands the score window's contents to the user interface.
#pragma once

#include "scoring/board_result.h"

namespace quorvel::scoring {

// The score window and the sheets it refreshes: fills TFormSc from the view, refreshes the
// open sheets it names, sets the window's style, shows it (unless `showWindow` is false),
// plays `soundKind` and updates the menus. Without a hook nothing is shown.
using ScoreWindowHook = void (*)(const ScoreWindowView& view);
ScoreWindowHook setScoreWindowHook(ScoreWindowHook hook);

// ReadClosedRoomResults of the closed-room exchange, run first in a 2-team match so that a
// result that arrived meanwhile is used.
using ClosedRoomResultsReader = void (*)();
ClosedRoomResultsReader setClosedRoomResultsReader(ClosedRoomResultsReader reader);
// Runs that reader: the closed room's results that have arrived; nothing without a reader.
void readClosedRoomResults();

// The results log of the running session, rewritten after every board stored here, so
// that a session is kept as far as it got whatever happens to the program later.
using SessionLogWriter = void (*)();
SessionLogWriter setSessionLogWriter(SessionLogWriter writer);

// Scores board BoardNumber of the game state; no arguments, no result.
void BoardResult();

// The input of computeBoardResult as the game state holds it now.
BoardResultInput boardResultInputOfState();

}  // namespace quorvel::scoring
