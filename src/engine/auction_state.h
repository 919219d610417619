// The engine's auction: the entry argument slots, EngineAuction, the rule cursor and side states, AuctionHistory, the current table pointers, EngineContract and the calling side's aggressiveness and convention digits.
#pragma once

namespace quorvel::engine {

struct AuctionState {};

}  // namespace quorvel::engine
