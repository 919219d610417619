// The play driver: NewPlay starts the play of the contract; PlayDriver processes one card
// each time it is called (a human's card, a recorded or received card, or the engine's
// choice for a computer seat), settles claims and concessions, shows and sends the card,
// closes the trick and decides what comes next: the game step's timer, a pause after the
// trick, or the scoring tick after the last card.
#pragma once

#include <array>
#include <string>

#include "game/engine_preparation.h"

namespace quorvel::game {

void NewPlay();
void PlayDriver();

// The SeatKinds value of the card due next: declarer's when dummy is to play, the
// computer's for every seat in trick 13 unless a link is active, Ended once the play is over.
int KindOfNextPlayer();

// The suit-length ranges (certain and working) that NewPlay kept for the current board,
// copied back into the engine before the play starts again (Undo, Replay, a manager's
// replay): what the play or a manual setting changed since is taken back. Only while the
// board is in its play, whose start kept them.
void RestoreBoardSuitLengths();

// The play record of a board ended by a claim (kind 1) or concession (2) at the current
// trick and card: the missing cards " - " and the words across the first unplayed trick.
void CompletePlayRecordAfterClaim(int kind);

// The three lines of the claim (kind 1) or concession (2) question.
std::array<std::string, 3> claimQuestion(int kind);

}  // namespace quorvel::game
