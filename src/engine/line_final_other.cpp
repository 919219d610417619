// The final section of the preference chain for the side that did not lead the trick (second
// and fourth hand): whether declarer's side should win with its top card or duck, and whether
// ducking is safe for the contract; covering, ruffing and winning in fourth seat, trick
// differences, tricks against the tricks left, holding off, and the potentials.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {
// Maps a step and optional sub-step to an id offset from kOtherFinal as step*10+sub, so F(21, 3)
// gives kOtherFinal+213 and otherFinal reaches it as case 213.
constexpr int F(int step, int sub = 0) {
    return kOtherFinal + step * 10 + sub;
}
}  // namespace

// For the ducking patterns (case 10): a holding from which declarer's side should duck.
bool Chain::duckingPattern() const {
    const int suit = led();
    // H and Q are the two holdings of declarer's side in the led suit, and HQ is their union; the
    // tests below compare topN of these against fixed masks.
    const std::uint16_t H = hold(suit, P), Q = hold(suit, Pp), HQ = H | Q;
    const int lp = len(suit, P), lq = len(suit, Pp);
    // Each branch returns, so the first test that matches decides the answer and the order of the
    // tests matters.
    if (topN(HQ, 3) == 0x3) {
        if (H == 0x8 || Q == 0x8) return topN(HQ, 6) == 0xB;
        if ((lp <= 2 && has(H, 4)) || (lq <= 2 && has(Q, 4))) {
            if (H == 0x30 || Q == 0x30) return topN(HQ, 7) == 0x33;
            return topN(HQ, 6) == 0x13;
        }
        return topN(HQ, 5) == 0x3;
    }
    if (topN(H, 4) == 0x5 && ply == 1) return true;
    if (topN(HQ, 2) != 0x1) return false;
    if (H == 0x4 || Q == 0x4) return topN(HQ, 4) == 0x5 && !(ply == 3 && topN(H, 6) == 0x31);
    if (topN(HQ, 3) != 0x1) return false;
    // A led card with r() above 3 favours ducking in second seat, or in fourth seat when third
    // hand also played above 3.
    if (r() > 3 && (ply == 1 || playedRankIn(third, suit) > 3)) return true;
    if (topN(HQ, 5) == 0x19) {
        // fits accepts a holding that equals one of two single masks, or equals 0x18 when the
        // other holding passes the nested check.
        auto fits = [](std::uint16_t x, std::uint16_t other) {
            return x == 0x10 || x == 0x8 ||
                   (x == 0x18 && (topN(other, 6) != 0x21 || other == 0x21));
        };
        if (fits(H, Q) || fits(Q, H)) return true;
        return lp < 3 && lq < 3;
    }
    if (topN(HQ, 7) == 0x71) return lp < 4 && lq < 4;
    if (topN(HQ, 7) == 0x31) {
        if (H == 0x10 || H == 0x20 || Q == 0x10 || Q == 0x20) return true;
        if ((lp >= 4 && (has(H, 4) || has(H, 5))) || (lq >= 4 && (has(Q, 4) || has(Q, 5)))) {
            return false;
        }
        return true;
    }
    return true;
}

// Whether card (suit, rank) beats the card (suit2, rank2) already winning the trick.
bool Chain::beats(int suit, int rank, int suit2, int rank2) const {
    // Within one suit a lower rank value wins. A card of another suit wins only if it is a trump
    // in a suit contract.
    if (suit == suit2) return rank < rank2;
    return suitContract() && suit == t.Strain;
}

// Dispatches on id - kOtherFinal. Each step either decides between A and B (keepA, preferB,
// choose, decided) or passes on with go(F(n)), mostly to the next step. Step 13 can jump ahead to
// 14, 15, 16 or 17.
Next Chain::otherFinal(int id) {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    const int suit = led();
    // H and Q here are holdings in A's suit, which need not be the led suit.
    const std::uint16_t H = hold(A.Suit, P), Q = hold(A.Suit, Pp);
    switch (id - kOtherFinal) {
        case 10: {  // 1. Ducking patterns for declarer's side.
            // Ducking is only considered for declarer's side with A in the led suit, and only
            // while neither opponent has shown out of it. Otherwise the step leaves ContractGuard
            // unchanged.
            if (t.BothTrumps || !inLed(A) || !decl || s.ShownOut[suit][opp1()] ||
                s.ShownOut[suit][opp2()]) {
                return go(F(2));
            }
            const int lq = len(suit, Pp), rank = r();
            // Three seat- and rank-specific holdings that skip the ducking test even when the
            // pattern below would match.
            const bool exception =
                (ply == 3 && rank == 1 && topN(H, 3) == 0x1 &&
                 ((has(Q, 3) && lq >= 3) || (!has(Q, 3) && has(Q, 4) && lq >= 4))) ||
                (ply == 3 && rank > 3 && topN(H, 3) == 0x1 && has(Q, 3) && lq >= 4 &&
                 playedRankIn(Pp, suit) > 3) ||
                (ply == 1 && rank == 1 && len(suit, P) == 2 && topN(H, 3) == 0x1 && has(Q, 3) &&
                 (lq >= 4 || (lq == 3 && hold(suit, L) != 0x6)));
            if (exception) return go(F(2));
            const int bv = B.LeadSide.Value;
            // risks is true only when both lines carry the same nonzero Risks().
            const bool risks = A.OtherSide.Risks() == B.OtherSide.Risks() && A.OtherSide.Risks() != 0;
            // Goes on only when the two lines differ in who wins the trick, A.Rank is at most 1,
            // and B's lead-side value is 2 or more, or is 1 with the extra holding and value
            // conditions.
            if (A.LeaderWon == B.LeaderWon || A.Rank > 1 ||
                !(bv >= 2 || (bv == 1 && topN(H | Q, 2) != 0x3 &&
                              (risks || (!suitContract() && B.OtherSide.Value > SideRunSum))))) {
                return go(F(2));
            }
            if (!duckingPattern()) return go(F(2));
            // Starts at 2 and drops to 1 unless the trick count fits. otherDifferences and
            // winningTheTrick read it later to settle the choice.
            ContractGuard = 2;
            // Example: at level 3 d is 5; with TL() of 5 and 3 tricks already won, w is 12-5-3+1 =
            // 5, so d equals w and the guard stays 2.
            const int d = 8 - s.Contract.Level;
            const int w = 12 - TL() - s.DeclarerTricksWon + 1;
            bool lacksTop = false;
            // lacksTop is set when any suit still counted in t.SuitCount fails has(sideHold(x),
            // 0).
            for (int x = 0; x < 4; ++x) {
                if (t.SuitCount[x] > 0 && !has(sideHold(x), 0)) lacksTop = true;
            }
            // The guard keeps 2 only when d equals w, or when d is one more than w while bv is at
            // least 2 and lacksTop holds.
            if (!(d == w || (d == w + 1 && bv >= 2 && lacksTop))) ContractGuard = 1;
            return go(F(2));
        }
        case 20: {  // 2. Second hand covering.
            if (ply != 1 || (A.Rank != 1 && A.Rank != 2) || !valuesEqual()) return go(F(3));
            // Runs before the holding test, so it takes effect even when the step falls through to
            // step 3.
            clear();
            const std::uint16_t th = hold(suit, third);
            const int lp = len(suit, P);
            // Keeps A only when both partners hold two or three cards with a bit of 0x6 and third
            // hand's holding, alone or joined with L's, matches the given masks.
            if ((lp == 2 || lp == 3) && (H & 0x6) != 0 && len(suit, Pp) == 3 && (Q & 0x6) != 0 &&
                ((len(suit, third) >= 5 && (th & 0x19) == 0x19) ||
                 ((th | hold(suit, L)) & 0x39) == 0x39)) {
                return keepA();
            }
            return go(F(3));
        }
        case 30:  // 3.
            if (valuesEqual()) clear();
            return go(F(4));
        case 40:  // 4. Fourth hand in one suit.
            // In fourth seat, with both cards in one suit and the same trick winner, B is
            // preferred when the other side's difference is smaller than the lead side's.
            if (ply == 3 && oneSuit() && A.LeaderWon == B.LeaderWon && od < ld) return preferB();
            return go(F(5));
        case 50:  // 5. Ruffing in fourth seat.
            if (ply == 3 && ld == od) {
                if (!oneSuit()) {
                    // The comma form runs set() and then returns preferB's result. When exactly
                    // one card is a trump that does not win for P, the other card is preferred.
                    if (isTrump(A) && A.Winner != P) return set(), preferB();
                    if (isTrump(B) && B.Winner != P) return set(), keepA();
                } else if (suit != t.Strain && isTrump(A) && A.Winner == P && B.Winner != P) {
                    return set(), keepA();
                }
            }
            return go(F(6));
        case 60:  // 6.
            if (t.BothTrumps) {
                // With trumps on both sides, the sign of ld decides which other-side trick surplus
                // counts against a line.
                if (ld < 0 && A.OtherSide.Tricks > B.OtherSide.Tricks) return keepA();
                if (ld > 0 && A.OtherSide.Tricks < B.OtherSide.Tricks) return preferB();
            }
            return go(F(7));
        case 70: {  // 7. Partner winning the trick.
            // Partner's card in second seat beats the led card and third hand's card does not beat
            // it, so the trick is partner's. Between equal lines the non-trump or lower option is
            // then taken.
            if (ply == 3 && played(second) && played(third)) {
                const int s2 = t.CardSuit[second], r2 = t.CardRank[second];
                const bool secondBeats = beats(s2, r2, suit, r());
                const bool thirdBeats = beats(t.CardSuit[third], t.CardRank[third], s2, r2);
                if (secondBeats && !thirdBeats &&
                    (valuesEqual() || (A.LeadSide.Value == B.LeadSide.Value &&
                                       A.OtherSide.Value == B.OtherSide.Value))) {
                    if (oneSuit()) return preferB();
                    if (isTrump(A)) return preferB();
                    if (isTrump(B)) return keepA();
                }
            }
            return go(F(8));
        }
        case 80:
            return otherDifferences();
        case 90: {  // 9. Next-trick value.
            // Looks ahead to the next trick only at the root ply, at depth 1, for declarer's side.
            if (t.BothTrumps && OppTrumpPattern != 1 && decl && ply == s.RootPly && s.Depth == 1) {
                // For the other side its own difference is OtherDiff.
                const LineChoice next = nextTrickLead(od, ld);
                if (next != LineChoice::Undecided) return decided(next);
            }
            return go(F(10));
        }
        case 100:  // 10. Ruffing against tricks.
            // A line that ruffed with a trump is preferred over one that did not, when the other
            // line gets more lead-side tricks.
            if (A.LeadSide.Tricks > B.LeadSide.Tricks && B.Ruffed == 1 && A.Ruffed != 1 &&
                isTrump(B)) {
                return preferB();
            }
            if (A.LeadSide.Tricks < B.LeadSide.Tricks && A.Ruffed == 1 && B.Ruffed != 1 &&
                isTrump(A)) {
                return keepA();
            }
            return go(F(11));
        case 110:  // 11. Trumps when both void.
            // In second seat, with both partners void in the led suit and holding trumps, choose
            // gets true when A scores fewer other-side trump tricks.
            if (ply == 1 && suitContract() && decl && valuesEqual() && len(suit, P) == 0 &&
                len(suit, Pp) == 0 && trumps(P) > 0 && trumps(Pp) > 0 &&
                A.OtherSide.TrumpTricks != B.OtherSide.TrumpTricks) {
                return choose(A.OtherSide.TrumpTricks < B.OtherSide.TrumpTricks);
            }
            return go(F(12));
        case 120:
            return winningTheTrick();
        case 130: {  // 13. Tricks against the tricks left.
            const int tl = TL();
            // With trumps on both sides the trick counts are not compared. The root position goes
            // on to step 15, deeper ones to step 17.
            if (t.BothTrumps) return ply == s.RootPly && s.Depth == 1 ? go(F(15)) : go(F(17));
            const int aot = A.OtherSide.Tricks, bot = B.OtherSide.Tricks;
            // Example: with tl=4, aot=4 and bot=3 only A reaches the tricks left, so the step goes
            // to 17. Had bot also been 4, it would go to 15.
            if (aot >= tl) return bot >= tl ? go(F(15)) : go(F(17));
            if (bot >= tl) return go(F(17));
            const int sa = A.LeadSide.Tricks + aot, sb = B.LeadSide.Tricks + bot;
            if (sa > tl && sb > tl) return go(F(15));
            // If either line's combined value does not exceed the tricks left, the comparison is
            // skipped.
            if (A.LeadSide.Value + A.OtherSide.Value <= tl ||
                B.LeadSide.Value + B.OtherSide.Value <= tl) {
                return go(F(17));
            }
            // When only one total passes tl, fewer lead-side tricks, or failing that more
            // other-side tricks, keeps A. The reverse goes to step 16.
            if (sa > tl || sb > tl) {
                if (A.LeadSide.Tricks != B.LeadSide.Tricks) {
                    return A.LeadSide.Tricks < B.LeadSide.Tricks ? keepA() : go(F(16));
                }
                if (aot != bot) return aot > bot ? keepA() : go(F(16));
            }
            return go(F(14));
        }
        case 140:  // 14. Holding off the winner.
            // In this case set() is called unless fourth seat or the combined top pattern says the
            // winner must be taken now, which jumps to 17.
            if (inLed(A) && inLed(B) && decl && aboveThreshold()) {
                if (ply == 3 && topN(H, 3) == 0x5) return go(F(17));
                if (topN(H | Q, 2) == 0x3) return go(F(17));
                set();
            }
            if (A.LeaderWon > B.LeaderWon) return keepA();
            // Equal trick winners clear the flag set above and move on. Otherwise B's winning
            // leads to step 16.
            if (A.LeaderWon == B.LeaderWon) return clear(), go(F(17));
            return go(F(16));
        case 150:  // 15. Defender following low.
            // A defender in second seat following low against a led card above rank 1 prefers B
            // unless A gives the other side more tricks.
            if (!decl && inLed(A) && ply == 1 && r() > 1 && A.Rank <= 2) {
                if (A.OtherSide.Tricks <= B.OtherSide.Tricks) return preferB();
                return go(F(17));
            }
            if (A.LeaderWon != B.LeaderWon) return choose(A.LeaderWon > B.LeaderWon);
            return go(F(17));
        case 160: {  // 16. Winning with a guarded honour.
            // Only a single-suit comparison where the lines differ in who wins, A is in the led
            // suit, and either fourth seat or a led rank of 3 or less is in play gets the holding
            // test.
            if (A.LeaderWon == B.LeaderWon || !oneSuit() || !inLed(A) || (ply != 3 && r() > 3)) {
                return preferB();
            }
            const int n = len(A.Suit, P);
            // Lengths 2 to 4 without the top cards, or longer holdings with the masked pairs, let
            // A win. Everything else prefers B.
            if ((n == 2 && !has(H, 0)) || (n == 3 && topN(H, 2) == 0) ||
                (n == 4 && topN(H, 3) == 0) || (n >= 3 && (H & 0x9) == 0x9) ||
                (n >= 4 && ((H & 0x11) == 0x11 || (H & 0x12) == 0x12))) {
                return clear(), keepA();
            }
            return preferB();
        }
        case 170: {  // 17. Tricks without trumps.
            // Example: A with 3 tricks including 1 trump gives 2, B with 4 including 1 gives 3, so
            // p is -1 and choose gets true.
            const int p = (A.OtherSide.Tricks - A.OtherSide.TrumpTricks) -
                          (B.OtherSide.Tricks - B.OtherSide.TrumpTricks);
            if (p != 0) return choose(p < 0);
            int d = A.LeadSide.Tricks - B.LeadSide.Tricks;
            // When neither card is a trump, lead-side trump tricks are counted against the line
            // that has them.
            if (!isTrump(A) && !isTrump(B)) d += B.LeadSide.TrumpTricks - A.LeadSide.TrumpTricks;
            if (d != 0) return choose(d > 0);
            return go(F(18));
        }
        case 180:  // 18. Last differences.
            // The other side's difference is tested before the lead side's, and each is read with
            // the opposite sign.
            if (od != 0) return choose(od < 0);
            if (ld != 0) return choose(ld > 0);
            if (ply == 3 && A.LeaderWon != B.LeaderWon) return choose(A.LeaderWon > B.LeaderWon);
            if (decl) {
                if (A.OtherSide.Value != B.OtherSide.Value) {
                    return choose(A.OtherSide.Value < B.OtherSide.Value);
                }
                return go(F(20));
            }
            if (A.LeadSide.Value != B.LeadSide.Value) {
                return choose(A.LeadSide.Value > B.LeadSide.Value);
            }
            return go(F(19));
        case 190: {  // 19. A defender's unsupported top card.
            if (oneSuit()) return go(F(21, 3));
            // A line counts as exposed when it plays Rank 0 in a suit with at least two cards
            // counted, P's top two there do not match 0x3, and declarer has not shown out.
            auto exposed = [&](const SearchResult& x) {
                return x.Rank == 0 && t.SuitCount[x.Suit] >= 2 &&
                       topN(hold(x.Suit, P), 2) != 0x3 && s.ShownOut[x.Suit][declarer] == 0;
            };
            const bool ea = exposed(A), eb = exposed(B);
            if (ea != eb) return choose(ea);
            return go(F(21, 3));
        }
        case 200: {  // 20. Declarer's side overtaking a trump lead.
            // Applies when second hand held a single trump on a trump lead. A is kept when
            // second's rank falls strictly between A.Rank and B.Rank.
            if (ply == 3 && inLed(A) && suitContract() && suit == t.Strain &&
                len(t.Strain, second) == 1) {
                const int sr = playedRankIn(second, suit);
                if (sr > A.Rank && sr < B.Rank) return keepA();
            }
            return go(F(21));
        }
        case 210: {  // 21. Potentials.
            // The lead-side potential decides first, with more being better, then sub-step 2
            // compares entries, then sub-step 3 compares other-side potential, where less is
            // better.
            const int pa = A.LeadSide.Potential(), pb = B.LeadSide.Potential();
            if (pa != pb) return choose(pa > pb);
            return go(F(21, 2));
        }
        case 212:
            // Entry shortness is compared only for declarer's side and only when neither line
            // ruffed.
            if (A.Ruffed != 1 && B.Ruffed != 1 && decl) {
                const int ea = A.OtherSide.EntryShort(), eb = B.OtherSide.EntryShort();
                if (ea != eb) return choose(ea < eb);
            }
            return go(F(21, 3));
        case 213: {
            const int pa = A.OtherSide.Potential(), pb = B.OtherSide.Potential();
            if (pa != pb) return choose(pa < pb);
            return go(kFullTie);
        }
        default:
            missingStep(id);
    }
}

// 8. Differences for the other side.
Next Chain::otherDifferences() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    if (!t.BothTrumps) {
        // Without trumps on both sides, a guard of 1 turns an od of 1 or an ld of -1 into keeping
        // A, overriding the plain sign test.
        if (ContractGuard == 1 && od == 1) return clear(), keepA();
        if (od != 0) return choose(od < 0);
        if (ContractGuard == 1 && ld == -1) return clear(), keepA();
        if (ld != 0) return choose(ld > 0);
        return go(F(9));
    }
    // order is taken from the sign of od, then from B minus A lead-side tricks, then from
    // lead-side trump tricks when neither card is a trump and ld does not oppose it.
    int order = od > 0 ? 1 : od < 0 ? -1 : 0;
    if (order == 0) {
        const int d = B.LeadSide.Tricks - A.LeadSide.Tricks;
        order = d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    if (order == 0 && !isTrump(A) && !isTrump(B)) {
        const int e = A.LeadSide.TrumpTricks - B.LeadSide.TrumpTricks;
        if (e > 0 && ld <= 0) order = 1;
        if (e < 0 && ld >= 0) order = -1;
    }
    if (order == 0) return go(F(9));
    if (order > 0) {
        // The favoured line is taken only when its block count is no worse and the trick winner
        // allows it. Otherwise od's sign decides, or step 9 follows.
        if (BlockA <= BlockB && (A.LeaderWon == B.LeaderWon || A.LeaderWon == 0 || ld < 0)) {
            return keepA();
        }
    } else if (BlockA >= BlockB && (A.LeaderWon == B.LeaderWon || B.LeaderWon == 0 || ld > 0)) {
        return preferB();
    }
    if (od != 0) return choose(od < 0);
    return go(F(9));
}

// 12. Winning the trick.
Next Chain::winningTheTrick() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    const int aot = A.OtherSide.Tricks, bot = B.OtherSide.Tricks;
    // A line that loses the trick but gives the other side more tricks is taken at once.
    if (A.LeaderWon == 0 && B.LeaderWon == 1 && aot > bot) return keepA();
    if (A.LeaderWon == 1 && B.LeaderWon == 0 && aot < bot) return preferB();
    // When the lines differ in who wins, the ContractGuard from step 1 decides. A guard of 1 also
    // calls set().
    if (A.LeaderWon != B.LeaderWon) {
        if (ContractGuard == 1) return set(), preferB();
        if (ContractGuard == 2) return preferB();
        return go(F(13));
    }
    int order = 0;
    if (!t.BothTrumps) {
        // Without trumps on both sides, fewer risks rank first, then more non-trump other-side
        // tricks. Total other-side tricks break any tie that remains.
        const int ra = A.OtherSide.Risks(), rb = B.OtherSide.Risks();
        if (ra != rb) {
            order = ra < rb ? 1 : -1;
        } else {
            const int p = (aot - A.OtherSide.TrumpTricks) - (bot - B.OtherSide.TrumpTricks);
            order = p > 0 ? 1 : p < 0 ? -1 : 0;
        }
    }
    if (order == 0) order = aot > bot ? 1 : aot < bot ? -1 : 0;
    if (order > 0) {
        // When the differences point the other way from order, the flag is cleared before
        // returning.
        if (ld > od) clear();
        return keepA();
    }
    if (order < 0) {
        if (ld < od) clear();
        return preferB();
    }
    return go(F(13));
}

}  // namespace quorvel::engine
