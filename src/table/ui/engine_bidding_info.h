// The Bidding Information grid's reader of the engine: the ranges SeatInference holds for a
// caller, whether they came from the tables, the built-in reading or a meaning set by hand.
#pragma once

#include "table/ui/bidding_info_source.h"

namespace quorvel::table {

// The ranges and the rule-match facts of the call `seat` has just made.
BiddingInfo engineBiddingInfo(int seat);

}  // namespace quorvel::table
