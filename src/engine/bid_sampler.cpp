// SampleDealsForBidding: one layout of the other three hands around the hand of the seat to
// call. Partner is dealt from its probable ranges, held a little tighter than the auction
// alone would (the simulation judges partner's likely hand, not every possible one); the
// opponents from their working ranges. Ace and king answers set partner's points and may
// place the missing kings. In the second half of the tries partner's minima are eased for the
// dealer, but every layout is still scored against the full ranges.
#include <algorithm>

#include "engine/deal_evaluation.h"
#include "engine/engine_options.h"
#include "engine/hand_features.h"
#include "engine/hidden_hands.h"
#include "engine/random_dealer.h"
#include "engine/sampling.h"

namespace quorvel::engine {
namespace {

using SuitSeatInts = std::array<std::array<int, 4>, 4>;
using SeatInts = std::array<int, 4>;

// The ranges the dealer is asked for and that every layout is scored against; trump 255 means no
// agreed suit, aceFlag that the caller holds an ace without having shown four.
struct BidRanges {
    SuitSeatInts lenMin{}, lenMax{};
    SeatInts hcpMin{}, hcpMax{}, tpMin{}, tpMax{};
    int caller = 0, partner = 0;
    int trump = 255;
    bool aceFlag = false;
};

const SeatInferenceRecord& inference() {
    return Engine.inference.SeatInference;
}

bool known(std::uint8_t fact) {
    return fact != kUnknown;
}

// The caller's own cards.
RankMask callerCards(const BidRanges& r, int suit) {
    // Reads the board deal, not the sampled layout, so the caller's hand stays fixed across tries.
    return Engine.deals.BoardDeal.Deal[suit][r.caller];
}

// The ranges of partner and of the opponents.
void seatRanges(BidRanges& r) {
    const auto& si = inference();
    const auto& fit = Engine.auction.FitFlags;
    // When coin(0x1000) comes up, the opponents' fit allowances are ignored for the whole request.
    const bool useFits = !coin(0x1000);
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == r.caller) {
            // The caller's hand is fixed; open ranges keep the dealer's sums clear of it.
            for (int suit = 0; suit < 4; ++suit) r.lenMax[suit][seat] = 13;
            r.hcpMax[seat] = r.tpMax[seat] = 40;
            continue;
        }
        if (seat == r.partner) {
            // Partner is held to its shown (S) minima, except in its side's first game strain,
            // where the working minimum applies.
            const int gameStrain = Engine.inference.FirstGameStrain[sideOf(seat)];
            for (int suit = 0; suit < 4; ++suit) {
                r.lenMin[suit][seat] =
                    suit == gameStrain ? si.WLenMin[suit][seat] : si.SLenMin[suit][seat];
                r.lenMax[suit][seat] = si.PLenMax[suit][seat];
            }
            r.hcpMin[seat] = si.PHcpMin[seat];
            r.hcpMax[seat] = si.PHcpMax[seat];
            r.tpMin[seat] = si.TpFloor[seat];
            r.tpMax[seat] = si.PTpMax[seat];
            continue;
        }
        for (int suit = 0; suit < 4; ++suit) {
            r.lenMin[suit][seat] = si.WLenMin[suit][seat];
            // Example: a working minimum of 4 with FitFlags 1 asks for at least 3, never below 0.
            if (useFits) r.lenMin[suit][seat] = std::max(r.lenMin[suit][seat] - fit[suit][seat], 0);
            r.lenMax[suit][seat] = si.WLenMax[suit][seat];
        }
        r.hcpMin[seat] = si.WHcpMin[seat];
        r.hcpMax[seat] = si.WHcpMax[seat];
        r.tpMin[seat] = si.WTpMin[seat];
        r.tpMax[seat] = si.WTpMax[seat];
    }
    for (int suit = 0; suit < 4; ++suit) {
        const int held = cardCount(callerCards(r, suit));
        // Example: the caller has shown four hearts but holds three, so partner needs one more
        // heart; a singleton or void in the caller's hand does not trigger this.
        if (held >= 2 && held < si.WLenMin[suit][r.caller]) ++r.lenMin[suit][r.partner];
    }
}

// Points from total points, the opponents' probable minima eased, partner's range held close.
void pointRanges(BidRanges& r) {
    const auto& si = inference();
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == r.caller) continue;
        // Example: tpMin 16 lifts hcpMin to at least 8 by the half, then to 11 (16 minus max(16/4,
        // 5)).
        r.hcpMin[seat] = std::max(r.hcpMin[seat], r.tpMin[seat] / 2);
        const int a = std::max(r.tpMin[seat] / 4, 5);
        if (r.tpMin[seat] - a >= 0) r.hcpMin[seat] = std::max(r.hcpMin[seat], r.tpMin[seat] - a);
    }
    const int p = r.partner;
    // An open partner maximum of 40 is capped at three above its minimum, and at no less than 8.
    if (r.hcpMax[p] >= 40) r.hcpMax[p] = std::max(r.hcpMin[p] + 3, 8);
    for (const int seat : {r.caller ^ 2, r.caller ^ 3}) {
        // For seats caller ^ 2 and caller ^ 3: when the probable minimum exceeds CHcpMin and the
        // working minimum does not exceed it, both points minima drop by one.
        if (si.PHcpMin[seat] > si.CHcpMin[seat] && si.WHcpMin[seat] <= si.PHcpMin[seat]) {
            r.hcpMin[seat] = std::max(r.hcpMin[seat] - 1, 0);
            r.tpMin[seat] = std::max(r.tpMin[seat] - 1, 0);
        }
    }
    const int a = std::max(r.tpMin[p] / 4, 3);
    // Example: tpMin 12, hcpMax 15, WDpMin 1: a is 3 and x is min(9, 13, 11) = 9, so hcpMin
    // becomes at least 9 and hcpMax then falls to 12.
    const int x = std::min({r.tpMin[p] - a, r.hcpMax[p] - 2, r.tpMin[p] - si.WDpMin[p]});
    r.hcpMin[p] = std::max(r.hcpMin[p], x);
    r.hcpMax[p] = std::max(r.hcpMax[p], r.hcpMin[p]);
    r.hcpMax[p] = std::min(r.hcpMax[p], std::max(r.hcpMin[p] + 3, 7));
    r.tpMax[p] = std::min(r.tpMax[p], std::max(r.tpMin[p] + 3, 7));
}

// Partner's answers to the ace and king asks.
void aceAnswers(BidRanges& r) {
    const auto& si = inference();
    const int p = r.partner;
    const int agreed = si.AgreedSuit;
    int callerAces = 0, callerKingsOutside = 0;
    for (int suit = 0; suit < 4; ++suit) {
        callerAces += (callerCards(r, suit) & rankBit(Ace)) != 0;
        if (suit != agreed) callerKingsOutside += (callerCards(r, suit) & rankBit(King)) != 0;
    }
    const bool trumpKing = agreed < 4 && (callerCards(r, agreed) & rankBit(King)) != 0;
    // Each shown king counts 3 points and each ace 4.
    const int kings = known(si.KingsShown[p]) ? 3 * si.KingsShown[p] : 0;
    int y = -1;
    if (known(si.AcesShown[p])) {
        y = 4 * si.AcesShown[p] + kings;
    } else if (known(si.KeyCardsLow[p])) {
        const int k = callerAces + (trumpKing ? 1 : 0);
        const int lowCount = si.KeyCardsLow[p];
        // KeyCardsHigh is taken only when it plus the caller's key cards fits within five.
        const int highCount = k + si.KeyCardsHigh[p] > 5 ? lowCount : si.KeyCardsHigh[p];
        // When partner answered key cards and the caller lacks the trump king, one of partner's
        // may be that king (3 points, not 4), so the count drops by one.
        const int less = lowCount != 0 && !trumpKing ? 1 : 0;
        const int y1 = 4 * lowCount - less + kings, y2 = 4 * highCount - less + kings;
        // Example: KeyCardsLow 1, KeyCardsHigh 4, caller with two aces and the trump king: k is 3,
        // 3 + 4 exceeds 5, so both counts are 1 and y is 4 plus the kings.
        y = y2 <= si.WHcpMax[p] ? y2 : y1;
    }
    if (y >= 0) {
        // The answers only widen partner's maxima, and never beyond the working maxima; y becomes
        // a minimum only when kings were shown.
        r.hcpMax[p] = std::max<int>(r.hcpMax[p], std::min<int>(y + 3, si.WHcpMax[p]));
        r.tpMax[p] = std::max<int>(r.tpMax[p], std::min<int>(y + 5, si.WTpMax[p]));
        if (known(si.KingsShown[p])) {
            r.hcpMin[p] = std::max(r.hcpMin[p], y);
            r.tpMin[p] = std::max(r.tpMin[p], y);
        }
    }
    if (!known(si.KingsShown[p])) return;
    const int k = callerKingsOutside + si.KingsShown[p];
    // When the caller's outside kings and partner's shown kings make four, or three after a
    // key-card answer, every king the caller lacks is forced into partner's hand.
    if (k == 4 || (known(si.KeyCardsLow[p]) && k == 3)) {
        for (int suit = 0; suit < 4; ++suit) {
            if (!(callerCards(r, suit) & rankBit(King))) {
                Engine.dealer.DealRequest.CardFlags[suit][King] =
                    static_cast<std::uint8_t>(kCardMustGo | p);
            }
        }
    }
}

// The dealer's request and the ranges every layout is scored against: the caller's cards
// fixed, the other seats' ranges from the inference, then points and ace answers.
BidRanges prepareRequest() {
    BidRanges r;
    r.caller = Engine.auction.EngineAuction.SeatToCall & 3;
    r.partner = partnerOf(r.caller);
    const int agreed = inference().AgreedSuit;
    r.trump = agreed < 4 ? agreed : 255;
    auto& request = Engine.dealer.DealRequest;
    // A fresh request, so no flags or ranges from an earlier request remain.
    request = DealRequestRecord{};
    request.HandSize = 13;
    Engine.dealer.EvTrumpSuit = static_cast<std::uint8_t>(r.trump);
    seatRanges(r);
    pointRanges(r);
    aceAnswers(r);
    for (int seat = 0; seat < 4; ++seat) {
        // Keeps each maximum at least its minimum after the adjustments, and tpMax at least
        // hcpMax.
        r.hcpMax[seat] = std::max(r.hcpMax[seat], r.hcpMin[seat]);
        r.tpMax[seat] = std::max({r.tpMax[seat], r.hcpMax[seat], r.tpMin[seat]});
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (callerCards(r, suit) & rankBit(rank)) {
                // Every card of the caller is pinned to the caller's seat through kCardMustGo.
                request.CardFlags[suit][rank] = static_cast<std::uint8_t>(kCardMustGo | r.caller);
                r.aceFlag = r.aceFlag || rank == Ace;
            }
        }
    }
    r.aceFlag = r.aceFlag && inference().AcesShown[r.caller] != 4;
    return r;
}

// The request the dealer gets; in the second half of the tries partner's minima are eased.
void setDealerRanges(const BidRanges& r, bool eased) {
    const auto& si = inference();
    auto& request = Engine.dealer.DealRequest;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            int lo = r.lenMin[suit][seat];
            // Example: partner's lenMin 5 with SLenMin 3 asks for 4 in the eased half; the
            // division rounds down.
            if (eased && seat == r.partner) lo = (lo + si.SLenMin[suit][seat]) / 2;
            request.LenMin[suit][seat] = byteIn(lo, 0, 13);
            request.LenMax[suit][seat] = byteIn(r.lenMax[suit][seat], 0, 13);
        }
        int lo = r.hcpMin[seat];
        if (eased && seat == r.partner) lo = (lo + si.HcpFloor[seat]) / 2;
        request.HCPMin[seat] = byteIn(lo, 0, 40);
        request.HCPMax[seat] = byteIn(r.hcpMax[seat], 0, 40);
    }
}

// Total points as the bidding counts them for a sampled hand.
int totalPoints(int seat) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    int t = ev.EvHCP[seat] + ev.EvDP[seat];
    if (ev.EvDP[seat] != 0 && EngineOptions.AggressivenessType <= 2) --t;
    const int halfTricks = Engine.features.HalfTricks[seat];
    // Example: 12 HCP with 12 half tricks gives 12 - 9 - 1 = 2 and adds 1; below 8 half tricks
    // nothing is added.
    const int extra = halfTricks - 3 * ev.EvHCP[seat] / 4 - 1;
    if (halfTricks >= 8 && extra >= 0) t += extra / 2;
    const int partner = partnerOf(seat);
    for (int suit = 0; suit < 4; ++suit) {
        const int fit = ev.EvLen[suit][seat] + si.WLenMin[suit][partner] -
                        Engine.auction.FitFlags[suit][partner];
        // Example: five cards held with partner's shown 4 and FitFlags 0 make 9, adding 1.
        t += std::max(fit - 8, 0);
    }
    return t;
}

// Ranges of every seat but the caller.
int rangePenalties(const BidRanges& r) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    int penalty = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == r.caller) continue;
        const bool partner = seat == r.partner;
        for (int suit = 0; suit < 4; ++suit) {
            // Partner's lengths weigh twice as much as the other seats'.
            penalty += (partner ? 4 : 2) * rangePenalty(ev.EvLen[suit][seat], r.lenMin[suit][seat],
                                                        r.lenMax[suit][seat]);
        }
        // Counted only for a partner seat not marked in HumanSeats, at 4 per missing point.
        if (partner && EngineOptions.HumanSeats[seat] == 0 && ev.EvHCP[seat] < si.CHcpMin[seat]) {
            penalty += 4 * (si.CHcpMin[seat] - ev.EvHCP[seat]);
        }
        // The HCP cap allows one point above the request, but not past WHcpMax for partner or
        // PHcpMax for the others.
        const int cap =
            std::min<int>(r.hcpMax[seat] + 1, partner ? si.WHcpMax[seat] : si.PHcpMax[seat]);
        const int weight = partner ? 2 : 1;
        penalty += weight * rangePenalty(ev.EvHCP[seat], r.hcpMin[seat], cap);
        penalty += weight * rangePenalty(totalPoints(seat), r.tpMin[seat],
                                         partner ? si.WTpMax[seat] : si.PTpMax[seat]);
        penalty += weight * rangePenalty(ev.EvDP[seat], si.WDpMin[seat], si.WDpMax[seat]);
    }
    return penalty;
}

// The answers to ace and king asks, and the key cards of a slam-going side.
int answerPenalties(const BidRanges& r) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    int penalty = 0;
    int checkedSide = -1;
    for (int seat = 0; seat < 4; ++seat) {
        if (known(si.AcesShown[seat])) {
            // A shown 4 is compared as 0 when the caller holds an ace, since partner then cannot
            // hold all four.
            const int shown = si.AcesShown[seat] == 4 && r.aceFlag ? 0 : si.AcesShown[seat];
            penalty += 16 * std::abs(ev.EvAces[seat] - shown);
        }
        if (known(si.KingsShown[seat]) && si.AgreedSuit != Notrump) {
            // The kings compared leave out the trump king, which the key-card count covers.
            penalty += 8 * std::abs(ev.EvKings[seat] - ev.EvTrumpKing[seat] - si.KingsShown[seat]);
        }
        if (r.trump < 4 && known(si.KeyCardsLow[seat])) {
            if (known(si.TrumpQueen[seat]) && si.TrumpQueen[seat] != ev.EvTrumpQueen[seat]) {
                penalty += 16;
            }
            const int keys = ev.EvAces[seat] + ev.EvTrumpKing[seat];
            // Example: an answer of 1 or 4 against 2 key cards in the layout costs 16 × min(1, 2)
            // = 16.
            if (keys != si.KeyCardsLow[seat] && keys != si.KeyCardsHigh[seat]) {
                penalty += 16 * std::min(std::abs(keys - si.KeyCardsLow[seat]),
                                         std::abs(keys - si.KeyCardsHigh[seat]));
            }
        }
        // Only the first seat that showed kings or the trump queen is checked, once for its side:
        // together they must hold all five key cards with a trump suit, all four aces without.
        if (checkedSide < 0 && (known(si.KingsShown[seat]) || known(si.TrumpQueen[seat]))) {
            checkedSide = sideOf(seat);
            const int a = seat, b = partnerOf(seat);
            const int aces = ev.EvAces[a] + ev.EvAces[b];
            const bool suit = r.trump < 4;
            const int all = suit ? aces + ev.EvTrumpKing[a] + ev.EvTrumpKing[b] : aces;
            if (all != (suit ? 5 : 4)) penalty += 16;
        }
    }
    return penalty;
}

// Controls a cue bid showed, and the length a competing side's high bids promised.
int auctionPenalties(const BidRanges& r) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    const auto& packed = Engine.dealer.PackedDeal;
    int penalty = 0;
    for (int suit = 0; suit < 4; ++suit) {
        for (int seat = 0; seat < 4; ++seat) {
            // Applies to a seat with a working minimum of 1 but no shown length, whose partner has
            // shown fewer than two and where seat ^ 2 or seat ^ 3 has shown four or more; each
            // such seat without the tested control costs 2.
            if (si.WLenMin[suit][seat] != 1 || si.SLenMin[suit][seat] != 0 ||
                si.WLenMin[suit][partnerOf(seat)] >= 2 ||
                std::max(si.WLenMin[suit][seat ^ 2], si.WLenMin[suit][seat ^ 3]) < 4) {
                continue;
            }
            const RankMask h = packed[suit][seat];
            const int n = ev.EvLen[suit][seat];
            const bool control = (h & 1) || ((h & 2) && n >= 2) || ((h & 4) && n >= 3);
            if (!control) penalty += 2;
        }
    }
    const int o1 = r.caller ^ 2, o2 = r.caller ^ 3;
    const auto& a = Engine.auction.EngineAuction;
    for (int suit = 0; suit < 4; ++suit) {
        if (si.WLenMin[suit][o1] == 0 || si.WLenMin[suit][o2] == 0 ||
            si.WLenMin[suit][o1] + si.WLenMin[suit][o2] < 8) {
            continue;
        }
        int level = 0;
        for (int i = 0; i < a.CallCount && i < kMaxCalls; ++i) {
            // The loop keeps the last bid of the suit by that side, so level is its latest level.
            if (a.CallKind[i] == suit && sideOf(a.CallSeat[i]) == sideOf(o1))
                level = a.CallLevel[i];
        }
        if (level < 3) continue;
        // Example: at the four level the caller's HCP plus partner's working minimum must reach
        // 21; with 14 + 8 and the pair holding eight cards the layout costs 2.
        const int need = level == 3 ? 22 : level == 4 ? 21 : 20;
        const int points = ev.EvHCP[r.caller] + si.WHcpMin[r.partner];
        if (points >= need && ev.EvLen[suit][o1] + ev.EvLen[suit][o2] < 9) penalty += 2;
    }
    return penalty;
}

int layoutPenalty(const BidRanges& r) {
    int penalty = 0;
    if (inference().OpeningBid.Seat != r.caller) penalty += Engine.dealer.Evaluation.EvOpeningSuit;
    penalty += rangePenalties(r) + answerPenalties(r) + auctionPenalties(r);
    // DealToMasks runs before auctionConsistencyWeight, which is counted six times.
    DealToMasks();
    penalty += 6 * auctionConsistencyWeight(r.caller, false);
    return penalty;
}

}  // namespace

void SampleDealsForBidding() {
    const BidRanges r = prepareRequest();
    const auto& si = inference();
    // At least one try, even when the parameter is 0 or negative.
    int budget = std::max<int>(Engine.levels.Parameters.BidSampleTries, 1);
    // Partner's ace or key-card answers double the tries.
    if (known(si.AcesShown[r.partner]) || known(si.KeyCardsLow[r.partner])) budget *= 2;
    BestLayout best;
    for (int attempt = 1; attempt <= budget; ++attempt) {
        // Example: a budget of 10 eases partner's minima on attempts 6 to 10.
        setDealerRanges(r, attempt > budget / 2);
        RandomDealer();
        EvaluateDeal();
        PackDeal();
        PlayingTricks();
        // A true offer ends sampling early; otherwise the last attempt restores the best layout
        // offered.
        if (best.offer(layoutPenalty(r))) break;
        if (attempt == budget) best.restore();
    }
    DealToMasks();
}

}  // namespace quorvel::engine
