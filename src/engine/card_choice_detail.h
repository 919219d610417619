// The parts of the Monte-Carlo card choice shared by its files: the search position of the
// real play, the knowledge and adjustment of each sample, and the final scoring of the
// candidates. Private to the card choice.
#pragma once

#include <cstdint>

namespace quorvel::engine {

// The search position of the real play at the seat to play: the play position, the trick so
// far (seats yet to play marked with no card), the contract and the root fields, with the
// given depth limit.
void PrepareSearchPosition(int depthLimit);

// After each sample, on declarer's side: the guess patterns of the suits the side holds
// (SuitKnowledge) and the defender that holds the guess card.
void SetSuitKnowledge();

// After each sample, at a play level above 0: a layout in which third hand's finesse cannot
// be told from a played-down honour is moved toward the one that can.
void AdjustSample();

// The final choice among the cards searched in at least a quarter of the samples, with the
// endgame preferences; the card in OutSuit and OutRank.
void ChooseFinalCard();

// Whether the trick in progress is the opening lead.
bool isOpeningLead();

// The goal allowance of the contract: how much less reaching the goal counts in a contract
// that is not a game (4 in a suit part score, 2 in one or two notrump, else 0).
int goalAllowance();

}  // namespace quorvel::engine
