// The built-in reading of a suit bid outside the tables: a trump-queen ask, a cue or control
// bid, a new suit, support or a rebid; then what the bid denies in the majors and the points
// its level shows against what partner has shown.
#include "engine/call_interpretation_detail.h"

namespace quorvel::engine::interpretation {
namespace {

SeatInferenceRecord& si() {
    return SI();
}
// This returns a reference, so writes land in the auction's shared fit flags.
std::uint8_t& fitFlag(int suit, int seat) {
    return Engine.auction.FitFlags[suit][seat];
}

struct SuitFacts {
    int c = 0, l = 0;
    bool majorFit = false, minorFit = false;
    // c and l are the call's kind and level as set by interpretSuitBid; majorFit and minorFit are
    // pairFit over the four suits.
    int f = 0;  // the fit length without the fit flags
};

bool pairFit(const Reading& r, int suit) {
    // Both seats' working minimums are summed, so 5+3 is enough.
    return wmin(suit, r.s) + wmin(suit, r.p) >= 8;
}

bool fourOfMajorOrHigher(const Call& c) {
    // Any call at level 5 or higher qualifies, whatever its kind.
    return (isMajor(c.kind) && c.level >= 4) || c.level >= 5;
}

// The natural new suit.
void naturalNewSuit(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    const auto& sum = Sum();
    // A suit partner has shown fewer than two cards in gets mark 2, except after partner's first
    // overcall with a direct double.
    r.newSuitMark = wmin(c, r.p) < 2 ? 2 : 1;
    if (wmin(c, r.p) < 2 && sum.FirstOvercaller == r.p && sum.DirectDouble) r.newSuitMark = 1;
    raiseTo(s.WLenMin[c][r.s], 4, 13);
    raiseTo(s.SLenMin[c][r.s], 4, 13);
    const bool outsideForcing = r.forcingAtCall == 0;
    const bool longer = (r.strong && !r.reverse) || (l >= 4 && outsideForcing);
    // Example: not strong, level 4 outside forcing gives max(5,5) = 5; strong at level 4 gives 6.
    if (longer) {
        raiseTo(s.WLenMin[c][r.s], std::max(l + (r.strong ? 2 : 1), 5), 13);
        fitFlag(c, r.s) = 1;
    }
    if (c == Clubs) {
        // Bidding clubs lifts a three-card diamond minimum to four.
        if (s.WLenMin[Diamonds][r.s] == 3) s.WLenMin[Diamonds][r.s] = 4;
        if (s.SLenMin[Diamonds][r.s] == 3) s.SLenMin[Diamonds][r.s] = 4;
    }
    // Lower-ranked suits shown at exactly three in both minimums become four.
    for (int suit = 0; suit < c; ++suit) {
        if (wmin(suit, r.s) == 3 && smin(suit, r.s) == 3) {
            s.WLenMin[suit][r.s] = 4;
            fitFlag(suit, r.s) = 1;
        }
    }
    if (r.strong || (l >= 4 && outsideForcing)) {
        for (int suit = 0; suit < 4; ++suit) {
            // For a major, the other suits are affected; for diamonds, clubs; for clubs, diamonds.
            // A four-card minimum there becomes five.
            const bool among = isMajor(c) ? suit != c
                                          : (c == Diamonds ? suit == Clubs : suit == Diamonds);
            if (!among || wmin(suit, r.s) != 4) continue;
            s.WLenMin[suit][r.s] = 5;
            fitFlag(suit, r.s) = 1;
            raiseTo(s.SLenMin[suit][r.s], 4, 13);
        }
    }
    // The seat's own first bid was a one-level suit.
    for (int i = 0; i < Rec().CallCount; ++i) {
        // This applies only when the first non-pass call in the record is this seat's one-level
        // suit other than c.
        if (Rec().CallKind[i] == KindPass) continue;
        if ((Rec().CallSeat[i] & 3) != r.s || Rec().CallKind[i] > Spades || Rec().CallLevel[i] != 1)
            break;
        const int o = Rec().CallKind[i];
        if (o == c) break;
        if (s.WLenMin[c][r.s] >= 6) --s.WLenMin[c][r.s];
        const bool enough = wmin(c, r.s) >= 5 && (isMajor(c) || r.reverse || l >= 3);
        if (enough && wmin(o, r.s) < 5) {
            s.WLenMin[o][r.s] = 5;
            fitFlag(o, r.s) = 1;
            raiseTo(s.SLenMin[o][r.s], 4, 13);
        }
        break;
    }
    int fours = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (wmin(suit, r.s) >= 4) fours += wmin(suit, r.s);
    }
    // Two four-card-plus suits already shown (total 8 or more) skip the length-by-level rule
    // below.
    if (fours >= 8) return;
    int e = 0;
    for (int suit = 0; suit < 4; ++suit) {
        // Partner showing seven cards, or six with a double in play, asks one card more of this
        // bid.
        if (wmin(suit, r.p) >= 7 || (wmin(suit, r.p) == 6 && r.doubleInPlay)) e = 1;
    }
    fitFlag(c, r.s) = 0;
    const int strong = r.strong ? 1 : 0;
    // Example: strong at level 4 with e 0 gives working 7 and second 6; at level 5 opposite a
    // partner short in c, 7+strong and 6+strong.
    if (l == 2 || l == 3) {
        raiseTo(s.WLenMin[c][r.s], 5 + e, 13);
    } else if (l == 4) {
        raiseTo(s.WLenMin[c][r.s], 6 + e + strong, 13);
        raiseTo(s.SLenMin[c][r.s], 5 + e + strong, 13);
    } else if (l >= 5) {
        if (wmin(c, r.p) < 2) {
            raiseTo(s.WLenMin[c][r.s], 7 + strong, 13);
            raiseTo(s.SLenMin[c][r.s], 6 + strong, 13);
        } else {
            raiseTo(s.WLenMin[c][r.s], 6, 13);
            raiseTo(s.SLenMin[c][r.s], 6, 13);
        }
    }
}

// A cue bid in the opponents' suit.
void cueBid(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    // Marking the cue also clears doubleInPlay and oppBidLast, which totalPoints reads below.
    r.cueMark = 2;
    r.doubleInPlay = false;
    r.oppBidLast = false;
    Engine.inference.StrainMarked[c] = 1;
    if (l <= 5) {
        Engine.auction.ForcingState[sideOf(r.s)] = 1;
        Engine.auction.Slots.AlertNumber = 1001;
    }
    // A low cue from a non-human seat, with a suit of SuitOwner 1 where neither partner has four,
    // shows a partial holding in c (minimums 3 and 2).
    if (l <= 3 && !isHuman(r.s)) {
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == c || Sum().SuitOwner[suit] != 1) continue;
            if (wmin(suit, r.s) < 4 && wmin(suit, r.p) < 4) {
                raiseTo(s.WLenMin[c][r.s], 3, 13);
                raiseTo(s.SLenMin[c][r.s], 2, 13);
                break;
            }
        }
    }
    if (x.majorFit) return;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == c) continue;
        bool noneAbove2 = true;
        for (int seat = 0; seat < 4; ++seat) noneAbove2 = noneAbove2 && wmin(suit, seat) <= 2;
        // For a low cue, a suit where no seat has shown more than two, and this seat may hold two,
        // gets minimums 2 and 1.
        if (l < 4 && noneAbove2 && s.WLenMax[suit][r.s] >= 2) {
            raiseTo(s.WLenMin[suit][r.s], 2, 13);
            raiseTo(s.SLenMin[suit][r.s], 1, 13);
        } else if (isMajor(suit) && smin(suit, r.p) >= 4) {
            // A cap of 7 minus partner's length denies a fit: a partner with five leaves at most
            // two.
            const int cap = 7 - wmin(suit, r.p);
            if (wmin(suit, r.s) <= cap) {
                lowerTo(s.WLenMax[suit][r.s], cap);
                lowerTo(s.SLenMax[suit][r.s], cap);
            }
        } else if (noneAbove2) {
            lowerTo(s.WLenMax[suit][r.s], 5);
            lowerTo(s.SLenMax[suit][r.s], 6);
        }
    }
}

enum class Next { Denials, Points, End };

// A suit new for the side.
Next newSuit(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    // Bidding five at FourNtStage 2 without a major fit is forcing and reads as points only.
    if (l == 5 && Sum().FourNtStage == 2 && !x.majorFit) {
        Engine.auction.ForcingState[sideOf(r.s)] = 1;
        r.oppBidLast = false;
        return Next::Points;
    }
    const bool anyFit = x.majorFit || x.minorFit;
    if (r.cueOfTheirSuit) {
        const bool natural =
            (l <= 3 && !r.strong &&
             (r.doubleInPlay || (s.WTpMin[r.s] <= 5 && !r.oppBidLast && !anyFit))) ||
            (l >= 4 && !isHuman(r.s) && !anyFit);
        if (natural) {
            // Example: level 2 opposite a partner with 2 cards gives min(6,6) = 6 working and 5
            // second.
            const int w = std::min(l + 4, std::max(8 - wmin(c, r.p), 1));
            raiseTo(s.WLenMin[c][r.s], w, 13);
            raiseTo(s.SLenMin[c][r.s], w - 1, 13);
            return Next::Points;
        }
        cueBid(r, x);
        return Next::Points;
    }
    // A new suit beside a known fit is a cue or control bid, not a length showing.
    if (x.majorFit || (x.minorFit && l >= 4 && !(r.strong && !r.reverse))) {
        r.cueMark = 2;
        r.oppBidLast = false;
        if (l <= 5) {
            Engine.auction.ForcingState[sideOf(r.s)] = 1;
            Engine.auction.Slots.AlertNumber = 1001;
        }
        return Next::Points;
    }
    naturalNewSuit(r, x);
    return Next::Denials;
}

// Support of partner's suit, or a rebid of our own.
Next shownSuit(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    const int pm = wmin(c, r.p);
    // With eight known between the pair, the bid adds no length; the second minimum copies the
    // working one.
    if (wmin(c, r.s) + pm >= 8) {
        fitFlag(c, r.s) = 0;
        s.SLenMin[c][r.s] = s.WLenMin[c][r.s];
        return isMajor(c) ? Next::Points : Next::Denials;
    }
    const int own = wmin(c, r.s);
    if (own < 3 || (own == 3 && pm >= 2)) {
        // Without three cards from partner, this is read as a new suit.
        if (pm < 3) return newSuit(r, x);
        if (fitFlag(c, r.s)) {
            fitFlag(c, r.s) = 0;
        } else {
            if ((isMajor(c) && l == 4) || (!r.strong && !r.raise)) fitFlag(c, r.s) = 1;
            // Example: own 2 opposite partner's 3 gives w = max(3,5) = 5.
            int w = std::max(own + 1, 8 - pm);
            if (w < 2 && l >= 5) ++w;
            s.WLenMin[c][r.s] = clampByte(w, 13);
            if (l >= 5 && w <= 2) s.SLenMin[c][r.s] = clampByte(w, 13);
        }
        raiseTo(s.SLenMin[c][r.s], 7 - pm, 13);
        if (r.strong) s.SLenMin[c][r.s] = clampByte(s.SLenMin[c][r.s] + 1, 13);
        // A five-card working minimum resting on the flag, with partner's three at level 4 or
        // lower, drops back to four.
        if (wmin(c, r.s) == 5 && fitFlag(c, r.s) && pm == 3 && l <= 4) {
            s.WLenMin[c][r.s] = 4;
            s.SLenMin[c][r.s] = 4;
            fitFlag(c, r.s) = 0;
        }
        return Next::Denials;
    }
    bool fiveCardCase = false;
    if ((own == 3 && pm <= 1) || own == 4) {
        bool otherLong = false;
        for (int suit = 0; suit < 4; ++suit) {
            if (suit != c && wmin(suit, r.s) >= (l == 3 ? 4 : 5)) otherLong = true;
        }
        // The five-card case needs level 3 or more, no forcing, partner void at level 3 (at most
        // one card higher), and no other long suit.
        if (l >= 3 && r.forcingAtCall == 0 && pm <= (l == 3 ? 0 : 1) && !otherLong) {
            fiveCardCase = true;
            raiseTo(s.WLenMin[c][r.s], 5, 13);
            raiseTo(s.SLenMin[c][r.s], 5, 13);
            raiseTo(s.PLenMin[c][r.s], 5, 13);
        } else {
            raiseTo(s.WLenMin[c][r.s], 4, 13);
            raiseTo(s.SLenMin[c][r.s], 4, 13);
            return Next::Denials;
        }
    }
    r.rebidMark = pm >= 2 ? 1 : 2;
    // Only the seat's first non-pass call within the first four records is checked. A different
    // one-level suit shown at three or four now shows five.
    for (int i = 0; i < std::min<int>(4, Rec().CallCount); ++i) {
        if ((Rec().CallSeat[i] & 3) != r.s || Rec().CallKind[i] == KindPass) continue;
        const int o = Rec().CallKind[i];
        if (o <= Spades && o != c && Rec().CallLevel[i] == 1 &&
            (wmin(o, r.s) == 3 || wmin(o, r.s) == 4)) {
            s.WLenMin[o][r.s] = s.SLenMin[o][r.s] = 5;
            raiseTo(s.PLenMin[o][r.s], 5, 13);
        }
        break;
    }
    if (wmin(c, r.s) < 7) {
        if (r.strong && !(fiveCardCase && l < 4)) {
            s.WLenMin[c][r.s] = clampByte(s.WLenMin[c][r.s] + 2, 13);
            s.SLenMin[c][r.s] = clampByte(s.SLenMin[c][r.s] + 1, 13);
            s.PLenMin[c][r.s] = clampByte(s.PLenMin[c][r.s] + 1, 13);
        }
        const int cap = 8 - pm;
        // The lengths are capped so the pair shows at most eight in c.
        if (cap >= 0) {
            lowerTo(s.WLenMin[c][r.s], cap);
            lowerTo(s.SLenMin[c][r.s], cap);
            lowerTo(s.PLenMin[c][r.s], cap);
        }
        if (s.WLenMin[c][r.s] >= 7) s.WLenMin[c][r.s] = 7;
    }
    fitFlag(c, r.s) =
        !r.strong && wmin(c, r.s) < 7 && wmin(c, r.s) + pm == 8 ? 1 : 0;
    return Next::Denials;
}

// The majors (and minors) the bid denies.
void denials(Reading& r, const SuitFacts& x) {
    if (x.majorFit) return;
    auto& s = si();
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == x.c || wmin(suit, r.p) < 2) continue;
        if (isMajor(suit)) {
            // Example: partner's four hearts with this seat's second minimum 2 caps hearts at 3,
            // and the working minimum is lowered to match.
            const int wmaxNew =
                std::max<int>(std::max(7 - wmin(suit, r.p), 1), smin(suit, r.s));
            lowerTo(s.WLenMax[suit][r.s], wmaxNew);
            const int smaxNew = std::max<int>(std::max(7 - smin(suit, r.p), 1), wmin(suit, r.s));
            lowerTo(s.SLenMax[suit][r.s], smaxNew);
            lowerTo(s.WLenMin[suit][r.s], s.WLenMax[suit][r.s]);
        } else if (isMinor(x.c) ? !pairFit(r, x.c) : x.l >= 4) {
            lowerTo(s.WLenMax[suit][r.s], std::max<int>(std::max(7 - wmin(suit, r.p), 1),
                                                        smin(suit, r.s)));
        }
    }
}

// The total points of the level.
void totalPoints(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    // One-level bids add no points here.
    if (l == 1) return;
    const bool bothShown3 = wmin(c, r.s) >= 3 && wmin(c, r.p) >= 3;
    const int pTp = s.WTpMin[r.p];
    // inc starts as the level's combined target less both seats' minimums (partner's at least 3)
    // and the fit length above 8, or 9 when not both show three. Example: 12 and 10 with f 9 at
    // level 3 gives 21-23 = -2 before the adjustments.
    int inc = -s.WTpMin[r.s] - std::max(pTp, 3) - std::max(0, bothShown3 ? x.f - 8 : x.f - 9);
    const bool minorFit8 = isMinor(c) && pairFit(r, c);
    const bool strongOrRaise = r.strong || r.raise;
    int target;
    switch (l) {
        case 2: target = 18; break;
        case 3: target = 21 + (minorFit8 && !r.oppBidLast ? 1 : 0); break;
        case 4: target = 23 + (isMinor(c) && r.cueMark == 0 && !r.oppBidLast ? 1 : 0); break;
        case 5:
            target = 26;
            if (isMajor(c) && !r.oppBidLast && strongOrRaise) {
                const int width = std::min(s.WHcpMax[r.p] + 1, static_cast<int>(s.WTpMax[r.p])) - pTp;
                // A narrow partner range (width under 3) asks 29, otherwise 28.
                target = width < 3 ? 29 : 28;
            }
            break;
        case 6: target = 30; break;
        default: target = 33; break;
    }
    inc += target;
    if (r.cueMark && (l == 2 || l == 4)) inc += 2;
    if (s.WTpMin[r.s] == 0 && pTp == 0) inc -= 4;
    const bool high = fourOfMajorOrHigher(r.call);
    if (!(r.oppBidLastRaw && high)) {
        // The extra credit is given once per seat, except on strong or cue bids, which do not use
        // it up.
        const bool credit = (!Engine.inference.ExtraCredited[r.s] && !(r.oppBidLast && high)) ||
                            r.strong || r.cueMark;
        if (credit) {
            int bonus = pTp > 0 ? 2 : s.WTpMax[r.p] >= 8 ? 0 : s.WTpMax[r.p] >= 6 ? 1 : 2;
            inc += bonus - r.newSuitMark;
            if (!r.strong && !r.cueMark) Engine.inference.ExtraCredited[r.s] = 1;
        }
    }
    int cap = s.WTpMax[r.s] - s.WTpMin[r.s] + (r.fiveMinorOver3Nt ? 1 : 0) - (r.preference ? 2 : 0);
    if (l < 5) cap += r.cueMark + r.newSuitMark + r.rebidMark;
    inc = std::min(inc, cap);
    if (r.oppBidLast) {
        const int adj = -2 + r.newSuitMark + r.rebidMark / 2;
        // When vulnerable the adjustment counts once, otherwise twice.
        inc += vulnerable(sideOf(r.s)) ? adj : 2 * adj;
    }
    if (l < 5) {
        if (pTp > 3) {
            inc += r.oppBidLast ? r.newSuitMark / 2 : -r.rebidMark;
        } else {
            inc -= (r.newSuitMark + 1) / 2 + r.rebidMark;
        }
    }
    if (r.oppBidLast && high) {
        const bool theyVul = vulnerable(1 - sideOf(r.s));
        // Example: level 4 with the opponents not vulnerable gives 3-4 = -1.
        inc += (theyVul ? 2 : 3) - l;
    }
    const bool belowGame = isMajor(c) ? l < 4 : l < 5;
    // Example: inc 0 becomes 2, inc -3 becomes -1.
    if (r.strong && belowGame && inc <= 1) inc = std::min(inc + 2, 2);
    if (inc <= 0 && isMajor(c) && l == 5 && strongOrRaise && !r.oppBidLast) ++inc;
    inc = std::max(inc, 0);
    // The minimum never drops, stays at least 3 and at most the maximum; the floor takes three
    // quarters of inc (inc 4 adds 3).
    s.WTpMin[r.s] = clampByte(std::min<int>(std::max(s.WTpMin[r.s] + inc, 3), s.WTpMax[r.s]), 40);
    s.TpFloor[r.s] = clampByte(std::min<int>(s.TpFloor[r.s] + 3 * inc / 4, s.WTpMax[r.s]), 40);
}

// The total-point maximum.
void totalMaximum(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    const bool high = r.oppBidLast && fourOfMajorOrHigher(r.call);
    int width;
    if (high) {
        width = 6;
    } else if (r.newSuitMark) {
        width = (13 - l) / 2;
    } else if (l == 3 || (isMinor(c) && l == 4)) {
        width = r.oppBidLast ? 4 : 2;
    } else if (l == 5) {
        width = isMajor(c) && !r.oppBidLast ? 1 : 3;
    } else {
        width = 4;
    }
    // A minimum below 4 widens the range by the shortfall.
    if (s.WTpMin[r.s] < 4) width += 4 - s.WTpMin[r.s];
    const bool belowGame = isMajor(c) ? l < 4 : l < 5;
    if (belowGame) {
        if (r.forcingAtCall == 2) {
            width += 10;
        } else if (wmin(c, r.p) == 0 && !r.newSuitMark) {
            width += 2;
        }
    }
    lowerTo(s.WTpMax[r.s], s.WTpMin[r.s] + width);
    const int pTp = s.WTpMin[r.p];
    if ((isMajor(c) && l == 4) || l == 5) {
        // At game level the maximum leaves the pair at most 31, but never below the minimum.
        lowerTo(s.WTpMax[r.s], std::max<int>(31 - pTp, s.WTpMin[r.s]));
    }
    if (r.forcingAtCall != 2 && pairFit(r, c)) {
        int cap = 0;
        if (isMajor(c)) cap = l == 2 ? 22 : l == 3 ? 24 : 0;
        if (isMinor(c)) cap = l == 2 ? 22 : l == 3 ? 25 : l == 4 ? 27 : 0;
        if (cap) lowerTo(s.WTpMax[r.s], std::max<int>(cap - pTp, s.WTpMin[r.s]));
    }
}

// High-card points from the total.
void highCardPoints(Reading& r, const SuitFacts& x) {
    auto& s = si();
    const int c = x.c, l = x.l;
    // The HCP maximum is kept within the total maximum.
    lowerTo(s.WHcpMax[r.s], s.WTpMax[r.s]);
    const int tp = s.WTpMin[r.s];
    int h;
    if (r.cueMark == 0) {
        // A fit or a high call leaves 5 points for shape, otherwise 3. A cue removes at most 1.
        h = pairFit(r, c) || fourOfMajorOrHigher(r.call) ? tp - 5 : tp - 3;
    } else {
        h = (l < 3 ? 22 : 24) - s.WHcpMin[r.p] < tp ? tp - 1 : tp;
    }
    // The HCP minimum is raised only up to one below the HCP maximum.
    if (s.WHcpMin[r.s] < h) raiseTo(s.WHcpMin[r.s], std::min<int>(h, s.WHcpMax[r.s] - 1));
    // After partner's notrump the suit shows shape on top of the points.
    Call q{KindPass, 0};
    // The loop looks back 2, 6, 10 … calls and stops at partner's most recent one; q stays Pass if
    // none is found.
    for (int back = 2; back <= r.pos; back += 4) {
        if (seatBack(r, back) == r.p) {
            q = callBack(r, back);
            break;
        }
    }
    if (q.kind == Notrump && !(isMajor(c) && wmin(c, r.p) >= 3)) {
        const int oldMax = s.WTpMax[r.s];
        raiseTo(s.WTpMin[r.s], s.WHcpMin[r.s] + 2);
        // If the new minimum reaches the old maximum, the range becomes oldMax to oldMax+1.
        if (s.WTpMin[r.s] >= oldMax) {
            s.WTpMin[r.s] = clampByte(oldMax, 40);
            s.WTpMax[r.s] = clampByte(oldMax + 1, 40);
        }
    }
}

}  // namespace

void interpretSuitBid(Reading& r) {
    auto& s = si();
    SuitFacts x;
    x.c = r.call.kind;
    x.l = r.call.level;
    const int c = x.c;
    for (int suit = 0; suit < 4; ++suit) {
        if (!pairFit(r, suit)) continue;
        (isMajor(suit) ? x.majorFit : x.minorFit) = true;
    }
    // A major fit takes precedence, and minorFit is dropped.
    if (x.majorFit) x.minorFit = false;
    // f counts the lengths without the flagged, provisional cards.
    x.f = wmin(c, r.s) + wmin(c, r.p) - fitFlag(c, r.s) - fitFlag(c, r.p);
    const int o1 = r.s ^ 2, o2 = r.s ^ 3;
    const int oppMax = std::max(wmin(c, o1), wmin(c, o2));
    const int bar = std::max(4, oppMax);
    // This is a cue in their suit when neither of us has reached `bar` and the seats r.s^2 and
    // r.s^3 show three or more by their second minimums.
    r.cueOfTheirSuit = wmin(c, r.s) < bar && wmin(c, r.p) < bar &&
                       std::max(smin(c, o1), smin(c, o2)) >= 3 &&
                       (c == Clubs || oppMax >= 4 || (smin(c, o1) >= 3 && smin(c, o2) >= 3));
    // The side's first bid at the four level or higher marks its game strain; a bid in a
    // known fit of eight cards counts as a fit bid and shows only points.
    auto& gameStrain = Engine.inference.FirstGameStrain[sideOf(r.s)];
    if (x.l >= 4 && gameStrain == kNoGameStrain) gameStrain = static_cast<std::uint8_t>(c);
    Next next;
    if (x.f >= 8) {
        ++s.FitBids[c][r.s];
        next = Next::Points;
    } else if (Sum().FourNtStage == 2 && x.l == 5 && s.AgreedSuit != c &&
               ((Sum().ReplyCode == 1 && c == Diamonds) || (Sum().ReplyCode == 2 && c == Hearts))) {
        // The trump-queen ask.
        Engine.auction.Slots.AlertNumber = 1008;
        s.TrumpQueen[r.s] = 0;
        Engine.auction.ForcingState[sideOf(r.s)] = 1;
        return;
    } else {
        const bool shownByUs = smin(c, r.s) >= 3 || smin(c, r.p) >= 3;
        const bool workingByUs = wmin(c, r.s) >= 3 || wmin(c, r.p) >= 3;
        // An unshown suit is new when it is their suit or neither of us works with three.
        if (!shownByUs && (r.cueOfTheirSuit || !workingByUs)) {
            next = newSuit(r, x);
        } else {
            next = shownSuit(r, x);
        }
    }
    if (next == Next::Denials) denials(r, x);
    totalPoints(r, x);
    totalMaximum(r, x);
    highCardPoints(r, x);
}

}  // namespace quorvel::engine::interpretation
