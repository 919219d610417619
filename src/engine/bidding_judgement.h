// The bidding judgement: a fixed decision procedure that chooses a call for the seat to call
// on one complete deal (WorkDeal) from its hand features and everything the auction showed.
// It writes CurrentCall and its reply and ace-asking marks.
#pragma once

namespace quorvel::engine {

void BiddingJudgement();

}  // namespace quorvel::engine
