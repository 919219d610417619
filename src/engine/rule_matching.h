// Bidding-rule matching: walking the compiled rule tables during an auction, choosing the
// rule that fits the hand of the seat to call, finding a call made at the table, and
// recording each auction step for the consistency checks of sampled hands.
//
// A table block holds up to 2048 rules of 20 bytes; a group is a run of rules ending with
// the one whose last-rule mark is set. Groups are found by walking the block, never past
// its end, so that no table can lead the engine outside it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/auction_state.h"

namespace quorvel::engine {

// The rule chosen for the seat to call: its forcing mark (ST) and STP mark, which
// EngineChooseCall applies to the calling side.
struct RuleChoice {
    std::uint8_t forcingMark = 0;
    std::uint8_t stpMark = 0;
};

// The number of rules of the group that starts at `place`, its last rule included; 0 when
// there is no block or the block ends before a last-rule mark.
int groupRuleCount(RulePlace place);

// Chooses CurrentCall for the seat to call from the group at RuleCursor and takes the rule
// over; nothing when no rule is close enough and judgement is needed.
std::optional<RuleChoice> MatchBiddingRule();

// Finds CurrentCall in the group at RuleCursor and takes its rule over; false when the
// group has no rule for it.
bool MatchCallInGroup();

// Moves RuleCursor past the group's pass rule; false when it cannot be followed.
bool SkipPassGroup();

// Records the current step in AuctionHistory, with a copy of the group at GroupStart.
void RecordAuctionStep();

// Rule n (from 1) of the group at GroupStart into RuleBuffer.
void FetchGroupRule(int n);

// Rule n (from 0) of the group copy of history step `step` into RuleBuffer.
void FetchHistoryRule(int step, int n);

// Empties AuctionHistory for a new auction: every slot whose call position is at least
// `fromPosition` (0: all of them).
void EmptyAuctionHistory(int fromPosition = 0);

}  // namespace quorvel::engine
