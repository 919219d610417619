// The play-state reset that starts every auction: the play position from BoardDeal with
// every card in play.
#include "engine/play_state_reset.h"

#include "engine/play_position.h"

namespace quorvel::engine {

void ResetPlayState() {
    ResetPlayPosition();
}

}  // namespace quorvel::engine
