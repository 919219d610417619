// The consistency check of a sampled deal with the auction: for every call a seat made
// from the bidding tables, would the sampled hand in that seat have made the same call?
// The samplers add the weight it reports to a layout's penalty.
#pragma once

namespace quorvel::engine {

// Replays the recorded auction steps (AuctionHistory) of partner and, unless
// PartnerOnlyCheck is set, the opponents of the seat to call with the hands of WorkDeal.
// ConsistencyWeight: 0 when every tested call agrees, else 4, 3 or 2 for a disagreeing
// call at position 0-3, 4-7 or later. Recomputes the hand features of all four hands.
void AuctionConsistencyCheck();

}  // namespace quorvel::engine
