// The auction consistency weight of a sampled layout, through the consistency check of the
// recorded auction; the seat to play is made the seat to call for it.
#include "engine/sampling.h"

#include "engine/auction_consistency.h"

namespace quorvel::engine {

int auctionConsistencyWeight(int seatToCall, bool partnerOnly) {
    auto& seat = Engine.auction.EngineAuction.SeatToCall;
    const std::uint8_t saved = seat;
    seat = static_cast<std::uint8_t>(seatToCall);
    Engine.match.PartnerOnlyCheck = partnerOnly ? 1 : 0;
    AuctionConsistencyCheck();
    seat = saved;
    return Engine.match.ConsistencyWeight;
}

}  // namespace quorvel::engine
