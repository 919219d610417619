// The trick estimator. Not yet built: every line is left empty, which the horizon lookup
// reads as no tricks for either side, so only searches that reach the end of the hand are
// exact.
#include "engine/trick_estimator.h"

namespace quorvel::engine {

void EstimateTricks(const SearchState&, EstimateSlots& slots) {
    slots.fill(EstimateRecord::makeEmpty());
}

}  // namespace quorvel::engine
