// Placeholder body until the card-play search fills it in: the bidding needs nothing of the
// play state.
#include "engine/play_state_reset.h"

namespace quorvel::engine {

void ResetPlayState() {}

}  // namespace quorvel::engine
