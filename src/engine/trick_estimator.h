// The trick estimator: the value of the rest of the hand beyond the search's horizon,
// judged suit by suit without searching. In a trump contract where both sides hold trumps it
// builds one candidate line per way of playing the trumps (draw first, ruff first, let the
// opponents draw or ruff); the horizon lookup reduces the lines to one.
#pragma once

#include <array>

#include "engine/search_state.h"

namespace quorvel::engine {

struct SearchCaches;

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

// Estimates s.next (the position after the trick just completed) into `slots`, seen from the
// side of its leader.
void EstimateTricks(SearchState& s, SearchCaches& caches, EstimateSlots& slots);

}  // namespace quorvel::engine
