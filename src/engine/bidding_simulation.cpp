// The bidding simulation. Until the samplers and the judgement are written, it chooses a pass.
#include "engine/bidding_simulation.h"

#include "engine/engine_state.h"

namespace quorvel::engine {

void BiddingSimulation() {
    Engine.auction.CurrentCall = Call{KindPass, 0};
}

}  // namespace quorvel::engine
