// Seat and score routines of the game: the seats by player mode, the dummy who takes
// over declarer's play, the running totals of a pairs session, and the "Thinking..."
// notice. The table display is reached through one set of hooks.
#pragma once

#include <string_view>

#include "scoring/imp_scale.h"

namespace quorvel::scoring {

// What these routines need of the table display; a missing hook does nothing.
struct SeatDisplayHooks {
    void (*hideAllCards)() = nullptr;
    void (*redrawSeatNames)() = nullptr;
    void (*refreshSessionCaptions)() = nullptr;
    // Shows `text` on the main window's status line at once (empty: clears it).
    void (*showStatusText)(std::string_view text) = nullptr;
};
SeatDisplayHooks setSeatDisplayHooks(const SeatDisplayHooks& hooks);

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

}  // namespace quorvel::scoring
