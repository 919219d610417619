// Seat and score routines of game control: the seats by player mode, the dummy who takes
// over declarer's play, the running totals of a pairs session, and the "Thinking..."
// notice. The table display is reached through the table hooks.
#pragma once

#include "state/imp_scale.h"

namespace quorvel::state {

// In Normal and Beginner's mode every seat but YourSeat becomes a computer seat.
void ResetHumanSeats();

// The user who is dummy takes over declarer's play, or hands it back when called again
// while SwapActive is 1 (the caller sets and clears SwapActive).
void SwapDummyToDeclarer();

// The running totals of a pairs session, for the score sheets.
extern PairsTotals PairsRunning;
void PairsRunningTotals();

// "Thinking..." on the status line, and the clearing of it.
void ShowThinking();
void ClearStatusLine();

}  // namespace quorvel::state
