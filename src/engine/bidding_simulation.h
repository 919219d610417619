// The bidding simulation: chooses the call of the seat to call by running the judgement on
// many sampled deals that agree with the auction and counting the votes. It writes
// CurrentCall.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::engine {

void BiddingSimulation();

// The decision over a finished vote table, apart from the sampling: the simulation's steps
// after the voting loop. `samples` is N; `early` marks an early decision with its best
// count. Reads and writes Votes, AlternativeVotes and PenaltyVotes; writes CurrentCall.
void DecideFromVotes(int samples, bool early, int earlyBest, int earlyIndex);

// The index of a call in the vote tables (row x 8 + kind) and back.
int voteIndex(int kind, int level);

}  // namespace quorvel::engine
