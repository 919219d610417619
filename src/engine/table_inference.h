// What a call found in the bidding tables shows: the union of the ranges of the rules of
// the call (MatchedRun) that apply on this board, and how those ranges narrow the caller's
// SeatInference.
#pragma once

#include <array>

namespace quorvel::engine {

// Union ranges of the applicable rules of MatchedRun; points 0-40, lengths 0-13.
struct RuleRanges {
    int hcpMin = 40, hcpMax = 0;
    int tpMin = 40, tpMax = 0;
    int dpMin = 40, dpMax = 0;
    std::array<int, 4> lenMin{13, 13, 13, 13};
    std::array<int, 4> lenMax{0, 0, 0, 0};
    int tricks = 13;  // the lowest playing-trick minimum of a PLY rule
    bool anyRuleApplied = false;
};

// The ranges of the rules of MatchedRun that fit this board's scoring and vulnerability,
// ILL rules only when asked for.
RuleRanges CallRuleRanges(bool includeIll);

// Narrows the working, shown and floor values of `seat` by the ranges of its call
// (`strict`: without ILL rules); the first part of the per-call update of a table call.
void narrowByRules(int seat, const RuleRanges& strict);

}  // namespace quorvel::engine
