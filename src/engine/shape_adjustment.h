// The shape adjustment of the seat to call: points its hand gains or loses for shape once
// the auction has shown where partner and the opponents are long. The rule matching adds
// it to the hand's total points; the judgement computes it for a chosen strain.
#pragma once

namespace quorvel::engine {

// Sets ShapeAdjust (with ShortnessCounted, OpponentSingletons and OpponentSuit) for the seat
// to call, for the strain in TestStrain (4 = none), from its hand in WorkDeal.
void ShapeAdjustment();

}  // namespace quorvel::engine
