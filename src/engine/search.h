// The double-dummy search: for a position with all four hands known, which card the player
// to move should play and how many tricks each side then takes. A selective search over
// plies: each player tries a few candidate cards chosen by fixed rules, lines are compared by
// CompareLines, and after each trick the boundary node searches the next trick, looks it up
// in a per-trick cache, or at the depth limit estimates the rest.
#pragma once

#include "engine/play_levels.h"
#include "engine/search_caches.h"
#include "engine/search_state.h"

namespace quorvel::engine {

// Searches the trick in progress of `s` from its StartPly to the end of the hand and leaves
// s.outcome, the PlyBest records, RootAlternatives and (play level above 0) the per-card
// statistics. The caller has set the position and the root fields (see PrepareSearch).
void SearchTricks(SearchState& s, const PlayLevels& levels, SearchCaches& caches);

// The same on the engine block (Engine.search, Engine.levels) and the engine's caches, with
// SearchCacheOff taken from the engine options.
void SearchTricks();

}  // namespace quorvel::engine
