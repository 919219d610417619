// AuctionConsistencyCheck. Each recorded step is matched again as the rule matching would
// have matched it, with the step's own record of the auction (its CallsAfterOpening, the
// working length minima and fit flags of the time) and the sampled hand in the seat; no
// strength class or shape adjustment counts, and any rule within distance 3 may win.
#include "engine/auction_consistency.h"

#include "engine/engine_state.h"
#include "engine/hand_features.h"
#include "engine/rule_distance.h"
#include "engine/rule_matching.h"

namespace quorvel::engine {
namespace {

constexpr int kAcceptedDistance = 3;

// The best rule of a step's group copy within distance 3; false when there is none.
bool bestRuleOfStep(int slot, BiddingRuleRecord& best) {
    auto& m = Engine.match;
    const auto& h = Engine.auction.AuctionHistory;
    bool candidate = false;
    for (int n = 0; h.StartOffset[slot] + (n + 1) * kRuleBytes <= kRuleCopyBytes; ++n) {
        FetchHistoryRule(slot, n);
        const BiddingRuleRecord rule = bufferedRule();
        const int d = RuleDistance();
        const int priority = static_cast<int>(rule.priority());
        if (d <= kAcceptedDistance && (!candidate || d < m.BestDistance ||
                                       (d == m.BestDistance && priority > m.BestPriority))) {
            candidate = true;
            m.BestDistance = static_cast<std::uint8_t>(d);
            m.BestPriority = static_cast<std::uint8_t>(priority);
            m.BestRule = static_cast<std::uint16_t>(n);
            best = rule;
        }
        if (rule.LastOfGroup()) break;
    }
    return candidate;
}

// The weight of step `slot` for the hand of TestSeat: 0 when it agrees.
int stepWeight(int slot) {
    auto& m = Engine.match;
    const auto& h = Engine.auction.AuctionHistory;
    m.CallsAfterOpening = h.CallsAfterOpening[slot];
    SuitSeatBytes minima{}, flags{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int seat = 0; seat < 4; ++seat) {
            minima[suit][seat] = h.PartnerLengths[slot][suit * 4 + seat];
            flags[suit][seat] = h.FitFlags[slot][suit * 4 + seat];
        }
    }
    computeFitBonus(m.TestSeat, minima, flags);
    m.BestPriority = 255;
    BiddingRuleRecord best;
    if (!bestRuleOfStep(slot, best)) return 0;
    const Call chosen = ruleCall(best);
    const Call made{h.Kind[slot], h.Level[slot]};
    if (chosen.kind == made.kind && (!made.isBid() || chosen.level == made.level)) return 0;
    const int position = h.CallPosition[slot];
    return position <= 3 ? 4 : position <= 7 ? 3 : 2;
}

// An opponent's pass in the first round is not tested when the same opponent called again
// four steps later: that later call tells more.
bool skippedFirstRoundPass(int slot, bool opponent) {
    const auto& h = Engine.auction.AuctionHistory;
    return opponent && h.Kind[slot] == KindPass && h.CallPosition[slot] <= 2 &&
           slot + 4 < kHistorySteps && h.CallPosition[slot + 4] != kEmptyHistorySlot &&
           h.Seat[slot + 4] == h.Seat[slot];
}

}  // namespace

void AuctionConsistencyCheck() {
    auto& m = Engine.match;
    const auto& h = Engine.auction.AuctionHistory;
    const int toCall = Engine.auction.EngineAuction.SeatToCall & 3;
    const int callCount = Engine.auction.EngineAuction.CallCount;
    HandFeatures();
    m.ConsistencyWeight = 0;
    for (const int seat : {West, East, South, North}) {
        const bool opponent = sideOf(seat) != sideOf(toCall);
        if (seat == toCall || (m.PartnerOnlyCheck != 0 && opponent)) continue;
        m.StrengthClass = 0;
        m.ShapeAdjust = 0;
        prepareTestedHand(seat);
        for (int slot = 0; slot < kHistorySteps; ++slot) {
            if (h.CallPosition[slot] > callCount) break;
            if (h.Seat[slot] != seat || skippedFirstRoundPass(slot, opponent)) continue;
            if (const int weight = stepWeight(slot); weight != 0) {
                m.ConsistencyWeight = static_cast<std::uint16_t>(weight);
                return;
            }
        }
    }
}

}  // namespace quorvel::engine
