// Per-seat points, lengths, suit quality, controls and playing tricks of WorkDeal.
#pragma once

namespace quorvel::engine {

struct HandFeatureState {};

}  // namespace quorvel::engine
