// The bidding judgement. Until its stages are written it passes, which every path of the
// judgement may end in.
#include "engine/bidding_judgement.h"

#include "engine/engine_state.h"

namespace quorvel::engine {

void BiddingJudgement() {
    Engine.auction.CurrentCall = Call{KindPass, 0};
    Engine.auction.ReplyKind = 0;
    Engine.auction.AceAskingBid = 0;
}

}  // namespace quorvel::engine
