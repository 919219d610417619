// The final section of the preference chain for the side that led the trick: risks, third
// hand's honours and ruffs, two-way guesses, winning or ducking, the defender's and
// declarer's leads at the root trick, trick differences, length and trump leads, trump
// control, unblocking, third hand's finesse against unknown cards, blocks, risks and the
// lead through dummy. Its closing steps are in line_final_closing.cpp.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {
// The same step-to-id mapping as in the closing steps: F(8, 1) is kLeadingFinal + 81.
constexpr int F(int step, int sub = 0) {
    return kLeadingFinal + step * 10 + sub;
}
}  // namespace

// leadingFinal covers steps 1 to 23. Every other id falls through to closingSteps. ld and od are
// the trick differences of the lead side and the other side, read once from cs.
Next Chain::leadingFinal(int id) {
    const int tr = t.Strain;
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    switch (id - kLeadingFinal) {
        case 10: {  // 1. Risks of declarer's side.
            // Step 1 runs only for declarer's side, without t.BothTrumps, and with equal values.
            if (!decl || t.BothTrumps || !valuesEqual()) return go(F(2));
            // A single-suit pair whose B flags have a low four bits of 5 keeps A straight away.
            if (oneSuit() && (B.Flags & 0xF) == 5) {
                clear();
                return keepA();
            }
            const bool trumpA = isTrump(A), trumpB = isTrump(B);
            // When BothOurTrumps is 1 at ply 0 and only one line leads a trump, that line's
            // other-side risks and the other line's lead-side risks are counted as 0.
            const bool ours = BothOurTrumps == 1 && ply == 0;
            const int raA = ours && trumpB && !trumpA ? 0 : A.LeadSide.Risks();
            const int raB = ours && trumpA && !trumpB ? 0 : B.LeadSide.Risks();
            const int roA = ours && trumpA && !trumpB ? 0 : A.OtherSide.Risks();
            const int roB = ours && trumpB && !trumpA ? 0 : B.OtherSide.Risks();
            const int rr = raA - raB, o = roA - roB;
            // A line with more lead-side risks is dropped only if it takes no more lead-side
            // tricks. For example, risks of 2 against 1 with 3 tricks each gives preferB. The
            // other-side tests run the same way with the opposite sign.
            if (rr > 0 && A.LeadSide.Tricks <= B.LeadSide.Tricks) return clear(), preferB();
            if (rr < 0 && A.LeadSide.Tricks >= B.LeadSide.Tricks) return clear(), keepA();
            if (o > 0 && A.OtherSide.Tricks <= B.OtherSide.Tricks) return clear(), keepA();
            if (o < 0 && A.OtherSide.Tricks >= B.OtherSide.Tricks) return clear(), preferB();
            return go(F(2));
        }
        case 20: {  // 2. Third hand and partner's honour.
            const int suit = led();
            // Step 2 needs all of these: no lead difference, third hand (ply 2), declarer's side,
            // two suits, r() from 1 to 3, second hand having played a nonzero rank in the led
            // suit, and the leader holding cards 1 and 2.
            if (ld != 0 || ply != 2 || !decl || oneSuit() || r() < 1 || r() > 3 ||
                playedRankIn(second, suit) == 0 || !has(hold(suit, L), 1) ||
                !has(hold(suit, L), 2)) {
                return go(F(3));
            }
            // fourthIn is true while fourth hand has not shown out of the led suit.
            const bool fourthIn = s.ShownOut[suit][fourth] == 0;
            if (isTrump(A)) {
                // A trump line against B at rank 0 with fourth hand still holding the suit is kept
                // only when values are equal. Any other trump-A case prefers B, clearing first
                // only when od < ld.
                if (fourthIn && B.Rank == 0) {
                    if (valuesEqual()) return clear(), keepA();
                    return go(F(3));
                }
                if (od < ld) clear();
                return preferB();
            }
            if (isTrump(B)) {
                if (fourthIn && A.Rank == 0) {
                    if (valuesEqual()) return clear(), preferB();
                    return go(F(3));
                }
                if (od > ld) clear();
                return keepA();
            }
            return go(F(3));
        }
        case 30: {  // 3. Two-way guesses.
            // Step 3 runs only at depth 1, at ply 0, for declarer's side. A failed gate skips to
            // step 7, and a pass that decides nothing goes on to step 4.
            if (s.Depth != 1 || ply != 0 || !decl) return go(F(7));
            if (oneSuit()) {
                const int code = s.SuitKnowledge[0][A.Suit];
                // The single-suit rule needs a SuitKnowledge code of 1 to 3 with row 3 set to 1,
                // and A's rank no higher than the code. Values must be equal, or ld 1 with od at
                // least -1.
                if (code >= 1 && code <= 3 && s.SuitKnowledge[3][A.Suit] == 1 && A.Rank <= code &&
                    (valuesEqual() || (ld == 1 && od >= -1))) {
                    clear();
                    return preferB();
                }
            } else if (valuesEqual()) {
                const int ca = s.SuitKnowledge[0][A.Suit], cb = s.SuitKnowledge[0][B.Suit];
                if (ca == 0 && cb != 0) return clear(), preferB();
                if (ca != 0 && cb == 0) return clear(), keepA();
            }
            return go(F(4));
        }
        case 40: {  // 4. Winning or ducking with a top card.
            // Step 4 needs more tricks left than EndgameThreshold, either ld 0 or CashMarker 1,
            // and neither line leading a trump.
            if (TL() <= c.params.EndgameThreshold || !(ld == 0 || CashMarker == 1) || isTrump(A) ||
                isTrump(B)) {
                return go(F(7));
            }
            // Once A's lead-side value reaches the tricks left, declarer's side goes to step 6 and
            // defenders go to step 5.
            if (A.LeadSide.Value >= TL()) return decl ? go(F(6)) : go(F(5));
            if (t.BothTrumps) return go(F(5));
            const int lp = partnerOf(L);
            // When only one line wins the trick, the ducking line is taken if od favours it and
            // the winning line blocks nothing. The winning lead must also be rank 0, or rank 1
            // with partner holding card 0.
            if (A.LeaderWon == 1 && B.LeaderWon == 0) {
                if (od < 0 && A.BlockEffect == 0 && (!oneSuit() || FlagBlockB == 0) &&
                    (A.Rank == 0 || (A.Rank == 1 && has(hold(A.Suit, lp), 0)))) {
                    return clear(), preferB();
                }
            } else if (B.LeaderWon == 1 && A.LeaderWon == 0) {
                if (od > 0 && B.BlockEffect == 0 && (!oneSuit() || FlagBlockA == 0) &&
                    (B.Rank == 0 || (B.Rank == 1 && has(hold(B.Suit, lp), 0)))) {
                    return clear(), keepA();
                }
            }
            return go(F(5));
        }
        case 50: {  // 5. Unguarded suits.
            if (od != 0) return go(F(7));
            auto marked = [&](const SearchResult& x, int otherFlagBlock) {
                const int suit = x.Suit;
                // guardOut covers two cases. In the first, at rank 0 an opponent holds card 1 with
                // at least two cards. In the second, declarer's side at rank 0 or 1 holds a fixed
                // top-two shape against a fixed opponents' shape, with the opponents holding 6 or
                // more cards.
                const bool guardOut =
                    (x.Rank == 0 && ((has(hold(suit, opp1()), 1) && len(suit, opp1()) >= 2) ||
                                     (has(hold(suit, opp2()), 1) && len(suit, opp2()) >= 2))) ||
                    (decl && x.Rank <= 1 && topN(sideHold(suit), 2) == 0x3 &&
                     topN(oppHold(suit), 4) == 0xC && oppLen(suit) >= 6);
                if (!guardOut || x.BlockEffect != 0 || otherFlagBlock != 0 || len(suit, Pp) < 1) {
                    return false;
                }
                // In notrump a guarded-out suit is marked. In a suit contract, the limit is 2 when
                // the top-two pattern is 0x3 and 1 otherwise. A hand at or under the limit counts
                // only if it holds no trumps.
                if (!suitContract()) return true;
                const int top2 = topN(sideHold(suit), 2);
                if (top2 == 0x0 || top2 == 0x2) return true;
                const int limit = top2 == 0x3 ? 2 : 1;
                if (len(suit, P) <= limit) return trumps(P) == 0;
                return len(suit, Pp) > limit || trumps(Pp) == 0;
            };
            const bool ma = marked(A, FlagBlockB), mb = marked(B, FlagBlockA);
            if (ma != mb) {
                // clear() is skipped when CashMarker is 1.
                if (CashMarker != 1) clear();
                return choose(ma);
            }
            return go(F(6));
        }
        case 60: {  // 6. Unblocking to partner's void.
            const int suit = A.Suit;
            // Step 6 keeps A only under all of these: equal values, a single suit in a suit
            // contract, rank 1, a fixed three-card shape for P, Pp void with trumps, and second
            // hand holding card 0.
            if (valuesEqual() && suitContract() && oneSuit() && A.Rank == 1 &&
                topN(hold(suit, P), 3) == 0x6 && len(suit, Pp) == 0 && trumps(Pp) > 0 &&
                has(hold(suit, second), 0)) {
                return clear(), keepA();
            }
            return go(F(7));
        }
        case 70: {  // 7. Gate of the root-lead rules.
            // Step 7 jumps to step 10 unless CashMarker is 1 or values are equal, and unless trump
            // controls agree or OppTrumpPattern is 2. clear() runs only when both tests pass. Only
            // the root trick at depth 1 goes on to step 9 (declarer) or 8.1 (defenders).
            if (!(CashMarker == 1 || valuesEqual())) return go(F(10));
            if (TrumpControlA != TrumpControlB && OppTrumpPattern != 2) return go(F(10));
            clear();
            if (s.Depth != 1 || ply != 0) return go(F(10));
            return decl ? go(F(9)) : go(F(8, 1));
        }
        case 81:
        case 82:
        case 83:
        case 84:
        case 85:
        case 86:
            // Ids 81 to 86 reach defendersRootLead as sub-steps 1 to 6.
            return defendersRootLead(id - F(8));
        case 90: {  // 9. Declarer's side leading at the root trick.
            if (t.BothTrumps || oneSuit()) return go(F(10));
            const int runs = SideRunSum;
            // Unless both lead-side values exceed SideRunSum, with trump tricks and without, a
            // non-trump lead that the leader won and in which Pp is void is taken. A is checked
            // first.
            if (!(A.LeadSide.Value > runs && A.LeadSide.Value - A.LeadSide.TrumpTricks > runs &&
                  B.LeadSide.Value - B.LeadSide.TrumpTricks > runs)) {
                if (!isTrump(A) && len(A.Suit, Pp) == 0 && A.LeaderWon == 1) return keepA();
                if (!isTrump(B) && len(B.Suit, Pp) == 0 && B.LeaderWon == 1) return preferB();
            }
            return go(F(10));
        }
        case 100: {  // 10. Third hand ruffing.
            // Step 10 applies only in third hand with ld equal to od. With two suits, the line in
            // which second hand's trump wins is avoided.
            if (ply == 2 && ld == od) {
                if (!oneSuit()) {
                    if (isTrump(A) && A.Winner == second) return set(), preferB();
                    if (isTrump(B) && B.Winner == second) return set(), keepA();
                } else if (led() != tr && isTrump(A) && A.Winner == P && B.Winner == second) {
                    return set(), keepA();
                }
            }
            return go(F(11));
        }
        case 110:
            return trickDifferences();
        case 113:
            return trickDifferencesBothTrumps();
        case 120: {  // 12. Length leads in notrump.
            if (ply != 0) return go(F(15));
            // Step 12 applies only at ply 0. Suit contracts skip straight to step 13.
            if (suitContract()) return go(F(13));
            const int lp = partnerOf(L);
            if (firstTrick()) {
                // shown: either opponent of the leader is known to hold at least four cards of the
                // suit.
                auto shown = [&](int suit) {
                    return minLength(suit, NextSeat[L]) >= 4 ||
                           minLength(suit, partnerOf(NextSeat[L])) >= 4;
                };
                const bool da = shown(A.Suit), db = shown(B.Suit);
                const int la = len(A.Suit, L), lb = len(B.Suit, L);
                // On the first trick, the leader's longer suit is taken unless an opponent is
                // shown long in it, in which case the pair goes to step 13. At equal length,
                // choose gets whether A's suit is shown.
                if (la > lb) return da ? go(F(13)) : keepA();
                if (la < lb) return db ? go(F(13)) : preferB();
                if (da != db) return choose(da);
                return go(F(13));
            }
            // On later tricks above the threshold, a line where we are at least as long as the
            // longer opponent beats one where we are shorter. For declarer's side this needs equal
            // lead-side tricks.
            if (aboveThreshold() && (!decl || A.LeadSide.Tricks == B.LeadSide.Tricks)) {
                auto ours = [&](int suit) { return std::max(len(suit, L), len(suit, lp)); };
                auto theirs = [&](int suit) {
                    return std::max(len(suit, NextSeat[L]), len(suit, partnerOf(NextSeat[L])));
                };
                const int a = ours(A.Suit), a2 = theirs(A.Suit);
                const int b = ours(B.Suit), b2 = theirs(B.Suit);
                if (a >= a2 && b < b2) return keepA();
                if (a < a2 && b >= b2) return preferB();
            }
            return go(F(13));
        }
        case 130: {  // 13. Trump leads.
            if (t.BothTrumps) return go(F(14));
            // Step 13 at ply 0 with equal values and two suits: a trump lead that takes fewer
            // lead-side trump tricks gives way.
            if (ply == 0 && valuesEqual() && !oneSuit()) {
                if (isTrump(A) && A.LeadSide.TrumpTricks < B.LeadSide.TrumpTricks) {
                    return set(), preferB();
                }
                if (isTrump(B) && A.LeadSide.TrumpTricks > B.LeadSide.TrumpTricks) {
                    return set(), keepA();
                }
            }
            return go(F(13, 2));
        }
        case 132:
            // 13.2 moves to step 15 when both lead sides take every trick left, unless both lines
            // also won the trick.
            if (A.LeadSide.Tricks >= TL() && B.LeadSide.Tricks >= TL() &&
                !(A.LeaderWon == 1 && B.LeaderWon == 1)) {
                return go(F(15));
            }
            return go(F(13, 3));
        case 133: {
            const bool noControl = TrumpControlA == 0 && TrumpControlB == 0;
            // 13.3: a non-trump lead is preferred to a trump lead. When neither line has trump
            // control and the differences favour the trump line, clear() runs first.
            if (isTrump(A) && !isTrump(B)) {
                if (noControl && (ld > 0 || (ld == 0 && od < 0))) clear();
                return preferB();
            }
            if (isTrump(B) && !isTrump(A)) {
                if (noControl && (ld < 0 || (ld == 0 && od > 0))) clear();
                return keepA();
            }
            return go(F(15));
        }
        case 140:
            return trumpControl();
        case 150: {  // 15. Unblocking leads at ply 0.
            // clear() runs here before the ply test, so it also applies on the path that moves on
            // to step 16.
            if (CashMarker == 1 || valuesEqual()) clear();
            if (ply != 0) return go(F(16));
            // When cs.Dominates is 0 at ply 0, a suit is taken for unblocking. Declarer's side
            // needs a fixed top-three shape for the leader with partner void. A single suit needs
            // a doubleton leader against partner's three cards headed by card 0.
            if (cs.Dominates == 0) {
                const int lp = partnerOf(L);
                if (!oneSuit()) {
                    if (decl) {
                        if (topN(hold(A.Suit, L), 3) == 0x6 && len(A.Suit, lp) == 0) return keepA();
                        if (topN(hold(B.Suit, L), 3) == 0x6 && len(B.Suit, lp) == 0) {
                            return preferB();
                        }
                    }
                } else if (len(A.Suit, L) == 2 && len(A.Suit, lp) >= 3 &&
                           has(hold(A.Suit, lp), 0)) {
                    return keepA();
                }
            }
            return go(F(17));
        }
        case 160: {  // 16. Third hand's trump control.
            if (ply == 2 && t.BothTrumps && OppTrumpPattern != 1 && decl) {
                const LineChoice next = nextTrickLead(ld, od);
                // Step 16 for declarer's side in third hand uses nextTrickLead. Only a decided
                // result settles the pair.
                if (next != LineChoice::Undecided) return decided(next);
            }
            return go(F(17));
        }
        case 170: {  // 17. Defender's first-trick signal.
            const int suit = led();
            // Step 17: a defender in notrump on the first trick, both lines following the led
            // suit. P must hold no more cards than Pp, A's rank must be at most 1, and values must
            // be equal.
            if (ply == 2 && !decl && !suitContract() && A.Suit == suit && B.Suit == suit &&
                len(suit, P) <= len(suit, Pp) && A.Rank <= 1 && valuesEqual() && firstTrick()) {
                const std::uint16_t h = hold(suit, P);
                // A is kept only when P's holding meets the mask paired with the rank r() returns.
                if (r() == 1 && (h & 0x38) != 0) return keepA();
                if (r() == 2 && (h & 0x70) != 0) return keepA();
            }
            return go(F(18));
        }
        case 180:
            return thirdHandHonour();
        case 190:
            return thirdHandGuess();
        case 200: {  // 20. Ruff or discard in third seat.
            const int suit = led();
            // Step 20 applies in third hand when A does not follow the led suit, and only for the
            // listed combinations of r() and the leader's top-three shape.
            if (ply != 2 || A.Suit == suit) return go(F(21));
            const std::uint16_t lh = hold(suit, L);
            const int rank = r();
            if (!(rank == 0 || (decl && topN(lh, 3) == 0x7 && rank <= 2) ||
                  (decl && topN(lh, 3) == 0x3 && rank <= 1))) {
                return go(F(21));
            }
            // If second hand played a trump, the step is skipped.
            if (t.CardSuit[second] == tr) return go(F(21));
            const std::uint16_t th = suitContract() ? hold(tr, P) : 0;
            // ruff is tested only for defenders in a suit contract. P's trump holding must be one
            // of three single cards with the leader holding enough trumps, and fourth hand must be
            // void in the suit with trumps left.
            const bool ruff = !decl && suitContract() &&
                              (((th == 0x2 || th == 0x4) && trumps(L) >= 1) ||
                               (th == 0x8 && trumps(L) >= 2)) &&
                              len(suit, fourth) == 0 && trumps(fourth) > 0;
            const bool ta = isTrump(A), tb = isTrump(B);
            // With ruff set, the trump line is kept when ld does not oppose it. Without it, the
            // non-trump line wins under the same test.
            if (ruff) {
                if (ta && !tb && ld >= 0) return keepA();
                if (tb && !ta && ld <= 0) return preferB();
            } else {
                if (ta && !tb && ld <= 0) return preferB();
                if (tb && !ta && ld >= 0) return keepA();
            }
            return go(F(21));
        }
        case 210: {  // 21. Blocks and short suits.
            if (!decl || !aboveThreshold()) return go(F(22));
            // Step 21 for declarer's side above the threshold: the higher block count wins when ld
            // does not oppose it. This is not allowed for a single-suit pair under t.BothTrumps
            // where the other line ruffed.
            if (BlockA > BlockB && ld >= 0 && !(t.BothTrumps && B.Ruffed == 1 && oneSuit())) {
                return keepA();
            }
            if (BlockA < BlockB && ld <= 0 && !(t.BothTrumps && A.Ruffed == 1 && oneSuit())) {
                return preferB();
            }
            if (ply == 0 && !oneSuit()) {
                auto marked = [&](int suit) {
                    // marked: the shorter of P and Pp differs from our longest length and is at
                    // most 2 or at most 1, depending on the top-four shape.
                    const int m = std::min(len(suit, P), len(suit, Pp)), M = longer(suit);
                    const int top4 = topN(sideHold(suit), 4);
                    return m != M && ((m <= 2 && top4 == 0xE) || (m <= 1 && top4 == 0x6));
                };
                const bool ma = marked(A.Suit), mb = marked(B.Suit);
                if (ma && !mb && A.LeadSide.Value >= B.LeadSide.Value) return keepA();
                if (mb && !ma && A.LeadSide.Value <= B.LeadSide.Value) return preferB();
            }
            return go(F(22));
        }
        case 220:
            // Path 22.1 adds the risk and non-trump tests. Path 22.2, taken under t.BothTrumps
            // unless OppTrumpPattern is 1, compares only tricks and values.
            return !t.BothTrumps || OppTrumpPattern == 1 ? go(F(22, 1)) : go(F(22, 2));
        case 221:
        case 222: {  // 22. Risks and tricks.
            // pen shifts every comparison toward A. With PenaltyB 1 and PenaltyA 0, a one-trick
            // deficit for A becomes a tie.
            const int pen = cs.PenaltyB - cs.PenaltyA;
            int order = 0;
            if (id == F(22, 1)) {
                // Risks are raised by 1 and reduced by the other line's block flag, with a floor
                // of 0. Lower risks give order 1, which keeps A.
                const int ra = std::max(A.LeadSide.Risks() + 1 - FlagBlockB, 0);
                const int rb = std::max(B.LeadSide.Risks() + 1 - FlagBlockA, 0);
                if (ra != rb) {
                    order = ra < rb ? 1 : -1;
                } else if (!(ply == 2 && !oneSuit() && !isTrump(A) && !isTrump(B))) {
                    const int d = (A.LeadSide.Tricks - A.LeadSide.TrumpTricks) -
                                  (B.LeadSide.Tricks - B.LeadSide.TrumpTricks) + pen;
                    order = d > 0 ? 1 : d < 0 ? -1 : 0;
                }
            }
            if (order == 0) {
                // If order is still undecided, total lead-side tricks are compared and then
                // values, each with pen added.
                int d = A.LeadSide.Tricks - B.LeadSide.Tricks + pen;
                if (d == 0) d = A.LeadSide.Value - B.LeadSide.Value + pen;
                order = d > 0 ? 1 : d < 0 ? -1 : 0;
            }
            if (order > 0) {
                // clear() runs before the choice only when the other-side difference goes the
                // other way.
                if (od > ld) clear();
                return keepA();
            }
            if (order < 0) {
                if (od < ld) clear();
                return preferB();
            }
            return go(F(23));
        }
        case 230: {  // 23. Defender's lead through dummy.
            // Step 23: a defender at the root with equal values and two suits, whose next seat is
            // dummy.
            if (ply == 0 && s.Depth == 1 && valuesEqual() && !oneSuit() && !decl &&
                NextSeat[P] == dummy) {
                auto marked = [&](int suit) {
                    const std::uint16_t h = hold(suit, P);
                    const int top4 = topN(h, 4);
                    // marked: a suit of 8 or more cards in which Pp is shown short, P holds at
                    // least two, and P's top cards fit one of the listed shapes. The suit must not
                    // be one where the seat shown by signalSeatB is Pp and Pp holds any of the top
                    // two.
                    return t.SuitCount[suit] >= 8 && minLength(suit, Pp) < 4 &&
                           !(signalSeatB(suit) == Pp && topN(hold(suit, Pp), 2) != 0) &&
                           len(suit, P) >= 2 &&
                           (topN(h, 2) == 0x1 || top4 == 0x2 || top4 == 0x4 || top4 == 0xA);
                };
                const bool ma = marked(A.Suit), mb = marked(B.Suit);
                if (ma != mb) return choose(ma);
            }
            return go(F(24));
        }
        default:
            return closingSteps(id);
    }
}

// 8. A defender's lead at the root trick, entered at its case `sub` (1 to 6).
Next Chain::defendersRootLead(int sub) {
    const int tr = t.Strain;
    switch (sub) {
        case 1: {  // Leading from length below an honour.
            const int suit = A.Suit;
            const std::uint16_t H = hold(suit, P), dh = hold(suit, dummy);
            // Sub-step 1 applies only to a single suit of 11 or more known cards in which P holds
            // three or more.
            if (oneSuit() && t.SuitCount[suit] >= 11 && len(suit, P) > 2) {
                if (A.Rank == 1) {
                    // For each rank, P's holding is tested with a mask. The first shape keeps A
                    // only after the first trick, when dummy holds one particular card.
                    if ((H & 0xE) == 0xA) {
                        if (!firstTrick() && dh == 0x4) return keepA();
                        return set(), preferB();
                    }
                    if ((H & 0xE) == 0x2) return set(), preferB();
                } else if (A.Rank == 2) {
                    if ((H & 0x1C) == 0x14) {
                        if (!firstTrick() && dh == 0x8) return keepA();
                        return set(), preferB();
                    }
                    if ((H & 0x1C) == 0x4) return set(), preferB();
                } else if (A.Rank == 3) {
                    if (firstTrick() && (H & 0x18) == 0x8) return preferB();
                } else if (A.Rank == 4) {
                    if (firstTrick() && (H & 0x30) == 0x10) return preferB();
                }
            }
            return go(F(8, 2));
        }
        case 2: {  // Ruffing danger.
            // Sub-step 2 applies when both opponents of the leader hold trumps. set() is called
            // before the void test and is undone by clear() when both suits agree.
            if (!oneSuit() && suitContract() && trumps(NextSeat[L]) > 0 &&
                trumps(partnerOf(NextSeat[L])) > 0) {
                const bool va = oppLen(A.Suit) == 0, vb = oppLen(B.Suit) == 0;
                set();
                if (va != vb) return choose(va);
                clear();
            }
            return go(F(8, 3));
        }
        case 3: {  // Top card.
            if (!oneSuit()) return go(F(8, 4));
            const int suit = A.Suit;
            if (!suitContract() && A.Rank != 0) return go(F(8, 6));
            // A single-suit top-card lead is kept with set(). It goes on to sub-step 6 only when
            // Pp is void, an opponent is also void, and Pp holds trumps.
            if (len(suit, Pp) > 0) return set(), keepA();
            if ((len(suit, opp1()) == 0 || len(suit, opp2()) == 0) && trumps(Pp) > 0) {
                return go(F(8, 6));
            }
            return set(), keepA();
        }
        case 4: {  // Underlead.
            if (suitContract()) {
                auto marked = [&](const SearchResult& x) {
                    const int suit = x.Suit;
                    // A suit is marked when P holds card 0 but the line does not lead it. Ruffing
                    // danger cancels the mark: Pp void, an opponent void, and Pp with trumps.
                    if (!has(hold(suit, P), 0) || x.Rank == 0) return false;
                    return !(len(suit, Pp) == 0 &&
                             (len(suit, opp1()) == 0 || len(suit, opp2()) == 0) && trumps(Pp) > 0);
                };
                const bool ma = marked(A), mb = marked(B);
                if (ma != mb) return set(), choose(ma);
            }
            return go(F(8, 5));
        }
        case 5:
            return unsupportedHonour();
        case 6: {  // Dummy fourth.
            // Sub-step 6 applies only after the first trick, with dummy in fourth seat and two
            // suits. Every other case returns to step 10.
            if (fourth != dummy || firstTrick() || oneSuit()) return go(F(10));
            auto marked = [&](const SearchResult& x, const SearchResult& y) {
                const std::uint16_t dh = hold(x.Suit, dummy), q = hold(x.Suit, Pp);
                const int top4 = topN(dh, 4);
                if ((top4 == 0xB || top4 == 0xA) && has(q, 2)) return true;
                // The bitwise & in this test is between the top-three masks, so each part is true
                // when any of the middle bits is held.
                if (top4 == 0x9 && topN(q, 3) & 0x6 && topN(hold(x.Suit, declarer), 3) & 0x6) {
                    return true;
                }
                if (topN(dh, 3) == 0x5 && has(q, 1)) {
                    const std::uint16_t yd = hold(y.Suit, dummy);
                    // The third shape needs a check on the other line's suit. It counts unless
                    // that lead is a rank-0 lead into a dummy holding card 1 outside the listed
                    // shapes.
                    return y.Rank != 0 || !has(yd, 1) || yd == 0x2 || yd == 0x6 ||
                           topN(yd, 4) == 0xE;
                }
                return false;
            };
            const bool ma = marked(A, B), mb = marked(B, A);
            if (ma != mb) return choose(ma);
            (void)tr;
            return go(F(10));
        }
        default:
            missingStep(F(8, sub));
    }
}

// 8.5. A lead from an unsupported honour.
Next Chain::unsupportedHonour() {
    auto marked = [&](const SearchResult& x) {
        const int suit = x.Suit;
        const std::uint16_t H = hold(suit, P), Q = hold(suit, Pp), dh = hold(suit, dummy);
        // marked rejects a suit on the first disqualifier. It returns true only when our side
        // lacks card 0 in it.
        if (s.ShownOut[suit][Pp] || s.ShownOut[suit][declarer]) return false;
        // Tests on dummy's holding apply only after the first trick. Small holdings, or short
        // suits of 9 or fewer known cards, unmark the suit.
        if (!firstTrick()) {
            if (dh == 0x1 || dh == 0x2 || dh == 0x3 || dh == 0x4) return false;
            if (fourth == dummy && dh == 0x8) return false;
            if (topN(dh, 4) == 0) return false;
            if (topN(dh, 3) == 0 && t.SuitCount[suit] <= 9) return false;
            if ((dh & 0x1E) == 0 && has(H, 2)) return false;
        }
        if (len(suit, P) < 2) return false;
        // In notrump, a suit in which we are longer than each opponent is not marked.
        if (!suitContract() && longer(suit) > len(suit, opp1()) && longer(suit) > len(suit, opp2())) {
            return false;
        }
        // With card 1, holding card 2, a long trump suit, or Pp's signal with low cards unmarks
        // the suit. Without card 1, the suit needs card 2 but not card 3.
        if (has(H, 1)) {
            if (has(H, 2) || (isTrump(x) && len(suit, P) >= 3) ||
                ((Q & 0x5) != 0 && signalSeatA(suit) == Pp)) {
                return false;
            }
        } else if (!has(H, 2) || has(H, 3) || ((Q & 0xA) != 0 && signalSeatA(suit) == Pp)) {
            return false;
        }
        return !has(sideHold(suit), 0);
    };
    const bool ma = marked(A), mb = marked(B);
    // Equal marks, or a marked lead that ruffed, pass the pair on to sub-step 6.
    if (ma == mb) return go(F(8, 6));
    const SearchResult& M = ma ? A : B;  // the marked lead
    const SearchResult& U = ma ? B : A;
    if (M.Ruffed == 1) return go(F(8, 6));
    // Reasons to lead the marked suit after all (for A) or to keep the unmarked lead only
    // narrowly (for B).
    bool reason = false;
    // reason is set by the first branch that applies: declarer fourth and known to hold three or
    // more cards of the unmarked suit, then the first trick, then dummy's holdings.
    if (fourth == declarer && minLength(U.Suit, declarer) >= 3) {
        reason = true;
    } else if (firstTrick()) {
        reason = minLength(M.Suit, Pp) >= 3 && minLength(M.Suit, opp1()) < 3 &&
                 minLength(M.Suit, opp2()) < 3;
    } else {
        const std::uint16_t ud = hold(U.Suit, dummy), md = hold(M.Suit, dummy);
        if (U.Rank == 0 && has(ud, 1) && ud != 0x2 && ud != 0x6) reason = true;
        if (second == dummy && (topN(md, 4) == 0xB || topN(md, 3) == 0x5)) reason = true;
    }
    // Partner and P hold the second and third cards of A's suit.
    const bool secondThird = (sideHold(A.Suit) & 0x6) == 0x6;
    // When A is the marked lead, it is kept only when reason holds with declarer fourth or on the
    // first trick. Otherwise B is preferred, and set() is called only when there is neither a
    // reason nor a secondThird holding.
    if (ma) {
        if (reason && fourth == declarer && minLength(U.Suit, declarer) >= 3) return keepA();
        if (reason && firstTrick()) return keepA();
        if (reason) return preferB();
        if (secondThird) return preferB();
        return set(), preferB();
    }
    // When B is marked, A is always kept. set() is called first unless reason or secondThird
    // holds.
    if (!(reason || secondThird)) set();
    return keepA();
}

}  // namespace quorvel::engine
