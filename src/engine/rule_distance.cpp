// RuleDistance and its parts. Point and length distances count double for a hand whose
// strength class is above 0, so that a strong hand keeps closer to its rules; a WK rule
// applies only at distance 0.
#include "engine/rule_distance.h"

#include <algorithm>

#include "engine/auction_record.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

constexpr int kOpenRange = 127;  // an open upper bound, beyond any value

RuleMatchState& match() {
    return Engine.match;
}

int openPoints(unsigned max) {
    return max == rules::kOpenPoints ? kOpenRange : static_cast<int>(max);
}
int openNibble(unsigned max) {
    return max == rules::kOpenNibble ? kOpenRange : static_cast<int>(max);
}

// Quality of the tested holding, with K J 10 9 and Q J 10 9 tops in a longer suit counted as
// good suits.
int testedQuality(int suit) {
    const int seat = match().TestSeat;
    const RankMask holding = Engine.deals.WorkDeal.Deal[suit][seat];
    const RankMask tops = holding & 0x3F;
    constexpr RankMask kKJT9 = 0x3A, kQJT9 = 0x3C;
    if ((tops == kKJT9 || tops == kQJT9) && cardCount(holding) > 4) return 4;
    return Engine.features.SuitQuality[suit][seat];
}

// The quality range a quality code asks for; false for an honour code.
bool qualityRange(unsigned code, unsigned lengthMin, int length, int& min, int& max) {
    max = kOpenRange;
    if (code >= 48 && code <= 54) {
        min = static_cast<int>(code) - 48;
    } else if (code >= 56) {
        min = static_cast<int>(code) - 56;
        if (!rules::isRelativeLength(lengthMin)) {
            min -= std::max(0, length - static_cast<int>(lengthMin));
        }
    } else if ((code & 0xC) == 0xC) {
        min = 0;
        max = static_cast<int>(code & 3);
    } else {
        return false;
    }
    return true;
}

// Honour codes, ace first: each honour 0 must not be held, 1 must be held, 2 (or 3) either.
// The first failing honour ends the test.
int honourDistance(unsigned code, int suit) {
    const auto& m = match();
    const bool held[3] = {m.HoldAce[suit] != 0, m.HoldKing[suit] != 0, m.HoldQueen[suit] != 0};
    for (int honour = 0; honour < 3; ++honour) {
        const unsigned want = (code >> (4 - 2 * honour)) & 3;
        if (want == 1 && !held[honour]) {
            // A required ace is nearly met by the king.
            return honour == 0 && code == 26 && held[1] ? 1 : 5;
        }
        if (want == 0 && held[honour]) return 5;
    }
    return 0;
}

// The total points the rule's TP range is tested against.
int testedTotalPoints(const BiddingRuleRecord& rule) {
    const auto& m = match();
    const auto& f = Engine.features;
    const int seat = m.TestSeat;
    int t = f.HandTp[seat] + f.ShapeSurplus[seat] + m.FitBonus;
    const bool bothMinima = rule.tpMin() != 0 && rule.hcpMin() != 0;
    if (!(m.ShapeAdjust < 0 && bothMinima &&
          static_cast<int>(rule.tpMin()) + m.ShapeAdjust < static_cast<int>(rule.hcpMin()))) {
        t += m.ShapeAdjust;
    }
    // The borderline upgrade is the seat to call's alone.
    if (m.HighMinor && f.TpUpgraded && seat == Engine.auction.EngineAuction.SeatToCall) --t;
    return std::max(t, 0);
}

bool weakRuleForDoubler(unsigned minimum, unsigned highest) {
    const auto& m = match();
    return m.DirectDouble && minimum >= 1 && minimum <= highest && m.TestSeat == firstOvercaller();
}

// The HCP range and its marks. `tp` is the total-point distance already counted.
int hcpDistance(const BiddingRuleRecord& rule, int tp) {
    auto& m = match();
    const auto& f = Engine.features;
    const int seat = m.TestSeat;
    const bool late = m.CallsAfterOpening >= 5;
    const bool surplus = f.ShapeSurplus[seat] > 0;
    int h = f.RuleHcp[seat] + (late && surplus ? 1 : 0);
    const int min = static_cast<int>(rule.hcpMin());
    const int max = openPoints(rule.hcpMax());
    int hd = RangeDistance(h, min, max);
    if (surplus && hd != 0 && late) {
        --h;
        if (RangeDistance(h, min, max) == 0) {
            m.SoftDistance = static_cast<std::uint8_t>(std::min(hd, 255));
            hd = 0;
        }
    }
    if (m.StrengthClass != 0) hd *= 2;
    int distance = std::max(hd - tp, 0);

    const bool better = f.PlusFeatures[seat] > 0 || f.TrickSurplus[seat] != 0;
    if (h == max && rule.hcpMaxMark() && (better || (!late && surplus))) ++distance;
    if (h == min && rule.hcpMinMark() && !better && (late || !surplus)) ++distance;
    return distance;
}

// Distributional points, or playing tricks in half tricks.
int shapeDistance(const BiddingRuleRecord& rule) {
    auto& m = match();
    const auto& f = Engine.features;
    const int seat = m.TestSeat;
    if (!rule.ply()) {
        const int limit = openNibble(rule.plyDpMax());
        m.DPLimit = static_cast<std::uint8_t>(limit);
        return RangeDistance(f.HandDp[seat], static_cast<int>(rule.plyDpMin()), limit);
    }
    const int low = 2 * static_cast<int>(rule.plyDpMin()) + (rule.trickMinMark() ? 1 : 0);
    const int high = 2 * static_cast<int>(rule.plyDpMax()) + (rule.trickMaxMark() ? 0 : 1);
    const int r = RangeDistance(f.HalfTricks[seat], low, high);
    return r + (r + 1) / 2;
}

}  // namespace

BiddingRuleRecord bufferedRule() {
    return BiddingRuleRecord::fromBytes(match().RuleBuffer.data());
}

int ResolveLengthBound(unsigned bound) {
    if (!rules::isRelativeLength(bound)) return static_cast<int>(bound);
    const int length =
        Engine.features.HandLength[rules::relativeLengthSuit(bound)][match().TestSeat];
    switch (rules::relativeLengthAdjust(bound)) {
        case 0:
            return length;
        case 1:
            return length + 1;
        default:
            return length - 1;
    }
}

bool ruleFitsBoard(const BiddingRuleRecord& rule, int seat) {
    const unsigned score = rule.score();
    if ((score == 1 || score == 2) && EngineOptions.ScoringTactics != score - 1) return false;
    const int vulnerability = Engine.deals.BoardDeal.Vulnerability & 3;
    const bool own = sideVulnerable(sideOf(seat), vulnerability);
    switch (rule.vlKind()) {
        case 1:
            return !own;
        case 2:
            return own;
        case 3: {
            // The pair names own side first; the board's code names North-South first.
            unsigned pair = rule.vlPair();
            if (sideOf(seat) == 0 && (pair == 1 || pair == 2)) pair ^= 3;
            return static_cast<int>(pair) == vulnerability;
        }
        default:
            return true;
    }
}

void prepareTestedHand(int seat) {
    auto& m = match();
    m.TestSeat = static_cast<std::uint8_t>(seat);
    int controls = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const RankMask holding = Engine.deals.WorkDeal.Deal[suit][seat];
        m.HoldAce[suit] = (holding & rankBit(Ace)) ? 1 : 0;
        m.HoldKing[suit] = (holding & rankBit(King)) ? 1 : 0;
        m.HoldQueen[suit] = (holding & rankBit(Queen)) ? 1 : 0;
        controls += 2 * m.HoldAce[suit];
        if (m.HoldKing[suit] && cardCount(holding) > 1) ++controls;
    }
    m.Controls = static_cast<std::uint8_t>(controls);
    m.OwnVulnerable = sideVulnerable(sideOf(seat), Engine.deals.BoardDeal.Vulnerability & 3);
    m.DirectDouble = doubledDirectlyAfterOpening(seat) ? 1 : 0;
}

void computeFitBonus(int seat, const SuitSeatBytes& lengthMinima, const SuitSeatBytes& fitFlags) {
    auto& m = match();
    const auto& f = Engine.features;
    const int partner = partnerOf(seat);
    int bonus = 0, fits = 0;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const int own = f.HandLength[suit][seat];
        const int theirs = lengthMinima[suit][partner];
        const int d = own + theirs - fitFlags[suit][partner] - 8;
        if (d < 0) continue;
        ++fits;
        const int d2 = d - (f.Is4333[seat] ? 1 : 0);
        if (d2 >= 0) bonus += d2;
        if (d2 > 0 && (own < 2 || theirs < 2)) --bonus;
    }
    if (fits >= 2) ++bonus;
    m.FitBonus = static_cast<std::int8_t>(bonus);
    m.FitFound = fits > 0 ? 1 : 0;
}

int SuitConditionDistance(const BiddingRuleRecord& rule, int suit) {
    auto& m = match();
    const int length = Engine.features.HandLength[suit][m.TestSeat];
    const int max = ResolveLengthBound(rule.lengthMax(suit));
    const int min = ResolveLengthBound(rule.lengthMin(suit));
    m.SingletonRelief = (m.DPLimit <= 2 && min == 2 && length == 1) ? 1 : 0;
    int d = RangeDistance(length, min, max);
    if (m.StrengthClass != 0) d *= 2;
    int distance = 3 * d;

    unsigned code = rule.HonourCode(suit);
    if (code == 55) code = 26;
    if (code == 48) distance -= m.SingletonRelief;
    int low = 0, high = 0;
    if (qualityRange(code, rule.lengthMin(suit), length, low, high)) {
        int r = RangeDistance(testedQuality(suit), low, high);
        if (m.StrengthClass != 0) r *= 2;
        return distance + r + r / 2;
    }
    return distance + honourDistance(code, suit);
}

int RuleDistance() {
    auto& m = match();
    const BiddingRuleRecord rule = bufferedRule();
    const int seat = m.TestSeat;
    m.SoftDistance = 0;
    m.DPLimit = kOpenRange;
    m.SingletonRelief = 0;

    // The board's scoring and vulnerability.
    if (!ruleFitsBoard(rule, seat)) return kRuleFails;
    const Call call = ruleCall(rule);
    m.HighMinor = (call.kind == Clubs || call.kind == Diamonds) && call.level >= 4;

    // Total points; a direct doubler is no weak hand.
    const int t = testedTotalPoints(rule);
    if (weakRuleForDoubler(rule.tpMin(), 10)) return kRuleFails;
    int tp = RangeDistance(t, static_cast<int>(rule.tpMin()), openPoints(rule.tpMax()));
    if (m.StrengthClass != 0) tp *= 2;
    int distance = tp;

    // High-card points, the larger of the two point distances counting.
    if (weakRuleForDoubler(rule.hcpMin(), 9)) return kRuleFails;
    distance += hcpDistance(rule, tp);

    // Shape, controls and the four suits.
    distance += shapeDistance(rule);
    distance +=
        2 * RangeDistance(m.Controls, static_cast<int>(rule.cntMin()), openNibble(rule.cntMax()));
    for (int suit = Clubs; suit <= Spades; ++suit) distance += SuitConditionDistance(rule, suit);
    distance = std::max(distance, 0);

    // A WK rule takes only an exact hand.
    if (rule.wk()) return distance != 0 ? kRuleFails : std::min<int>(m.SoftDistance, 2);
    return distance + m.SoftDistance;
}

}  // namespace quorvel::engine
