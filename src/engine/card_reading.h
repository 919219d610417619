// Card reading: what the cards the other seats play show of their hands. The recording half
// runs after every card and writes the inference tables and the denials in PlayedBy; the
// reading half scores a sampled layout against them.
#pragma once

namespace quorvel::engine {

// Draws the inferences of the card just put into the trick by the seat to play; called
// before the card is counted in PlayedCount.
void RecordPlayInferences();

// The penalty of the sampled layout (DealtHands with the request's CardFlags) against the
// recorded inferences; 0 when it contradicts none.
int ScorePlayInferences();

// Before the tries of a play sample: the denials that the finesse records add to the
// dealer's request while the choice is open and the seat to play is on declarer's side.
void AddFinesseExclusions();

}  // namespace quorvel::engine
