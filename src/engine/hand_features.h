// Per-seat points, lengths, suit quality, controls and playing tricks of WorkDeal: the few
// numbers in which every bidding decision measures a hand.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

struct HandFeatureState {
    SeatBytes HandHcp;  // high-card points with every adjustment and the borderline upgrade
    SeatBytes RuleHcp;  // the same without the borderline upgrade (tested against rules)
    SeatBytes HandDp;   // void 5, singleton 3, doubleton 1; a total of exactly 1 counts 0
    SeatBytes HandTp;
    SuitSeatBytes HandLength;
    SuitSeatBytes SuitQuality;                // 0-6
    SuitSeatBytes SuitControl;                // 4 A K, 3 ace or void, 1 other singleton or K in 2+
    SuitSeatBytes NotrumpControl;             // 4 A K, 3 ace, 1 the king in 2 or more cards
    SeatBytes Is4333;                         // no suit shorter than 3
    std::array<std::int8_t, 4> HonourAdjust;  // aces, queens and jacks (seat to call only)
    SeatBytes PlusFeatures;                   // features that make the hand better than its points
    SeatBytes TrickSurplus;                   // the playing tricks clearly exceed the points
    SeatBytes ShapeSurplus;                   // distributional surplus in points
    SeatBytes ShortHonourUpgrade;             // a plus-feature point went to a singleton honour
    SeatBytes DistDeduct;                     // taken off the total for poor distribution
    SeatBytes GoodLongSuit;                   // a suit of 5 or more cards of quality 4 or more
    SeatBytes HalfTricks;                     // playing tricks in half tricks
    SeatBytes QuarterTrick;                   // a quarter trick left over
    std::uint8_t HcpUpgraded;                 // the seat to call's borderline upgrade was given
    std::uint8_t TpUpgraded;
};

// Computes every feature of all four hands of WorkDeal.
void HandFeatures();

// Playing tricks of all four seats from the packed deal (masks relative to the cards in
// play) and its lengths: HalfTricks and QuarterTrick.
void PlayingTricks();

// Quarter tricks of one suit of `length` cards, `mask` relative to the cards in play; adds
// the suit's uncertainty to `uncertainty`.
int suitQuarterTricks(RankMask mask, int length, int& uncertainty);

// Suit quality 0-6 of a holding of absolute ranks.
int suitQuality(RankMask holding);

}  // namespace quorvel::engine
