// The estimator's lines when both sides hold trumps. BothTrumpsLine builds, for the side of
// interest (turned into seats 0 and 1), a group of lines that draws trumps first, one that
// ruffs first, and a second ruff line for the longer trump hand; TrumpDrawLines estimates each
// with the opponents drawing, ruffing first, or ruffing in their longer trump hand.
#include <algorithm>

#include "engine/trick_estimator_lines.h"

namespace quorvel::engine {
namespace {

// Clamps each count into 0..0x7F before narrowing, so a negative count becomes 0 and 200 becomes
// 127 instead of wrapping.
std::array<std::uint8_t, 4> bytes(const std::array<int, 4>& counts) {
    std::array<std::uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::clamp(counts[i], 0, 0x7F));
    return out;
}

// Takes `by` trumps from every hand, never going below zero: {5,3,1,0} lowered by 2 gives
// {3,1,0,0}.
void lower(std::array<int, 4>& counts, int by) {
    for (int& c : counts) c = std::max(c - by, 0);
}

// Rounds the opponents draw: their sure trump winners when no round was drawn yet, else one
// less, or their trumps after losing the lead once, less one.
int opponentsRounds(int rounds, int ourLeft, int winners, int afterLoss) {
    // Each case is capped at ourLeft. With ourLeft 3 and winners 2, no round drawn yet gives 2 and
    // a round already drawn gives 1. With no winners but afterLoss 3, the result is 2.
    if (rounds == 0) return std::min(ourLeft, winners);
    if (winners > 0) return std::min(ourLeft, winners - 1);
    if (afterLoss > 0) return std::min(ourLeft, afterLoss - 1);
    return 0;
}

}  // namespace

// Writes the group's slots in order: draw-first lines from first, ruff-first lines from first + 3
// and the second ruff line from first + 6. Group 0 takes the leader's side with flag 0, and every
// other group takes the other side with flag 1. The method returns early, leaving later slots
// unwritten, when ruffing gains nothing or when no ruffs remain.
void TrickEstimator::bothTrumpsLine(int group) {
    const int interest = group == 0 ? sideOf(base.Leader) : 1 - sideOf(base.Leader);
    setView(interest);
    const int t = view.Strain;
    const std::array<int, 4> full{view.Length[t][0], view.Length[t][1], view.Length[t][2],
                                  view.Length[t][3]};
    const int ourMax = std::max(full[0], full[1]);
    const int theirMax = std::max(full[2], full[3]);
    const int flag = group == 0 ? 0 : 1;
    const int first = 3 * group;
    const std::array<std::uint8_t, 2> none{kNoSuit, kNoSuit};
    const std::array<std::uint8_t, 4> noLimits{0, 0, 0, 0};

    // The whole trump suit analysed: how often the side loses the lead in trumps.
    const PositionSummary whole = analyse(view, 0, full, none, noLimits);
    // groupControl is used just below: a nonzero value makes the draw-first line play one more
    // round and flips its mode.
    groupControl = whole.TrumpLosses;

    // Draw trumps first.
    {
        // Rounds drawn with sure winners stop at the opponents' longer trump holding. With
        // theirMax 3 and 4 winners, 3 rounds are drawn, and full {5,3,2,3} then leaves {2,0,0,0}.
        const int r = std::min(theirMax, int{whole.TrumpWinners});
        std::array<int, 4> after = full;
        lower(after, r);
        const PositionSummary drawn = analyse(view, 0, after, none, noLimits);
        const DiscardPlan plan = ChooseDiscardPlan(flag, 0, after, drawn, view);
        int rounds = r;
        int mode = flag;
        // Losing the lead in trumps costs every hand one further round, and the mode changes from
        // flag to flag ^ 1.
        if (groupControl != 0) {
            lower(after, 1);
            ++rounds;
            mode = flag ^ 1;
        }
        trumpDrawLines(
            {&plan.position, rounds, after, full, {0, 0}, plan.suits, flag, mode, noLimits, first});
    }
    // This is read before the group's trump trick is added, and at the end it is compared with the
    // ruff-first figure to decide whether the draw-first slots stay.
    const int drawFirstTheirTrumps = theirTrumpTricks(first, flag);
    addTrumpTrickToGroup(first, flag);

    // Ruff first.
    const PositionSummary ruffing = analyse(view, 0, full, none, noLimits);
    const DiscardPlan plan = ChooseDiscardPlan(flag, 0, full, ruffing, view);
    // The position is analysed again only when the discard plan names suits; otherwise the plain
    // analysis is used.
    const PositionSummary withPlan =
        plan.names() ? analyse(plan.position, 0, full, plan.suits, noLimits) : ruffing;
    const int winners = withPlan.TrumpWinners;
    std::array<int, 2> ruffs{withPlan.RuffTrumps[0], withPlan.RuffTrumps[1]};
    // HighRuffs are floored at zero for our two hands, the opponents' limits stay zero, and the
    // rest are low ruffs. Ruffs {2,0} with HighRuffs {1,-1} give limits {1,0} and lowRuffs {1,0}.
    std::array<std::uint8_t, 4> limits{
        static_cast<std::uint8_t>(std::max<int>(withPlan.HighRuffs[0], 0)),
        static_cast<std::uint8_t>(std::max<int>(withPlan.HighRuffs[1], 0)), 0, 0};
    std::array<int, 2> lowRuffs{ruffs[0] - limits[0], ruffs[1] - limits[1]};
    int ruffFirstTheirTrumps = 0;
    // Example: full {4,5,3,2} with ruffs {2,0} still leaves max(2,5) = 5, which is more than
    // theirMax 3.
    if (std::max(full[0] - ruffs[0], full[1] - ruffs[1]) > theirMax) {
        // Ruffing first is no use while a hand keeps more trumps than the opponents: unless
        // one hand's ruffs are dropped, nothing more is made.
        int dropped;
        // The hand that ruffs more than its surplus over theirMax keeps its ruffs, and the other
        // hand's ruffs are zeroed. In the example, 2 > 1, so hand 1's ruffs go. If neither hand
        // qualifies, no ruff line is made at all. This path writes no ruff-first slot.
        if (ruffs[0] > full[0] - theirMax) {
            dropped = 1;
        } else if (ruffs[1] > full[1] - theirMax) {
            dropped = 0;
        } else {
            return;
        }
        ruffs[dropped] = 0;
        lowRuffs[dropped] = 0;
        limits[dropped] = 0;
    } else {
        // Each of our hands keeps what its ruffs leave, and the opponents' counts are untouched;
        // the line draws zero rounds and uses mode flag.
        const std::array<int, 4> after{std::max(full[0] - ruffs[0], 0),
                                       std::max(full[1] - ruffs[1], 0), full[2], full[3]};
        trumpDrawLines(
            {&plan.position, 0, after, full, ruffs, plan.suits, flag, flag, limits, first + 3});
        addTrumpTrickToGroup(first + 3, flag);
        ruffFirstTheirTrumps = theirTrumpTricks(first + 3, flag);
    }

    // With the opponents longer in trumps there is no second ruff line, and drawing first
    // is dropped when it leaves them more trump tricks than ruffing first.
    if (ourMax < theirMax) {
        if (drawFirstTheirTrumps > ruffFirstTheirTrumps) {
            for (int slot = first; slot < first + 3; ++slot)
                slots[slot] = EstimateRecord::makeEmpty();
        }
        return;
    }
    // The second ruff line: the longer trump hand ruffs what it holds beyond the opponents.
    int longer;
    // Ties on length go to the hand with fewer ruffs, then to the hand holding bit 0 of the
    // trumps, then to hand 0 if it holds bit 1, else hand 1. For example, full {4,4} with ruffs
    // {1,1} and bit 0 in hand 1 picks hand 1.
    if (full[0] != full[1]) {
        longer = full[0] > full[1] ? 0 : 1;
    } else if (ruffs[0] != ruffs[1]) {
        longer = ruffs[0] < ruffs[1] ? 0 : 1;
    } else if ((view.Holding[t][0] | view.Holding[t][1]) & 1) {
        longer = (view.Holding[t][0] & 1) ? 0 : 1;
    } else {
        longer = (view.Holding[t][0] & 2) ? 0 : 1;
    }
    // The longer hand now ruffs only its surplus over theirMax, and its limit is that surplus less
    // its earlier low ruffs. Full {6,3,4,2} gives ruffs[0] = 2, and lowRuffs[0] 1 then gives
    // limits[0] 1. The other hand keeps the ruffs of the ruff-first line.
    ruffs[longer] = std::max(full[longer] - theirMax, 0);
    limits[longer] = static_cast<std::uint8_t>(std::max(ruffs[longer] - lowRuffs[longer], 0));
    // Draws one round past the sure winners, capped at theirMax. Winners 2 and theirMax 4 give 3
    // rounds, which exceed the winners, so the mode below becomes flag ^ 1. With theirMax 2,
    // rounds stay at 2 and the mode stays flag.
    const int rounds = std::min(theirMax, winners + 1);
    // Example: full {6,3,4,2}, ruffs {2,0} and 3 rounds give after {1,0,1,0}.
    const std::array<int, 4> after{std::max(full[0] - ruffs[0] - rounds, 0),
                                   std::max(full[1] - ruffs[1] - rounds, 0),
                                   std::max(full[2] - rounds, 0), std::max(full[3] - rounds, 0)};
    // With nothing to ruff in either hand, the second ruff line is left out.
    if (ruffs[0] <= 0 && ruffs[1] <= 0) return;
    const int mode = rounds <= winners ? flag : flag ^ 1;
    trumpDrawLines(
        {&plan.position, rounds, after, full, ruffs, plan.suits, flag, mode, limits, first + 6});
    addTrumpTrickToGroup(first + 6, flag);
}

// The lines of one group: with the opponents' trumps drawn, one estimate (and a second one
// when a single opponent's trump may still score); otherwise the opponents' ways with theirs.
void TrickEstimator::trumpDrawLines(Draw draw) {
    const auto& a = draw.after;
    const int ourLeft = std::max(a[0], a[1]);
    const int theirLeft = std::max(a[2], a[3]);
    // draw is a copy, so clearing the opponents' limits reaches only this call and the
    // opponentsLines it makes.
    draw.limits[2] = draw.limits[3] = 0;
    // Single-estimate results go to firstSlot for flag 0 and to firstSlot + 1 for flag 1.
    const int ownSlot = draw.firstSlot + (draw.flag == 1 ? 1 : 0);
    // The opponents are out of trumps, so both trump sets hold only our remaining trumps plus
    // ruffs.
    if (theirLeft == 0) {
        EstimateInput line = *draw.position;
        line.DiscardSuits = {draw.ourDiscards, {kNoSuit, kNoSuit}};
        const std::array<int, 4> sets{a[0] + draw.ruffs[0], a[1] + draw.ruffs[1], 0, 0};
        line.TrumpSetA = line.TrumpSetB = bytes(sets);
        line.LineMode = static_cast<std::int8_t>(draw.mode);
        line.Limits = draw.limits;
        EstimateRecord best = estimate(line);
        const auto& b = draw.before;
        const bool hadTrumps = b[0] > 0 || b[1] > 0;
        // fewest is what our shorter hand held before, less its ruffs. The second estimate is
        // tried only for flag 0, when losing the lead flipped the mode, our side held trumps and
        // fewest is at most 1.
        const int fewest = std::min(b[0] - draw.ruffs[0], b[1] - draw.ruffs[1]);
        if (draw.flag == 0 && draw.mode != draw.flag && hadTrumps && fewest <= 1) {
            // A single opponent's trump that may still score.
            std::array<int, 4> setA = sets;
            std::array<int, 4> setB = sets;
            // The opponents' longer hand gets one trump in both sets. In set B, each of our hands
            // that keeps at least that opponent's original length gets one more: before {4,3,2,3}
            // with no ruffs puts 1 at seat 3 and adds one to seats 0 and 1. Equal lengths give
            // each opponent one.
            if (b[2] != b[3]) {
                const int longOpp = b[2] > b[3] ? 2 : 3;
                setA[longOpp] = setB[longOpp] = 1;
                for (int h = 0; h < 2; ++h) {
                    if (b[h] - draw.ruffs[h] >= b[longOpp]) ++setB[h];
                }
            } else {
                setA[2] = setA[3] = setB[2] = setB[3] = 1;
            }
            EstimateInput second = line;
            second.TrumpSetA = bytes(setA);
            second.TrumpSetB = bytes(setB);
            // The second estimate goes back to the flag's own mode and sets the limit at index 2
            // to kNoLimits.
            second.LineMode = static_cast<std::int8_t>(draw.flag);
            second.Limits[2] = kNoLimits;
            EstimateRecord other = estimate(second);
            // If only the second estimate gives the opponents trump tricks, their Value, Tricks
            // and TrumpTricks each drop by one, none below zero.
            if (best.OtherSide.TrumpTricks == 0 && other.OtherSide.TrumpTricks > 0) {
                for (std::uint8_t* field : {&other.OtherSide.Value, &other.OtherSide.Tricks,
                                            &other.OtherSide.TrumpTricks}) {
                    if (*field > 0) --*field;
                }
            }
            // The second estimate replaces the first on a higher leading-side Value, or on an
            // equal Value with a lower other-side Value.
            if (other.LeadSide.Value > best.LeadSide.Value ||
                (other.LeadSide.Value == best.LeadSide.Value &&
                 other.OtherSide.Value < best.OtherSide.Value)) {
                best = other;
            }
        }
        write(ownSlot, best);
        return;
    }
    // Our counts include the ruff trumps; the opponents' analysis from side 1 also sets
    // lineControl.
    const std::array<int, 4> counts{a[0] + draw.ruffs[0], a[1] + draw.ruffs[1], a[2], a[3]};
    const PositionSummary theirs =
        analyse(*draw.position, 1, counts, {kNoSuit, kNoSuit}, draw.limits);
    lineControl = theirs.TrumpLosses;
    // We are out of trumps but they are not. One estimate uses the opponents' discard plan for
    // flag ^ 1, with trump sets holding only our ruffs and their remaining trumps.
    if (ourLeft == 0) {
        const DiscardPlan plan =
            ChooseDiscardPlan(draw.flag ^ 1, 1, counts, theirs, *draw.position);
        EstimateInput line = plan.position;
        line.DiscardSuits = {draw.ourDiscards, plan.suits};
        line.TrumpSetA = line.TrumpSetB = bytes({draw.ruffs[0], draw.ruffs[1], a[2], a[3]});
        line.LineMode = static_cast<std::int8_t>(draw.mode);
        line.Limits = draw.limits;
        write(ownSlot, estimate(line));
        return;
    }
    opponentsLines(draw, theirs);
}

// Both sides keep trumps: the opponents draw, ruff first, or ruff in their longer hand.
void TrickEstimator::opponentsLines(const Draw& draw, const PositionSummary& theirs) {
    const auto& a = draw.after;
    const int ourLeft = std::max(a[0], a[1]);
    const int theirLeft = std::max(a[2], a[3]);
    const std::array<int, 4> counts{a[0] + draw.ruffs[0], a[1] + draw.ruffs[1], a[2], a[3]};
    // The lambda captures this copy by reference, so opponent limits set below reach every later
    // estimate. The draw line runs before they are set, with zero opponent limits.
    std::array<std::uint8_t, 4> limits = draw.limits;

    // The set pair after r rounds drawn, with one more round when both sides keep trumps.
    auto afterRounds = [&](int r, int modeBothKeep, std::array<int, 4>& c, int& ourRest,
                           int& theirRest) {
        // Example: a {3,2,4,1} with r 1 gives {2,1,3,0}. Both sides keep trumps, so one more round
        // gives {1,0,2,0}, ourRest 1 and theirRest 2, and the lambda returns modeBothKeep.
        c = a;
        lower(c, r);
        ourRest = std::max(c[0], c[1]);
        theirRest = std::max(c[2], c[3]);
        if (ourRest > 0 && theirRest > 0) {
            lower(c, 1);
            --ourRest;
            --theirRest;
            return modeBothKeep;
        }
        return draw.mode;
    };
    auto line = [&](const DiscardPlan& plan, const std::array<int, 4>& setA,
                    const std::array<int, 4>& setB, int mode) {
        EstimateInput l = plan.position;
        l.DiscardSuits = {draw.ourDiscards, plan.suits};
        l.TrumpSetA = bytes(setA);
        l.TrumpSetB = bytes(setB);
        l.LineMode = static_cast<std::int8_t>(mode);
        l.Limits = limits;
        return estimate(l);
    };

    // 1. The opponents draw.
    if (draw.flag == 0) {
        const int r =
            opponentsRounds(draw.rounds, ourLeft, theirs.TrumpWinners, theirs.TrumpByLoss[1]);
        std::array<int, 4> c{};
        int ourRest = 0;
        int theirRest = 0;
        std::array<int, 4> lowered = a;
        lower(lowered, r);
        const std::array<int, 4> drawCounts{lowered[0] + draw.ruffs[0], lowered[1] + draw.ruffs[1],
                                            lowered[2], lowered[3]};
        const PositionSummary drawn =
            analyse(*draw.position, 1, drawCounts, {kNoSuit, kNoSuit}, limits);
        const DiscardPlan plan =
            ChooseDiscardPlan(draw.flag ^ 1, 1, drawCounts, drawn, *draw.position);
        const int mode = afterRounds(r, draw.mode - 1, c, ourRest, theirRest);
        // Set A takes theirRest off each of our hands, and set B takes ourRest off each opponent.
        // From c {1,0,2,0}, set A is {0,0,2,0} and set B is {1,0,1,0}, with ruffs added to ours.
        const std::array<int, 4> setA{std::max(c[0] - theirRest, 0) + draw.ruffs[0],
                                      std::max(c[1] - theirRest, 0) + draw.ruffs[1], c[2], c[3]};
        const std::array<int, 4> setB{c[0] + draw.ruffs[0], c[1] + draw.ruffs[1],
                                      std::max(c[2] - ourRest, 0), std::max(c[3] - ourRest, 0)};
        write(draw.firstSlot, line(plan, setA, setB, mode));
        addTrumpTrickToLine(draw.firstSlot, draw.flag);
    }

    // 2. The opponents ruff first.
    PositionSummary ruffing = analyse(*draw.position, 1, counts, {kNoSuit, kNoSuit}, limits);
    const DiscardPlan plan = ChooseDiscardPlan(draw.flag ^ 1, 1, counts, ruffing, *draw.position);
    if (plan.names()) ruffing = analyse(plan.position, 1, counts, plan.suits, limits);
    const int winners = ruffing.TrumpWinners;
    const int afterLoss = ruffing.TrumpByLoss[1];
    std::array<int, 2> theirRuffs{};
    std::array<int, 2> theirLow{};
    // For flag 1, each opponent hand's ruffs also gain its largest RuffsByHand entry. Its high
    // ruffs, floored at zero, become its limit, and the rest are its low ruffs.
    for (int h = 0; h < 2; ++h) {
        theirRuffs[h] = ruffing.RuffTrumps[h];
        if (draw.flag == 1) {
            int most = 0;
            for (const auto& byHand : ruffing.RuffsByHand) most = std::max<int>(most, byHand[h]);
            theirRuffs[h] += most;
        }
        limits[2 + h] = static_cast<std::uint8_t>(std::max<int>(ruffing.HighRuffs[h], 0));
        theirLow[h] = theirRuffs[h] - limits[2 + h];
    }
    // worst is the larger opponent holding after their ruffs. For example, a {3,2,4,3} with
    // theirRuffs {2,0} gives worst 3, which is not more than ourLeft 3.
    const int worst = std::max(a[2] - theirRuffs[0], a[3] - theirRuffs[1]);
    bool third;
    if (worst <= ourLeft) {
        const std::array<int, 4> setA{std::max(a[0] - worst, 0) + draw.ruffs[0],
                                      std::max(a[1] - worst, 0) + draw.ruffs[1], a[2], a[3]};
        const std::array<int, 4> setB{draw.before[0], draw.before[1], theirRuffs[0], theirRuffs[1]};
        write(draw.firstSlot + 1, line(plan, setA, setB, draw.mode));
        addTrumpTrickToLine(draw.firstSlot + 1, draw.flag);
        // The third line follows only when the opponents hold at least as many trumps as we do.
        third = theirLeft >= ourLeft;
    } else if (theirRuffs[0] > std::max(a[2] - ourLeft, 0)) {
        theirRuffs[1] = theirLow[1] = 0;
        limits[3] = 0;
        third = true;
    } else if (theirRuffs[1] > std::max(a[3] - ourLeft, 0)) {
        theirRuffs[0] = theirLow[0] = 0;
        limits[2] = 0;
        third = true;
    } else {
        third = false;
    }
    if (!third) return;

    // 3. The opponents' longer trump hand ruffs.
    int h;
    // Uses the same tie-break as the longer hand in bothTrumpsLine, on seats 2 and 3, with h 0
    // meaning seat 2.
    const auto& trumps = draw.position->Holding[draw.position->Strain];
    if (a[2] != a[3]) {
        h = a[2] > a[3] ? 0 : 1;
    } else if (theirRuffs[0] != theirRuffs[1]) {
        h = theirRuffs[0] < theirRuffs[1] ? 0 : 1;
    } else if ((trumps[2] | trumps[3]) & 1) {
        h = (trumps[2] & 1) ? 0 : 1;
    } else {
        h = (trumps[2] & 2) ? 0 : 1;
    }
    theirRuffs[h] = std::max(a[2 + h] - ourLeft, 0);
    limits[2 + h] = static_cast<std::uint8_t>(std::max(theirRuffs[h] - theirLow[h], 0));
    if (theirRuffs[0] == 0 && theirRuffs[1] == 0) return;
    const int r = opponentsRounds(draw.rounds, ourLeft, winners, afterLoss);
    std::array<int, 4> c{};
    int ourRest = 0;
    int theirRest = 0;
    // When both sides keep trumps, the mode shifts by +1 for flag 1 and by −1 for flag 0.
    const int mode =
        afterRounds(r, draw.flag == 1 ? draw.mode + 1 : draw.mode - 1, c, ourRest, theirRest);
    const std::array<int, 4> setA{std::max(c[0] - theirRest, 0) + draw.ruffs[0],
                                  std::max(c[1] - theirRest, 0) + draw.ruffs[1], c[2], c[3]};
    std::array<int, 4> setB{c[0] + draw.ruffs[0], c[1] + draw.ruffs[1], 0, 0};
    // Each opponent hand loses ourRest and its ruffs, floored at zero, then gets its ruffs back.
    // For example, c 4, ourRest 1 and ruffs 2 give 1 + 2 = 3.
    for (int o = 0; o < 2; ++o)
        setB[2 + o] = std::max(c[2 + o] - ourRest - theirRuffs[o], 0) + theirRuffs[o];
    write(draw.firstSlot + 2, line(plan, setA, setB, mode));
    addTrumpTrickToLine(draw.firstSlot + 2, draw.flag);
}

}  // namespace quorvel::engine
