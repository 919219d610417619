// Where the Bidding Information grid takes what the engine inferred about a caller and how
// the call matched the bidding table. The engine's inference block installs its reader
// here; until then every range is open and no call matched a rule.
#pragma once

#include <functional>

#include "table/auction_texts.h"

namespace quorvel::table {

struct BiddingInfo {
    InferenceRow ranges;
    CallMatch match;
};

using BiddingInfoReader = std::function<BiddingInfo(int seat)>;
void setBiddingInfoReader(BiddingInfoReader reader);
BiddingInfo biddingInfoOfCall(int seat);

}  // namespace quorvel::table
