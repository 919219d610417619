// The built-in interpretation. Until its rules are written, a call read here leaves the
// ranges as they were, as a call it has no rule for does.
#include "engine/call_interpretation.h"

namespace quorvel::engine {

void InferFromAuction() {}

}  // namespace quorvel::engine
