// Card reading, so far without its rules: no card shows more than that it was played (which
// the play position records itself), so every layout that agrees with the cards played and
// the auction is as good as another.
#include "engine/card_reading.h"

namespace quorvel::engine {

void RecordPlayInferences() {}

int ScorePlayInferences() {
    return 0;
}

void AddFinesseExclusions() {}

}  // namespace quorvel::engine
