// The matching context: what the rule matching knows about the hand under test while it
// measures the distance of that hand from each rule of a group. MatchBiddingRule rebuilds
// it for the seat to call, AuctionConsistencyCheck for each tested seat of a sampled deal.
#pragma once

#include <array>
#include <cstdint>

#include "engine/auction_state.h"
#include "engine/encodings.h"

namespace quorvel::engine {

inline constexpr std::uint16_t kNoRule = 0xFFFF;  // BestRule before any rule was tested

struct RuleMatchState {
    // The hand under test and the rule it is measured against.
    std::uint8_t TestSeat;
    std::array<std::uint8_t, kRuleBytes> RuleBuffer;
    RulePlace GroupStart;  // the group being matched (a copy of RuleCursor)
    // The value of CallsAfterOpening that RuleDistance reads: the current one, or a
    // recorded step's during the consistency check.
    std::uint8_t CallsAfterOpening;

    // 0, 1 or 2: with 1 or 2 every point and length distance counts double.
    std::uint8_t StrengthClass;
    std::int8_t FitBonus;
    std::uint8_t FitFound;
    std::array<std::uint8_t, 4> HoldAce, HoldKing, HoldQueen;  // per suit, of the tested hand
    std::uint8_t Controls;  // two per ace, one per king (a singleton king not counted)
    std::uint8_t OwnVulnerable;

    // The auction so far: the last bid (seat 4 = none) and its doubling (0, 1 X, 2 XX);
    // DirectDouble: the tested seat doubled the opening bid at once.
    std::uint8_t LastBidSeat, LastBidKind, LastBidLevel;
    std::uint8_t LastBidDoubling;
    std::uint8_t DirectDouble;

    // Scratch values of one rule test.
    std::uint8_t SoftDistance;
    std::uint8_t DPLimit;
    std::uint8_t SingletonRelief;
    std::uint8_t HighMinor;

    // The best rule of the group so far: its distance, priority and number in the group.
    std::uint8_t BestDistance, BestPriority;
    std::uint16_t BestRule;
    std::uint8_t GroupHasDouble;

    // ShapeAdjustment: points added to the tested total for shape in the light of the
    // auction, with its working values; TestStrain 4 = none.
    std::int8_t ShapeAdjust;
    std::uint8_t ShortnessCounted;
    std::uint8_t OpponentSingletons;
    std::array<std::uint8_t, 4> OpponentSuit;
    std::uint8_t TestStrain;

    // AuctionConsistencyCheck: the caller's choice of seats (1 = partner only) and the
    // result, 0 when every tested call agrees, else 4, 3 or 2 by how early the first
    // disagreeing call came.
    std::uint8_t PartnerOnlyCheck;
    std::uint16_t ConsistencyWeight;
};

}  // namespace quorvel::engine
