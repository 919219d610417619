// HandFeatures: high-card points with their adjustments (tens and nines, short honours,
// aces against queens and jacks), distributional and total points, suit quality, controls,
// and the distributional surplus that playing tricks show over points.
#include "engine/hand_features.h"

#include <algorithm>

#include "engine/auction_record.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

// Absolute rank bits with the ace in bit 0, so masks can be combined, as in held(h, kA | kK).
constexpr RankMask kA = 1, kK = 2, kQ = 4, kJ = 8, kT = 16, k9 = 32, k8 = 64;

// Values of one seat that only HandFeatures needs.
struct SeatWork {
    int hcp = 0;
    // Starts at +2 per ace and -1 per queen and per jack, is corrected for short suits, and is
    // later reduced to 0-2 for the seat to call and 0 for the others.
    int honourAdjust = 0;
    int tens = 0;  // 3 per ten, 1 per nine
    // Singleton K, Q or J when partner is not known to hold six or more in the suit; each one is
    // taken off hcp in adjustPoints.
    int singletonHonours = 0;
    // Weakness of doubleton queens and jacks; 2 or more adds a distribution deduction.
    int shortPenalty = 0;
    int dp = 0;
    // Features worth more than their points; two of them buy one extra high-card point.
    int plus = 0;
    bool goodLongSuit = false;
    // Cleared by any suit shorter than three cards.
    bool is4333 = true;
};

const SeatInferenceRecord& inference() {
    return Engine.inference.SeatInference;
}

bool held(RankMask holding, RankMask cards) {
    return (holding & cards) == cards;
}

// Short suits: distributional points, and what a short honour or a short ten is worth.
void countShortSuit(RankMask h, int n, int suit, int seat, SeatWork& w) {
    if (n == 0) {
        w.dp += 5;
    } else if (n == 1) {
        w.dp += 3;
        // A singleton ten or nine loses exactly what countSuits gave it (3 and 1).
        if (h & kT) w.tens -= 3;
        if (h & k9) w.tens -= 1;
        if (h & kA) {
            // A singleton ace loses one of its two honour-adjust points.
            --w.honourAdjust;
        } else if ((h & (kK | kQ | kJ)) && inference().WLenMin[suit][partnerOf(seat)] < 6) {
            ++w.singletonHonours;
            ++w.plus;
            // A singleton jack gets back the -1 that countSuits gave it.
            if (h & kJ) ++w.honourAdjust;
        }
    } else if (n == 2) {
        w.dp += 1;
        // In a doubleton the ten and the nine each keep part of their value.
        if (h & kT) --w.tens;
        if (h & k9) --w.tens;
        // Doubleton QJ costs 2; a doubleton with only one of Q and J costs 1 unless the ace is
        // beside it.
        if (held(h, kQ | kJ)) {
            w.shortPenalty += 2;
        } else if ((h & (kQ | kJ)) && !held(h, kA | kQ) && !held(h, kA | kJ)) {
            w.shortPenalty += 1;
        }
        if (h & kA) --w.honourAdjust;
    }
}

// Suit control and notrump control of one suit.
void countControls(RankMask h, int n, int suit, int seat) {
    auto& f = Engine.features;
    int control = 0, notrump = 0;
    if (n == 0) {
        // An opponent's void that the auction has not shown counts as a void only sometimes.
        const bool hidden = seat != Engine.auction.EngineAuction.SeatToCall &&
                            inference().WLenMax[suit][seat] > 0 &&
                            (Engine.dealer.RSEED2 & 0x3000) == 0;
        control = hidden ? 1 : 3;
    } else if (held(h, kA | kK)) {
        control = notrump = 4;
    } else if (h & kA) {
        control = notrump = 3;
    } else if (n == 1) {
        control = 1;
    } else if (h & kK) {
        control = notrump = 1;
    }
    f.SuitControl[suit][seat] = static_cast<std::uint8_t>(control);
    f.NotrumpControl[suit][seat] = static_cast<std::uint8_t>(notrump);
}

// The counts of every suit, spades first.
SeatWork countSuits(int seat) {
    auto& f = Engine.features;
    SeatWork w;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const RankMask h = Engine.deals.WorkDeal.Deal[suit][seat];
        const int n = cardCount(h);
        w.hcp += maskPoints(h);
        // For example, AQJ in one suit adds 2 - 1 - 1 = 0.
        w.honourAdjust += 2 * ((h & kA) != 0) - ((h & kQ) != 0) - ((h & kJ) != 0);
        w.tens += 3 * ((h & kT) != 0) + ((h & k9) != 0);
        f.HandLength[suit][seat] = static_cast<std::uint8_t>(n);
        if (n < 3) w.is4333 = false;
        countShortSuit(h, n, suit, seat, w);
        const int quality = suitQuality(h);
        f.SuitQuality[suit][seat] = static_cast<std::uint8_t>(quality);
        // A suit of five or more cards with quality 4 or more makes the hand's long suit good.
        if (n >= 5 && quality >= 4) w.goodLongSuit = true;
        countControls(h, n, suit, seat);
    }
    return w;
}

// The tens count needed for a whole extra point; at 3 per ten and 1 per nine, three tens and one
// nine reach the default of 10.
int tensThreshold() {
    switch (EngineOptions.AggressivenessType) {
        case 1:
            return 11;
        case 4:
            return 9;
        default:
            return 10;
    }
}

// The point adjustments.
void adjustPoints(int seat, SeatWork& w) {
    auto& f = Engine.features;
    // For the seat to call, when partner's floor alone or with this hand shows enough strength,
    // singleton honours are no longer deducted and plus features are dropped.
    if (seat == Engine.auction.EngineAuction.SeatToCall) {
        const int partnerFloor = inference().HcpFloor[partnerOf(seat)];
        if (w.hcp + partnerFloor >= 31 || partnerFloor >= 20) {
            w.singletonHonours = 0;
            w.plus = 0;
        }
        // The raw adjustment maps to 2 above 6, to 1 at 4-6 and to 0 below 4; for example three
        // aces and no queen or jack give 6, so 1.
        w.honourAdjust = w.honourAdjust > 6 ? 2 : w.honourAdjust >= 4 ? 1 : 0;
    } else {
        w.honourAdjust = 0;
    }
    int deduct = 0;
    // A single doubleton's one point counts 0. With two or more points, aggressiveness types 1 and
    // 2 take one point off the total, and so does a short-honour penalty of 2 or more.
    if (w.dp == 1) {
        w.dp = 0;
    } else if (w.dp > 1) {
        const int type = EngineOptions.AggressivenessType;
        if (type == 1 || type == 2) ++deduct;
        if (w.shortPenalty >= 2) ++deduct;
    }
    const int t = tensThreshold();
    // With threshold 10, tens of 10, or 9 with a good long suit, give a whole point and cancel the
    // honour adjustment. Tens of 5 or more below that give a plus feature. Below 5, a good long
    // suit gives plus 1 when there is none yet.
    if (w.tens >= t || (w.tens == t - 1 && w.goodLongSuit)) {
        ++w.hcp;
        w.honourAdjust = 0;
    } else if (w.tens >= t - 5) {
        ++w.plus;
    } else if (w.goodLongSuit && w.plus == 0) {
        w.plus = 1;
    }
    w.hcp -= w.singletonHonours;
    f.ShortHonourUpgrade[seat] = 0;
    // Two plus features become one point, for example a singleton king and tens of 6. The flag
    // records that a singleton honour was among them.
    if (w.plus >= 2) {
        ++w.hcp;
        w.plus = 0;
        w.honourAdjust = 0;
        f.ShortHonourUpgrade[seat] = w.singletonHonours > 0 ? 1 : 0;
    }
    // Clamped at 0 because the singleton deductions can go below zero. RuleHcp is stored here,
    // before borderlineUpgrade can raise HandHcp.
    f.HandHcp[seat] = f.RuleHcp[seat] = static_cast<std::uint8_t>(std::max(w.hcp, 0));
    f.HandDp[seat] = static_cast<std::uint8_t>(w.dp);
    f.DistDeduct[seat] = static_cast<std::uint8_t>(deduct);
    f.Is4333[seat] = w.is4333 ? 1 : 0;
    f.GoodLongSuit[seat] = w.goodLongSuit ? 1 : 0;
}

// How far long suits fall short of good ones.
int longSuitShortfall(int seat) {
    const auto& f = Engine.features;
    int d = 0;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const int n = f.HandLength[suit][seat];
        const int q = f.SuitQuality[suit][seat];
        // A five-card suit scores 1 below quality 5 and 1 more below 3. A six-card suit of quality
        // 2 scores 3; opposite partner's known three it scores 9 together, which takes off 2,
        // giving 1.
        if (n == 5) {
            d += (q < 5) + (q < 3);
        } else if (n >= 6 && q < 5) {
            d += 1 + (q < 4) + (q < 3);
            const int together = n + inference().WLenMin[suit][partnerOf(seat)];
            if (together >= 8) --d;
            if (together >= 9 && d != 0) --d;
        }
    }
    return d;
}

// The surpluses of playing tricks over points, and the total points.
void surplusAndTotal(int seat, SeatWork& w) {
    auto& f = Engine.features;
    const int hcp = f.HandHcp[seat];
    const int halfTricks = f.HalfTricks[seat];
    const int d = longSuitShortfall(seat);
    int surplus = 0;
    if (halfTricks >= 8) {
        // x is half tricks less three quarters of hcp (rounded up when d is 0) less d. For
        // example, 12 half tricks, 10 hcp and d 0 give 12 - 31/4 = 5, so a surplus of 2.
        const int x = halfTricks - (3 * hcp + (d == 0 ? 1 : 0)) / 4 - d;
        surplus = x > 0 ? x / 2 : 0;
    }
    f.ShapeSurplus[seat] = static_cast<std::uint8_t>(surplus);
    f.TrickSurplus[seat] = 0;
    // A shape surplus replaces the plus features. Without one and with no plus, TrickSurplus is
    // set when x is 2 or more.
    if (surplus > 0) {
        w.plus = 0;
    } else if (w.plus == 0 && halfTricks >= 8) {
        const int x = 2 * halfTricks + f.QuarterTrick[seat] - (3 * hcp) / 2 - 2 * d;
        f.TrickSurplus[seat] = x / 2 > 0 ? 1 : 0;
    }
    f.PlusFeatures[seat] = static_cast<std::uint8_t>(w.plus);
    int adjust = 0;
    // The honour adjustment adds at most one point to the total: always at 2, and at 1 only with
    // some distribution points and no shape surplus.
    if (w.honourAdjust == 2 || (w.honourAdjust == 1 && w.dp > 0 && surplus == 0)) adjust = 1;
    f.HonourAdjust[seat] = static_cast<std::int8_t>(adjust);
    // Built from hcp before any borderline upgrade, which can add to HandTp only later.
    f.HandTp[seat] = static_cast<std::uint8_t>(hcp + w.dp + adjust - f.DistDeduct[seat]);
}

// A suit of 3 or more opposite partner's 3 or more, one side 5 or more, 8 or more together.
bool hasEightCardFit(int seat) {
    for (int suit = 0; suit < 4; ++suit) {
        const int own = Engine.features.HandLength[suit][seat];
        const int theirs = inference().WLenMin[suit][partnerOf(seat)];
        if (own >= 3 && theirs >= 3 && (own >= 5 || theirs >= 5) && own + theirs >= 8) {
            return true;
        }
    }
    return false;
}

// Exactly one suit shorter than three cards, and it is a doubleton.
bool onlyOneDoubleton(int seat) {
    int shortSuits = 0, doubletons = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const int n = Engine.features.HandLength[suit][seat];
        shortSuits += n < 3;
        doubletons += n == 2;
    }
    return shortSuits == 1 && doubletons == 1;
}

// The second way to the upgrade: a major fit at the three or four level.
bool majorFitCase(int seat, int hcp) {
    const auto& s = inference();
    const auto& len = Engine.features.HandLength;
    const int partner = partnerOf(seat);
    int major = -1;
    // Hearts are tried first and take precedence when both majors reach eight with partner's shown
    // minimum.
    if (len[Hearts][seat] + s.SLenMin[Hearts][partner] >= 8) {
        major = Hearts;
    } else if (len[Spades][seat] + s.SLenMin[Spades][partner] >= 8) {
        major = Spades;
    }
    if (major < 0) return false;
    const auto last = lastRecordedBid();
    if (!last) return false;
    // The last bid must be at the three level with kind not below the major, or at the four level
    // with kind below it.
    const bool levelFits =
        (last->level == 3 && last->kind >= major) || (last->level == 4 && last->kind < major);
    // The hand must hold three or five of the major and exactly one short suit, a doubleton. The
    // sum with partner's minimum total must be exactly 24, and partner's total must still be a
    // range rather than a fixed value.
    return (len[major][seat] == 3 || len[major][seat] == 5) && onlyOneDoubleton(seat) &&
           hcp + s.WTpMin[partner] == 24 && s.WTpMin[partner] != s.WTpMax[partner] && levelFits;
}

// With IMP tactics a borderline hand of the seat to call counts one point more.
void borderlineUpgrade() {
    auto& f = Engine.features;
    // Both flags are cleared on every call, so they show only this call's upgrade.
    f.HcpUpgraded = f.TpUpgraded = 0;
    if (EngineOptions.ScoringTactics != 1) return;
    const int seat = Engine.auction.EngineAuction.SeatToCall & 3;
    const int partner = partnerOf(seat);
    const auto& s = inference();
    const auto& len = f.HandLength;
    const int hcp = f.HandHcp[seat];
    // Only hands of 6-18 hcp with at most 3 distribution points qualify, and never when a
    // nine-card major fit is already known.
    if (f.HandDp[seat] > 3 || hcp < 6 || hcp > 18) return;
    if (len[Hearts][seat] + s.WLenMin[Hearts][partner] >= 9 ||
        len[Spades][seat] + s.WLenMin[Spades][partner] >= 9) {
        return;
    }
    // After five or more calls a shape surplus adds a point to h, used only for the tests below.
    const bool late = Engine.auction.EngineAuction.CallsAfterOpening >= 5;
    const int h = hcp + (late && f.ShapeSurplus[seat] > 0 ? 1 : 0);
    // Partner's floor must be within 2 of its shown minimum, and the hands must meet exactly 24
    // hcp without passing 25 total, for example h 11 opposite a minimum of 13.
    const bool pointCase = s.HcpFloor[partner] + 2 >= s.WHcpMin[partner] &&
                           h + s.WHcpMin[partner] == 24 && h + s.WTpMin[partner] <= 25;
    if (!pointCase && !majorFitCase(seat, h)) return;

    const bool vulnerable = sideVulnerable(sideOf(seat), Engine.deals.BoardDeal.Vulnerability);
    // The neutral band is 9-15 hcp vulnerable and 10-14 not vulnerable.
    const bool inBand = vulnerable ? (hcp >= 9 && hcp <= 15) : (hcp >= 10 && hcp <= 14);
    if (!(f.PlusFeatures[seat] > 0 || (late && f.TrickSurplus[seat]) || inBand ||
          hasEightCardFit(seat))) {
        return;
    }
    // Only HandHcp rises; RuleHcp keeps the value before the upgrade.
    ++f.HandHcp[seat];
    f.HcpUpgraded = 1;
    const bool majorLength = len[Hearts][seat] >= 5 || len[Spades][seat] >= 5 ||
                             (len[Hearts][seat] >= 3 && s.WLenMin[Hearts][partner] >= 5) ||
                             (len[Spades][seat] >= 3 && s.WLenMin[Spades][partner] >= 5);
    // Total points rise only with major length in hand or shown opposite, and only while the
    // pair's minimum total stays at 24 or less.
    if (majorLength && f.HandTp[seat] + s.WTpMin[partner] <= 24) {
        ++f.HandTp[seat];
        f.TpUpgraded = 1;
    }
}

}  // namespace

// The tests run from grade 6 down and the first match wins. For example, KQJ gets 5 even when its
// points fall short of 7, and a holding of fewer than two cards is always 0.
int suitQuality(RankMask h) {
    const int n = cardCount(h);
    if (n < 2) return 0;
    const int p = maskPoints(h);
    const bool ace = h & kA, king = h & kK, queen = h & kQ, jack = h & kJ;
    const bool ten = h & kT, nine = h & k9, eight = h & k8;
    if (p >= 9) return 6;
    if (p >= 7 || held(h, kK | kQ | kJ)) return 5;
    if (held(h, kA | kQ | kT) || held(h, kA | kJ | kT) || held(h, kK | kQ | kT)) return 4;
    if (p >= 6) return 3;
    if (n >= 3 && (p >= 5 || (ace && ten) || (ace && !ten && n >= 7) || (king && jack) ||
                   (king && ten && nine) || (queen && jack) || (queen && ten && nine))) {
        return 3;
    }
    if (n >= 4 && jack && ten && nine) return 3;
    if (p >= 4 || king) return 2;
    if (n >= 3 && queen && ten) return 2;
    if (n >= 4 && (queen || (jack && ten) || (jack && nine))) return 2;
    if (n >= 5 && ten && nine) return 2;
    if (p >= 2 || (n >= 3 && p >= 1)) return 1;
    if (n >= 4 && ((ten && nine) || (ten && eight && !nine))) return 1;
    return 0;
}

void HandFeatures() {
    auto& f = Engine.features;
    std::array<SeatWork, 4> work;
    // Lengths, qualities and adjusted points of all seats must exist before PlayingTricks.
    // surplusAndTotal needs its HalfTricks, and borderlineUpgrade reads the totals and surpluses
    // that surplusAndTotal writes, so this order is required.
    for (int seat = 0; seat < 4; ++seat) {
        work[seat] = countSuits(seat);
        adjustPoints(seat, work[seat]);
    }
    // PlayingTricks reads the packed deal and lengths that the samplers also fill.
    Engine.dealer.PackedDeal = Engine.deals.WorkDeal.Deal;
    Engine.dealer.Evaluation.EvLen = f.HandLength;
    PlayingTricks();
    for (int seat = 0; seat < 4; ++seat) surplusAndTotal(seat, work[seat]);
    borderlineUpgrade();
}

}  // namespace quorvel::engine
