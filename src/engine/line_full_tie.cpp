// The full-tie refinements: the choice between two lines every earlier rule found equally
// good. Which card of a sequence to lead, winning in third or fourth seat when the suit is
// about to run, which suit to lead at the root trick; at plies 1 to 3 the led-suit, discard
// and ruff rules decide. A tie no rule separates keeps the stored line.
#include <algorithm>

#include "engine/engine_state.h"
#include "engine/line_chain.h"

namespace quorvel::engine {

Next Chain::fullTie() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    // 1. Compare-only calls of the cut-off tests take no refinement.
    if (cs.CompareMode == 0) return keepA();
    const int suit = ply == 0 ? A.Suit : led();
    const std::uint16_t H = hold(A.Suit, P), Q = hold(A.Suit, Pp);
    const int lp = len(A.Suit, P), lq = len(A.Suit, Pp);
    const int after = ply < 3 ? TrickOrderByLeader[L][ply + 1] : NoSeat;
    // 2. Ruffing with every trump.
    if (isTrump(A) && A.Ruffed == 1 && B.Ruffed == 1 &&
        trumps(P) + trumps(Pp) == A.LeadSide.TrumpTricks &&
        trumps(P) + trumps(Pp) == B.LeadSide.TrumpTricks) {
        if (ply != 3 && after != NoSeat && len(suit, after) >= 2) set();
        return preferB();
    }
    // 3. Winning in third or fourth seat when the suit is about to run.
    if (ply >= 2 && A.Suit == suit && B.Suit == suit && A.Winner == P && B.Winner != P) {
        bool secondCardOut = false;
        for (int k = 0; k < ply; ++k) {
            const int seat = TrickOrderByLeader[L][k];
            if (t.CardSuit[seat] == suit && t.CardRank[seat] == 1) secondCardOut = true;
        }
        // With the two highest cards still to come (the second highest may have fallen to
        // this trick already) the suit runs when no other hand holds more than two of it and
        // they hold five at most; with fewer, when none holds more than one.
        const int top3 = topN(H, 3);
        const bool holdsTopTwo =
            secondCardOut ? (top3 == 0x7 || top3 == 0x3 || top3 == 0x5) : topN(H, 2) == 0x3;
        int most = 0, total = 0;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat == P) continue;
            most = std::max<int>(most, len(suit, seat));
            total += len(suit, seat);
        }
        if (holdsTopTwo ? (most <= 2 && total <= 5) : most <= 1) return keepA();
    }
    // 4. Equal cards in fourth seat.
    if (ply == 3 && oneSuit()) {
        const std::uint16_t sh = sideHold(A.Suit);
        for (int k = A.Rank; k < B.Rank; ++k) {
            if (!has(sh, k)) return preferB();
        }
    }
    // 5. Leading from an interior sequence.
    if (ply == 0 && oneSuit() && lq >= 3 && topN(H, 2) == 0 && topN(H, 7) != 0) {
        const std::uint16_t hq = H | Q;
        if (topN(hq, 6) == 0x3A || (topN(hq, 5) == 0x1D && topN(H, 6) != 0)) {
            if (Q != 0xD && Q != 0x1D && Q != 0x1A && Q != 0x3A) {
                if (lp < 4) return keepA();
                if (Q != 0x15 && Q != 0x19 && Q != 0x2A && Q != 0x32) return keepA();
            }
        }
    }
    // 6. A defender covering dummy's bare honour.
    if (!decl && ply <= 1 && oneSuit() && hold(A.Suit, dummy) == 0x4 && has(H, 3) && A.Rank <= 1) {
        return keepA();
    }
    // 7. Declarer's side.
    if (decl && A.Ruffed != 1 && B.Ruffed != 1) {
        if (ply == 1 && oneSuit() && lp == 2 && lq >= 3 && oppLen(A.Suit) >= 3) {
            const int h5 = topN(H, 5), q5 = topN(Q, 5);
            if ((h5 == 0x4 && q5 == 0x12) || (h5 == 0x2 && (q5 == 0x14 || topN(Q, 4) == 0x9)) ||
                (h5 == 0x1 && topN(Q, 4) == 0xA)) {
                return preferB();
            }
        }
        if (FlagBlockA != FlagBlockB) return choose(FlagBlockA > FlagBlockB);
        if (FlagBlockA == 1 && oneSuit() && lp < lq) return keepA();
    }
    // 8. At any depth but the first the stored line stays; at later plies, and for two cards
    // of one suit at ply 0, their own refinements decide.
    if (s.Depth != 1) return keepA();
    if (ply != 0) return tieAtLaterPly();
    if (oneSuit()) return tieOneSuitLead();
    // 9. Different suits at ply 0.
    if (!forOther ? od != 0 : ld != 0) return choose(!forOther ? od > 0 : ld > 0);
    if (decl && t.BothTrumps && OppTrumpPattern != 1) {
        auto shorter = [&](int x) { return std::min(len(x, opp1()), len(x, opp2())); };
        const int ma = shorter(A.Suit), mb = shorter(B.Suit);
        if (ma != mb) return choose(ma < mb);
        return choose(oppLen(A.Suit) < oppLen(B.Suit));
    }
    if (decl && suitContract() && trumps(Pp) > 0) {
        bool shortSide = false;
        for (int x = 0; x < 4; ++x) {
            if (x != t.Strain && (len(x, Pp) == 1 || len(x, Pp) == 2)) shortSide = true;
        }
        if (shortSide) {
            if (A.Rank == 0 && len(A.Suit, Pp) == 0) return keepA();
            if (B.Rank == 0 && len(B.Suit, Pp) == 0) return preferB();
        }
    }
    const int lpartner = partnerOf(L);
    if (decl) {
        const bool ma = (A.Flags & kFlagRootRisk) != 0 &&
                        (has(hold(B.Suit, L), 0) || has(hold(B.Suit, lpartner), 0));
        const bool mb = (B.Flags & kFlagRootRisk) != 0 &&
                        (has(hold(A.Suit, L), 0) || has(hold(A.Suit, lpartner), 0));
        if (ma != mb) return choose(mb);
    }
    if (firstTrick()) {
        auto marked = [&](int x) { return len(x, L) == 2 && topN(hold(x, L), 4) != 0; };
        const bool ma = marked(A.Suit), mb = marked(B.Suit);
        if (ma != mb) return choose(ma);
    }
    if (!decl) {
        auto bare = [&](int x) {
            const std::uint16_t d = hold(x, dummy);
            return d == 0x1 || d == 0x3 || d == 0x7;
        };
        const bool ma = bare(A.Suit), mb = bare(B.Suit);
        if (ma != mb) return choose(mb);
        auto marked = [&](int x) {
            const int across = P ^ 2;
            return len(x, P) + len(x, Pp) >= 4 && topN(sideHold(x), 4) == 0x4 &&
                   count(topN(hold(x, across), 2)) == 1 && oppLonger(x) >= 3;
        };
        const bool na = marked(A.Suit), nb = marked(B.Suit);
        if (na != nb) return choose(na);
    }
    // Then the lengths: a suit the opponents are void in, the larger advantage of our length
    // over theirs, the opening lead's suit for a defender other than the opening leader, and
    // the leader's longer suit.
    const int oppA = oppLen(A.Suit), oppB = oppLen(B.Suit);
    if (oppA == 0 && oppB > 0) return keepA();
    if (oppB == 0 && oppA > 0) return preferB();
    auto advantage = [&](int x) {
        return std::max(len(x, L), len(x, lpartner)) -
               std::max(len(x, NextSeat[L]), len(x, partnerOf(NextSeat[L])));
    };
    const int va = advantage(A.Suit), vb = advantage(B.Suit);
    if (va != vb) return choose(va < vb);
    const PlayState& play = Engine.play;
    if (!firstTrick() && !decl && P != play.OpeningLeader) {
        if (A.Suit == play.OpeningLeadSuit) return keepA();
        if (B.Suit == play.OpeningLeadSuit) return preferB();
    }
    return choose(len(A.Suit, L) < len(B.Suit, L));
}

// 10. One suit at ply 0: which card of the suit to lead.
Next Chain::tieOneSuitLead() {
    const int suit = A.Suit;
    const int lpartner = partnerOf(L);
    const std::uint16_t HL = hold(suit, L), QL = hold(suit, lpartner);
    const int ll = len(suit, L), lq = len(suit, lpartner);
    const PlayState& play = Engine.play;
    if (decl && oppLen(suit) <= 5 && (topN(HL, 4) == 0x1 || topN(HL, 4) == 0x2) && lq >= 3 &&
        (topN(QL, 4) == 0x9 || topN(QL, 4) == 0xA)) {
        return keepA();
    }
    if (!decl && lq >= ll) {
        if (signalSeatA(suit) == lpartner) return keepA();
        if (!suitContract() && play.OpeningLeader < 4 && P == partnerOf(play.OpeningLeader) &&
            suit == play.OpeningLeadSuit && play.PlayedCount[suit][play.OpeningLeader] == 1 &&
            play.PlayedCount[suit][partnerOf(play.OpeningLeader)] == 1 &&
            len(suit, s.RootSeat) == 3 && A.Rank <= 3) {
            return keepA();
        }
    }
    HonourMask = static_cast<std::uint16_t>((1u << (HonourLimit(suit) + 1)) - 1);
    const bool honour = (HL & HonourMask) != 0;
    auto byDeclarerSideHand = [&]() -> Next {
        if (firstTrick()) return keepA();
        const int x = L == dummy ? declarer : dummy;
        const std::uint16_t xh = hold(suit, x);
        if (xh == 0x1 || xh == 0x3) return preferB();
        if (xh == 0x2 || xh == 0x6) return choose(A.Rank != 0);
        if (xh == 0x4 || xh == 0xC) return choose(A.Rank > 1);
        if (xh == 0x8 || xh == 0x18) return choose(A.Rank > 2);
        return keepA();
    };
    auto byLeaderHonour = [&]() -> Next {
        if (!honour) return keepA();
        if (has(HL, A.Rank + 1)) return byDeclarerSideHand();
        const std::uint16_t h1 = hold(suit, NextSeat[L]), h2 = hold(suit, partnerOf(NextSeat[L]));
        if (A.Rank == 1 && ((h1 == 0x4 && !has(h2, 3)) || (h2 == 0x4 && !has(h1, 3)))) {
            return keepA();
        }
        return preferB();
    };
    if (lq == 0) {
        if (!suitContract() || trumps(lpartner) == 0) return byLeaderHonour();
        const int sec = NextSeat[L];
        if (topN(HL, 3) == 0x6 && s.ShownOut[suit][sec] == 0) return keepA();
        if (len(suit, sec) == 0 && trumps(sec) > 0 &&
            (topN(HL, 4) == 0xB || topN(HL, 3) == 0x7)) {
            return keepA();
        }
        if (A.Rank != 0) set();
        return preferB();
    }
    if (aboveThreshold() && (QL == 0x1 || QL == 0x3)) set();
    if ((QL & HonourMask) == 0) return byLeaderHonour();
    if (decl && ll != lq && std::min(ll, lq) == 2 && oppLen(suit) >= 3) {
        const std::uint16_t both = HL | QL;
        if ((HL & 0xE) != 0 && (QL & 0xE) != 0) {
            if (topN(both, 4) == 0xE) set();
        } else if ((HL & 0x1E) != 0 && (QL & 0x1E) != 0 && topN(both, 5) == 0x1E) {
            set();
        }
    }
    if (lq < 3) return preferB();
    if (ll == 2) {
        if (!suitContract() || !isTrump(A) || A.LeaderWon != 1 || B.LeaderWon != 1) return keepA();
        const int t2 = std::max(trumps(NextSeat[L]), trumps(partnerOf(NextSeat[L])));
        return choose(runFromTop(HL | QL) >= t2 + 1);
    }
    if (!honour || !has(HL, A.Rank + 1)) return preferB();
    if (!decl) return byDeclarerSideHand();
    if (lq < 4) return preferB();
    if ((topN(HL, 7) == 0x30 && topN(QL, 7) == 0x6) || (topN(HL, 6) == 0x18 && topN(QL, 6) == 0x3)) {
        return preferB();
    }
    return keepA();
}

// 11. Plies 1 to 3: the ruff, discard and led-suit rules.
Next Chain::tieAtLaterPly() {
    const bool secondTrumped = ply == 2 && t.CardSuit[second] == t.Strain && suitContract();
    if ((A.Ruffed == 1 && isTrump(A)) || ply == 3 || secondTrumped ||
        (B.Ruffed == 1 && isTrump(B))) {
        return ruffRules();
    }
    if (!inLed(A)) return discardRules(6);
    HonourMask = static_cast<std::uint16_t>((1u << (HonourLimit(led()) + 1)) - 1);
    if (ply == 1) return go(kSecondHandRules);
    return go(kThirdHandRules);
}

}  // namespace quorvel::engine
