// What the engine has inferred about each seat from the auction.
#pragma once

namespace quorvel::engine {

struct SeatInferenceState {};

}  // namespace quorvel::engine
