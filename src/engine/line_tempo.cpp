// The tempo race of a line estimate: with tricks still unclaimed, each side's long-suit plans
// are taken in turn (A's first, B's first, A's second, B's second). A plan that gives up the
// lead lets the other side in, where it cashes its chances if it holds a top card; what each
// plan gains is counted until the tricks left are used up.
#include <algorithm>

#include "engine/line_estimator.h"

namespace quorvel::engine {
namespace {

constexpr LongSuitPlan kNoPlan{0, kNoSuit, kTempoNone};

// Clears the chance suit `suit` of a side; true when it had one.
bool clearChance(SideWork& w, int suit) {
    for (int i = 0; i < 2; ++i) {
        if (w.chanceSuit[i] == suit && suit < 4) {
            w.chanceSuit[i] = kNoSuit;
            w.chanceTricks[i] = 0;
            return true;
        }
    }
    return false;
}

bool early(const LongSuitPlan& p) {
    return p.PlanSuit < 4 && p.PlanTempo < 1;
}

}  // namespace

// The side that gets the lead in `suit`: its first hand with the top card, or the second, or
// one holding the second card with two cards, or the third with three, cashes its chance
// suits; the tricks it can fit under the tricks left are returned.
int LineEstimator::topCardTest(SideWork& x, int suit) {
    if (suit >= 4) return 0;
    const int s0 = 2 * x.side;
    const auto& h = in.Holding[suit];
    const auto& len = in.Length[suit];
    int hand = -1;
    for (int card = 0; card < 3 && hand < 0; ++card) {
        for (int seat : {s0, s0 + 1}) {
            if (hand < 0 && ((h[seat] >> card) & 1) && len[seat] >= card + 1) hand = seat;
        }
    }
    if (hand < 0) return 0;
    int c = 0;
    for (int i = 0; i < 2; ++i) {
        const int chance = x.chanceSuit[i];
        if (chance >= 4 || in.Length[chance][hand] == 0) continue;
        c += x.chanceTricks[i];
        x.chanceSuit[i] = kNoSuit;
        x.chanceTricks[i] = 0;
    }
    if (c <= 0) return 0;
    const int room = tricksLeft - assigned() - (&x == &named() ? 0 : 1);
    if (room <= 0) return 0;
    c = std::min(c, room);
    x.chanceUsed += c;
    return c;
}

void LineEstimator::tempoRace() {
    const int l = tricksLeft;
    // A's first plan.
    const LongSuitPlan first = a.plans[0];
    if (first.PlanTempo == kTempoNone) {
    } else if (first.PlanTempo <= 0) {
        if (b.total == 0) b.tricks = 1;
    } else {
        ++leadsToB;
        ++b.tricks;
        if (first.PlanTempo == 6) {
            b.chanceUsed = 1;
            clearChance(b, first.PlanSuit);
        }
        b.tricks += topCardTest(b, first.PlanSuit);
    }
    const int p = first.PlanTricks;
    if (a.tricks + b.tricks + p >= l) {
        gA1 = l - a.tricks - b.tricks;
        return;
    }
    if (a.tricks + b.tricks + p == l - 1) {
        gA1 = p;
        auto fits = [&](const LongSuitPlan& q) {
            return (early(q) && q.PlanSuit != first.PlanSuit) ||
                   (q.PlanTempo == 1 && q.PlanSuit == first.PlanSuit);
        };
        if (fits(b.plans[0]) || fits(b.plans[1])) {
            gB1 = 1;
        } else if (early(a.plans[1])) {
            gA2 = 1;
        } else {
            finalRule();
        }
        return;
    }
    raceBFirstPlan();
}

// B's first plan: A's first plan gains meanwhile.
void LineEstimator::raceBFirstPlan() {
    const int l = tricksLeft;
    const int aSuit = a.plans[0].PlanSuit;
    for (int retake = 0; retake < 2; ++retake) {
        const LongSuitPlan plan = b.plans[0];
        if (plan.PlanTempo <= 0) {
            if (plan.PlanSuit == aSuit) {
                b.plans[0] = b.plans[1];
                b.plans[1] = kNoPlan;
                continue;
            }
            if (a.total == 0) ++a.tricks;
            gA1 = a.plans[0].PlanTricks;
        } else if (plan.PlanTempo == kTempoNone ||
                   (plan.PlanTempo == 1 && plan.PlanSuit == aSuit)) {
            gA1 = a.plans[0].PlanTricks;
        } else {
            gA1 = a.plans[0].PlanTricks +
                  (declarerOnLead && plan.PlanSuit != a.plans[1].PlanSuit ? 0 : 1);
            if (plan.PlanTempo == 6) {
                a.chanceUsed = 1;
                clearChance(a, plan.PlanSuit);
            }
            gA1 += topCardTest(a, plan.PlanSuit);
        }
        break;
    }
    const LongSuitPlan plan = b.plans[0];
    const int p = plan.PlanTricks;
    const int used = a.tricks + b.tricks + gA1;
    if (used + p >= l) {
        gB1 = l - used;
        return;
    }
    if (used + p == l - 1) {
        gB1 = p;
        const LongSuitPlan& a2 = a.plans[1];
        const LongSuitPlan& b2 = b.plans[1];
        if ((early(a2) && a2.PlanSuit != plan.PlanSuit) ||
            (a2.PlanTempo == 1 && a2.PlanSuit == plan.PlanSuit)) {
            gA2 = 1;
        } else if ((b2.PlanTempo == 1 && b2.PlanSuit == aSuit) ||
                   (early(b2) && b2.PlanSuit != aSuit)) {
            gB2 = 1;
        } else {
            finalRule();
        }
        return;
    }
    gB1 = p;
    if (raceASecondPlan()) raceBSecondPlan();
}

// A's second plan; false when the race ended.
bool LineEstimator::raceASecondPlan() {
    const int l = tricksLeft;
    for (int retake = 0; retake < 2; ++retake) {
        const LongSuitPlan plan = a.plans[1];
        if (plan.PlanTempo <= 0) {
            if (plan.PlanSuit == b.plans[0].PlanSuit) {
                a.plans[1] = kNoPlan;
                continue;
            }
            if (b.total == 0) ++b.tricks;
        } else if (plan.PlanTempo == kTempoNone ||
                   (plan.PlanTempo == 1 && plan.PlanSuit == b.plans[0].PlanSuit)) {
        } else {
            if (declarerOnLead || plan.PlanSuit == b.plans[1].PlanSuit) ++gB1;
            if (plan.PlanTempo == 6 && clearChance(b, plan.PlanSuit)) ++b.chanceUsed;
            gB1 += topCardTest(b, plan.PlanSuit);
        }
        break;
    }
    const int p = a.plans[1].PlanTricks;
    const int used = a.tricks + b.tricks + gA1 + gB1;
    if (used + p >= l) {
        gA2 = l - used;
        return false;
    }
    if (used + p == l - 1) {
        gA2 = p;
        const LongSuitPlan& b2 = b.plans[1];
        const bool inA = b2.PlanSuit < 4 &&
                         (b2.PlanSuit == a.plans[0].PlanSuit || b2.PlanSuit == a.plans[1].PlanSuit);
        if ((b2.PlanTempo == 1 && inA) || (early(b2) && !inA)) {
            gB2 = 1;
        } else {
            finalRule();
        }
        return false;
    }
    gA2 = p;
    return true;
}

// B's second plan, then the final rule.
void LineEstimator::raceBSecondPlan() {
    const LongSuitPlan plan = b.plans[1];
    const bool inA = plan.PlanSuit < 4 &&
                     (plan.PlanSuit == a.plans[0].PlanSuit || plan.PlanSuit == a.plans[1].PlanSuit);
    if (plan.PlanTempo <= 0 && inA) return finalRule();
    if (plan.PlanTempo <= 0) {
        if (a.total == 0) ++a.tricks;
    } else if (plan.PlanTempo == kTempoNone || (plan.PlanTempo == 1 && inA)) {
    } else {
        if (!declarerOnLead) ++gA2;
        if (plan.PlanTempo == 6 && clearChance(a, plan.PlanSuit)) ++a.chanceUsed;
        gA2 += topCardTest(a, plan.PlanSuit);
    }
    gB2 = std::max(
        std::min<int>(plan.PlanTricks, tricksLeft - a.tricks - b.tricks - gA1 - gB1 - gA2), 0);
    finalRule();
}

// The final rule: delayed tricks of one side, and B's withdrawn plan when it still fits.
void LineEstimator::finalRule() {
    const int l = tricksLeft;
    if (assigned() >= l) return;
    if (a.delayed == 0 && a.givenUp == 0 && b.delayed > 0 && declarerOnLead) ++gB2;
    if (a.delayed > 0 && b.delayed == 0 && b.givenUp == 0 && !declarerOnLead) ++gA2;
    if (l - assigned() < 2) return;
    const LongSuitPlan& w = b.withdrawn;
    if (w.PlanSuit >= 4) return;
    const bool inA = w.PlanSuit == a.plans[0].PlanSuit || w.PlanSuit == a.plans[1].PlanSuit;
    const bool returns =
        (w.PlanTempo == 0 && !inA) || ((w.PlanTempo == 1 || w.PlanTempo == kTempoNoLoss) && inA);
    if (returns) gB2 += std::max(std::min<int>(w.PlanTricks, l - 1 - assigned()), 0);
}

}  // namespace quorvel::engine
