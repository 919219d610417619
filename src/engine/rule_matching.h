// Bidding-rule matching: walking the compiled rule tables during an auction, choosing the
// rule that fits the hand of the seat to call, finding a call made at the table, and
// recording each auction step for the consistency checks of sampled hands.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvel::engine {

// The rule chosen for the seat to call: its forcing mark (ST) and STP mark, which
// EngineChooseCall applies to the calling side.
struct RuleChoice {
    std::uint8_t forcingMark = 0;
    std::uint8_t stpMark = 0;
};

// Chooses CurrentCall for the seat to call from the group at RuleCursor and takes the rule
// over; nothing when no rule is close enough and judgement is needed.
std::optional<RuleChoice> MatchBiddingRule();

// Finds CurrentCall in the group at RuleCursor and takes its rule over; false when the
// group has no rule for it.
bool MatchCallInGroup();

// Moves RuleCursor past the group's pass rule; false when it cannot be followed.
bool SkipPassGroup();

// Records the current step in AuctionHistory.
void RecordAuctionStep();

// Empties AuctionHistory for a new auction: every slot whose call position is at least
// `fromPosition` (0: all of them).
void EmptyAuctionHistory(int fromPosition = 0);

}  // namespace quorvel::engine
