// EstimateBothSides: the analyses of the two sides, the trump adjustments between them, the
// caps to the tricks left, the reconciliation of their claims and the packing of the record.
// The tempo race of the long-suit plans is in line_tempo.cpp.
#include <algorithm>

#include "engine/line_estimator.h"

namespace quorvel::engine {
namespace {

// An empty plan, written into plan slots to clear them.
constexpr LongSuitPlan kNoPlan{0, kNoSuit, kTempoNone};

int sumOf(const std::array<std::int8_t, 4>& values) {
    int total = 0;
    for (int v : values) total += v;
    return total;
}

}  // namespace

// Both sides see the same shared arrays. Only the trump set and the discard pair differ: side 0
// takes TrumpSetA, any other side TrumpSetB.
PositionInput positionOf(const EstimateInput& in, int side) {
    PositionInput p;
    p.PaSuitCount = in.SuitCount;
    p.PaLength = in.Length;
    p.PaHolding = in.Holding;
    p.PaTricksLeft = in.TricksLeft;
    p.PaLeader = in.Leader;
    p.PaStrain = in.Strain;
    p.PaSide = static_cast<std::uint8_t>(side);
    p.PaTrumps = side == 0 ? in.TrumpSetA : in.TrumpSetB;
    p.PaDiscardWinner = in.DiscardSuits[side][0];
    p.PaDiscardSuit = in.DiscardSuits[side][1];
    p.PaLimits = in.Limits;
    return p;
}

// A fresh LineEstimator per call, so no work state carries from one estimate to the next.
EstimateRecord EstimateBothSides(const EstimateInput& in, EstimateContext& context) {
    return LineEstimator(in, context).run();
}

EstimateRecord LineEstimator::run() {
    // EXPECT counts estimates in the search state.
    ++ctx.analysis.s.EXPECT;
    // capToTricksLeft can lower tricksLeft, so the original is kept to restore it before
    // allTrumpsRuffs and pack.
    tricksLeft = originalTricksLeft = in.TricksLeft;
    // Whether declarer's side in this line's view is on lead.
    const int declarerSide = sideOf(ctx.analysis.s.Contract.Declarer);
    // d is declarer's side when the leader and the next leader share a side, and the other side
    // otherwise.
    const int d = sameSide(in.Leader, ctx.nextLeader) ? declarerSide : 1 - declarerSide;
    // LineMode above 0 inverts the test. Example: leader on side d and LineMode 1 gives false.
    declarerOnLead = (sideOf(in.Leader) == d) != (in.LineMode > 0);
    // The trump sets: how far a seat's trumps exceed both sets, then each set completes the
    // other.
    setA = in.TrumpSetA;
    setB = in.TrumpSetB;
    if (suitStrain()) {
        for (int seat = 0; seat < 4; ++seat) {
            // trumpExcess is the largest amount by which a seat's trump length exceeds both of its
            // set entries. singleTrumpAdjust compares opponents' trump lengths with it.
            trumpExcess =
                std::max(trumpExcess, trumpLength(seat) - std::max(setA[seat], setB[seat]));
        }
    }
    // Must run before the positions are built, since positionOf reads the normalised sets through
    // `sets`.
    normaliseTrumpSets();
    // The leading side is A (the other side in LineMode above 0); both sides are analysed.
    a.side = sideOf(in.Leader) ^ (in.LineMode > 0 ? 1 : 0);
    b.side = 1 - a.side;
    // Both sides' position analyses are looked up in HPLAY: their memory is fetched together.
    hplay = ctx.position ? *ctx.position : hplayPositionOf(in.Holding, ctx.analysis);
    EstimateInput sets = in;
    sets.TrumpSetA = setA;
    sets.TrumpSetB = setB;
    std::array<PositionInput, 2> positions{positionOf(sets, a.side), positionOf(sets, b.side)};
    for (const PositionInput& position : positions) {
        // Both lookups are prefetched before either analysis reads them.
        PrefetchPositionAnalysis(position, hplay, ctx.analysis);
    }
    // The order matters. The analyses fill accountedTrumps and the spare-trump figures that the
    // adjustments and the cap read. reconcile sets the trick counts and gains that
    // valuesAndChances turns into values.
    analyseSide(a, positions[0]);
    analyseSide(b, positions[1]);
    adjustTrumps();
    capToTricksLeft();
    pessimism();
    plansAgainstChances();
    withdrawPlans();
    reconcile();
    valuesAndChances();
    fullHandCorrections();
    // A side left with nothing after the trumps were drawn gets one trick.
    if (tricksLeft != originalTricksLeft) {
        for (SideWork* w : {&a, &b}) {
            if (w->value != 0) continue;
            w->value = w->tricks = w->trumpTricks = 1;
            break;
        }
        tricksLeft = originalTricksLeft;
    }
    allTrumpsRuffs();
    EstimateRecord record{pack(a), pack(b)};
    // With LineMode above 0, a is the non-leading side, so the swap keeps LeadSide for the
    // leader's side.
    if (in.LineMode > 0) std::swap(record.LeadSide, record.OtherSide);
    return record;
}

// Each set completes the other; a hand holding just the two top trumps with a void
// partner is taken to hold none for the opponents' analysis.
void LineEstimator::normaliseTrumpSets() {
    // A seat with a set entry only in setA gets kUnlimitedTrumps there, instead of taking setB's
    // value.
    for (int seat : {2, 3}) {
        if (setB[seat] != 0) {
            setA[seat] = setB[seat];
        } else if (setA[seat] != 0) {
            setA[seat] = kUnlimitedTrumps;
        }
    }
    for (int seat : {0, 1}) {
        if (setA[seat] != 0) {
            setB[seat] = setA[seat];
        } else if (setB[seat] != 0) {
            setB[seat] = kUnlimitedTrumps;
        }
    }
    if (!suitStrain()) return;
    const auto& trumps = in.Holding[in.Strain];
    const bool northSouthLead = in.Leader <= 1;
    // The side whose opponents' set is being trimmed depends on who leads and on LineMode. Nothing
    // is trimmed when an opposing seat is already unlimited.
    if ((northSouthLead && in.LineMode <= 0) || (!northSouthLead && in.LineMode > 0)) {
        if (setA[2] == kUnlimitedTrumps || setA[3] == kUnlimitedTrumps) return;
        for (int seat : {0, 1}) {
            // A trump holding of 3 is exactly the two top trumps. With partner void, that seat's
            // unlimited entry becomes 0.
            if (setB[seat] == kUnlimitedTrumps && trumps[seat] == 3 && trumps[seat ^ 1] == 0)
                setB[seat] = 0;
        }
    } else {
        if (setB[0] == kUnlimitedTrumps || setB[1] == kUnlimitedTrumps) return;
        for (int seat : {2, 3}) {
            if (setA[seat] == kUnlimitedTrumps && trumps[seat] == 3 && trumps[seat ^ 1] == 0)
                setA[seat] = 0;
        }
    }
}

void LineEstimator::analyseSide(SideWork& w, PositionInput& position) {
    PositionSummary sum = PositionAnalysis(position, hplay, ctx.analysis);
    // The single-trump adjustment applies to a side not on lead, and to both sides when LineMode
    // is above 0.
    const bool adjusted =
        w.side == 0 ? (in.Leader >= 2 || in.LineMode > 0) : (in.Leader <= 1 || in.LineMode > 0);
    if (suitStrain() && adjusted) singleTrumpAdjust(w, sum);
    w.byLossSum = sumOf(sum.TrumpByLoss);
    accountedTrumps += w.byLossSum;
    int ruffSuits = 0;
    // Ruff tricks start from the trumps both hands ruff with and the trumps kept. Each suit with
    // ruffs then adds its ruffs.
    int ruffs = sum.RuffTrumps[0] + sum.RuffTrumps[1] + sumOf(sum.TrumpKept);
    w.overlap = 0;
    std::array<int, 2> handRuffs{};
    for (int suit = 0; suit < 4; ++suit) {
        const auto& byHand = sum.RuffsByHand[suit];
        if (byHand[0] == 0 && byHand[1] == 0) continue;
        ++ruffSuits;
        ruffs += byHand[0] + byHand[1];
        handRuffs[0] += byHand[0];
        handRuffs[1] += byHand[1];
        // A suit giving both ruffs and quick tricks is counted in overlap, which capToTricksLeft
        // and reconcile may give up.
        if (sum.QuickBySuit[suit] != 0) ++w.overlap;
    }
    // Each ruffing suit reserves one trick, so ruffs stay within the tricks left after quick
    // tricks. Example: 8 left, 4 quick, 2 ruffing suits allow at most 2.
    ruffs = std::clamp(ruffs, 0, std::max(tricksLeft - sum.QuickTricks - ruffSuits, 0));
    w.trumpTricks = ruffs;
    w.total = ruffs + sum.QuickTricks;
    if (suitStrain()) {
        w.freeTrumpTricks = std::max(w.byLossSum - sumOf(sum.TrumpKept), 0);
        // loserClass ends as the highest class from 1 to 3 with any trump by loss.
        for (int c = 1; c <= 3; ++c) {
            if (sum.TrumpByLoss[c] != 0) w.loserClass = c;
        }
        for (int h = 0; h < 2; ++h) {
            const int seat = 2 * w.side + h;
            // The spare trumps of a side are its hand's trumps left after that hand's ruffs,
            // taking the larger of the two hands.
            w.spareTrumps =
                std::max(w.spareTrumps, trumpLength(seat) - sum.RuffTrumps[h] - handRuffs[h]);
            w.longTrump = std::max(w.longTrump, trumpLength(seat));
        }
    }
    w.extra = sum.ExtraTricks;
    w.entryShort = sum.EntryShort;
    w.plans = sum.Plan;
    w.chanceSuit = sum.ChanceSuit;
    w.chanceTricks = {sum.ChanceTricks[0], sum.ChanceTricks[1]};
    w.dependent = sum.DependentTricks;
    w.givenUp = sum.GivenUpPlanTricks;
    w.delayed = sum.DelayedTricks;
    w.quickBySuit = sum.QuickBySuit;
    w.byLoss0 = sum.TrumpByLoss[0];
}

// SingleTrumpAdjust: an opponent with a single trump and as many cards of a side suit as the
// side has quick tricks there cannot stop the next round as well.
void LineEstimator::singleTrumpAdjust(SideWork& w, PositionSummary& sum) {
    const int s0 = 2 * w.side;
    const std::array<std::uint8_t, 4>& set = w.side == 0 ? setA : setB;
    const auto& discards = in.DiscardSuits[w.side];
    for (int opp : {2 * (1 - w.side), 2 * (1 - w.side) + 1}) {
        // Only an opponent whose set entry is exactly 1 counts, and whose trump length does not
        // exceed trumpExcess.
        if (trumpLength(opp) > trumpExcess || set[opp] != 1) continue;
        for (int x = 0; x < 4; ++x) {
            if (x == in.Strain || x == discards[0] || x == discards[1]) continue;
            if (sum.RuffsByHand[x][0] != 0 || sum.RuffsByHand[x][1] != 0) continue;
            const int q = sum.QuickBySuit[x];
            const std::uint16_t ours = in.Holding[x][s0] | in.Holding[x][s0 + 1];
            // The opponent must hold exactly q cards of the suit, where q is the side's quick
            // tricks there. The side must also hold every card of AboveRank(q + 1).
            if (in.Length[x][opp] != q || q >= 13) continue;
            if ((ours & AboveRank(q + 1)) != AboveRank(q + 1)) continue;
            int planTricks = 0;
            for (const LongSuitPlan& plan : sum.Plan) {
                if (plan.PlanSuit == x && plan.PlanTempo <= 0) planTricks = plan.PlanTricks;
            }
            // One more trick plus the suit's early plan tricks. It needs the side's longer hand
            // and the opponent's partner to hold q + planTricks + 2 cards. Example: q = 2 and no
            // plan needs four each.
            int d = 1 + planTricks;
            const int longer = std::max(in.Length[x][s0], in.Length[x][s0 + 1]);
            if (longer < q + planTricks + 2 || in.Length[x][opp ^ 1] < q + planTricks + 2) d = 0;
            // A bare top card with no quick or plan tricks, or the top two with one, gains
            // nothing.
            if (q + planTricks == 0 && ours == 1) d = 0;
            if (q + planTricks == 1 && ours == 0b11) d = 0;
            if (d <= 0) continue;
            sum.QuickBySuit[x] = static_cast<std::int8_t>(sum.QuickBySuit[x] + d);
            sum.QuickTricks = static_cast<std::int8_t>(sum.QuickTricks + d);
            for (LongSuitPlan& plan : sum.Plan) {
                // The suit's plans are cleared, since their tricks are now counted as quick
                // tricks.
                if (plan.PlanSuit == x) plan = kNoPlan;
            }
        }
    }
}

// The side with spare trumps forces tricks out of the other's.
void LineEstimator::adjustTrumps() {
    if (!suitStrain()) return;
    if (a.spareTrumps != b.spareTrumps) {
        SideWork& more = a.spareTrumps > b.spareTrumps ? a : b;
        SideWork& less = &more == &a ? b : a;
        // The side with fewer spare trumps has its trump tricks raised to the other side's
        // loserClass.
        const int raise = std::max(more.loserClass - less.trumpTricks, 0);
        less.trumpTricks += raise;
        less.total += raise;
        accountedTrumps += raise;
    }
    const auto& trumps = in.Holding[in.Strain];
    auto onlyTop = [&](const SideWork& w) {
        return (trumps[2 * w.side] | trumps[2 * w.side + 1]) == 1;
    };
    if (!onlyTop(a) && !onlyTop(b) && a.spareTrumps != b.spareTrumps) {
        SideWork& more = a.spareTrumps > b.spareTrumps ? a : b;
        SideWork& less = &more == &a ? b : a;
        // The gain is bounded by the difference in spare trumps, by the other side's free trump
        // tricks and by the open tricks. Example: spares 3 and 1, free 1, open 2 give 1.
        const int gain = std::min({more.spareTrumps - less.spareTrumps, less.freeTrumpTricks,
                                   std::max(tricksLeft - a.total - b.total, 0)});
        more.trumpTricks += gain;
        more.total += gain;
    }
    // A long trump of A after a plan it can run at once.
    if (!(a.spareTrumps == b.spareTrumps ||
          (a.spareTrumps > b.spareTrumps && b.freeTrumpTricks == 0)))
        return;
    if (a.longTrump <= a.trumpTricks) return;
    const LongSuitPlan* plan = nullptr;
    for (const LongSuitPlan& p : a.plans) {
        // The first plan with tricks and tempo 0 is taken.
        if (!plan && p.PlanTricks > 0 && p.PlanTempo == 0) plan = &p;
    }
    if (!plan || plan->PlanSuit >= 4) return;
    const auto& top = in.Holding[plan->PlanSuit];
    if (!((top[2 * a.side] | top[2 * a.side + 1]) & 1)) return;
    const int l0 = trumpLength(2 * b.side);
    const int l1 = trumpLength(2 * b.side + 1);
    const int longer = std::max(l0, l1);
    // B must have exactly one trump by loss and hands of different trump length. The longer is a
    // singleton, or a doubleton when byLoss0 is 0.
    if (b.byLossSum != 1 || l0 == l1 || !(longer == 1 || (longer == 2 && b.byLoss0 == 0))) return;
    const int gain = std::min(1, std::max(tricksLeft - a.total - b.total, 0));
    a.trumpTricks += gain;
    a.total += gain;
}

// Trumps not yet accounted for shorten the hand; totals above the tricks left are cut, and an
// overlap of quick tricks and ruffs is given up first.
void LineEstimator::capToTricksLeft() {
    // Trumps beyond those accounted for shorten the hand.
    accountedTrumps = std::min(accountedTrumps, tricksLeft);
    a.trumpTricks = std::max(a.trumpTricks, a.byLossSum);
    // B's trump tricks are limited to what A's leave, but never below its own trump tricks by
    // loss.
    b.trumpTricks = std::max(std::min(tricksLeft - a.trumpTricks, b.trumpTricks), b.byLossSum);
    int capped = tricksLeft;
    if (suitStrain()) {
        int longest = 0;
        for (int seat = 0; seat < 4; ++seat) longest = std::max(longest, trumpLength(seat));
        // The longest trump holding beyond the accounted trumps is taken off. Example: 9 left,
        // longest 5, accounted 3 give 7.
        capped = tricksLeft - std::max(0, longest - accountedTrumps);
        if (capped != tricksLeft && a.trumpTricks + b.trumpTricks > capped) {
            // When the two sides' trump tricks exceed the shortened count, the count is their sum,
            // but at most one less than the tricks left.
            capped = std::min(tricksLeft - 1, a.trumpTricks + b.trumpTricks);
        }
    }
    capped = std::max(capped, 0);
    for (SideWork* w : {&a, &b}) {
        if (w->total > capped) {
            // cut keeps the excess. valuesAndChances counts it in surplus, and reconcile adds to
            // it.
            w->cut = w->total - capped;
            w->total = capped;
        }
        w->trumpTricks = std::min(w->trumpTricks, capped);
    }
    // A's overlap is given up first. B's is only considered when A's removal was not needed.
    if (a.total + b.total + a.overlap > capped) {
        a.total -= a.overlap;
        a.overlap = 0;
    } else if (a.total + b.total + b.overlap > capped) {
        b.total -= b.overlap;
        b.overlap = 0;
    }
    tricksLeft = capped;
}

// When the search is made for declarer's side, the defenders' chances count.
void LineEstimator::pessimism() {
    const SearchState& s = ctx.analysis.s;
    if (!ctx.rootTrick || sideOf(s.RootSeat) != sideOf(s.Contract.Declarer)) return;
    const TrickState& root = *ctx.rootTrick;
    // Applies at root plies 0 and 2, and otherwise only when the root seat holds no card of the
    // suit led at the root trick.
    bool applies = s.RootPly == 0 || s.RootPly == 2;
    if (!applies) {
        const int led = root.CardSuit[root.Leader];
        applies = led < 4 && root.Length[led][s.RootSeat] == 0;
    }
    if (!applies || a.total + b.total >= tricksLeft - 1) return;
    SideWork& defence = declarerOnLead ? b : a;
    // The defence's chances fill the open tricks, leaving one. Example: 8 left, totals 3 and 2,
    // extra 3 add 2.
    const int add = std::max(std::min(defence.extra, tricksLeft - 1 - a.total - b.total), 0);
    defence.total += add;
    defence.extra -= add;
    defence.chanceSuit = {kNoSuit, kNoSuit};
    defence.chanceTricks = {0, 0};
}

// A plan in a suit the other side has chances in comes late.
void LineEstimator::plansAgainstChances() {
    for (auto [x, y] : {std::pair<SideWork*, SideWork*>{&a, &b}, {&b, &a}}) {
        for (LongSuitPlan& plan : x->plans) {
            if (plan.PlanSuit < 4 &&
                (plan.PlanSuit == y->chanceSuit[0] || plan.PlanSuit == y->chanceSuit[1])) {
                // Tempo 6 marks the plan late.
                plan.PlanTempo = 6;
            }
        }
    }
    if (a.plans[0].PlanTricks == a.plans[1].PlanTricks &&
        a.plans[0].PlanSuit == b.plans[0].PlanSuit && b.plans[0].PlanTempo == 1) {
        std::swap(a.plans[0], a.plans[1]);
    }
    if (b.plans[0].PlanTricks == b.plans[1].PlanTricks &&
        a.plans[0].PlanSuit == b.plans[1].PlanSuit) {
        std::swap(b.plans[0], b.plans[1]);
    }
}

// The line withdraws plans of B; in LineMode -1 B cashes quick tricks A could ruff.
void LineEstimator::withdrawPlans() {
    const int mode = in.LineMode;
    // Modes 2 and -1 withdraw B's second plan and move its first into the second slot. Modes other
    // than 0, 1, 2 and -1 withdraw the first plan and clear both.
    if (mode == 0 || mode == 1) return;
    if (mode == 2 || mode == -1) {
        b.withdrawn = b.plans[1];
        b.plans[1] = b.plans[0];
        b.plans[0] = kNoPlan;
    } else {
        b.withdrawn = b.plans[0];
        b.plans = {kNoPlan, kNoPlan};
    }
    if (mode != -1) return;
    const bool aHasNoTrump =
        in.Leader <= 1 ? (setB[0] == 0 && setB[1] == 0) : (setA[2] == 0 && setA[3] == 0);
    if (!aHasNoTrump) return;
    const int s0 = 2 * a.side;
    const int t0 = trumpLength(s0);
    const int t1 = trumpLength(s0 + 1);
    // k is A's longer trump hand, or hand s0 on equal length.
    const int k = t0 >= t1 ? s0 : s0 + 1;
    // From suit 3 downward, the first suit where B's quick tricks exceed A's ruffing hand's length
    // plus one becomes a no-loss plan. Example: 4 quick against length 2 make a plan of 1.
    for (int suit = 3; suit >= 0; --suit) {
        const int lengthK =
            t0 == t1 ? std::min(in.Length[suit][s0], in.Length[suit][s0 + 1]) : in.Length[suit][k];
        const int m = lengthK + 1;
        if (b.quickBySuit[suit] <= m) continue;
        const int tricks = b.quickBySuit[suit] - m;
        b.plans[0] = {static_cast<std::int8_t>(tricks), static_cast<std::uint8_t>(suit),
                      kTempoNoLoss};
        b.total -= tricks;
        break;
    }
}

// The two sides' claims against the tricks left.
void LineEstimator::reconcile() {
    const int l = tricksLeft;
    a.tricks = std::min(a.total, l);
    if (a.total > l) a.overlap = 0;
    // dependent shrinks by what the cap took off. Example: dependent 2, total 7, 6 left leave 1.
    a.dependent = std::max(0, a.dependent + a.tricks - a.total);
    auto earlyPlan = [](const SideWork& w) {
        return (w.plans[0].PlanSuit < 4 && w.plans[0].PlanTempo <= 0) ||
               (w.plans[1].PlanSuit < 4 && w.plans[1].PlanTempo <= 0);
    };
    if (a.total + b.total >= l) {
        // When the claims cover the tricks left, B gets what A leaves, but at least its trump
        // tricks. A then gets the rest.
        b.tricks = std::max(l - a.tricks, b.trumpTricks);
        if (b.tricks < b.total) b.overlap = 0;
        a.tricks = std::max(l - b.tricks, 0);
        b.dependent = std::max(0, b.dependent + b.tricks - b.total);
        a.cut += std::max(a.total - a.tricks, 0);
        b.cut += std::max(b.total - b.tricks, 0);
        // An overlap moves tricks from its side to the other, up to that side's tricks.
        if (a.overlap > 0) {
            const int move = std::min(a.overlap, a.tricks);
            a.tricks -= move;
            b.tricks += move;
        } else if (b.overlap > 0) {
            const int move = std::min(b.overlap, b.tricks);
            b.tricks -= move;
            a.tricks += move;
        }
        return;
    }
    b.tricks = b.total;
    // With exactly one trick open, a gain of one goes to a side chosen by overlap, then early
    // plans, then finalRule. With more open, the tempo race decides.
    if (a.total + b.total == l - 1) {
        if (a.overlap > 0) {
            gB1 = 1;
        } else if (b.overlap > 0 || earlyPlan(a)) {
            gA1 = 1;
        } else if (earlyPlan(b)) {
            gB1 = 1;
        } else {
            finalRule();
        }
        return;
    }
    tempoRace();
}

// Values from the tricks and plan gains; the chances fill the open tricks.
void LineEstimator::valuesAndChances() {
    const int l = tricksLeft;
    a.value = a.tricks + gA1 + gA2;
    b.value = b.tricks + gB1 + gB2;
    b.tricks = std::max(b.tricks - leadsToB, 0);
    // leadsToB lowers B's value only when declarer's side is not on lead and A's first plan is in
    // a suit neither of B's plans uses.
    if (!declarerOnLead && a.plans[0].PlanSuit != b.plans[0].PlanSuit &&
        a.plans[0].PlanSuit != b.plans[1].PlanSuit) {
        b.value -= leadsToB;
    }
    a.value = std::max(a.value, 0);
    b.value = std::max(b.value, 0);
    // When one side has value 0 and the other less than all the tricks left, one trick is held
    // back for the named side.
    const int oneBack = (a.value == 0 && b.value < l) || (b.value == 0 && a.value < l) ? 1 : 0;
    int open = std::max(l - oneBack - a.value - b.value, 0);
    SideWork& chosen = named();
    bool oneBackUsed = false;
    for (SideWork* w : {&a, &b}) {
        // The low four bits of extra are the side's chances; chanceUsed is taken off them.
        const int p = w->extra & 0x0F;
        const int e = std::max(p - w->chanceUsed, 0);
        const bool isNamed = w == &chosen;
        const int available = open + (isNamed ? oneBack : 0);
        int extra;
        // A side whose chances cover the open tricks takes them all. The named side also takes the
        // held-back trick.
        if (e >= available) {
            extra = available;
            open = 0;
            if (isNamed) oneBackUsed = true;
        } else {
            extra = e;
            open = std::max(available - e - (isNamed ? oneBack : 0), 0);
        }
        // surplus is the chances plus the cut, less those used, clamped to 0 to 3 to fit two bits
        // of the packed chances.
        w->surplus = std::clamp(p + w->cut - extra, 0, 3);
        w->risks = std::clamp(w->dependent, 0, 3);
        w->extra = std::clamp(extra, 0, 3);
    }
    // Open tricks left over, and the held-back trick if unused, go to the named side up to its
    // given-up plan tricks.
    const int more = std::min(open + (oneBackUsed ? 0 : oneBack), chosen.givenUp);
    chosen.extra = std::min(chosen.extra + std::max(more, 0), 3);
}

// A side that shows every trick left without taking them all keeps one short.
void LineEstimator::fullHandCorrections() {
    const int l = tricksLeft;
    for (auto [x, y] : {std::pair<SideWork*, SideWork*>{&a, &b}, {&b, &a}}) {
        // A is corrected before B, so B's check sees A's corrected value.
        if (x->value == l && x->tricks < l) {
            --x->value;
            if (x->tricks < l - 1) y->value = std::max(y->value, 1);
        }
    }
}

// One side holds all the trumps: its hands ruff the other's long side suits.
void LineEstimator::allTrumpsRuffs() {
    if (!suitStrain()) return;
    int holder = -1;
    // Side 0 holds all trumps when setA is set only for seats 0 or 1; side 1 likewise in setB for
    // seats 2 or 3.
    if ((setA[0] || setA[1]) && !setA[2] && !setA[3]) {
        holder = 0;
    } else if ((setB[2] || setB[3]) && !setB[0] && !setB[1]) {
        holder = 1;
    }
    if (holder < 0) return;
    SideWork& w = a.side == holder ? a : b;
    const int s0 = 2 * holder;
    std::array<int, 2> count{};
    for (int x = 0; x < 4; ++x) {
        if (x == in.Strain) continue;
        const int l0 = in.Length[x][s0];
        const int l1 = in.Length[x][s0 + 1];
        // A suit counts when both hands hold at least two and the side holds neither of the top
        // two cards. The length difference is credited to the shorter hand, or to hand 0 on a tie.
        if (l0 < 2 || l1 < 2 || ((in.Holding[x][s0] | in.Holding[x][s0 + 1]) & 0b11)) continue;
        count[l0 <= l1 ? 0 : 1] += std::abs(l0 - l1);
    }
    std::array<int, 2> ruffs{};
    int keep = 0;
    for (int h = 0; h < 2; ++h) {
        const int trumps = trumpLength(s0 + h);
        ruffs[h] = std::min(trumps, count[h]);
        // Ruffs are bounded by each hand's trumps. keep adds the larger number of trumps left
        // over. Example: 5 and 3 trumps with counts 2 and 0 give 2 + 0 + 3 = 5.
        keep = std::max(keep, trumps - ruffs[h]);
    }
    const int ruffTotal = ruffs[0] + ruffs[1] + keep;
    if (ruffTotal <= w.trumpTricks) return;
    int d = ruffTotal - w.trumpTricks;
    const int open = std::max(tricksLeft - a.value - b.value, 0);
    // The gain beyond the counted trump tricks first fills the open tricks, raising value.
    const int add = std::min(d, open);
    w.value += add;
    w.tricks += add;
    w.trumpTricks += add;
    d -= add;
    w.extra = std::min(w.extra, open - add);
    // The rest turns value already above tricks into tricks, without raising value.
    const int more = std::min(d, std::max(w.value - w.tricks, 0));
    w.tricks += more;
    w.trumpTricks += more;
}

SideScore LineEstimator::pack(const SideWork& w) const {
    const int l = tricksLeft;
    const int value = std::clamp(w.value, 0, l);
    const int tricks = std::clamp(w.tricks, 0, l);
    const int trumpTricks = std::clamp(w.trumpTricks, 0, tricks);
    // The chances byte holds extra in bits 0-1, risks in 2-3, surplus in 4-5 and entryShort (0 to
    // 2) in 6-7.
    const int chances = std::clamp(w.extra, 0, 3) | (std::clamp(w.risks, 0, 3) << 2) |
                        (std::clamp(w.surplus, 0, 3) << 4) | (std::clamp(w.entryShort, 0, 2) << 6);
    return SideScore{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(tricks),
                     static_cast<std::uint8_t>(trumpTricks), static_cast<std::uint8_t>(chances)};
}

}  // namespace quorvel::engine
