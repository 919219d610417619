// The session's deals and the board being played: DealSatisfied, SessionDeals, DealConditions, BoardDeal and its working copy WorkDeal.
#pragma once

namespace quorvel::engine {

struct DealState {};

}  // namespace quorvel::engine
