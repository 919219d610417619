// Entry points of the card-play preferences: they decide nothing yet.
#include "engine/line_preferences.h"

namespace quorvel::engine {

void ApplyLeadPreferences(CompareContext&) {}

LineChoice RunPreferenceChain(CompareContext&) {
    return LineChoice::Undecided;
}

}  // namespace quorvel::engine
