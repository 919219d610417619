// The discard and ruff rules of the comparison: which suit to keep and which to throw, and
// which of two ruffs (or a ruff against a discard or a card of the led suit) to play.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {

// True when the holding has bit 1 or bit 2 set, the two cards just under bit 0, which entryIn
// treats as a winner now.
bool secondOrThird(std::uint16_t h) {
    return has(h, 1) || has(h, 2);
}

}  // namespace

// P's holding in `suit` is an entry: a winner now or after one round.
bool Chain::entryIn(int suit) const {
    const std::uint16_t h = hold(suit, P), d = hold(suit, dummy);
    const int l = len(suit, P);
    // dummyLeft means dummy plays right after P; dummyRight means P plays right after dummy. The
    // rules below hinge on which of the two holds.
    const bool dummyLeft = NextSeat[P] == dummy, dummyRight = NextSeat[dummy] == P;
    if (has(h, 0)) return true;
    // The second card in a holding of two or more is an entry in three cases: with the third card
    // too, or behind dummy's top card, or when dummy plays after P and either lacks the top card
    // or holds only it (d == 0x1).
    if (has(h, 1) && l >= 2) {
        return has(h, 2) || (dummyRight && has(d, 0)) ||
               (dummyLeft && (!has(d, 0) || d == 0x1));
    }
    // The third card without the second, in three or more cards, always counts with bits 3 and 4.
    // With bit 3 alone it depends on dummy's share of the top two: any of them when dummy is on
    // the right, not both when dummy is on the left.
    if (has(h, 2) && !has(h, 1) && l >= 3) {
        if (has(h, 3) && has(h, 4)) return true;
        if (has(h, 3)) {
            return (dummyRight && topN(d, 2) != 0) || (dummyLeft && topN(d, 2) != 0x3);
        }
        // The bare third card needs both top cards sitting under it with dummy on the right, or
        // neither with dummy on the left.
        return (dummyRight && topN(d, 2) == 0x3) || (dummyLeft && topN(d, 2) == 0);
    }
    return false;
}

Next Chain::discardRules(int step) {
    const int sa = A.Suit, sb = B.Suit;
    const std::uint16_t PA = hold(sa, P), PB = hold(sb, P);
    switch (step) {
        case 6:
            if (oneSuit()) return preferB();
            [[fallthrough]];
        case 7:
            // In a suit contract with P holding trumps, a Rank of 0 on exactly one side decides
            // against that record.
            if (suitContract() && trumps(P) > 0) {
                if (A.Rank != 0 && B.Rank == 0) return keepA();
                if (A.Rank == 0 && B.Rank != 0) return preferB();
            }
            // Defenders skip the declarer-side rule 8. They go to 10 in a suit contract and to 9
            // in notrump.
            if (!decl) return discardRules(suitContract() ? 10 : 9);
            {
                // 8. Declarer's side: keep the suit that runs, and the way to partner.
                auto runs = [&](int suit) {
                    const std::uint16_t h = sideHold(suit);
                    const int lp = len(suit, P);
                    // A suit runs when the side's top sequence covers its longer hand, or P's
                    // unbroken run from bit 1 covers P's length without the top card, or the top
                    // sequence covers the opponents' length.
                    if (runFromTop(h) >= longer(suit)) return true;
                    if (lp >= 2 && !has(h, 0) && runFrom(h, 1) >= lp) return true;
                    return runFromTop(h) >= oppLen(suit);
                };
                const bool ra = runs(sa), rb = runs(sb);
                if (ra != rb) return choose(ra);
                // A singleton in P's hand facing partner's top card is the way across to partner.
                auto reaches = [&](int suit) {
                    return len(suit, P) == 1 && has(hold(suit, Pp), 0);
                };
                const bool pa = reaches(sa), pb = reaches(sb);
                if (pa != pb) return choose(pa);
            }
            // When neither test separates the suits, declarer's side goes straight to 14,
            // bypassing 9 to 12.
            return discardRules(14);
        case 9: {
            // A defender in notrump keeps a running suit with an entry to it.
            for (const bool xIsA : {true, false}) {
                const int x = xIsA ? sa : sb, y = xIsA ? sb : sa;
                const std::uint16_t h = hold(x, P);
                const int lp = len(x, P), o = oppLonger(x);
                // A running suit needs P to be longer than partner and no shorter than either
                // opponent, with the top card. The opponents' longer holding o must fall within
                // the top sequence: at most 1 with the top card, 2 with the second, 3 with the
                // third. Top and third without second also qualify when dummy holds only the
                // second card.
                const bool running =
                    lp > len(x, Pp) && lp >= len(x, opp1()) && lp >= len(x, opp2()) && has(h, 0) &&
                    (o <= 1 || (has(h, 1) && o <= 2) || (has(h, 1) && has(h, 2) && o <= 3) ||
                     (!has(h, 1) && has(h, 2) && hold(x, dummy) == 0x2 &&
                      (o <= 2 || (has(h, 3) && o <= 3))));
                if (!running) continue;
                // The suit counts only if it can be reached: partner can lead it, or P has an
                // entry in another suit.
                bool counts = len(x, Pp) > 0;
                for (int other = 0; other < 4 && !counts; ++other) {
                    if (other != x && entryIn(other)) counts = true;
                }
                if (!counts) continue;
                const std::uint16_t hy = hold(y, P);
                const int ly = len(y, P);
                // A minimal guard of the other suit is a bare top card, a doubleton with the
                // second card but not the top, or three cards with the third but neither of the
                // top two. Throwing from such a guard is not forced by this rule.
                const bool minimalGuard = hy == 0x1 || (ly == 2 && has(hy, 1) && !has(hy, 0)) ||
                                          (ly == 3 && has(hy, 2) && topN(hy, 2) == 0);
                if (!minimalGuard) return choose(xIsA);
            }
            return discardRules(10);
        }
        case 10: {
            // A suit declarer has shown out of decides, except when that record's card has Rank 0
            // and dummy holds the suit's second card.
            const bool oa = s.ShownOut[sa][declarer] != 0, ob = s.ShownOut[sb][declarer] != 0;
            if (oa && !ob && !(A.Rank == 0 && has(hold(sa, dummy), 1))) return keepA();
            if (ob && !oa && !(B.Rank == 0 && has(hold(sb, dummy), 1))) return preferB();
            return discardRules(11);
        }
        case 11: {
            auto marked = [&](int suit) {
                const std::uint16_t h = hold(suit, P);
                // Checked only while 11 or more cards of the suit remain. P must hold the top
                // card, or the second and third without it (topN(h, 3) == 0x6), plus at least two
                // cards in bits 5 to 12.
                return t.SuitCount[suit] >= 11 && (has(h, 0) || topN(h, 3) == 0x6) &&
                       count(h & 0x1FE0) >= 2;
            };
            const bool ma = marked(sa), mb = marked(sb);
            if (ma != mb) return choose(mb);
            return discardRules(12);
        }
        case 12: {
            if (len(sa, P) >= 2 && len(sb, P) >= 2) {
                auto w = [&](int suit) {
                    const int n = t.SuitCount[suit];
                    // For a suit of n remaining cards the mask covers bits 0 to n/2. For n = 8 it
                    // is 0x1F, so P must hold none of the top five cards.
                    const unsigned low = (1u << (n / 2 + 1)) - 1;
                    // Only suits of eight or more cards score, and the score is P's length.
                    return n >= 8 && (hold(suit, P) & low) == 0 ? len(suit, P) : 0;
                };
                const int wa = w(sa), wb = w(sb);
                if (wa == 0 && wb != 0) return preferB();
                if (wa != 0 && wb == 0) return keepA();
                if (wa != 0 && wb != 0 && wa != wb) return choose(wa > wb);
            }
            auto g = [&](int suit) {
                const std::uint16_t h = hold(suit, P);
                const int lp = len(suit, P);
                // Guard scores need at least four cards of the suit outside P's hand. A doubleton
                // with the second card, or a tripleton with the third, scores 2; one card lower
                // scores 1.
                if (t.SuitCount[suit] - lp < 4) return 0;
                if (lp == 2) return has(h, 1) && !has(h, 0) ? 2 : has(h, 2) && topN(h, 2) == 0 ? 1 : 0;
                if (lp == 3) return has(h, 2) && topN(h, 2) == 0 ? 2 : has(h, 3) && topN(h, 3) == 0 ? 1 : 0;
                return 0;
            };
            const int ga = g(sa), gb = g(sb);
            if (ga != gb) return choose(ga > gb);
            return discardRules(14);
        }
        case 14: {
            // P's long suits.
            auto l = [&](int suit) {
                const int lp = len(suit, P);
                // P's length counts only when it exceeds both opponents'; otherwise it is 0.
                return lp > len(suit, opp1()) && lp > len(suit, opp2()) ? lp : 0;
            };
            const int tp = trumps(P), tq = trumps(Pp);
            const int longT = std::max(tp, tq);
            // The side's longer trump holding beats both opponents' trump lengths.
            const bool sideLongTrumps = suitContract() && longT > trumps(opp1()) &&
                                        longT > trumps(opp2());
            auto keepShort = [&](int other) {
                // The side suit P would bare is short: keep it when partner can ruff it.
                const std::uint16_t ho = hold(other, P);
                const int lo = len(other, P);
                if (lo == 1 || (lo == 2 && has(ho, 0))) {
                    return len(other, Pp) == 0 && tp >= tq && tq >= 2;
                }
                return false;
            };
            const int la = l(sa), lb = l(sb);
            if (la != 0 && lb == 0) {
                // A trumpless P keeps the long suit, unless the side has the long trumps. For a
                // defender, three or more cards in the other suit keep it as well.
                if (tp == 0) return sideLongTrumps ? preferB() : keepA();
                if (!decl) return len(sb, P) >= 3 ? keepA() : preferB();
                return keepShort(sb) ? keepA() : preferB();
            }
            if (lb != 0 && la == 0) {
                if (tp == 0) return sideLongTrumps ? keepA() : preferB();
                if (!decl) return len(sa, P) >= 3 ? preferB() : keepA();
                // Here the non-long suit is A's. When it is short, keepShort decides; when it is
                // not, A is kept.
                const std::uint16_t ho = hold(sa, P);
                const int lo = len(sa, P);
                if (lo == 1 || (lo == 2 && has(ho, 0))) return keepShort(sa) ? preferB() : keepA();
                return keepA();
            }
            return discardRules(15);
        }
        case 15: {
            // Guards and tenaces.
            const std::uint16_t CA = decl ? sideHold(sa) : PA, CB = decl ? sideHold(sb) : PB;
            auto tenace = [](std::uint16_t cx, std::uint16_t px) {
                return !has(cx, 1) && (has(px, 2) || has(px, 3));
            };
            const bool ta = tenace(CA, PA), tb = tenace(CB, PB);
            // Both suits hold the top card. A tenace in A's suit gives way to B unless B's suit is
            // also a tenace. A tenace only in B's suit keeps A.
            if (has(CA, 0) && has(CB, 0)) {
                if (ta) {
                    if (has(CB, 1) || (!has(PB, 2) && !has(PB, 3))) return preferB();
                    return discardRules(16);
                }
                if (tb) return keepA();
                return discardRules(16);
            }
            if (has(CA, 0)) {
                if (secondOrThird(PB)) return keepA();
                return ta ? preferB() : discardRules(16);
            }
            if (has(CB, 0)) {
                if (secondOrThird(PA)) return preferB();
                return tb ? keepA() : discardRules(16);
            }
            // With the top card in neither suit, a singleton in a suit of at most four remaining
            // cards is kept first.
            if (t.SuitCount[sa] <= 4 && len(sa, P) == 1) return keepA();
            if (t.SuitCount[sb] <= 4 && len(sb, P) == 1) return preferB();
            if (secondOrThird(PA)) return secondOrThird(PB) ? discardRules(16) : preferB();
            return secondOrThird(PB) ? keepA() : discardRules(16);
        }
        default: {
            // 16. Lengths and strength.
            if (!decl) {
                auto marked = [&](int suit) {
                    const int d = len(suit, dummy);
                    // A defender's suit is marked when dummy is longer there than declarer but
                    // shorter than P.
                    return d > len(suit, declarer) && d < len(suit, P);
                };
                const bool ma = marked(sa), mb = marked(sb);
                if (ma != mb) return choose(mb);
            }
            if (len(sa, P) != len(sb, P)) return choose(len(sa, P) < len(sb, P));
            // The top four and then the top five bits of the two holdings are compared as plain
            // numbers.
            if (topN(PA, 4) != topN(PB, 4)) return choose(topN(PA, 4) > topN(PB, 4));
            if (topN(PA, 5) != topN(PB, 5)) return choose(topN(PA, 5) > topN(PB, 5));
            if (len(sa, Pp) != len(sb, Pp)) return choose(len(sa, Pp) < len(sb, Pp));
            // Records equal on every test keep the stored one.
            return keepA();
        }
    }
}

Next Chain::ruffRules() {
    const int suit = led();
    const int tr = t.Strain;
    // The seat after P in this trick, or NoSeat when P plays last (ply 3).
    const int after = ply < 3 ? TrickOrderByLeader[L][ply + 1] : NoSeat;
    const int afterLen = after == NoSeat ? 0 : len(suit, after);
    if (isTrump(A) && isTrump(B)) {
        // Both cards are trumps. Last to play, a line the leader did not win is kept over one the
        // leader won.
        if (ply == 3 && A.LeaderWon == 0 && B.LeaderWon == 1) return keepA();
        if (ply == 2 && A.LeaderWon == 1 && B.LeaderWon != 1 && B.Winner == second) return keepA();
        if (ply == 3) return preferB();
        if (ply == 1 && t.SecondKnownLed && t.SecondKnownTrump) return preferB();
        if (ply == 2 && t.ThirdKnownLed && t.ThirdKnownTrump) return preferB();
        if (afterLen > 2) return preferB();
        const int tp = trumps(P), tq = trumps(Pp);
        const int l = std::max(tp, tq), sh = std::min(tp, tq);
        const int o = std::max(trumps(opp1()), trumps(opp2()));
        // x adds the short hand's excess over the longest opposing trump holding to the long hand.
        // Example: 5 and 3 trumps against at most 2 gives x = 1 + 5 = 6.
        const int x = std::max(sh - o, 0) + l;
        const int T = A.LeadSide.TrumpTricks + A.OtherSide.TrumpTricks;
        // u is 1 when x covers A's trump tricks T. Otherwise u is what T needs beyond the long
        // hand. With T = 4 and x = 6, u = 1.
        const int u = x >= T ? 1 : T - l;
        // d is how many top trumps are checked: the opponents' trump length, plus u, plus one,
        // plus one more when the side lacks the top trump. Example: 3, 1 and 1 give d = 5, and 6
        // without the top trump.
        int d = oppLen(tr) + u + 1;
        if (!has(sideHold(tr), 0)) ++d;
        // topD masks bits 0 to d-1, or all sixteen bits when d reaches 16.
        const unsigned topD = d >= 16 ? 0xFFFFu : (1u << std::max(d, 0)) - 1;
        const unsigned theirs = oppHold(tr) & topD;
        // With no opposing trump among those top cards, or only the top one, the stored ruff is
        // kept.
        if (theirs == 0 || theirs == 1) return keepA();
        if (afterLen == 2) return preferB();
        if (decl) return A.Rank == 0 ? preferB() : keepA();
        return trumps(P) > trumps(Pp) ? preferB() : keepA();
    }
    if (inLed(A) && inLed(B)) return preferB();
    // With neither card a trump, at least one is a discard, so the discard rules start at 6.
    if (!isTrump(A) && !isTrump(B)) return discardRules(6);
    if (ply == 1 && decl && A.LeaderWon == 0 && B.LeaderWon == 0 && A.Ruffed == 1 &&
        B.Ruffed == 1 && trumps(P) != trumps(Pp)) {
        // Second to play on declarer's side, both lines ruffed and the leader won neither. The
        // ruff is chosen when P holds fewer trumps than partner, and the other card otherwise.
        const bool trumpWins = trumps(P) < trumps(Pp);
        return choose(trumpWins == isTrump(B));
    }
    // Partner holds a card of the led suit in the bits above r().
    const bool partnerHigher = (hold(suit, Pp) & ((1u << r()) - 1)) != 0;
    if (isTrump(B)) {
        // B is the trump and A is not. A line P wins with the ruff gives way to A when A still
        // wins for the side.
        if (B.Winner == P) return sideWon(A) ? keepA() : preferB();
        if (ply == 1) return partnerHigher ? keepA() : preferB();
        if (ply == 3) return keepA();
        return B.Winner == second || A.Ruffed == 1 ? keepA() : preferB();
    }
    // A mirror of the branch above, with A as the trump.
    if (A.Winner == P) return sideWon(B) ? preferB() : keepA();
    if (ply == 1) return partnerHigher ? preferB() : keepA();
    if (ply == 3) return preferB();
    return A.Winner == second || B.Ruffed == 1 ? preferB() : keepA();
}

}  // namespace quorvel::engine
