// The computer's card: the Monte-Carlo choice over sampled layouts of the hidden cards, the
// conventional choice among equal cards, and the claim check of the chosen line.
#pragma once

namespace quorvel::engine {

// Chooses the card of the seat to play into Engine.play.Choice: OutSuit and OutRank (a
// relative rank), OutTrumpTricks, SideTricks and OtherSideTricks of the line.
void MonteCarloCardChoice();

// May replace the chosen card by another card of the same suit held by the same seat, by
// the partnership's lead and signal agreements.
void ConventionalCardChoice();

// After a card of the declaring side was chosen: ClaimKind kClaim when that side takes all
// the remaining tricks, kConcession when the defenders do, else kNoClaim.
void CheckClaim();

}  // namespace quorvel::engine
