// The led-suit rules of the comparison: second hand splitting honours or playing low, third
// hand playing high, overtaking or finessing, and the honour rule for third hand on partner's
// honour lead.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {
// ledSuitRules recovers the case number as (id - 30000) / 10, so S(7) is 30070 and maps back to
// case 7.
constexpr int S(int step) {
    return 30000 + step * 10;
}
}  // namespace

// Keep A, clearing Dominates on a close call handed over by the chain.
Next Chain::softKeep() {
    // clear() runs only for a close call with equal values; A is kept regardless.
    if (c.ledSuitMarker && valuesEqual()) clear();
    return keepA();
}

Next Chain::ledSuitRules(int id) {
    const int suit = led();
    const std::uint16_t H = hold(suit, P), Q = hold(suit, Pp);
    const int lp = len(suit, P), lq = len(suit, Pp);
    const int rank = r();
    const int k = HonourLimit(suit);
    const int marker = c.ledSuitMarker ? 1 : 0;
    switch ((id - 30000) / 10) {
        // Second hand.
        case 1:
            // Only for declarer with A.Rank 4 against a led rank of 5 or more, and one of the
            // three listed holding pairs.
            if (decl && rank >= 5 && A.Rank == 4 &&
                ((lp == 3 && (H & 0x5F) == 0x11 && lq >= 3 && topN(Q, 6) == 0x4) ||
                 (lp == 3 && (H & 0x5F) == 0x10 && lq >= 3 && topN(Q, 6) == 0x5) ||
                 (lp == 2 && topN(H, 5) == 0x10 && lq >= 3 && topN(Q, 6) == 0x5))) {
                return softKeep();
            }
            return go(S(2));
        case 2: {
            if (!decl || topN(Q, 2) == 0) return go(S(3));
            // Q holds an honour outside its two lowest bit positions; B is preferred only when
            // rank is 4 or more.
            if ((Q & HonourMask & ~0x3u) != 0) return rank >= 4 ? preferB() : go(S(3));
            if ((Q & ~HonourMask) == 0) return go(S(3));
            bool riskTest = false;
            const int q2 = topN(Q, 2);
            if (q2 == 0x1) {
                if (A.Rank != 1) return go(S(6));
                riskTest = true;
            } else if (q2 == 0x2) {
                if (A.Rank > 4) return go(S(6));
                if (A.Rank >= 3) return lq == 2 ? preferB() : go(S(6));
                riskTest = true;
            } else {
                if (A.Rank != 2) return go(S(6));
                riskTest = true;
            }
            // Each branch that reaches here has already matched A.Rank to the card partner's top
            // two allow.
            if (riskTest) {
                const bool ra = (A.Flags & kFlagLevel2Risk) != 0;
                const bool rb = (B.Flags & kFlagLevel2Risk) != 0;
                // Differing risk flags decide after set() runs; equal flags fall through to step
                // 3.
                if (ra != rb) return set(), choose(rb);
            }
            return go(S(3));
        }
        case 3: {
            if (lq > 0) return go(S(4));
            // n is the suit's cards outside P's hand; for example SuitCount 5 with lp 3 gives 2,
            // which needs P's top two cards to match 0x3.
            const int n = t.SuitCount[suit] - lp;
            if ((n <= 1 && has(H, 0)) || (n == 2 && topN(H, 2) == 0x3) ||
                (n == 3 && topN(H, 3) == 0x7)) {
                return keepA();
            }
            if (!suitContract() || trumps(Pp) == 0 || marker == 1) return go(S(6));
            if (A.Rank > 2) return go(S(5));
            if (topN(H, 5) == 0x1C || topN(H, 3) == 0x6) return go(S(6));
            return go(S(5));
        }
        case 4:
            // set() runs only as a side effect here; the step still continues below.
            if (aboveThreshold() && (Q == 0x1 || Q == 0x3)) set();
            if ((Q & HonourMask) != 0) return go(S(5));
            if (A.Rank <= 2) return go(S(6));
            // A card of partner's next to A's rank sends the case to step 5, otherwise to step 6.
            if (has(Q, A.Rank + 1) || has(Q, A.Rank - 1)) return go(S(5));
            return go(S(6));
        case 5:
            if (third == dummy && len(suit, dummy) == 1 && suitContract() && trumps(dummy) > 0 &&
                A.Winner == P && B.Winner != P) {
                return softKeep();
            }
            if (lq < 3 || lp != 2 || (!decl && rank > k)) return preferB();
            return go(S(7));
        case 6:
            if (!decl) return preferB();
            return go(S(7));
        case 7:
            if (A.Rank >= rank) return preferB();
            // For example, k 3 and marker 1 allow B.Rank up to 4.
            if (B.Rank <= rank && B.Rank <= k + marker) return preferB();
            return go(S(8));
        case 8: {
            const std::uint16_t honours = H & HonourMask;
            if (!suitContract() &&
                ((honours == 0x1 && lp >= 2) || (honours == 0x2 && lp >= 3) ||
                 (honours == 0x4 && lp >= 4))) {
                return preferB();
            }
            return go(S(9));
        }
        case 9:
            // H & ((1u << A.Rank) - 1) keeps the bits below A.Rank; for A.Rank 3 that mask is 0x7.
            if (c.ledSuitMarker && valuesEqual() && (H & ((1u << A.Rank) - 1)) == 0) clear();
            return keepA();

        // Third hand.
        case 10:
            if (decl && t.BothTrumps && !isTrump(A) && NextTrickA != 0 && B.LeaderWon == 1 &&
                A.Winner != L && B.Winner == L) {
                return keepA();
            }
            return go(S(11));
        case 11: {
            const std::uint16_t dh = hold(suit, dummy);
            // With dummy holding one card, countr_zero gives that card's index, and B is preferred
            // when A.Rank is greater.
            if (fourth == dummy && len(suit, dummy) == 1 &&
                A.Rank > std::countr_zero(static_cast<unsigned>(dh))) {
                return preferB();
            }
            return go(S(12));
        }
        default:
            return thirdHandRules(id);
    }
}

// Cases 12 to 17 of the led-suit rules: third hand against second hand's and dummy's cards.
Next Chain::thirdHandRules(int id) {
    const int suit = led();
    const std::uint16_t H = hold(suit, P), lh = hold(suit, L), dh = hold(suit, dummy);
    const int rank = r();
    const int k = HonourLimit(suit);
    const int marker = c.ledSuitMarker ? 1 : 0;
    int e = rank;
    // For declarer, e slides down through the leader's cards touching rank; for example rank 5
    // with the leader holding 4 and 3 gives 3.
    if (decl) {
        while (e > 0 && has(lh, e - 1)) --e;
    }
    const int cc = playedRankIn(second, suit);
    // Bits strictly between the two indices; between(2, 6) is 0x38.
    auto between = [](int from, int to) {
        std::uint16_t g = 0;
        for (int j = from + 1; j < to; ++j) g |= static_cast<std::uint16_t>(1u << j);
        return g;
    };
    switch ((id - 30000) / 10) {
        case 12:
            if (A.Rank >= e) return preferB();
            return go(S(13));
        case 13:
            // A is preferred over when its run in H reaches exactly e.
            if (A.Rank + runFrom(H, A.Rank) == e) return preferB();
            return go(S(14));
        case 14:
            if (e <= k && e <= cc) return go(kHonourRule);
            return go(S(15));
        case 15:
            if (A.Rank >= cc) return preferB();
            if (fourth == dummy && A.Winner == dummy && B.Winner == dummy && len(suit, P) != 2) {
                const std::uint16_t G = between(A.Rank, std::min<int>(rank, B.Rank));
                if ((dh & G) == 0) return preferB();
                if (has(dh, A.Rank + 1) && (has(dh, A.Rank + 2) || A.Rank + 2 == rank)) {
                    return preferB();
                }
            }
            return go(S(16));
        case 16: {
            if (B.Rank > cc) return go(S(17));
            if (second == dummy) {
                const std::uint16_t G = between(A.Rank, B.Rank);
                // Dummy holding every card between A and B prefers B, and none of them keeps A; a
                // partial holding falls through.
                if ((dh & G) == G) return preferB();
                if ((dh & G) == 0) return keepA();
            }
            // (2u << B.Rank) - 1 covers bits 0 to B.Rank, so B.Rank 2 tests 0x7.
            if (fourth == dummy && (dh & ((2u << B.Rank) - 1)) == 0) return go(kHonourRule);
            if (B.Rank <= k + marker) return go(kHonourRule);
            return go(S(17));
        }
        case 17:
            return softKeep();
        default:
            missingStep(id);
    }
}

// The honour rule: third hand on partner's honour that second hand has not beaten.
Next Chain::honourRule() {
    const int suit = led();
    // A's lead side must gain while its other side does not; otherwise the later tests decide.
    if (A.LeadSide.Value > B.LeadSide.Value && A.OtherSide.Value <= B.OtherSide.Value) {
        return keepA();
    }
    // Past this point only a defender with A.Rank 0 remains.
    if (A.Rank != 0 || decl) return preferB();
    if (fourth == dummy) return FlagBlockB == 1 ? keepA() : preferB();
    const std::uint16_t H = hold(suit, P);
    if (!suitContract() && r() == 1 && !has(H, 2) && len(suit, P) >= 5) return preferB();
    // A long fourth hand or dummy holding card 1 or card 2 prefers B.
    if (len(suit, fourth) > 2 || (hold(suit, dummy) & 0x6) != 0) return preferB();
    return keepA();
}

}  // namespace quorvel::engine
