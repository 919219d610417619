// How far the hand under test (TestSeat of the matching context) lies from one bidding
// rule: 0 when it fits the rule exactly, more the further it is away, 99 when the rule
// cannot apply at all. Shared by the choice of the computer's call and by the consistency
// check of sampled hands; it works on the hand features and allocates nothing.
#pragma once

#include <cstdint>

#include "engine/encodings.h"
#include "rules/bidding_rule_record.h"

namespace quorvel::engine {

using rules::BiddingRuleRecord;

inline constexpr int kRuleFails = 99;

// The rule in RuleBuffer.
BiddingRuleRecord bufferedRule();

// The call a rule names.
constexpr Call ruleCall(const BiddingRuleRecord& rule) {
    return Call{static_cast<std::uint8_t>(rule.strain()), static_cast<std::uint8_t>(rule.level())};
}

// min - v below the range, v - max above it, else 0.
constexpr int RangeDistance(int v, int min, int max) {
    return v < min ? min - v : v > max ? v - max : 0;
}

// A length bound of a rule for the hand under test: a plain length, or the hand's length in
// another suit with the bound's adjustment.
int ResolveLengthBound(unsigned bound);

// Whether the rule's SCORE and VL conditions admit it for `seat` on this board.
bool ruleFitsBoard(const BiddingRuleRecord& rule, int seat);

// Sets TestSeat and the facts of its hand in WorkDeal that the distance reads: the honours
// per suit, the controls, the side's vulnerability and whether it doubled the opening at
// once.
void prepareTestedHand(int seat);

// FitBonus and FitFound for the hand of `seat`, with partner's working length minima and
// fit flags as given ([suit][seat]).
void computeFitBonus(int seat, const SuitSeatBytes& lengthMinima, const SuitSeatBytes& fitFlags);

// The contribution of one suit's length and holding condition to the distance (the rule in
// RuleBuffer, the hand of TestSeat).
int SuitConditionDistance(const BiddingRuleRecord& rule, int suit);

// The distance of the TestSeat hand from the rule in RuleBuffer.
int RuleDistance();

}  // namespace quorvel::engine
