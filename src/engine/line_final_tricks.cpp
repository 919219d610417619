// The leading side's final section, continued: trick differences, trump control, and third
// hand's honour play and finesse against unknown cards.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {
// Builds a step id from the step and sub-step numbers; for example F(11, 3) is kLeadingFinal + 113
// and F(12) is kLeadingFinal + 120, so a sub-step stays below the next step's id.
constexpr int F(int step, int sub = 0) {
    return kLeadingFinal + step * 10 + sub;
}
}  // namespace

// 11. Trick differences.
Next Chain::trickDifferences() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    // With both sides holding trumps, OtherDiff decides only when the lead side's tricks agree
    // with it; every other case moves on to step 11.3.
    if (t.BothTrumps) {
        if (od < 0 && A.LeadSide.Tricks > B.LeadSide.Tricks) return keepA();
        if (od > 0 && A.LeadSide.Tricks < B.LeadSide.Tricks) return preferB();
        return go(F(11, 3));
    }
    // Without both trumps, the sign of LeadDiff decides first and OtherDiff second; only a zero
    // OtherDiff reaches step 12.
    if (ld > 0) return keepA();
    if (ld < 0) return preferB();
    if (od == 0) return go(F(12));
    // A suit where the side is longer than the opponents (their longer holding counted one
    // more when the two are equally long).
    auto longerThanThem = [&](int suit) {
        // For example, opponents holding 3 and 3 set the bar at 4, and 2 and 4 also set it at 4,
        // so the side needs five cards in either case.
        const int a = len(suit, opp1()), b = len(suit, opp2());
        return longer(suit) > std::max(a, b) + (a == b ? 1 : 0);
    };
    // The close-call tests apply only at ply 0, for the declaring side, and when the two lines
    // lead different suits.
    const bool close = ply == 0 && decl && !oneSuit();
    // A positive OtherDiff always prefers B; the close-call test only decides whether clear() runs
    // first.
    if (od > 0) {
        if (close && od == 1 && A.LeadSide.Tricks > B.LeadSide.Tricks && A.LeaderWon != 1 &&
            B.LeaderWon == 1 && longerThanThem(A.Suit) && !longerThanThem(B.Suit)) {
            clear();
        }
        return preferB();
    }
    if (close && od == -1 && A.LeadSide.Tricks < B.LeadSide.Tricks && A.LeaderWon == 1 &&
        B.LeaderWon != 1 && longerThanThem(B.Suit) && !longerThanThem(A.Suit)) {
        clear();
    }
    return keepA();
}

// 11.3. Both sides holding trumps.
Next Chain::trickDifferencesBothTrumps() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    // A positive order favours A; LeadDiff sets it, and only a zero LeadDiff lets the other side's
    // trick counts set it.
    int order = ld > 0 ? 1 : ld < 0 ? -1 : 0;
    if (order == 0) {
        const int d = B.OtherSide.Tricks - A.OtherSide.Tricks;
        order = d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    // Trump-trick counts break a remaining tie only at ply 0 or when neither line plays a trump,
    // and each only when OtherDiff does not point the other way.
    if (order == 0 && (ply == 0 || (!isTrump(A) && !isTrump(B)))) {
        const int e = A.OtherSide.TrumpTricks - B.OtherSide.TrumpTricks;
        if (e > 0 && od <= 0) {
            order = 1;
        } else if (e < 0 && od >= 0) {
            order = -1;
        } else if (A.LeadSide.Tricks > B.LeadSide.Tricks && od <= 0) {
            order = 1;
        } else if (A.LeadSide.Tricks < B.LeadSide.Tricks && od >= 0) {
            order = -1;
        }
    }
    if (order == 0) return go(F(12));
    if (order > 0) {
        // A's line blocks less here, so a lead-side edge is still needed to keep A; without it the
        // tie goes on to step 12.
        if (BlockA < BlockB && B.LeadSide.EntryShort() != 2) return ld > 0 ? keepA() : go(F(12));
        if (A.LeaderWon != B.LeaderWon && A.LeaderWon != 1) {
            if (od < 0 || ld > 0) return keepA();
            return go(F(12));
        }
        // clear() runs only when none of the four signs shows A ahead; A is kept either way.
        if (!(ld > 0 || od < 0 || A.OtherSide.TrumpTricks < B.OtherSide.TrumpTricks ||
              TrumpControlA >= TrumpControlB)) {
            clear();
        }
        return keepA();
    }
    if (BlockA > BlockB && A.LeadSide.EntryShort() != 2) return ld < 0 ? preferB() : go(F(12));
    if (A.LeaderWon != B.LeaderWon && B.LeaderWon != 1) {
        if (od > 0 || ld < 0) return preferB();
        return go(F(12));
    }
    if (!(ld < 0 || od > 0 || A.OtherSide.TrumpTricks > B.OtherSide.TrumpTricks ||
          TrumpControlA <= TrumpControlB)) {
        clear();
    }
    return preferB();
}

// 14. Trump control while both sides hold trumps.
Next Chain::trumpControl() {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    const int ttA = A.LeadSide.TrumpTricks, ttB = B.LeadSide.TrumpTricks;
    const int ottA = A.OtherSide.TrumpTricks, ottB = B.OtherSide.TrumpTricks;
    // This pattern skips the control comparison entirely and goes to step 13.3.
    if (OppTrumpPattern == 1) {
        if (CashMarker == 1 || valuesEqual()) clear();
        return go(F(13, 3));
    }
    if (TrumpControlA == 2 && TrumpControlB == 2) return go(F(15));
    if (TrumpControlA == 2) {
        // For example ttA 3, ottA 1, ottB 0, ttB 3 gives 2 < 3, so B is preferred if it also takes
        // more lead-side tricks.
        if (ttA - ottA + ottB < ttB && A.LeadSide.Tricks < B.LeadSide.Tricks) return preferB();
        if (!(ld > od)) clear();
        return keepA();
    }
    if (TrumpControlB == 2) {
        if (ttA - ottA + ottB > ttB && A.LeadSide.Tricks >= B.LeadSide.Tricks) return keepA();
        if (!(ld < od)) clear();
        return preferB();
    }
    if (TrumpControlA == TrumpControlB) {
        if (decl && ply == 0 && !(oneSuit() && A.Suit == t.Strain)) {
            const LineChoice next = nextTrickLead(ld, od);
            if (next != LineChoice::Undecided) return decided(next);
            // With equal values, the line whose suit has the shorter shorter-opponent holding is
            // chosen, but only when the two differ and at least one is below two.
            if ((NextTrickA & 1) != 0 && (NextTrickB & 1) != 0 && valuesEqual()) {
                auto shorter = [&](int suit) {
                    return std::min(len(suit, opp1()), len(suit, opp2()));
                };
                const int ma = shorter(A.Suit), mb = shorter(B.Suit);
                if (!(ma >= 2 && mb >= 2) && ma != mb) {
                    clear();
                    return choose(ma < mb);
                }
            }
        }
        // Equal control left undecided goes to step 15 when control is held, otherwise to step
        // 13.2.
        return TrumpControlA != 0 ? go(F(15)) : go(F(13, 2));
    }
    if (TrumpControlA > TrumpControlB) {
        // The higher control keeps A in all three outcomes; the checks only decide whether clear()
        // runs first.
        if (ld < 0 && od >= 0 && ttA < ttB) return clear(), keepA();
        if (ld > 0 || od < 0 || NextTrickB != 1 || B.Winner == L) return keepA();
        return clear(), keepA();
    }
    if (ld > 0 && od <= 0 && ttA > ttB) return clear(), preferB();
    if (ld < 0 || od > 0 || NextTrickA != 1 || A.Winner == L) return preferB();
    return clear(), preferB();
}

// 18. Third hand's honour in the led suit.
Next Chain::thirdHandHonour() {
    const int suit = led();
    // The rule needs third seat following with A in the led suit and second and fourth holding two
    // or more cards between them.
    if (ply != 2 || A.Suit != suit || len(suit, second) + len(suit, fourth) <= 1) {
        return go(F(20));
    }
    const int k = HonourLimit(suit);
    const int rank = r();
    const std::uint16_t lh = hold(suit, L), H = hold(suit, P);
    if (rank > k) return go(F(19));
    if (SolidLead == 1 || LedClass == 1) return go(F(20));
    // L's holding is one unbroken run from its highest card.
    const int first = std::countr_zero(static_cast<unsigned>(lh));
    // An empty holding never counts as one run.
    const bool oneRun = lh != 0 && (lh >> (first + runFrom(lh, first))) == 0;
    if (decl && oneRun && t.BothTrumps) return go(F(20));
    if (playedRankIn(second, suit) < rank) return go(F(19));
    if (FlagBlockA != FlagBlockB) return go(F(19));
    // Bits 0 to k inclusive; for example k = 3 gives 0xF.
    HonourMask = static_cast<std::uint16_t>((1u << (k + 1)) - 1);
    if (len(suit, L) <= 1) {
        if (A.Rank > rank) return go(kHonourRule);
        int n = 0;
        // n counts P's cards touching rank on both sides without a gap; holding rank-1 and rank+1
        // but not rank-2 or rank+2 gives 2.
        for (int j = rank - 1; j >= 0 && has(H, j); --j) ++n;
        for (int j = rank + 1; j < 13 && has(H, j); ++j) ++n;
        if (n >= 3 || n == 0) return go(F(19));
        return A.LeaderWon != 1 ? go(kHonourRule) : go(F(19));
    }
    if (decl) return go(kHonourRule);
    const std::uint16_t fh = hold(suit, fourth);
    // L holds three or more, and fourth is dummy, long, or holds neither card 1 nor card 2.
    if (len(suit, L) > 2 &&
        (fourth == dummy || len(suit, fourth) > 2 || (!has(fh, 1) && !has(fh, 2)))) {
        return go(kHonourRule);
    }
    if (topN(H, 3) == 0x5 || topN(H, 2) == 0x3) return go(F(19));
    return go(kHonourRule);
}

// 19. Low card in third seat while fourth hand's cards are unknown.
Next Chain::thirdHandGuess() {
    if (cs.ThirdHandGuess != 1 || A.LeaderWon != B.LeaderWon || B.Rank <= HonourLimit(B.Suit)) {
        return go(F(20));
    }
    const int suit = led();
    const int cc = playedRankIn(second, A.Suit);
    if (cc < A.Rank) return go(F(20));
    const int rank = r();
    const std::uint16_t ours = decl ? sideHold(suit) : hold(suit, P);
    // e drops by one for each of up to three consecutive cards of ours just below rank; for
    // example, rank 6 with 5 and 4 held but not 3 gives e = 4.
    int e = rank;
    for (int j = 1; j <= 3 && rank - j >= 0 && has(ours, rank - j); ++j) --e;
    if (A.Rank >= e) return preferB();
    // d is the lower index of the leader's card and B's card.
    const int d = std::min<int>(rank, B.Rank);
    if (d > cc) return keepA();
    if (second != dummy) return keepA();
    const std::uint16_t dh = hold(suit, dummy), H = hold(suit, P);
    // For example A.Rank 2 and d 5 checks ranks 3 and 4; a card held by neither dummy nor P keeps
    // A.
    for (int j = A.Rank + 1; j < d; ++j) {
        if (!has(dh, j) && !has(H, j)) return keepA();
    }
    if (len(suit, dummy) == 2 && has(dh, 1) && topN(H, 3) == 0x5 && A.Rank == 2) return keepA();
    return preferB();
}

}  // namespace quorvel::engine
