// Bidding-rule matching. Until the rule tables are read, no rule is ever found: every call is
// made outside the tables and the auction goes to judgement.
#include "engine/rule_matching.h"

#include "engine/engine_state.h"

namespace quorvel::engine {

std::optional<RuleChoice> MatchBiddingRule() {
    return std::nullopt;
}

bool MatchCallInGroup() {
    return false;
}

bool SkipPassGroup() {
    return false;
}

void RecordAuctionStep() {}

void EmptyAuctionHistory(int fromPosition) {
    auto& history = Engine.auction.AuctionHistory;
    for (auto& position : history.CallPosition) {
        if (position >= fromPosition) position = kEmptyHistorySlot;
    }
    if (fromPosition == 0) history.StartOffset[0] = 0;
}

}  // namespace quorvel::engine
