// The card-play preferences that CompareLines applies at the root trick and the trick after
// it, for the side the search is made for: the mark-downs of doubtful root-trick leads, and
// the preference chain with its final sections, led-suit rules, honour, discard and ruff
// rules and full-tie refinements. The chain decides nothing yet, and CompareLines falls back
// on its trick-value procedure where it would run.
#pragma once

#include "engine/line_compare.h"

namespace quorvel::engine {

// Marks down doubtful leads of the root trick in LeadDiff and OtherDiff (PenaltyA/B).
void ApplyLeadPreferences(CompareContext& c);

// The preference chain and the rules after it: KeepA or PreferB, or Undecided to leave the
// decision to the trick-value procedure. May set or clear Dominates and ledSuitMarker.
LineChoice RunPreferenceChain(CompareContext& c);

}  // namespace quorvel::engine
