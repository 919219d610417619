// The random dealer: the seeds RSEED1 and RSEED2, DealRequest, the dealt hands and their evaluation.
#pragma once

namespace quorvel::engine {

struct DealerState {};

}  // namespace quorvel::engine
