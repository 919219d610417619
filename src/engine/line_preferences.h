// The card-play preferences that CompareLines applies at the root trick and the trick after
// it, for the side the search is made for: the mark-downs of doubtful root-trick leads, and
// the preference chain with its final sections, led-suit rules, honour, discard and ruff
// rules and full-tie refinements (line_chain.h).
#pragma once

#include "engine/line_compare.h"

namespace quorvel::engine {

// Marks down doubtful leads of the root trick in LeadDiff and OtherDiff (PenaltyA/B).
void ApplyLeadPreferences(CompareContext& c);

// The preference chain and the rules after it: KeepA or PreferB. May set or clear Dominates,
// ledSuitMarker and keepDominates.
LineChoice RunPreferenceChain(CompareContext& c);

}  // namespace quorvel::engine
