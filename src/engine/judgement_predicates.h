// The small questions the bidding judgement asks about the seat to call on the working
// deal: a fit in a strain, a suit worth bidding or rebidding, a cue bid, a take-out double,
// and the simulation's penalty-double vote.
#pragma once

namespace quorvel::engine {

// Sets StrainUnderTest to `strain` and writes FitClass and FitUncertain.
void FitAssessment(int strain);
int HonourOverBidder(int suit);
bool LongSuitRebid(int suit, int threshold);
bool NewFourCardSuit(int suit);
bool NewLongSuit(int suit, int threshold);
bool ShowableSuit(int suit);
bool UnshownSupport(int suit);
// For StrainUnderTest: writes CueFound, CueSuit, CueLevel and CueStrength.
void CueBidProbe();
// For StrainUnderTest: writes TakeoutFits and TakeoutFirstChecks.
void TakeoutDoubleCheck();
// One vote for StrainUnderTest into PenaltyVotes.
void PenaltyDoubleVote();
// After NoTrumpStoppers: an opponents' suit unstopped, no long suit of our own to bid, a
// minimum hand and a forcing call by the right-hand opponent, so the seat passes.
bool StopperGapPass();

}  // namespace quorvel::engine
