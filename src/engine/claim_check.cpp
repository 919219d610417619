// The claim check, so far never claiming or conceding: the play goes on card by card, which
// the play driver handles the same way as a declined claim.
#include "engine/card_choice.h"
#include "engine/engine_state.h"

namespace quorvel::engine {

void CheckClaim() {
    Engine.play.Slots.ClaimKind = 0;
}

}  // namespace quorvel::engine
