// The conventional card choice, so far without the partnership's lead and signal agreements:
// the card the search chose stands. Any card of a run of equal cards is as good to the
// search, so keeping its choice never changes the tricks.
#include "engine/card_choice.h"

namespace quorvel::engine {

void ConventionalCardChoice() {}

}  // namespace quorvel::engine
