// The built-in interpretation of a call that the bidding tables do not explain: it reads the
// call at position CallCount of EngineAuction, made by SeatToCall, by general bidding logic
// and narrows the seat's SeatInference ranges.
#pragma once

namespace quorvel::engine {

void InferFromAuction();

}  // namespace quorvel::engine
