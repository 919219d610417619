// EstimateBothSides: one line of play turned into one estimate record. Each side's
// position analysis gives its quick tricks, long-suit plans, ruffs and trump tricks; the
// trump tricks of the two sides are adjusted against each other, their claims reconciled
// with the tricks left, and a tempo race between their long-suit plans decides who sets up
// what before the other.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position_analysis.h"
#include "engine/trick_estimator.h"

namespace quorvel::engine {

// One line: the position (in the estimator's view), the trumps each seat is taken to hold
// for each side's analysis, each side's discard plan and the line's limit bytes.
struct EstimateInput {
    std::array<std::uint8_t, 4> SuitCount{};
    SuitSeatBytes Length{};
    SuitSeatMasks Holding{};
    std::uint8_t TricksLeft = 0;
    std::uint8_t Leader = 0;
    std::uint8_t Strain = 4;
    std::int8_t LineMode = 0;                 // above 0: the sides exchanged at the end
    std::array<std::uint8_t, 4> TrumpSetA{};  // for the analysis of side 0 (7Fh: any number)
    std::array<std::uint8_t, 4> TrumpSetB{};  // for the analysis of side 1
    std::array<std::array<std::uint8_t, 2>, 2> DiscardSuits{
        {{kNoSuit, kNoSuit}, {kNoSuit, kNoSuit}}};
    std::array<std::uint8_t, 4> Limits{};
};

// What the estimate reads besides its input: the analysis context, the real next leader and
// the root trick of the search (for the pessimism of declarer's side).
struct EstimateContext {
    AnalysisContext analysis;
    int nextLeader = 0;
    const TrickState* rootTrick = nullptr;
    const HplayPosition* position = nullptr;  // hplayPositionOf the line's holdings, if known
};

EstimateRecord EstimateBothSides(const EstimateInput& in, EstimateContext& context);

// The position analysis input of a line for `side`, with that side's trump counts and
// discard plan.
PositionInput positionOf(const EstimateInput& in, int side);

}  // namespace quorvel::engine
