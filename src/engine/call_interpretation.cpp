// The built-in interpretation: a call that the bidding tables do not explain is read by
// general bidding logic. Answers to ace asks, notrump bids, redoubles, doubles and passes are
// read here; suit bids in suit_bid_interpretation.cpp. Each reading narrows the caller's
// ranges in SeatInference, and the closing checks keep them consistent.
#include "engine/call_interpretation.h"

#include "engine/call_interpretation_detail.h"

namespace quorvel::engine {
namespace interpretation {
namespace {

SeatInferenceRecord& si() {
    return SI();
}

void setAlert(int number) {
    Engine.auction.Slots.AlertNumber = static_cast<std::uint16_t>(number);
}

// The flags the readings below use: the bid a double doubles; whether an opponent or partner
// made the last bid; whether the call raises partner, gives preference, or is strong (not at
// the last bid's level nor the cheapest one above it, a reverse, or after partner replied to
// an ask); whether a double or redouble still stands. The seat's point minima are kept for
// the closing checks.
void prepare(Reading& r) {
    auto& s = si();
    r.tpMin0 = s.WTpMin[r.s];
    r.tpFloor0 = s.TpFloor[r.s];
    r.hcpMin0 = s.WHcpMin[r.s];
    r.hcpFloor0 = s.HcpFloor[r.s];
    const Call c = r.call;
    if (c.kind == KindDouble) {
        for (int back : {1, 3}) {
            const Call d = callBack(r, back);
            if (d.isBid()) {
                r.doubledStrain = d.kind;
                r.doubledLevel = d.level;
                break;
            }
            if (back == 1 && d.kind != KindPass) break;
        }
    }
    if (c.isBid() || c.kind == KindPass) {
        for (int back = 1; back <= 6; ++back) {
            const Call b = callBack(r, back);
            if (!b.isBid()) continue;
            if (back % 2 == 1) r.oppBidLast = true;
            if (back == 2) r.partnerBidLast = true;
            const int k = b.level, bs = b.kind;
            r.fiveMinorOver3Nt = r.partnerBidLast && bs == Notrump && k == 3 && c.level == 5 &&
                                 isMinor(c.kind);
            r.raise = r.partnerBidLast && c.kind == bs;
            r.preference = r.partnerBidLast && c.isBid() && c.kind != bs && c.kind <= Spades &&
                           bs <= Spades && c.level == neededAfter(b, c.kind) &&
                           wmin(c.kind, r.p) >= 3 && wmin(bs, r.p) >= 3;
            bool decided = false;
            if (c.isBid() && c.kind < bs && c.kind <= Spades) {
                bool below = false;
                for (int t = 0; t < c.kind; ++t) below = below || wmin(t, r.s) >= 3;
                if (wmin(c.kind, r.s) < 3 && wmin(c.kind, r.p) < 3 && below) {
                    r.strong = true;
                    r.reverse = c.level <= k + 1;
                    decided = true;
                }
            }
            if (!decided) r.strong = !(c.level == k || (c.level == k + 1 && c.kind <= bs));
            break;
        }
        if (Engine.inference.ReplyMark[r.p] != 0) r.strong = true;
        r.oppBidLastRaw = r.oppBidLast;
        if (r.strong) r.oppBidLast = false;
    }
    // A double or redouble still stands.
    const Call prev = callBack(r, 1), prev2 = callBack(r, 2), prev3 = callBack(r, 3);
    if (prev.kind == KindRedouble) {
        r.doubleInPlay = true;
    } else if (prev.kind == KindDouble) {
        for (int back = 2; back <= 4; ++back) {
            const Call d = callBack(r, back);
            if (d.kind == KindPass && back < 4) continue;
            if (d.isBid()) {
                r.doubleInPlay = d.kind == Notrump || wmin(d.kind, seatBack(r, 1)) >= 3;
            }
            break;
        }
    } else if (prev.kind == KindPass && seatBack(r, 2) == r.p &&
               (prev2.kind == KindDouble || prev2.kind == KindRedouble)) {
        r.doubleInPlay = true;
        if (prev2.kind == KindDouble) {
            r.partnerDoubled = true;
            const Call d = prev3.kind == KindPass ? callBack(r, 5) : prev3;
            if (d.isBid()) {
                r.partnerDoubledStrain = d.kind;
                r.partnerDoubledLevel = d.level;
            }
        }
    } else if (prev.kind == KindPass && prev2.kind == KindPass &&
               (prev3.kind == KindDouble || prev3.kind == KindRedouble)) {
        r.doubleInPlay = true;
    }
    // An opponent's double that shows no length leaves a low raise competitive.
    if (prev.kind == KindDouble && sideOf(seatBack(r, 1)) != sideOf(r.s) && r.raise &&
        c.level <= 2) {
        for (int back = 2; back <= 4; ++back) {
            const Call d = callBack(r, back);
            if (!d.isBid()) continue;
            if (d.kind <= Spades && wmin(d.kind, seatBack(r, 1)) < 3) {
                r.oppBidLast = r.oppBidLastRaw = true;
            }
            break;
        }
    }
}

// Answers to the ace, key-card, king and trump-queen asks: they record what they show and set
// the alert (nothing when the answers are read by hand). True when the call was such an answer,
// or a 4C or 5C ace ask, and nothing more is read; a 5NT that continues the ask goes on to the
// notrump reading.
bool aceAnswer(Reading& r) {
    auto& s = si();
    const auto& sum = Sum();
    const Call c = r.call;
    const bool byHand = EngineOptions.BlackwoodByHand != 0;
    const int keyDigit = Engine.auction.ConventionDigits[1];
    const bool agreed = s.AgreedSuit <= Spades;
    auto keyCards = [&](int strain) {
        if (strain == Hearts || strain == Spades) {
            s.KeyCardsLow[r.s] = 2;
            s.KeyCardsHigh[r.s] = 5;
            s.TrumpQueen[r.s] = strain == Spades ? 1 : 0;
            setAlert(strain == Spades ? 1007 : 1006);
            return;
        }
        const bool zeroOrThree = (strain == Clubs) == (keyDigit == 0);
        s.KeyCardsLow[r.s] = zeroOrThree ? 0 : 1;
        s.KeyCardsHigh[r.s] = zeroOrThree ? 3 : 4;
        setAlert(zeroOrThree ? 1004 : 1005);
    };
    auto aces = [&](int count) {
        if (count == 0 && s.WHcpMax[r.s] >= 16 && s.WHcpMin[r.s] >= 12) count = 4;
        s.AcesShown[r.s] = static_cast<std::uint8_t>(count);
    };
    const bool partnerAsked = sum.FourNtStage == 1 && sum.AskedByPartner;
    if (partnerAsked && c.level == 5 && c.kind <= Spades && !r.oppBidLast) {
        if (byHand) return true;
        if (agreed) {
            keyCards(c.kind);
        } else {
            aces(c.kind);
        }
        return true;
    }
    if (partnerAsked && agreed && c.level == 6 && c.kind == s.AgreedSuit) {
        if (byHand) return true;
        Engine.inference.VoidAnswer = 1;
        keyCards(c.kind);
        for (int suit = Spades; suit >= Clubs; --suit) {
            if (s.WLenMax[suit][r.s] <= 1 && s.WLenMin[suit][r.s] == 0) {
                s.WLenMax[suit][r.s] = 0;
                break;
            }
        }
        return true;
    }
    if (sum.FourClubAsk == 1 && c.level == 4 && c.kind >= Diamonds && c.kind <= Notrump) {
        if (!byHand) aces(c.kind - 1);
        return true;
    }
    if (sum.FiveNtPosition == 1 && c.level == 6 && c.isBid() && seatBack(r, 2) == r.p &&
        callBack(r, 2) == Call{Notrump, 5}) {
        if (!byHand) s.KingsShown[r.s] = c.kind;
        return true;
    }
    if (sum.FourClubAsk == 2 && ((c.level == 5 && c.kind >= Diamonds && c.isBid()) ||
                                 c == Call{Clubs, 6})) {
        if (!byHand) s.KingsShown[r.s] = static_cast<std::uint8_t>(c.level == 6 ? 4 : c.kind - 1);
        return true;
    }
    if (sum.ReplyCode == 3 && c.level == 5 && (c.kind == Hearts || c.kind == Spades)) {
        if (!byHand) {
            s.TrumpQueen[r.s] = c.kind == Spades ? 1 : 0;
            setAlert(c.kind == Spades ? 1010 : 1009);
        }
        return true;
    }
    if (sum.ReplyCode == 4 && c.level == 5 && (c.kind == Spades || c.kind == Notrump)) {
        if (!byHand) {
            s.TrumpQueen[r.s] = c.kind == Notrump ? 1 : 0;
            setAlert(c.kind == Notrump ? 1010 : 1009);
        }
        return true;
    }
    if (c == Call{Notrump, 5} && sum.FourNtStage == 2 && !sum.AskedByPartner) {
        if (byHand) return true;
        if (!agreed) {
            if (s.AcesShown[r.p] != kUnknown) s.AcesShown[r.s] = clampByte(4 - s.AcesShown[r.p], 4);
        } else if (s.KeyCardsLow[r.p] != kUnknown) {
            s.KeyCardsLow[r.s] = clampByte(5 - s.KeyCardsHigh[r.p], 5);
            s.KeyCardsHigh[r.s] = clampByte(5 - s.KeyCardsLow[r.p], 5);
            s.TrumpQueen[r.s] = s.TrumpQueen[r.p] == kUnknown ? 1 : 1 - s.TrumpQueen[r.p];
        }
        // The 5NT continues the ask: the notrump step below still sets its forcing state.
        return false;
    }
    return c.kind <= Spades && Engine.auction.GerberAsk != 0;
}

// Partner's value in points for a notrump bid and a double.
int partnerValue(const Reading& r, bool sevenEighths) {
    const auto& s = si();
    if (sevenEighths) {
        return std::max(7 * std::max<int>(s.WTpMin[r.p], 4) / 8, static_cast<int>(s.WHcpMin[r.p]));
    }
    const int dp = s.WDpMin[r.p];
    const int tp = dp != 0 ? s.WTpMin[r.p] - dp + 1 : 0;
    return std::max({tp, static_cast<int>(s.WHcpMin[r.p]), 4});
}

bool eightCardFit(int a, int b) {
    for (int suit = 0; suit < 4; ++suit) {
        if (wmin(suit, a) + wmin(suit, b) >= 8) return true;
    }
    return false;
}

// A notrump bid. 4NT may alert as an ask; it and a 5NT that continues a key-card ask force
// and show the points a slam needs with partner's. Up to 6NT the points are raised to the
// level's target less partner's shown values and capped by the level's width. Except at 4NT
// and 5NT the bid denies a void, and (below 7NT) an eight-card fit in a major partner has
// shown.
void notrumpBid(Reading& r) {
    auto& s = si();
    const int level = r.call.level;
    const auto& sum = Sum();
    const bool keyCardFiveNt =
        level == 5 && (sum.FourNtStage == 2 || (sum.FourNtStage == 3 && s.TrumpQueen[r.p] == 1));
    const bool aceAsking = sum.FourNtStage != 0 || sum.FourClubAsk != 0;
    if (level == 4) {
        const int digit = Engine.auction.ConventionDigits[0];
        const int key = Engine.auction.ConventionDigits[1];
        if (digit == 2 || (digit == 1 && eightCardFit(r.s, r.p))) setAlert(key == 0 ? 1002 : 1003);
    }
    if (level == 4 || keyCardFiveNt) Engine.auction.ForcingState[sideOf(r.s)] = 1;
    if (level != 4 && level != 5) {
        for (int suit = 0; suit < 4; ++suit) {
            if (s.WLenMax[suit][r.s] != 0) raiseTo(s.WLenMin[suit][r.s], 1, 13);
        }
    }
    if (level == 7) return;
    const bool sevenEighths = level == 1 || level == 2 || level == 5 ||
                              (level == 3 && r.strong && !isHuman(r.s));
    const int v = partnerValue(r, sevenEighths);
    static constexpr int kTarget[8] = {0, 19, 22, 23, 23, 29, 31, 0};
    int target = kTarget[level];
    if (level == 2 && r.raise) ++target;
    if (level == 5 && aceAsking) target = 23;
    if (level >= 3 && level <= 6) {
        if (!(Engine.inference.ExtraCredited[r.s] && !r.strong)) target += level == 3 ? 1 : 2;
        Engine.inference.ExtraCredited[r.s] = 1;
    }
    int increase = std::min(target - s.WHcpMin[r.s] - v, s.WHcpMax[r.s] - s.WHcpMin[r.s]);
    if (increase > 0) {
        if (r.doubleInPlay && !r.partnerDoubled) increase -= 2;
        if (increase > 0) {
            s.WHcpMin[r.s] = clampByte(s.WHcpMin[r.s] + increase, 40);
            s.HcpFloor[r.s] = clampByte(s.HcpFloor[r.s] + increase, 40);
        }
    }
    raiseTo(s.WHcpMin[r.s], 2);
    raiseTo(s.HcpFloor[r.s], 2);
    raiseTo(s.WTpMin[r.s], s.WHcpMin[r.s]);
    raiseTo(s.TpFloor[r.s], s.HcpFloor[r.s]);
    if (level == 4 || keyCardFiveNt) {
        const int tp = (level == 4 ? 30 : 31) - s.WTpMin[r.p];
        raiseTo(s.WTpMin[r.s], tp);
        raiseTo(s.WTpMax[r.s], tp + 4);
    }
    static constexpr int kWidth[8] = {0, 3, 2, 4, 40, 0, 4, 40};
    int width = kWidth[level];
    if (level == 2 && r.raise) width = 1;
    if (level == 5 && aceAsking) width = 40;
    lowerTo(s.WHcpMax[r.s], s.WHcpMin[r.s] + width);
    lowerTo(s.WTpMax[r.s], s.WHcpMax[r.s] + 3);
    if (level != 4 && level != 5) {
        for (int suit : {Hearts, Spades}) {
            const int pm = wmin(suit, r.p);
            if (pm < 2) continue;
            const int own = wmin(suit, r.s);
            lowerTo(s.WLenMax[suit][r.s], std::max({7 - pm, own, 1}));
            lowerTo(s.SLenMax[suit][r.s], std::max({8 - pm, own, 1}));
        }
    }
}

// A redouble shows at least six points (four at the floor).
void redouble(Reading& r) {
    auto& s = si();
    raiseTo(s.WTpMin[r.s], 6);
    raiseTo(s.WHcpMin[r.s], 6);
    raiseTo(s.TpFloor[r.s], 4);
    raiseTo(s.HcpFloor[r.s], 4);
}

// Suits that neither side owns.
int unbidSuits() {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit) n += Sum().SuitOwner[suit] == 0;
    return n;
}
bool shownThreeSomewhere(int seat) {
    for (int suit = 0; suit < 4; ++suit) {
        if (smin(suit, seat) >= 3) return true;
    }
    return false;
}

// A double. Of a suit the opponents have shown little of, it is for penalty. A low double of
// a suit the doubler has not shown, while partner has shown nothing, no fit is known and
// enough suits are unbid, is for takeout: points by the level and length in the unbid suits.
// Any other double is for penalty.
void doubleCall(Reading& r) {
    auto& s = si();
    const int d = r.doubledStrain, k = r.doubledLevel;
    if (d > Notrump || k == 0) return;
    if (d <= Spades && wmin(d, r.s ^ 2) < 3 && wmin(d, r.s ^ 3) <= 3) {
        r.unsupported = true;
        penaltyRule(r, d, k);
        return;
    }
    const int unbid = unbidSuits();
    const bool own3 = shownThreeSomewhere(r.s);
    if (s.WTpMin[r.p] == 0 && k <= 3 && d <= Spades && smin(d, r.s) < 3 &&
        !eightCardFit(r.s, r.p) && (unbid >= 2 || (unbid == 1 && own3))) {
        const int a = 3 * k + d + 5 + (vulnerable(sideOf(r.s)) ? 1 : 0);
        raiseTo(s.WTpMin[r.s], a + 2);
        raiseTo(s.WHcpMin[r.s], a);
        raiseTo(s.TpFloor[r.s], a);
        raiseTo(s.HcpFloor[r.s], a - 2);
        const bool strict = unbid == 1 || (unbid == 2 && !own3);
        for (int suit = 0; suit < 4; ++suit) {
            if (Sum().SuitOwner[suit] == 0) {
                raiseTo(s.WLenMin[suit][r.s], strict ? 4 : 3, 13);
                raiseTo(s.SLenMin[suit][r.s], strict ? 3 : 2, 13);
            } else if (wmin(suit, r.s) == 3 && smin(suit, r.s) == 3) {
                s.WLenMin[suit][r.s] = 4;
            }
        }
        return;
    }
    penaltyRule(r, d, k);
}

// A pass. Passing partner's suit bid shows some support for it (seven trumps together after
// a key-card sequence), and passing a minor denies a major fit. While a double stands nothing
// more is read, except that passing partner's double of a suit partner has not shown converts
// it for penalty. Otherwise the pass caps the seat's points below what bidding on would need:
// in an eight-card fit the total points, else the high-card points by the last bid's level.
void passCall(Reading& r) {
    auto& s = si();
    const auto& sum = Sum();
    const Call prev = callBack(r, 1);
    // q: partner's last call.
    Call q{KindPass, 0};
    int qBack = 0;
    for (int back = 2; back <= r.pos; back += 4) {
        if (seatBack(r, back) == r.p) {
            q = callBack(r, back);
            qBack = back;
            break;
        }
    }
    if (q.kind <= Spades && !prev.isBid()) {
        const int pm = wmin(q.kind, r.p);
        const bool keyCard = (sum.FourNtStage == 2 && q.level == 5) ||
                             (sum.FiveNtPosition == 2 && q.level == 6);
        bool raised = false;
        if (keyCard && wmin(q.kind, r.s) < 7 - pm) {
            s.WLenMin[q.kind][r.s] = clampByte(7 - pm, 13);
            raised = true;
        }
        if (!raised && !keyCard) {
            if (pm >= 4) raiseTo(s.WLenMin[q.kind][r.s], 6 - pm, 13);
            if (isMinor(q.kind)) {
                for (int major : {Hearts, Spades}) {
                    const int cap = std::max(7 - wmin(major, r.p), static_cast<int>(wmin(major, r.s)));
                    lowerTo(s.WLenMax[major][r.s], std::max(cap, 0));
                }
            }
        }
    }
    if (r.doubleInPlay) {
        if (r.partnerDoubled && r.partnerDoubledStrain <= Spades && r.partnerDoubledLevel < 6 &&
            smin(r.partnerDoubledStrain, r.p) < 3) {
            r.unsupported = false;
            penaltyRule(r, r.partnerDoubledStrain, r.partnerDoubledLevel);
        }
        return;
    }
    (void)qBack;
    Call chosen = prev;
    bool doubleInR = false;
    if (chosen.kind == KindDouble) {
        chosen = Call{KindPass, 0};
        doubleInR = true;
    }
    if (chosen.kind == KindPass && q.kind == KindPass) {
        if (doubleInR) return;
        chosen = callBack(r, 3);
    }
    int qStrain = q.kind;
    if (chosen.kind != KindPass) {
        for (int suit = Spades; suit >= Clubs; --suit) {
            if (wmin(suit, r.s) + wmin(suit, r.p) < 8) continue;
            if (isMajor(suit) || q.kind != Notrump) qStrain = suit;
            break;
        }
    }
    if (q.isBid() && qStrain <= Spades && wmin(qStrain, r.s) + wmin(qStrain, r.p) >= 8) {
        const bool chosenBid = chosen.isBid();
        int h = chosen.kind == KindPass ? 0 : std::max<int>(chosen.level, 1);
        if (chosen.kind != KindPass && chosen.kind >= qStrain) ++h;
        const int level = std::max<int>(q.level + 1, h);
        if (level < 6) {
            int target;
            if (isMinor(qStrain)) {
                target = level == 5 ? 27 : level == 4 ? 25 : 23;
            } else {
                target = level == 5 ? (chosenBid ? 27 : 29) : level == 4 ? 24 : 22;
            }
            if (chosenBid) {
                --target;
                s.WLenMax[qStrain][r.s] = clampByte(wmin(qStrain, r.s) + 1, 13);
            }
            lowerTo(s.WTpMax[r.s], std::max(target - s.WTpMin[r.p], 0));
        }
        raiseTo(s.WTpMax[r.s], s.WTpMin[r.s]);
        return;
    }
    const int l = chosen.kind != KindPass ? chosen.level : q.level;
    int target = -1;
    if (q.kind == Notrump && q.isBid()) {
        static constexpr int kAfterNt[8] = {22, 22, 24, 32, 32, 32, 36, -1};
        target = kAfterNt[q.level];
    } else {
        static constexpr int kByLevel[8] = {20, 20, 24, 27, 33, 33, 36, -1};
        target = kByLevel[std::clamp(l, 0, 7)];
    }
    if (target >= 0) {
        lowerTo(s.WHcpMax[r.s], std::max(target - s.WHcpMin[r.p], 0));
        raiseTo(s.WHcpMax[r.s], s.WHcpMin[r.s]);
    }
    lowerTo(s.WHcpMax[r.s], s.WTpMax[r.s]);
}

// The closing checks keep the seat's ranges consistent: every maximum at most 40, every
// minimum and floor within its maximum, the bid suit's length minima within their maxima.
// Unless the call was strong or a cue bid: a notrump bid up to 3NT under a force claims three
// points less (never less than before it); a call other than notrump made while a double
// stands or under a one-round force, and a suit bid below game under a game force, give back
// the points they claimed.
void closingChecks(Reading& r) {
    auto& s = si();
    const int seat = r.s;
    for (auto* field : {&s.WHcpMax, &s.WTpMax, &s.WDpMax}) lowerTo((*field)[seat], 40);
    lowerTo(s.WHcpMin[seat], s.WHcpMax[seat]);
    lowerTo(s.WTpMin[seat], s.WTpMax[seat]);
    lowerTo(s.WDpMin[seat], s.WDpMax[seat]);
    lowerTo(s.HcpFloor[seat], s.WHcpMax[seat]);
    lowerTo(s.TpFloor[seat], s.WTpMax[seat]);
    const Call c = r.call;
    if (c.kind <= Spades) {
        auto& wm = s.WLenMin[c.kind][seat];
        if (wm > s.WLenMax[c.kind][seat]) {
            wm = s.WLenMax[c.kind][seat];
            Engine.auction.FitFlags[c.kind][seat] = 0;
        }
        auto& sm = s.SLenMin[c.kind][seat];
        sm = clampByte(std::clamp<int>(sm, std::max(wm - 1, 0), wm), 13);
        lowerTo(sm, s.SLenMax[c.kind][seat]);
    }
    if (r.strong || r.cueMark != 0) return;
    auto restore = [&] {
        s.WTpMin[seat] = clampByte(r.tpMin0, 40);
        s.TpFloor[seat] = clampByte(r.tpFloor0, 40);
        s.WHcpMin[seat] = clampByte(r.hcpMin0, 40);
        s.HcpFloor[seat] = clampByte(r.hcpFloor0, 40);
    };
    const int f = r.forcingAtCall;
    if (c.kind == Notrump && c.level <= 3 && (f == 1 || f == 2)) {
        for (auto* field : {&s.WHcpMin, &s.HcpFloor, &s.WTpMin, &s.TpFloor}) {
            (*field)[seat] = clampByte((*field)[seat] - 3, 40);
        }
        if (s.WHcpMin[seat] < r.hcpMin0) restore();
        return;
    }
    const bool belowGame = c.kind <= Spades && (isMajor(c.kind) ? c.level <= 4 : c.level <= 5);
    if ((c.kind != Notrump && (r.doubleInPlay || f == 1)) || (belowGame && f == 2)) restore();
}

}  // namespace

// The penalty rule of a double of (strain, level), also read into a converting pass.
void penaltyRule(Reading& r, int d, int k) {
    auto& s = si();
    int a = 24 - 2 * k;
    if (isHuman(r.s) && EngineOptions.LightPenaltyDouble) a -= 3;
    if (d == Notrump) a -= 2;
    if (r.unsupported) {
        a -= isHuman(r.s) ? 4 + wmin(d, r.s) : (k >= 5 ? 2 : 0);
    } else if (d <= Spades) {
        const int own = smin(d, r.s) >= 4 ? smin(d, r.s) : smin(d, r.p);
        a -= own >= 5 ? 3 : own == 4 ? 1 : 0;
    }
    int v = std::max<int>(s.WTpMin[r.p] >= 2 ? s.WTpMin[r.p] - 2 : 0, s.WHcpMin[r.p]);
    if (v < 3) v = 3;
    a = std::max(a - v, 3);
    raiseTo(s.WTpMin[r.s], a);
    raiseTo(s.WHcpMin[r.s], a);
    raiseTo(s.TpFloor[r.s], a - 2);
    raiseTo(s.HcpFloor[r.s], a - 2);
    if (d > Spades || smin(d, r.p) > 3) return;
    const bool partnerNoPoints = s.WTpMin[r.p] == 0 && s.WHcpMin[r.p] == 0;
    int n;
    if (smin(d, r.p) == 3) {
        if (k > 2) return;
        n = 3;
    } else {
        static constexpr int kNeeded[8] = {0, 5, 4, 3, 3, 3, 0, 0};
        if (k > 5) return;
        n = kNeeded[k];
        if ((k == 3 || k == 4) && partnerNoPoints) n = 4;
    }
    const int wanted = std::max<int>(wmin(d, r.s), n) + (r.unsupported ? 1 : 0);
    raiseTo(s.WLenMin[d][r.s], wanted, 13);
    if (k > 4 && !r.unsupported) return;
    int shown = k == 1 ? 4 : k == 2 ? 3 : 2;
    shown += (partnerNoPoints ? 1 : 0) + (r.unsupported ? 1 : 0);
    raiseTo(s.SLenMin[d][r.s], shown, 13);
    raiseTo(s.PLenMin[d][r.s], shown, 13);
}

}  // namespace interpretation

void InferFromAuction() {
    using namespace interpretation;
    Reading r;
    const auto& rec = Rec();
    r.pos = rec.CallCount;
    r.s = rec.SeatToCall & 3;
    r.p = r.s ^ 1;
    r.call = Call{rec.CallKind[r.pos], rec.CallLevel[r.pos]};
    r.forcingAtCall = Engine.auction.ForcingState[sideOf(r.s)];
    prepare(r);
    if (aceAnswer(r)) {
        closingChecks(r);
        return;
    }
    switch (r.call.kind) {
        case Notrump:
            notrumpBid(r);
            break;
        case KindRedouble:
            redouble(r);
            break;
        case KindDouble:
            doubleCall(r);
            break;
        case KindPass:
            passCall(r);
            break;
        default:
            interpretSuitBid(r);
            break;
    }
    closingChecks(r);
}

}  // namespace quorvel::engine
