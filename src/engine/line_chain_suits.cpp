// The suit-play stages of the preference chain: two cards of one suit (who wins the trick,
// overtaking and unblocking), discards, second hand's defence, holding up, declarer's side in
// second and third seat, trumps on a trump lead, and leads that cash a suit.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {

// Stage 22 when P won both lines (its case 4) or P's side did (its case 10).
Next Chain::wonBoth() {
    // On the fourth card of the trick (ply 3), a ruffed A goes to case 33 (the comparison without
    // case 3's two opening tests) and any other A goes to case 3.
    if (ply == 3) return A.Ruffed == 1 ? go(2233) : go(2203);
    // A defender playing second or third with dummy next after P also goes to case 3; every other
    // case leaves stage 22 for stage 23.
    if ((ply == 1 || ply == 2) && !decl && seatAfter(P) == dummy) return go(2203);
    return go(23);
}

// Stage 22: two cards of one suit, entered at case `sub` (33: case 3 from its third test).
Next Chain::oneSuit(int sub) {
    const int suit = A.Suit;
    // H and Q hold bit k when P or partner has the card of index k in A's suit, index 0 being the
    // top (runFromTop counts from bit 0).
    const std::uint16_t H = hold(suit, P), Q = hold(suit, Pp);
    const int lp = len(suit, P), lq = len(suit, Pp);
    switch (sub) {
        case 1: {
            // Stage 22 applies only when both cards share a suit and A follows the led suit; at
            // the opening lead inLed is always true.
            if (!oneSuit() || !inLed(A)) return go(23);
            if (!sideWon(A) && !sideWon(B)) return go(2202);
            // When partner wins both lines, case 4 is taken only if P holds indices 1 and 2 but
            // not 0 among its top three and partner has no card left in the suit.
            if (A.Winner == Pp && B.Winner == Pp) {
                return topN(H, 3) == 0x6 && lq == 0 ? go(2204) : go(2202);
            }
            return go(2204);
        }
        case 2: {
            if (ply == 3 && lq <= 1) return preferB();
            if (!forOther) {
                // B is preferred when A gives my side no more non-trump tricks than B while the
                // opposing difference is positive; the forOther branch does the same with LeadSide
                // and OtherSide exchanged.
                if (A.LeadSide.Tricks - A.LeadSide.TrumpTricks <=
                        B.LeadSide.Tricks - B.LeadSide.TrumpTricks &&
                    cs.OtherDiff > 0) {
                    return preferB();
                }
            } else if (A.OtherSide.Tricks - A.OtherSide.TrumpTricks <=
                           B.OtherSide.Tricks - B.OtherSide.TrumpTricks &&
                       cs.LeadDiff > 0) {
                return preferB();
            }
            if (A.Winner != B.Winner) return go(2204);
            // Scans the cards already played, in order from the leader; any seat that is A's
            // winner, or that played this suit at an index at or above A's (e.g. rank 2 against
            // A.Rank 3), sends on to case 3.
            for (int k = 0; k < ply; ++k) {
                const int seat = TrickOrderByLeader[L][k];
                if (seat == A.Winner || (t.CardSuit[seat] == suit && t.CardRank[seat] <= A.Rank)) {
                    return go(2203);
                }
            }
            return go(2204);
        }
        case 3:
            // Differing block flags with P shorter than partner leave stage 22 undecided.
            if (FlagBlockA != FlagBlockB && lp < lq) return go(23);
            // Example: lp 3 with index 0, partner singleton and SuitCount 5 (5 <= 3 + 2) leaves
            // for stage 23.
            if (lp >= 2 && has(H, 0) && lq == 1 && t.SuitCount[suit] <= lp + 2) return go(23);
            [[fallthrough]];
        // Case 33 is entered directly from wonBoth and skips case 3's two tests.
        case 33: {
            if (A.Winner == B.Winner && FlagBlockA == 1 && FlagBlockB == 1 && valuesEqual() &&
                lp < lq) {
                clear();
                return keepA();
            }
            // ahead holds when A has the lower block flag or my difference exceeds theirs; the
            // next test can also force it in one narrow late-trick position.
            bool ahead = FlagBlockA < FlagBlockB || myDiff() - theirDiff() > 0;
            if (forOther && myDiff() == theirDiff() && t.BothTrumps && OppTrumpPattern != 1 &&
                decl && ply == 3 && s.RootPly == 3 && s.Depth == 1) {
                ahead = true;
            }
            if (ahead && LedClass == 1) return go(23);
            // Extra() is counted only when partner has at most one card of the suit; otherwise
            // both extras are zero.
            const int extraA = lq <= 1 ? my(A).Extra() : 0, extraB = lq <= 1 ? my(B).Extra() : 0;
            // Example: Tricks 5 and TrumpTricks 2 give xa 3; B with 4 and 1 also gives 3, so the
            // tie moves on to the values.
            const int xa = my(A).Tricks - my(A).TrumpTricks + extraA;
            const int xb = my(B).Tricks - my(B).TrumpTricks + extraB;
            if (xa > xb) return go(23);
            if (xa < xb) return preferB();
            const int ya = my(A).Value - my(A).TrumpTricks + extraA;
            const int yb = my(B).Value - my(B).TrumpTricks + extraB;
            if (ya > yb) return go(23);
            // B is preferred either way; Dominates is cleared only when my difference is positive
            // and theirs negative.
            if (myDiff() > 0 && theirDiff() < 0) clear();
            return preferB();
        }
        case 4:
            if (A.Winner == P && B.Winner == P) return wonBoth();
            // P won A only: case 5; P won neither in the same way (B alone, or other winners):
            // case 8.
            return A.Winner == P ? go(2205) : go(2208);
        case 5: {
            // Partner's lone honour below P's top cards.
            int q = -1, limit = 0;
            // Partner holds a single card at index q (1, 2 or 3) with every higher index in P's
            // hand; limit is chosen so that q + limit is always 4.
            if (Q == 0x2 && has(H, 0)) {
                q = 1;
                limit = 3;
            } else if (Q == 0x4 && topN(H, 2) == 0x3) {
                q = 2;
                limit = 2;
            } else if (Q == 0x8 && topN(H, 3) == 0x7) {
                q = 3;
                limit = 1;
            }
            if (q >= 0) {
                // u is P's unbroken run just below partner's card, capped at limit. Example: Q 0x4
                // and H holding indices 0,1,3,6 give u 1 and end 4; H still has a card past end,
                // so case 6.
                const int u = std::min(runFrom(H, q + 1), limit);
                const int end = q + 1 + u;
                return u == limit || (H >> end) == 0 ? go(2207) : go(2206);
            }
            // Two- or three-card honour holdings of partner with P long and holding the top go
            // straight to case 9.
            if ((Q == 0x6 && lp >= 3 && has(H, 0)) || (Q == 0xE && lp >= 4 && has(H, 0)) ||
                (Q == 0xC && lp >= 3 && topN(H, 2) == 0x3)) {
                return go(2209);
            }
            return go(2207);
        }
        case 6: {
            // Declarer's side counts both opponents' cards; a defender counts only the longer
            // opponent.
            auto oppMore = [&](int n) { return decl ? oppLen(suit) > n : oppLonger(suit) > n; };
            const int top4 = topN(H, 4);
            if (top4 == 0xD || top4 == 0xB || top4 == 0x7) return oppMore(3) ? go(2209) : go(2207);
            if (topN(H, 3) == 0x1) return oppLonger(suit) > 1 ? go(2209) : go(2207);
            return oppMore(2) ? go(2209) : go(2207);
        }
        case 7: {
            if (!valuesEqual() || (ply != 2 && ply != 3)) return go(2208);
            // Case 9 only when A lies inside the side's top run and B outside it, the run being no
            // longer than a side hand or the opposing cards; partner's card off-suit counts as 13,
            // which blocks case 9.
            const int run = runFromTop(sideHold(suit));
            if ((run > lp && run > lq) || run > oppLen(suit) || playedRankIn(Pp, suit) >= run ||
                B.Rank < run || A.Rank >= run) {
                return go(2208);
            }
            return go(2209);
        }
        case 8: {
            // Drawing the last trumps with partner's single trump.
            if (!isTrump(A)) return go(2210);
            const int tr = t.Strain;
            const int total = oppLen(tr);
            const std::uint16_t sh = sideHold(tr), qt = hold(tr, Pp);
            // first is the side's highest trump; A is kept when it lies in the top three indices,
            // the side's unbroken run from it exceeds the opponents' trumps, and partner holds one
            // trump that is not index 0 and not an unsupported index 1 or 2.
            const int first = std::countr_zero(static_cast<unsigned>(sh));
            if (total >= 2 && first <= 2 && runFrom(sh, first) >= total + 1 && count(qt) == 1 &&
                qt != 0x1 && !(qt == 0x2 && !has(sh, 0)) &&
                !(qt == 0x4 && !has(sh, 0) && !has(sh, 1)) && my(A).Tricks >= my(B).Tricks) {
                if (myDiff() < 0) clear();
                return keepA();
            }
            return go(2210);
        }
        case 9: {
            // In the trump suit itself trump tricks are not subtracted, so all tricks count.
            const bool trumpSuit = suit == t.Strain;
            const int xa = my(A).Tricks - (trumpSuit ? 0 : my(A).TrumpTricks);
            const int xb = my(B).Tricks - (trumpSuit ? 0 : my(B).TrumpTricks);
            if (xa > xb) return go(23);
            if (xa < xb) return preferB();
            const int ya = my(A).Value - (trumpSuit ? 0 : my(A).TrumpTricks);
            const int yb = my(B).Value - (trumpSuit ? 0 : my(B).TrumpTricks);
            if (ya > yb) return go(23);
            if (ya < yb) return preferB();
            // The leading side keeps A when only A holds the lead for the next trick and the
            // differences do not run against it.
            if (!forOther && cs.LeadDiff >= 0 && cs.OtherDiff <= 0 && NextTrickA != 0 &&
                NextTrickB == 0) {
                return go(23);
            }
            // Both paths prefer B; they differ only in Dominates, which is kept when CashMarker is
            // not 1 and a difference runs against me, and otherwise cleared unless A is a trump.
            if (CashMarker != 1 && (myDiff() < 0 || theirDiff() > 0)) return preferB();
            if (!isTrump(A)) clear();
            return preferB();
        }
        case 10:
            if (sideWon(A) && sideWon(B)) return wonBoth();
            return go(23);
        default:
            // Any other case number is reported as 2200 + sub; missingStep does not return.
            missingStep(2200 + sub);
    }
}

// Stage 23: throwing the top card of a suit the opponents can still win.
Next Chain::discardMarks() {
    // Only discards are marked, so the opening lead and any A that follows suit skip the stage.
    if (ply == 0 || inLed(A)) return go(24);
    // Below the endgame threshold, a discard is judged only when both lines give my side equal
    // tricks.
    if (!aboveThreshold() && my(A).Tricks != my(B).Tricks) return go(24);
    auto mark = [&](const SearchResult& x, const SearchResult& y) {
        if (isTrump(x)) return 0;
        const int suit = x.Suit;
        // A candidate is a non-trump discard of index 0, or of index 1 by a defender whose partner
        // still holds the suit while dummy's holding is not index 0 alone.
        const bool candidate = x.Rank == 0 || (x.Rank == 1 && !decl && len(suit, Pp) > 0 &&
                                               hold(suit, dummy) != 0x1);
        if (!candidate) return 0;
        if (len(suit, P) == 1 && (hold(suit, Pp) & 0xC) == 0xC) return 0;
        // Marked when both opponents still hold the suit and one of them has index 0 or 1.
        if (len(suit, opp1()) > 0 && len(suit, opp2()) > 0 && topN(oppHold(suit), 2) != 0) {
            return 1;
        }
        if (x.Rank == 0 && valuesEqual() && !suitContract() && y.Suit != suit &&
            has(hold(y.Suit, P), 0)) {
            clear();
            return 1;
        }
        return 0;
    };
    DiscardMarkA = mark(A, B);
    DiscardMarkB = mark(B, A);
    // The marked line loses: choose(true) prefers B when A's discard is marked, otherwise A is
    // kept; equal marks set Dominates and go on.
    if (DiscardMarkA != DiscardMarkB) return choose(DiscardMarkA == 1);
    set();
    return go(24);
}

// Stage 24: a defender in second seat: cover, split or play low.
Next Chain::secondHandDefence() {
    const int suit = led();
    // Only a defender's second card in the led suit is judged here.
    if (decl || ply != 1 || A.Suit != suit) return go(25);
    const std::uint16_t H = hold(suit, P), Q = hold(suit, Pp);
    const int lp = len(suit, P);
    const int rank = r();
    // 1. P's top cards cover every other card of the suit.
    const int others = t.SuitCount[suit] - lp;
    if (others <= 3 && runFromTop(H) >= others) return keepA();
    const bool partnerIn = s.ShownOut[suit][Pp] == 0;
    const std::uint16_t dh = hold(suit, dummy);
    // 2. Unequal differences.
    if (cs.LeadDiff != cs.OtherDiff) {
        // When the leading side is ahead or the other side behind, the stage hands on undecided.
        if (cs.LeadDiff > 0 || cs.OtherDiff < 0) return go(25);
        if ((A.Rank == 1 && !has(H, 2) && !has(Q, 0) && partnerIn && L == declarer &&
             rank >= 2 && !has(dh, 0)) ||
            (A.Rank == 2 && !has(H, 0) && !has(H, 3) && has(Q, 0) && L == dummy && rank >= 2 &&
             has(dh, 1) && s.ShownOut[suit][declarer] == 0)) {
            clear();
            return keepA();
        }
        return go(25);
    }
    // 3. Splitting honours.
    if (rank <= 3 && has(H, rank + 1) && has(H, rank - 1)) clear();
    SplitMarker = 0;
    // Example: rank 3, A.Rank 1 and B.Rank 5 meet the window A.Rank <= rank <= B.Rank with rank at
    // most two below A.
    if (len(suit, third) != 1 && rank <= 4 && (rank <= 2 || lp <= 2 || len(suit, L) > 1) &&
        A.Rank <= rank && rank <= B.Rank && rank <= A.Rank + 2) {
        bool goOn = true;
        // When the leader's side wins A and dummy holds a card adjacent to the led one, the split
        // counts only with a doubleton and no leader's card above A.
        if (A.LeaderWon == 1 && (has(dh, rank + 1) || has(dh, rank - 1))) {
            goOn = lp == 2 && (hold(suit, L) & ((1u << A.Rank) - 1)) == 0;
        }
        if (goOn) {
            SplitMarker = 1;
            if (A.Rank != 0 && len(suit, Pp) >= 3 && lp + len(suit, Pp) >= 5) {
                clear();
                return keepA();
            }
        }
    }
    // 4. An honour third hand would beat.
    if (((A.Rank == 1 && !has(H, 2)) || (A.Rank == 2 && !has(H, 3))) &&
        has(hold(suit, third), 0) && partnerIn) {
        if (SplitMarker) clear();
        return preferB();
    }
    // 5. Play high.
    const int top4 = topN(H, 4);
    const std::uint16_t th = hold(suit, third);
    bool high = false;
    if (partnerIn) {
        if (rank > 3) {
            high = (lp == 2 && top4 == 0x1) ||
                   (lp == 2 && (top4 == 0x4 || top4 == 0x8) && L == dummy && topN(dh, 2) != 0x3) ||
                   (isTrump(A) && A.Rank <= 1 && lp >= 3 && (top4 == 0x1 || top4 == 0x2));
        }
        if (!high && len(suit, third) >= 2 && th != 0x6 && count(topN(th, 2)) == 1 &&
            ((lp >= 3 && (top4 == 0x9 || top4 == 0x5)) || (lp >= 4 && topN(H, 5) == 0x11))) {
            high = true;
        }
    }
    if (high) {
        if (isTrump(A)) return preferB();
        // A trump keeps Dominates as it stood; otherwise it is cleared in the listed positions.
        if (t.SuitCount[suit] < 11 || topN(th | H, 4) == 0xF || (rank < 3 && A.Rank == 0)) clear();
        return preferB();
    }
    // 6. Otherwise low.
    if (!partnerIn) return go(25);
    std::uint16_t G = 0;
    // G holds the indices strictly between A's and B's cards.
    for (int k = A.Rank + 1; k < B.Rank; ++k) G |= static_cast<std::uint16_t>(1u << k);
    if (L == dummy && (dh & G) == G) return preferB();
    if (third == dummy && (dh & G) == 0) return preferB();
    if (A.Rank <= 3 && cs.OtherDiff >= 0) clear();
    return preferB();
}

// Stage 25: holding up a winner in a suit the side is longer in.
Next Chain::holdingUp() {
    set();
    // Dominates is set before any test, so every exit to stage 26 leaves it set.
    if (ply != 0 && ply != 2) return go(26);
    if (A.LeaderWon == B.LeaderWon || FlagBlockB != 0 || t.BothTrumps || !oneSuit() ||
        (ply == 2 && A.Suit != led()) || !valuesEqual() || !aboveThreshold()) {
        return go(26);
    }
    const int ov = A.OtherSide.Value, v = A.LeadSide.Value;
    // A negative other-side value fails every test and leaves goOn false. Example: TL 5, v 4 and
    // ov 1 give 5 <= 5, so the stage goes on.
    bool goOn = ov > 1;
    if (ov == 1) {
        goOn = v + ov <= TL() ||
               (!decl && s.DeclarerTricksWon + ov < 6 + s.Contract.Level);
    }
    if (ov == 0) goOn = v <= TL();
    if (!goOn) return go(26);
    const int suit = A.Suit;
    const int lp = len(suit, P), lq = len(suit, Pp);
    const int l = std::max(lp, lq), sh = std::min(lp, lq);
    const int la = len(suit, opp1()), lb = len(suit, opp2());
    const int Lo = std::max(la, lb), So = std::min(la, lb);
    if (sh < 2) return go(26);
    // Example: side 4 and 3 against 4 and 2 goes on; 4 and 4 against 4 and 3 needs 4 > 4 and
    // stops.
    if (!(l > Lo || (l == Lo && (l == sh ? sh > So + 1 : sh > So)))) return go(26);
    const std::uint16_t h = sideHold(suit);
    const std::uint16_t hp = hold(suit, P), hq = hold(suit, Pp);
    bool duck = false;
    if (l >= 3) {
        duck = (topN(h, 6) == 0x19 && (topN(hp, 6) == 0x18 || topN(hq, 6) == 0x18)) ||
               topN(h, 5) == 0x9 || topN(h, 4) == 0x1;
    }
    if (!duck && l >= 4) {
        duck = (topN(h, 7) == 0x33 && (topN(hp, 7) == 0x30 || topN(hq, 7) == 0x30)) ||
               topN(h, 6) == 0x13 || topN(h, 5) == 0x3;
    }
    if (!duck) return go(26);
    // A recognised ducking pattern prefers B and clears Dominates.
    clear();
    return preferB();
}

// Stage 26: declarer's side in second or third seat hands the choice to the led-suit rules.
Next Chain::declarerSecondThird() {
    const int suit = led();
    if (!decl || (ply != 1 && ply != 2) || !oneSuit() || A.Suit != suit) return go(27);
    const int rank = r();
    // Low led cards (index 1 or less, or 2 or less in second seat) are not handed to the led-suit
    // rules.
    if (rank <= 1 || (ply == 1 && rank <= 2)) return go(27);
    if (ply == 2 && playedRankIn(second, suit) <= 2) return go(27);
    // 1. An advantage that rests only on risks.
    const int d = myDiff();
    RiskOnly = 0;
    // Example: d 1 with A's risks 3 and B's 1 gives 1 <= 2, so RiskOnly is set and A is later
    // kept.
    if (d < 0 || (d > 0 && d > my(A).Risks() - my(B).Risks())) return go(27);
    if (d > 0) RiskOnly = 1;
    // 2. Solid holdings.
    const std::uint16_t h = sideHold(suit);
    const int l = longer(suit), o = oppLen(suit);
    if (topN(h, 4) == 0x1 || topN(h, 5) == 0x3 || (topN(h, 2) == 0x3 && l <= 2) ||
        runFromTop(h) > B.Rank) {
        return go(27);
    }
    SolidAbove = ply == 2 && (runFromTop(h) > rank || runFrom(h, 1) >= rank);
    // Any matching solid holding leaves for stage 27; SolidLead is recorded only when the side is
    // not solid above the led card.
    auto solid = [&](bool match) {
        if (match && !SolidAbove) SolidLead = 1;
        return match;
    };
    // The longer side hand and the opposing count choose which solid patterns are tested.
    if (l == 2 || o <= (SolidAbove ? 2 : 3)) {
        if (solid(topN(h, 2) == 0x3 || topN(h, 3) == 0x6)) return go(27);
    } else if (l == 3 || o <= (SolidAbove ? 3 : 5)) {
        if (solid(topN(h, 3) == 0x7 || topN(h, 4) == 0xE)) return go(27);
    } else if (!(SolidAbove && o > 4)) {
        if (solid(topN(h, 4) == 0xF || topN(h, 5) == 0x1E)) return go(27);
    }
    // 3. Second hand playing a side suit while both sides hold trumps.
    if (t.BothTrumps && OppTrumpPattern == 0 && ply == 1 && !isTrump(A) &&
        (cs.LeadDiff < 0 || len(suit, L) < 3)) {
        return go(27);
    }
    // 4. When both lines win alike, A is a top card that wins, or an honour the next hand
    // cannot beat (HonourLead).
    HonourLead = 0;
    const bool pVoid = len(suit, Pp) == 0;
    if (A.LeaderWon == B.LeaderWon && !(A.LeaderWon == 0 && ply == 1 && !isTrump(A) && pVoid) &&
        my(A).Tricks >= my(B).Tricks) {
        if (A.Rank <= 1) {
            if (!myWon(A)) return go(27);
        } else if (A.Rank > 3) {
            return go(27);
        } else {
            // In third seat partner's card also caps the range, and an off-suit 13 leaves B.Rank
            // as the cap.
            int upper = B.Rank;
            if (ply == 2) upper = std::min<int>(upper, playedRankIn(Pp, suit));
            std::uint16_t G = 0;
            for (int k = A.Rank + 1; k < upper; ++k) G |= static_cast<std::uint16_t>(1u << k);
            const int next = seatAfter(P);
            const std::uint16_t theirs = hold(suit, partnerOf(next)) & G;
            // HonourLead needs the next seat to hold nothing in G and its partner's share of G to
            // be index 3 alone or index 4 alone.
            if ((hold(suit, next) & G) != 0 || (theirs != 0x8 && theirs != 0x10)) return go(27);
            HonourLead = has(hold(suit, P), 0) || has(hold(suit, P), 1);
        }
    }
    // 5. The choice goes to the led-suit rules, with Dominates set or cleared.
    if (RiskOnly) {
        clear();
        return keepA();
    }
    if (HonourLead) {
        clear();
    } else {
        set();
        if (valuesEqual() && A.Rank == 0 && suit != t.Strain && len(suit, Pp) == 1 &&
            suitContract() && trumps(Pp) > 0) {
            clear();
        }
    }
    if (ply == 1 && t.BothTrumps && !isTrump(A) && cs.LeadDiff <= 0) clear();
    // Example: HonourLimit 3 gives HonourMask 0xF, indices 0-3.
    HonourMask = static_cast<std::uint16_t>((1u << (HonourLimit(suit) + 1)) - 1);
    // The marker is raised before the choice passes to the second- or third-hand rules.
    c.ledSuitMarker = true;
    return ply == 1 ? go(kSecondHandRules) : go(kThirdHandRules);
}

// Stage 27: trump tricks when trumps are led.
Next Chain::trumpLead() {
    if (!oneSuit() || !suitContract() || led() != t.Strain || A.Suit != t.Strain) return go(28);
    if (valuesEqual()) clear();
    const int tt = A.LeadSide.TrumpTricks - B.LeadSide.TrumpTricks;
    const int ot = A.OtherSide.TrumpTricks - B.OtherSide.TrumpTricks;
    const int v = A.LeadSide.Value - B.LeadSide.Value;
    const int w = A.OtherSide.Value - B.OtherSide.Value;
    if (!forOther) {
        // A trump-trick loss with no gain for the other side and no better value prefers B; the
        // mirror keeps A.
        if (tt < 0 && ot >= 0 && v <= 0) return preferB();
        if (tt > 0 && ot <= 0 && v >= 0) return keepA();
    } else {
        if (ot < 0 && tt >= 0 && w <= 0) return preferB();
        if (ot > 0 && tt <= 0 && w >= 0) return keepA();
    }
    return go(28);
}

// A lead whose suit the side can cash from the top.
bool Chain::cashable(const SearchResult& x) const {
    const int suit = x.Suit;
    const int ol = oppLonger(suit);
    // The leading side's tricks must equal its value, and both the longer side hand and the top
    // run must reach the longer opponent's length.
    return x.LeadSide.Tricks == x.LeadSide.Value && longer(suit) >= ol &&
           runFromTop(sideHold(suit)) >= ol;
}

// The same in the wider sense: the cards the side needs to cash, counted loosely.
bool Chain::wideCashable(const SearchResult& x) const {
    if (x.LeadSide.Tricks != x.LeadSide.Value) return false;
    const int suit = x.Suit;
    int n;
    if (decl) {
        n = oppLen(suit);
        // Example: declarer facing 7 unseen opposing cards with neither opponent shown out counts
        // 6, then 5.
        if (n >= 4 && s.ShownOut[suit][opp1()] == 0 && s.ShownOut[suit][opp2()] == 0) {
            --n;
            if (n >= 6) --n;
        }
        return longer(suit) >= n && runFromTop(sideHold(suit)) >= n;
    }
    if (s.ShownOut[suit][declarer]) {
        n = oppLen(suit);
        return longer(suit) >= n && runFromTop(sideHold(suit)) >= n;
    }
    if (len(suit, P) < len(suit, Pp)) return false;
    // A defender with the declarer still in the suit needs P at least as long as partner and
    // declarer together, and as dummy, with a top run as long.
    n = std::max(len(suit, Pp) + len(suit, declarer), len(suit, dummy));
    return len(suit, P) >= n && runFromTop(hold(suit, P)) >= n;
}

// Stage 28: leads that cash a suit, entered at case `sub`.
Next Chain::cashingSuit(int sub) {
    const Next finals = go(29);
    if (sub == 1) {
        // Only opening leads in two different suits with equal values and not both sides holding
        // trumps are judged.
        if (ply != 0 || t.BothTrumps || !valuesEqual() || oneSuit()) return finals;
        if (isTrump(A) || isTrump(B)) {
            const int l = std::max(trumps(P), trumps(Pp)), sh = std::min(trumps(P), trumps(Pp));
            // Example: trumps 3 and 0 with SideRunSum 4 and TL 7 go on, since 3 + 4 >= 7.
            if (l < 2 || sh == 1 || l + SideRunSum < TL()) return finals;
        }
        const bool ra = (A.Flags & kFlagRootRisk) != 0, rb = (B.Flags & kFlagRootRisk) != 0;
        if (ra && rb) return finals;
        // A root risk on one line alone routes by whether that line's suit is a tenace suit; risks
        // on both end the stage.
        if (ra) return TenaceSuit(A.Suit) ? go(2804) : go(2832);
        if (rb) return TenaceSuit(B.Suit) ? go(2804) : go(2831);
        if (decl) return go(2804);
        auto longest = [&](int suit) {
            return len(suit, P) > len(suit, Pp) && len(suit, P) > len(suit, opp1()) &&
                   len(suit, P) > len(suit, opp2());
        };
        if (longest(A.Suit)) return go(2831);
        if (longest(B.Suit)) return go(2832);
        return go(2804);
    }
    if (sub == 31 || sub == 32) {
        const bool forA = sub == 31;
        // When the named line's suit is cashable, the other line is preferred; a defender clears
        // Dominates, while declarer asks the context to keep it.
        if (!cashable(forA ? A : B)) return go(2804);
        if (!decl) {
            clear();
        } else {
            c.keepDominates = true;
        }
        return choose(!forA);
    }
    // Only cases 1, 31, 32 and 4 exist; any other reports 2800 + sub.
    if (sub != 4) missingStep(2800 + sub);
    // 4: in the wider sense, A first.
    auto pattern = [&](int suit) {
        const std::uint16_t h = sideHold(suit);
        return (topN(h, 5) == 0x1C && longer(suit) >= 3) || (topN(h, 3) == 0x6 && longer(suit) >= 2);
    };
    if (wideCashable(A)) {
        clear();
        // When A is cashable in the wider sense, declarer prefers B only if B's suit fits one of
        // the two top patterns; otherwise A is kept.
        return choose(decl && pattern(B.Suit));
    }
    if (wideCashable(B)) {
        clear();
        return choose(!(decl && pattern(A.Suit)));
    }
    return finals;
}

}  // namespace quorvel::engine
