// The auction consistency weight of a sampled layout. The replay of the recorded auction
// steps against the sampled hands is not part of the engine yet: every layout is taken as
// consistent with the auction, and the samplers rest on the inferred ranges alone.
#include "engine/sampling.h"

namespace quorvel::engine {

int auctionConsistencyWeight(int /*seatToCall*/, bool /*partnerOnly*/) {
    return 0;
}

}  // namespace quorvel::engine
