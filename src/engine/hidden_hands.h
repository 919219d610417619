// The samplers of hidden hands: complete layouts of the cards that agree with what the seat
// to act knows. SampleDealsForBidding deals the other three hands around the hand of the seat
// to call, from the ranges the auction showed, into WorkDeal; SampleDealForPlay deals the
// hidden cards of the play around the seat to play's hand and dummy, from the auction's
// ranges and what the play has shown, into the search position. Both deal until a layout
// agrees with everything known (penalty 0) or the tries run out, and keep the layout with
// the smallest penalty.
#pragma once

namespace quorvel::engine {

// For SeatToCall; called once per simulated deal by the bidding simulation.
void SampleDealsForBidding();

// For the seat to play; called once per sample by the Monte-Carlo card choice.
void SampleDealForPlay();

}  // namespace quorvel::engine
