// The search's horizon: the value of the rest of the hand after a trick at the depth limit,
// from the SPLAY cache or the trick estimator's lines reduced to one by BetterEstimate.
#pragma once

#include "engine/search_state.h"
#include "engine/trick_estimator.h"

namespace quorvel::engine {

// The preferred of two estimated lines for the leading side (compareForOtherSide 0) or the
// other side (1). An empty record loses to any other.
const EstimateRecord& BetterEstimate(const EstimateRecord& x, const EstimateRecord& y,
                                     int compareForOtherSide);

// The one line SplayLookup takes from the estimator's slots: slot 0 in notrump; in a suit
// contract the groups reduced in turn for each side.
EstimateRecord ReduceEstimates(const EstimateSlots& slots, int strain);

// The trick estimator's value of s.next, seen from the side of its leader, without the SPLAY
// cache (zero tricks for both sides when no line could be estimated).
EstimateRecord HorizonEstimate(SearchState& s, SearchCaches& caches);

}  // namespace quorvel::engine
