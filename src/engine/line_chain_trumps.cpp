// The trump stages of the preference chain: declarer's plan for drawing trumps against
// ruffing, trump leads while both sides hold trumps, unblocking a running suit, and the
// equalising of the trump-control markers.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {

// Stage 18: declarer's trump plan, entered at sub-step `sub` (1, 6 or 7).
Next Chain::trumpPlan(int sub) {
    const int tr = t.Strain;
    const int ttA = A.LeadSide.TrumpTricks, ttB = B.LeadSide.TrumpTricks;
    const int ottA = A.OtherSide.TrumpTricks, ottB = B.OtherSide.TrumpTricks;
    if (sub == 1) {
        if (ply != 0 || !decl || ottA != ottB || (ttA == 0 && ttB == 0) || !suitContract()) {
            return go(19);
        }
        // 18.1: the trump tricks drawing trumps would bring.
        const int E = std::max(trumps(P) - 2, 0) + std::max(trumps(Pp) - 2, 0) + 2;
        const int X = std::max(ttA + ottA, ttB + ottB);
        if (E > X) return go(19);
        TrumpExact = E == X;
        // The target: the long trump hand's trumps and the short hand's trumps left over once
        // the opponents' longer holding is drawn (one round more when they split evenly and
        // the deal's seed bits say so).
        const int a = trumps(opp1()), b = trumps(opp2());
        int o = std::max(a, b);
        if (a == b && a != 0 && !rseed2Clear(0x3000)) {
            ++o;
            if (cs.OtherDiff == 0) clear();
        }
        const int l = std::max(trumps(P), trumps(Pp)), sh = std::min(trumps(P), trumps(Pp));
        if (o > sh) set();
        TrumpTarget = l + std::max(sh - o, 0);
        // The plan, from the lines' trump tricks against the target: 1 only the first line
        // beats it, 2 the second beats it and the first does not, 3 the first beats it and the
        // second reaches it, 0 the lines just reach it. When one line leads trumps, only the
        // other line is measured. What fits none of these goes on to the next stage.
        const bool leadA = A.Suit == tr, leadB = B.Suit == tr;
        if (leadA || leadB) {
            if (leadA && leadB) return go(19);
            const SearchResult& T = leadA ? A : B;  // the trump lead
            const SearchResult& O = leadA ? B : A;
            const int oTricks = O.LeadSide.Tricks, tTricks = T.LeadSide.Tricks;
            if (T.LeadSide.Tricks == T.LeadSide.Value &&
                (oTricks < tTricks ||
                 (oTricks == tTricks && SideRunSum > oTricks - O.LeadSide.TrumpTricks))) {
                return go(19);
            }
            const int other = O.LeadSide.TrumpTricks + O.OtherSide.TrumpTricks;
            if (TrumpTarget > other) return go(19);
            TrumpPlan = TrumpTarget < other ? (leadA ? 2 : 1) : 0;
        } else {
            const int pa = ttA + ottA, pb = ttB + ottB;
            if (TrumpTarget < pa) {
                TrumpPlan = TrumpTarget <= pb ? 3 : 1;
            } else if (TrumpTarget > pa) {
                if (TrumpTarget >= pb) return go(19);
                TrumpPlan = 2;
            } else {
                if (TrumpTarget > pb) return go(19);
                TrumpPlan = TrumpTarget < pb ? 2 : 0;
            }
        }
        // Ruff classes: leading a side suit in which the hand with no more trumps is short,
        // shorter than either opponent, prepares ruffs there (1 a doubleton, 2 a singleton,
        // 3 a void; only the doubleton counts when the trump tricks are exact). The higher
        // class is chosen when the plan allows it; equal classes go by the plan.
        if (oneSuit() || trumps(P) < 2 || trumps(Pp) < 2) return go(1806);
        auto ruffClass = [&](const SearchResult& x, int uncovered) {
            const int suit = x.Suit;
            const int lp = len(suit, P), lq = len(suit, Pp);
            if (uncovered == 0 || suit == tr || lp == lq) return 0;
            const int shortHand = lp < lq ? P : Pp;
            if (trumps(shortHand) > trumps(partnerOf(shortHand))) return 0;
            const int m = len(suit, shortHand);
            if (m > len(suit, opp1()) || m > len(suit, opp2())) return 0;
            if (m == 2) return 1;
            if (TrumpExact) return 0;
            return m == 1 ? 2 : m == 0 ? 3 : 0;
        };
        RuffClassA = ttA >= ttB ? ruffClass(A, UncoveredA) : 0;
        RuffClassB = ttB >= ttA ? ruffClass(B, UncoveredB) : 0;
        int order = RuffClassA < RuffClassB ? -1 : RuffClassA > RuffClassB ? 1 : 0;
        if (order == 0) {
            if (RuffClassA == 0 || TrumpPlan == 0 || TrumpPlan == 3) return go(1806);
            order = TrumpPlan == 1 ? 1 : -1;
        }
        if (TrumpPlan == 0) return go(1807);
        if (order < 0) {
            if ((TrumpPlan & 2) == 0) return go(19);
            if (B.LeaderWon == 1 && cs.OtherDiff == 0 && UncoveredB >= 2 &&
                ttB + ottB - TrumpTarget < 2) {
                clear();
            }
            return preferB();
        }
        if ((TrumpPlan & 1) == 0) return go(19);
        if (A.LeaderWon == 1 && cs.OtherDiff == 0 && UncoveredA >= 2 &&
            ttA + ottA - TrumpTarget < 2) {
            clear();
        }
        return keepA();
    }
    if (sub == 6) {
        // 18.6: winning ruffs.
        if (TrumpExact) return go(19);
        const int tp = trumps(P), tq = trumps(Pp);
        const int longHand = tp > tq ? P : tq > tp ? Pp : NoSeat;
        const bool ra = ttA >= ttB && A.Ruffed == 1 && A.LeaderWon == 1;
        const bool rb = ttB >= ttA && B.Ruffed == 1 && B.LeaderWon == 1;
        int order = ra == rb ? 0 : ra ? 1 : -1;
        if (order == 0) {
            if (!ra || TrumpPlan == 0 || TrumpPlan == 3) return go(19);
            order = TrumpPlan == 1 ? 1 : -1;
        }
        if (order < 0) {
            if (B.Winner == longHand) return go(19);
            if (TrumpPlan == 0) return go(1807);
            if ((TrumpPlan & 2) == 0) return go(19);
            if (!oneSuit()) {
                if (!isTrump(A)) clear();
            } else if (A.Ruffed != 1) {
                if (A.Rank == 0 && A.LeaderWon == 1) clear();
                if (A.Rank == 1 && topN(hold(A.Suit, P), 3) == 0x6 && cs.OtherDiff <= 0) clear();
            }
            return preferB();
        }
        if (A.Winner == longHand) return go(19);
        if (TrumpPlan == 0) return go(1807);
        if ((TrumpPlan & 1) == 0) return go(19);
        if (!isTrump(B)) clear();
        return keepA();
    }
    if (sub != 7) missingStep(1800 + sub);
    // 18.7: a plain trump lead against a side suit the side is short in.
    const bool leadA = A.Suit == tr, leadB = B.Suit == tr;
    if (leadA != leadB) {
        const int suit = leadA ? B.Suit : A.Suit;
        if (2 * (len(suit, P) + len(suit, Pp)) < t.SuitCount[suit]) {
            clear();
            return go(1901);  // stage 19 without resetting Dominates
        }
    }
    return go(19);
}

// Stage 19: trump leads while both sides hold trumps.
Next Chain::bothTrumps() {
    if (!t.BothTrumps) return go(20);
    if (ply == 0) {
        const bool ta = A.Suit == t.Strain, tb = B.Suit == t.Strain;
        if (ta == tb) return go(20);
        return bothTrumpsLeadVsSide(ta);
    }
    if (led() == t.Strain && A.Suit == t.Strain) {
        if ((ply == 1 || ply == 3) && A.LeaderWon == 1 && B.LeaderWon == 1 && cs.LeadDiff > 0) {
            return preferB();
        }
        if (ply == 2 && A.LeaderWon == 0 && B.LeaderWon == 0 && cs.OtherDiff > 0) {
            return preferB();
        }
    }
    return go(20);
}

// Stage 19 for B a trump lead against A a side-suit lead; with `mirror` the records are
// exchanged (A the trump lead) and both differences negated.
Next Chain::bothTrumpsLeadVsSide(bool mirror) {
    const SearchResult& X = mirror ? B : A;  // the side-suit lead
    const SearchResult& Y = mirror ? A : B;  // the trump lead
    const int ld = mirror ? -cs.LeadDiff : cs.LeadDiff;
    const int od = mirror ? -cs.OtherDiff : cs.OtherDiff;
    const Next keepX = mirror ? preferB() : keepA();
    const Next takeY = mirror ? keepA() : preferB();
    const int ottX = X.OtherSide.TrumpTricks, ottY = Y.OtherSide.TrumpTricks;
    const int ttX = X.LeadSide.TrumpTricks, ttY = Y.LeadSide.TrumpTricks;
    const int tr = t.Strain;
    const int nextX = mirror ? NextTrickB : NextTrickA;
    if ((Y.TrumpControl & 3) == 0) {
        if (!(ld > 0 || (ld == 0 && od <= 0) || (ld < 0 && od < 0))) return go(20);
        auto declarersRule = [&]() -> Next {
            if (ottX > ottY) return go(20);
            if (!(ld > 0 || od < 0)) clear();
            return keepX;
        };
        if (decl) return declarersRule();
        // A side suit dummy can ruff while declarer holds more trumps than dummy.
        const int dt = trumps(dummy);
        int sideSuit = -1;
        if (dt >= 1 && dt <= 4 && trumps(declarer) >= dt) {
            for (int suit = 3; suit >= 0; --suit) {
                if (suit == tr) continue;
                if (len(suit, dummy) <= 1 && len(suit, declarer) > len(suit, dummy)) {
                    sideSuit = suit;
                    break;
                }
            }
        }
        if (sideSuit < 0) return declarersRule();
        const int d = ld - od;
        if (d > 0) return declarersRule();
        if (d < 0) return takeY;
        if ((len(sideSuit, Pp) > 0 || trumps(Pp) == 0) && ottX > ottY) return takeY;
        const std::uint16_t h = hold(tr, P);
        if ((trumps(P) == 2 && topN(h, 3) == 0x2) || (trumps(P) == 3 && topN(h, 4) == 0x4)) {
            return go(20);
        }
        clear();
        return ottX >= ottY ? takeY : keepX;
    }
    if (ottX < ottY || (ottX == ottY && ld >= 0 && ttX > ttY && od < 0)) {
        // X weighed first.
        if (ld < 0) return go(20);
        if (ld > 0) return keepX;
        if (X.LeadSide.Tricks + X.LeadSide.Extra() <= Y.LeadSide.Tricks + Y.LeadSide.Extra()) {
            return go(20);
        }
        if (!(od < 0)) clear();
        return keepX;
    }
    // Y weighed.
    if (OppTrumpPattern == 1 || (Y.TrumpControl & 3) == 2 || ld > 0 ||
        X.LeadSide.Tricks > Y.LeadSide.Tricks) {
        return go(20);
    }
    if (X.LeadSide.Tricks == Y.LeadSide.Tricks && nextX != 0 && X.Ruffed == 1 &&
        ThirdTrumpsShort == 1 && SideRunSum + ttY + ottY <= TL()) {
        clear();
        return keepX;
    }
    if (ld < 0 || od > 0 || ttX < ttY) return takeY;
    if (OppTrumpPattern == 2) {
        clear();
        return takeY;
    }
    if (nextX == 1 && X.Winner != L) {
        if (mirror) {
            clear();
            return takeY;
        }
        const std::uint16_t h = sideHold(tr);
        const int a = trumps(opp1()), b = trumps(opp2());
        const int o = std::max(a, b) + (a == b ? 1 : 0);
        bool held = false;
        if (o == 2) held = topN(h, 4) == 0xC || topN(h, 3) == 0x6;
        if (o == 3) held = topN(h, 5) == 0x1C || topN(h, 4) == 0xE;
        if (o == 4) held = topN(h, 6) == 0x3C || topN(h, 5) == 0x1E;
        if (!held) clear();
    }
    return takeY;
}

// Stage 20: the top card of a running suit overtakes or unblocks partner's card.
Next Chain::unblockRunning() {
    if (!valuesEqual()) return go(21);
    const int suit = A.Suit;
    int d;
    if (!decl && (ply == 2 || ply == 3) && playedRankIn(Pp, suit) < 13) {
        d = playedRankIn(Pp, suit);
    } else if (decl && len(suit, Pp) == 1) {
        d = std::countr_zero(static_cast<unsigned>(hold(suit, Pp)));
    } else {
        return go(21);
    }
    if (ply == 0 ? !oneSuit() : !inLed(A)) return go(21);
    const std::uint16_t h = hold(suit, P);
    if (A.Rank != std::countr_zero(static_cast<unsigned>(h))) return go(21);
    int n = 0;
    bool bridged = false;
    for (int k = A.Rank; k < 13; ++k) {
        if (has(h, k)) {
            ++n;
        } else if (k == d && !bridged) {
            bridged = true;
        } else {
            break;
        }
    }
    int cover = t.SuitCount[suit] - len(suit, P) - 1;
    if (!decl) {
        cover = std::max(cover - len(suit, dummy), len(suit, dummy));
    } else if (ply == 3 && playedRankIn(opp1(), suit) < 13 && playedRankIn(opp2(), suit) < 13) {
        --cover;
    }
    if (n < cover) return go(21);
    for (int k = 0; k < ply; ++k) {
        const int seat = TrickOrderByLeader[L][k];
        if (t.CardSuit[seat] != suit) {
            if (t.CardSuit[seat] == t.Strain) return go(21);
            continue;
        }
        if (t.CardRank[seat] < A.Rank) return go(21);
    }
    clear();
    return keepA();
}

// Stage 21: a trump-control marker counts only when its line does not lose a trick by it.
void Chain::trumpControlEqualise() {
    const int bonus = decl ? 1 : 0;
    const int ta = TrumpControlA, tb = TrumpControlB;
    if (ta == 2 && tb != 2 && A.LeadSide.Tricks + bonus < B.LeadSide.Tricks) TrumpControlA = 0;
    if (tb == 2 && ta != 2 && B.LeadSide.Tricks + bonus < A.LeadSide.Tricks) TrumpControlB = 0;
}

}  // namespace quorvel::engine
