// The trick estimator: the value of the rest of the hand beyond the search's horizon,
// judged suit by suit without searching. It fills up to 18 candidate records (one per line
// of play in a trump contract where both sides hold trumps), which the horizon lookup
// reduces to one.
#pragma once

#include <array>

#include "engine/search_state.h"

namespace quorvel::engine {

// Two SideScores of one estimated line, LeadSide being the side of the line's leader.
// 0FFh in the first byte marks an empty record.
struct EstimateRecord {
    SideScore LeadSide;
    SideScore OtherSide;

    bool empty() const { return LeadSide.Value == 0xFF; }
    static EstimateRecord makeEmpty() {
        EstimateRecord r;
        r.LeadSide.Value = 0xFF;
        return r;
    }
};
static_assert(sizeof(EstimateRecord) == 8);

// Six groups of three lines (group g = slots 3g to 3g + 2).
using EstimateSlots = std::array<EstimateRecord, 18>;

// Estimates s.next (the position after the trick just completed), seen from the side of
// its leader, into `slots`.
void EstimateTricks(const SearchState& s, EstimateSlots& slots);

}  // namespace quorvel::engine
