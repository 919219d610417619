// The bidding simulation: chooses the call of the seat to call by running the judgement on
// many sampled deals that agree with the auction and counting the votes. It writes
// CurrentCall.
#pragma once

namespace quorvel::engine {

void BiddingSimulation();

}  // namespace quorvel::engine
