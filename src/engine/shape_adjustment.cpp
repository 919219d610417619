// ShapeAdjustment: points added to (or taken from) the total of the seat to call for its
// shape in the light of the auction: honours wasted in a suit partner is short in or the
// opponents hold, voids and singletons opposite partner's suits or in the opponents' suits,
// and a ruffing value in support of partner.
#include "engine/shape_adjustment.h"

#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

// Length and honour tests in this file mask a holding with this value.
constexpr RankMask kFourHonours = 0x0F;  // A K Q J

// A suit's cards with their count, so the tests below read length and honours without recounting.
struct Holding {
    RankMask cards;
    int length;

    bool singletonHonour() const { return length == 1 && (cards & kFourHonours); }
    bool singletonKingOrQueen() const {
        return length == 1 && (cards & (rankBit(King) | rankBit(Queen)));
    }
};

Holding holdingOf(int suit, int seat) {
    const RankMask cards = Engine.deals.WorkDeal.Deal[suit][seat];
    return Holding{cards, cardCount(cards)};
}

// Honours that may be wasted where partner is short or the opponents are long.
int wastedValues(const Holding& h, int suit, int seat) {
    // The holding is judged only when partner can hold at most one card of the suit, or when our
    // length plus both opponents' shown minimums reaches 12, e.g. 3 + 5 + 4. The second test needs
    // two or more cards, so a void or singleton gets past it only through partner's shortness.
    const auto& s = Engine.inference.SeatInference;
    const int lho = NextSeat[seat], rho = partnerOf(lho);
    const bool tested =
        s.WLenMax[suit][partnerOf(seat)] <= 1 ||
        (h.length >= 2 && h.length + s.WLenMin[suit][lho] + s.WLenMin[suit][rho] >= 12);
    if (!tested) return 0;
    const bool theirs = Engine.match.OpponentSuit[suit] != 0;
    const RankMask honours = h.cards & kFourHonours;
    // Once judged, a void or singleton scores -1 and a holding with no A K Q J scores +2. A lone
    // ace or lone jack among them scores +1. Each of these two positive scores is one less in a
    // suit an opponent has shown four of. Any other honour holding scores -1 when it is five long
    // or of suit quality 4 or more, else 0.
    if (h.length <= 1) return -1;
    if (honours == 0) return 2 - (theirs ? 1 : 0);
    if (honours == rankBit(Ace) || honours == rankBit(Jack)) return 1 - (theirs ? 1 : 0);
    const bool strong = h.length >= 5 || Engine.features.SuitQuality[suit][seat] >= 4;
    return strong ? -1 : 0;
}

// Voids and singletons.
int shortness(const Holding& h, int suit, int seat) {
    // A void in an opponents' suit scores +1 when partner has shown none, and -1 when partner has
    // shown three with a shown minimum of two. A void elsewhere scores -1 opposite exactly four
    // shown by partner and -2 opposite five or more. Doubletons and longer score 0.
    auto& m = Engine.match;
    const auto& s = Engine.inference.SeatInference;
    const int partner = partnerOf(seat);
    const int partnerMin = s.WLenMin[suit][partner];
    const bool partnerShown = partnerMin >= 3 && s.SLenMin[suit][partner] >= 2;
    const bool theirs = m.OpponentSuit[suit] != 0;
    if (h.length == 0) {
        if (theirs) return partnerMin == 0 ? 1 : partnerShown ? -1 : 0;
        return partnerMin == 4 ? -1 : partnerMin >= 5 ? -2 : 0;
    }
    if (h.length != 1) return 0;
    // A singleton outside the opponents' suits costs one opposite partner's five, unless it is the
    // king or queen.
    if (!theirs) return partnerMin >= 5 && !h.singletonKingOrQueen() ? -1 : 0;
    int adjust = 0;
    // A singleton in an opponents' suit partner has not shown scores +1. The first one in the pass
    // also takes off ShortHonourUpgrade, and ShortnessCounted keeps that to one deduction. A
    // singleton ace, king or queen cancels the +1 and the OpponentSingletons count that
    // ruffingValue reads.
    if (partnerMin == 0) {
        adjust = 1;
        if (!m.ShortnessCounted) {
            adjust -= Engine.features.ShortHonourUpgrade[seat];
            m.ShortnessCounted = 1;
        }
        ++m.OpponentSingletons;
        if (h.cards & (rankBit(Ace) | rankBit(King) | rankBit(Queen))) {
            --adjust;
            --m.OpponentSingletons;
        }
    }
    if (partnerShown && !h.singletonKingOrQueen()) --adjust;
    return adjust;
}

// A short suit beside a long fit with partner may ruff.
int ruffingValue(int seat) {
    // Worth at most one point. Counts suits where our length plus partner's shown minimum, less
    // FitFlags, reach eight. Also looks for a nine-card fit with three in each hand in TestStrain,
    // or in any suit when none is set.
    const auto& m = Engine.match;
    const auto& s = Engine.inference.SeatInference;
    const auto& f = Engine.features;
    const int partner = partnerOf(seat);
    const int type = EngineOptions.AggressivenessType;
    int fits = 0;
    bool longFit = false;
    for (int suit = 0; suit < 4; ++suit) {
        const int own = f.HandLength[suit][seat], theirs = s.WLenMin[suit][partner];
        if (own + theirs - Engine.auction.FitFlags[suit][partner] >= 8) ++fits;
        const bool candidate = m.TestStrain == NoStrain || m.TestStrain == suit;
        if (candidate && own >= 3 && theirs >= 3 && own + theirs >= 9) longFit = true;
    }
    // No ruffing value with two or more such fits, outside aggressiveness types 1 and 2, after an
    // opponents' singleton was counted, with ShapeSurplus above one, or without the nine-card fit.
    if (fits >= 2 || (type != 1 && type != 2) || m.OpponentSingletons != 0 ||
        f.ShapeSurplus[seat] > 1 || !longFit) {
        return 0;
    }
    // Only suits where partner has not shown four count. A void scores at once. A singleton scores
    // only with no ShapeSurplus, and a singleton king or queen only once the upgrade was taken off
    // or ShortHonourUpgrade is not 1.
    for (int suit = Spades; suit >= Clubs; --suit) {
        if (s.WLenMin[suit][partner] >= 4) continue;
        const Holding h = holdingOf(suit, seat);
        if (h.length == 0) return 1;
        if (h.length == 1 && f.ShapeSurplus[seat] == 0 &&
            (!h.singletonKingOrQueen() || m.ShortnessCounted == 1 ||
             f.ShortHonourUpgrade[seat] != 1)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void ShapeAdjustment() {
    // The counters are cleared first because shortness adds to them suit by suit and the later
    // checks read them. OpponentSuit is set before the loop because both helpers read it.
    auto& m = Engine.match;
    const auto& s = Engine.inference.SeatInference;
    const auto& f = Engine.features;
    const int seat = Engine.auction.EngineAuction.SeatToCall & 3;
    const int lho = NextSeat[seat], rho = partnerOf(lho);
    m.ShortnessCounted = 0;
    m.OpponentSingletons = 0;
    for (int suit = 0; suit < 4; ++suit) {
        m.OpponentSuit[suit] = s.WLenMin[suit][lho] >= 4 || s.WLenMin[suit][rho] >= 4;
    }

    int adjust = 0;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const Holding h = holdingOf(suit, seat);
        // In the strain under test only a singleton honour counts, +1, and only when the seat has
        // no ShortHonourUpgrade.
        if (suit == m.TestStrain) {
            if (h.singletonHonour() && f.ShortHonourUpgrade[seat] == 0) ++adjust;
            continue;
        }
        adjust += wastedValues(h, suit, seat);
        adjust += shortness(h, suit, seat);
    }
    // Uses partner's shown minimum total and the adjustment before ruffingValue. At 26 or more the
    // upgrade comes off here if shortness did not already take it, e.g. 13 + 1 + 12 + 0 = 26.
    const int total = f.HandTp[seat] + f.ShapeSurplus[seat] + s.WTpMin[partnerOf(seat)] + adjust;
    if (!m.ShortnessCounted && total >= 26) {
        adjust -= f.ShortHonourUpgrade[seat];
        m.ShortnessCounted = 1;
    }
    m.ShapeAdjust = static_cast<std::int8_t>(adjust + ruffingValue(seat));
}

}  // namespace quorvel::engine
