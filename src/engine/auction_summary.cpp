// The auction summary. Nothing reads it until the judgement's stages are written.
#include "engine/auction_summary.h"

namespace quorvel::engine {

void AuctionSummary() {}

}  // namespace quorvel::engine
