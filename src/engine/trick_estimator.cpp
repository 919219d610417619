// EstimateTricks: the estimate of the position after a trick at the search's horizon. In
// notrump (or with no trumps left) one line; with one side holding trumps, the line with its
// discard plan and the line after a round of trumps; with both sides holding trumps, the
// draw-first and ruff-first groups of lines of trick_lines.cpp.
#include "engine/trick_estimator.h"

#include <algorithm>

#include "engine/trick_estimator_lines.h"

namespace quorvel::engine {

void EstimateTricks(SearchState& s, SearchCaches& caches, EstimateSlots& slots) {
    TrickEstimator(s, caches, slots).run();
}

void TrickEstimator::run() {
    slots.fill(EstimateRecord::makeEmpty());
    const NextPosition& n = s.next;
    base.SuitCount = n.SuitCount;
    base.Length = n.Length;
    base.Holding = n.Holding;
    base.TricksLeft = n.TricksLeft;
    base.Leader = n.Leader;
    base.Strain = n.Strain;
    setView(0);
    const int t = base.Strain;
    const bool northSouth = t < 4 && base.Length[t][North] + base.Length[t][South] > 0;
    const bool eastWest = t < 4 && base.Length[t][East] + base.Length[t][West] > 0;
    if (!northSouth && !eastWest) {
        write(0, estimate(base));
        return;
    }
    if (northSouth != eastWest) return oneSide(northSouth ? 0 : 1);
    bothTrumpsLine(0);
    if (s.DepthLimit != 1) return;
    // Searching one trick deep: the other side's lines too, when the leader's side ruffs with
    // a hand that will need its trumps.
    setView(0);
    std::array<int, 4> counts{};
    for (int seat = 0; seat < 4; ++seat) counts[seat] = base.Length[t][seat];
    const int side = sideOf(base.Leader);
    const PositionSummary sum = analyse(base, side, counts, {kNoSuit, kNoSuit}, {0, 0, 0, 0});
    int rounds = 0;
    for (int c = 0; c < 3 && rounds == 0; ++c) {
        if (sum.TrumpByLoss[c] != 0) rounds = c + 1;
    }
    if (rounds == 0) return;
    for (int h = 0; h < 2; ++h) {
        bool ruffs = false;
        for (const auto& byHand : sum.RuffsByHand) ruffs = ruffs || byHand[h] != 0;
        if (!ruffs) continue;
        // The analysis of side 1 sits in the turned chair: its hand 0 is East.
        const int seat = side == 0 ? h : kTurn[h];
        const int trumps = counts[seat];
        if (trumps > counts[seat ^ 1] && trumps > counts[2 * (1 - side)] &&
            trumps > counts[2 * (1 - side) + 1]) {
            continue;
        }
        if (trumps > rounds) return bothTrumpsLine(3);
    }
}

// Only one side holds trumps: its discard plan, then the same after a round of trumps.
void TrickEstimator::oneSide(int side) {
    const int t = base.Strain;
    std::array<int, 4> counts{};
    for (int seat = 0; seat < 4; ++seat) counts[seat] = base.Length[t][seat];
    const std::array<int, 4> lengths = counts;
    const bool nextOnSide = sideOf(base.Leader) == side;
    const int s0 = 2 * side;
    for (int round = 0; round < 2; ++round) {
        const PositionSummary sum = analyse(base, side, counts, {kNoSuit, kNoSuit}, {0, 0, 0, 0});
        const DiscardPlan plan = ChooseDiscardPlan(nextOnSide ? 0 : 1, side, counts, sum, base);
        EstimateInput line = plan.position;
        line.DiscardSuits[side] = plan.suits;
        line.DiscardSuits[1 - side] = {kNoSuit, kNoSuit};
        for (int seat = 0; seat < 4; ++seat) {
            const int trumps = round == 0 ? lengths[seat] : std::max(lengths[seat] - 1, 0);
            line.TrumpSetA[seat] = line.TrumpSetB[seat] = static_cast<std::uint8_t>(trumps);
        }
        line.LineMode = 0;
        write(round == 0 ? 0 : (nextOnSide ? 3 : 1), estimate(line));
        if (round == 1 || counts[s0] == 0 || counts[s0 + 1] == 0) return;
        --counts[s0];
        --counts[s0 + 1];
    }
}

// The view of the side of interest: turned when it is East-West.
void TrickEstimator::setView(int interestSide) {
    view = base;
    viewRotated = 0;
    realSeat = {0, 1, 2, 3};
    if (interestSide == 0) return;
    for (int seat = 0; seat < 4; ++seat) {
        const int from = kTurn[seat];
        for (int suit = 0; suit < 4; ++suit) {
            view.Length[suit][seat] = base.Length[suit][from];
            view.Holding[suit][seat] = base.Holding[suit][from];
        }
        realSeat[seat] = static_cast<std::uint8_t>(from);
        if (base.Leader == from) view.Leader = static_cast<std::uint8_t>(seat);
    }
    viewRotated = 1;
}

PositionSummary TrickEstimator::analyse(const EstimateInput& position, int side,
                                        const std::array<int, 4>& counts,
                                        const std::array<std::uint8_t, 2>& discards,
                                        const std::array<std::uint8_t, 4>& limits) {
    EstimateInput line = position;
    for (int seat = 0; seat < 4; ++seat) {
        const auto trumps = static_cast<std::uint8_t>(std::clamp(counts[seat], 0, 0x7F));
        (side == 0 ? line.TrumpSetA : line.TrumpSetB)[seat] = trumps;
    }
    line.DiscardSuits[side] = discards;
    line.Limits = limits;
    PositionInput input = positionOf(line, side);
    const AnalysisContext context{s, caches, viewRotated, realSeat};
    return PositionAnalysis(input, hplayOf(line.Holding), context);
}

EstimateRecord TrickEstimator::estimate(const EstimateInput& line) {
    EstimateContext context{{s, caches, viewRotated, realSeat},
                            s.next.Leader,
                            s.Depth == 1 ? &s.trick : &s.TrickFrames[0],
                            &hplayOf(line.Holding)};
    return EstimateBothSides(line, context);
}

const HplayPosition& TrickEstimator::hplayOf(const SuitSeatMasks& holding) {
    if (!lastKnown || holding != lastHolding) {
        lastHolding = holding;
        lastPosition = hplayPositionOf(holding, {s, caches, viewRotated, realSeat});
        lastKnown = true;
    }
    return lastPosition;
}

void KeepBetterLine(EstimateRecord& kept, const EstimateRecord& line) {
    if (kept.empty() || line.LeadSide.Value > kept.LeadSide.Value ||
        (line.LeadSide.Value == kept.LeadSide.Value &&
         line.OtherSide.Value < kept.OtherSide.Value)) {
        kept = line;
    }
}

// A line written twice to one slot keeps the better estimate for the leading side.
void TrickEstimator::write(int slot, const EstimateRecord& record) {
    KeepBetterLine(slots[slot], record);
}

// The trick bonuses act only when the side of interest is declarer's side.
bool TrickEstimator::declarerSideOfInterest() const {
    const bool northSouthDeclares = sideOf(s.Contract.Declarer) == 0;
    return sameSide(view.Leader, s.next.Leader) == northSouthDeclares;
}

// The side of interest must lose the lead in trumps: the other side gets a trump trick.
void TrickEstimator::addTrumpTrickToGroup(int firstSlot, int flag) {
    if (!declarerSideOfInterest() || groupControl == 0) return;
    for (int slot = firstSlot; slot < firstSlot + 3; ++slot) giveTrumpTrick(slot, flag == 1);
}

// The opponents must lose the lead in trumps: the side of interest gets a trump trick.
void TrickEstimator::addTrumpTrickToLine(int slot, int flag) {
    if (!declarerSideOfInterest() || lineControl == 0) return;
    giveTrumpTrick(slot, flag == 0);
}

void TrickEstimator::giveTrumpTrick(int slot, bool toLeadSide) {
    EstimateRecord& r = slots[slot];
    if (r.empty() || r.LeadSide.Value + r.OtherSide.Value >= view.TricksLeft) return;
    SideScore& side = toLeadSide ? r.LeadSide : r.OtherSide;
    if (side.TrumpTricks != 0) return;
    ++side.Value;
    ++side.Tricks;
    ++side.TrumpTricks;
}

// The larger trump tricks of the side not of interest in a group's second and third lines.
int TrickEstimator::theirTrumpTricks(int firstSlot, int flag) const {
    int most = 0;
    for (int slot = firstSlot + 1; slot < firstSlot + 3; ++slot) {
        const EstimateRecord& r = slots[slot];
        if (r.empty()) continue;
        most = std::max<int>(most, (flag == 0 ? r.OtherSide : r.LeadSide).TrumpTricks);
    }
    return most;
}

}  // namespace quorvel::engine
