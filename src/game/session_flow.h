// Session flow: every session starter ends the previous session with ResetSession and,
// once the boards are in SessionDeals, readies the table with ResetTableDisplay. The two
// practice starters deal their boards with the engine; ShowFinishedBoard and
// ShowNextBoardButtons close a board on the table.
#pragma once

namespace quorvel::game {

void ResetSession();
void ResetTableDisplay();

// A session of 8 boards dealt without restrictions.
void StartAutomaticDeal();
// 1 when the user confirmed the Restricted Deal dialog and the boards were dealt, 0 when
// the dialog was cancelled (the previous session is left as it was).
int StartConditionalDeal();

void ShowFinishedBoard();
void ShowNextBoardButtons();

}  // namespace quorvel::game
