// The play-state reset at the start of every auction. The card-play entries keep the play
// position of the real cards; what the search keeps across searches (shown-out marks and its
// caches) starts empty here.
#include "engine/play_state_reset.h"

#include "engine/engine_state.h"
#include "engine/search_caches.h"

namespace quorvel::engine {

void ResetPlayState() {
    Engine.search.ShownOut = {};
    EmptySearchCaches(kAllSearchCaches);
}

}  // namespace quorvel::engine
