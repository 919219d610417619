// The play-state reset at the start of every auction: the play position of the real cards
// from BoardDeal with every card in play; what the search keeps across searches (shown-out
// marks and its caches) starts empty.
#include "engine/play_state_reset.h"

#include "engine/engine_state.h"
#include "engine/play_position.h"
#include "engine/search_caches.h"

namespace quorvel::engine {

void ResetPlayState() {
    ResetPlayPosition();
    Engine.search.ShownOut = {};
    EmptySearchCaches(kAllSearchCaches);
}

}  // namespace quorvel::engine
