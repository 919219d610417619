// The closing steps of the leading side's final section: ruffs, tricks against the tricks
// left, who won the trick, solid winners, partner's void, ruffs in short suits, the plain
// differences, partner's and the opponents' long suits, final values and trump leads, giving
// partner the lead, and the potentials. A full tie goes to the full-tie refinements.
#include <algorithm>

#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {
// F turns a step and sub-step into a case id: F(25) is kLeadingFinal + 250 and F(27, 3) is
// kLeadingFinal + 273. The switch below therefore reads the offsets 250 and 273, and each step has
// room for sub-steps 1 to 9.
constexpr int F(int step, int sub = 0) {
    return kLeadingFinal + step * 10 + sub;
}
}  // namespace

// Reached through leadingFinal's default case for steps 24 to 34. Each case either settles the
// pair with choose, keepA or preferB, or passes it on with go. The go targets of this switch,
// finalValues and givingTheLead only ever point to later steps, so a pair that is never settled
// ends at kFullTie. Ids with no case go to missingStep.
Next Chain::closingSteps(int id) {
    const int ld = cs.LeadDiff, od = cs.OtherDiff;
    const int lp = partnerOf(L);
    switch (id - kLeadingFinal) {
        case 240: {  // 24. Ruffs.
            // With equal ruff flags, this step decides only at ply 0 when both lines ruffed and
            // the trick went to different sides. OppTrumpPattern 1 turns round the LeaderWon value
            // that is passed to choose.
            if (A.Ruffed == B.Ruffed) {
                if (A.Ruffed == 1 && ply == 0 && A.LeaderWon != B.LeaderWon) {
                    const bool bLeaderWon = B.LeaderWon == 1;
                    return choose(OppTrumpPattern != 1 ? bLeaderWon : !bLeaderWon);
                }
                return go(F(25));
            }
            const bool aRuffed = A.Ruffed == 1;
            // Past ply 0, a difference in ruffing decides only when r() is 0 and both lines agree
            // on who won the trick.
            if (ply != 0) {
                if (r() == 0 && A.LeaderWon == B.LeaderWon) return choose(aRuffed);
                return go(F(25));
            }
            // R is the line that ruffed. ruffWins and otherWins are built once, so each later
            // return only picks between the ruffing line and the other line.
            const SearchResult& R = aRuffed ? A : B;
            const Next ruffWins = choose(!aRuffed), otherWins = choose(aRuffed);
            // If the ruffing line lost the trick, a nonzero other-side difference defers to step
            // 25. Otherwise the ruffing line goes to defenders, or to declarer when
            // OppTrumpPattern is 1.
            if (R.LeaderWon == 0) {
                if (od != 0) return go(F(25));
                return OppTrumpPattern == 1 || !decl ? ruffWins : otherWins;
            }
            // The ruffing line also stands for defenders, in notrump, and when the leader holds at
            // least as many trumps as partner. The next test is the one case where a leader with
            // no trumps still takes it.
            if (!decl || !suitContract()) return ruffWins;
            if (trumps(L) >= trumps(lp)) return ruffWins;
            if (trumps(L) == 0 && !oneSuit() && t.BothTrumps && OppTrumpPattern != 1 &&
                ThirdTrumpsShort == 0 && !(A.Winner == lp && B.Winner == lp)) {
                return ruffWins;
            }
            // Only a single-suit pair with t.BothTrumps set and A at rank 0 is left undecided and
            // moves on to step 25.
            if (!oneSuit() || !t.BothTrumps || A.Rank != 0) return otherWins;
            return go(F(25));
        }
        case 250: {  // 25. Tricks against the tricks left.
            const int tl = TL();
            if (t.BothTrumps) {
                // Under t.BothTrumps, the lead side's tricks net of trump tricks are compared
                // first. For example, A with 5 tricks and 2 trump tricks against B with 6 and 2
                // gives p = 3 - 4 = -1.
                if (ld != od) return go(F(28));
                const int p = (A.LeadSide.Tricks - A.LeadSide.TrumpTricks) -
                              (B.LeadSide.Tricks - B.LeadSide.TrumpTricks);
                if (p != 0) return choose(p < 0);
                int d = A.OtherSide.Tricks - B.OtherSide.Tricks;
                // The other side's trump tricks are netted out of d only when neither line leads a
                // trump.
                if (!isTrump(A) && !isTrump(B)) {
                    d += B.OtherSide.TrumpTricks - A.OtherSide.TrumpTricks;
                }
                if (d != 0) return choose(d > 0);
                return go(F(28));
            }
            // If both lines' lead sides already take every trick left, the pair goes to step 27.
            // If only one does, it goes to step 28. If neither does, the combined values are
            // tested against tl in the same way, with 26 when both are within tl and 28 when
            // exactly one is.
            if (A.LeadSide.Tricks >= tl) return B.LeadSide.Tricks < tl ? go(F(28)) : go(F(27));
            if (B.LeadSide.Tricks >= tl) return go(F(28));
            const int v = A.LeadSide.Value + A.OtherSide.Value;
            const int w = B.LeadSide.Value + B.OtherSide.Value;
            if (v <= tl) return w > tl ? go(F(28)) : go(F(26));
            if (w <= tl) return go(F(28));
            // exposed: our side is shorter in the suit than the opponents, and the opponents' top
            // four cards match one fixed pattern.
            auto exposed = [&](int suit) {
                return longer(suit) < oppLonger(suit) && topN(oppHold(suit), 4) == 0x1;
            };
            // Other-side tricks are compared only when a line's combined tricks overrun tl, or at
            // ply 0 a lead suit is exposed. With tl 4, A's 3 + 2 = 5 triggers the comparison.
            const bool compare =
                (ply == 0 && (exposed(A.Suit) || exposed(B.Suit))) ||
                A.LeadSide.Tricks + A.OtherSide.Tricks > tl ||
                B.LeadSide.Tricks + B.OtherSide.Tricks > tl;
            if (!compare) return go(F(26));
            if (A.OtherSide.Tricks != B.OtherSide.Tricks) {
                return choose(A.OtherSide.Tricks > B.OtherSide.Tricks);
            }
            return go(F(26));
        }
        case 260: {  // 26. Who won.
            // Step 26: a difference in LeaderWon decides. When both won at ply 0, each suit's
            // holding is checked against patterns of the top 5, 4 and 3 cards, in that order.
            if (A.LeaderWon != B.LeaderWon) return choose(A.LeaderWon > B.LeaderWon);
            if (A.LeaderWon == 0 || ply != 0) return go(F(28));
            const std::uint16_t ha = sideHold(A.Suit), hb = sideHold(B.Suit);
            const int patterns[3][2] = {{5, 0x1C}, {4, 0xE}, {3, 0x6}};
            for (const auto& p : patterns) {
                const bool a = topN(ha, p[0]) == p[1], b = topN(hb, p[0]) == p[1];
                if (a && b) return go(F(28));
                // The first pattern matched by exactly one suit decides, and choose is given
                // whether B's suit matched. A pattern matched by both suits ends the search at
                // step 28.
                if (a != b) return choose(b);
            }
            return go(F(28));
        }
        case 270: {  // 27. Solid winners.
            // Step 27 applies only at ply 0, with A's other side taking at least one trick and the
            // two lines leading different suits. Otherwise it goes to 27.3.
            if (ply != 0 || A.OtherSide.Tricks < 1 || oneSuit()) return go(F(27, 3));
            // solid: we are at least as long as the opponents, and our unbroken run from the top
            // covers their length. For example, the opponents hold 3 cards and our top three cards
            // run in sequence.
            auto solid = [&](int suit) {
                return longer(suit) >= oppLonger(suit) &&
                       runFromTop(sideHold(suit)) >= oppLonger(suit);
            };
            // A solid suit settles the pair only for the one line that alone won the trick without
            // leading trumps. It also requires that the other line's suit does not show the 5-card
            // pattern 0x16.
            if (A.LeaderWon > B.LeaderWon && !isTrump(A)) {
                if (solid(A.Suit) && topN(sideHold(B.Suit), 5) != 0x16) return keepA();
            } else if (B.LeaderWon > A.LeaderWon && !isTrump(B)) {
                if (solid(B.Suit) && topN(sideHold(A.Suit), 5) != 0x16) return preferB();
            }
            auto pattern = [&](int suit) {
                const std::uint16_t C = topN(sideHold(suit), 5), H = hold(suit, P);
                return (C == 0x1A && !has(H, 1) && len(suit, Pp) >= 2) ||
                       (C == 0xA && !has(H, 1) && !has(H, 3)) ||
                       (C == 0x1C && A.OtherSide.Tricks >= 2 && longer(suit) >= 3) ||
                       (topN(C, 3) == 0x6 && longer(suit) >= 2);
            };
            // A's suit is tested first, so when both suits fit a pattern, A is kept.
            if (pattern(A.Suit)) return keepA();
            if (pattern(B.Suit)) return preferB();
            return go(F(27, 3));
        }
        case 273:
            // 27.3 runs the LeaderWon comparison with the opposite sign to step 26.
            if (A.LeaderWon != B.LeaderWon) return choose(A.LeaderWon < B.LeaderWon);
            return go(F(28));
        case 280: {  // 28. Partner's void.
            // Step 28: for declarer's side at ply 0 with equal values, a partner with trumps, and
            // neither line ruffed (B may ruff only in a single-suit pair), a rank-0 line that won
            // the trick is taken. Partner must be void in its suit, and A is checked first.
            if (ply == 0 && t.BothTrumps && A.Ruffed != 1 && (B.Ruffed != 1 || oneSuit()) && decl &&
                trumps(lp) > 0 && valuesEqual()) {
                if (A.Rank == 0 && A.LeaderWon == 1 && len(A.Suit, lp) == 0) return keepA();
                if (B.Rank == 0 && B.LeaderWon == 1 && len(B.Suit, lp) == 0) return preferB();
            }
            return go(F(29));
        }
        case 290: {  // 29. Ruffing short suits.
            // Step 29 runs only at the search's root, where both ply and s.RootPly are 0. A suit
            // is marked when a short-trumps flag is set for a hand that holds a singleton in it.
            // choose gets whether only B's suit is marked.
            if (decl && !oneSuit() && t.BothTrumps && ply == 0 && s.RootPly == 0) {
                auto marked = [&](int suit) {
                    return (len(suit, lp) == 1 && ThirdTrumpsShort == 1) ||
                           (len(suit, L) == 1 && LeaderTrumpsShort == 1);
                };
                const bool ma = marked(A.Suit), mb = marked(B.Suit);
                if (ma != mb) return choose(mb);
            }
            return go(F(30));
        }
        case 300:  // 30. Differences.
            // The lead side's difference is tested before the other side's, and the two are tested
            // with opposite signs.
            if (ld != 0) return choose(ld < 0);
            if (od != 0) return choose(od > 0);
            return go(F(31));
        case 310: {  // 31. Partner's and the opponents' long suits.
            if (ply != 0 || !firstTrick() || oneSuit()) return go(F(32));
            // pa and pb are the least length partner can hold in each lead suit.
            const int pa = minLength(A.Suit, lp), pb = minLength(B.Suit, lp);
            auto strong = [&](int suit) {
                const std::uint16_t h = hold(suit, L);
                return topN(h, 4) == 0xE || topN(h, 2) == 0x3;
            };
            // When partner is shown four or more cards in only one of the suits, that line wins
            // unless the leader is strong in the other suit. In notrump it also wins outright when
            // the leader holds fewer than five cards of the other suit.
            if (pa >= 4 && pb < 4) {
                if (!suitContract() && len(B.Suit, L) < 5) return keepA();
                if (!strong(B.Suit)) return keepA();
            } else if (pa < 4 && pb >= 4) {
                if (!suitContract() && len(A.Suit, L) < 5) return preferB();
                if (!strong(A.Suit)) return preferB();
            }
            // theirs: the larger of the two opponents' minimum lengths. The line whose suit an
            // opponent is known to hold four or more of is avoided.
            auto theirs = [&](int suit) {
                return std::max(minLength(suit, NextSeat[L]), minLength(suit, partnerOf(NextSeat[L])));
            };
            const int oa = theirs(A.Suit), ob = theirs(B.Suit);
            if (oa >= 4 && ob < 4) return preferB();
            if (oa < 4 && ob >= 4) return keepA();
            return go(F(32));
        }
        case 320:
            return finalValues();
        case 330: {  // 33. Giving partner the lead.
            if (!decl) return go(F(34));
            const bool neitherTrump = !isTrump(A) && !isTrump(B);
            // shape: a two-suit pair needs t.BothTrumps and no trump lead. A single-suit pair is
            // excluded only at the root, and only when the block flags differ or partner's three
            // cards face the leader's doubleton.
            const bool shape =
                (!oneSuit() && t.BothTrumps && neitherTrump) ||
                (oneSuit() &&
                 !(ply == 0 && s.RootPly == 0 &&
                   (FlagBlockA != FlagBlockB || (len(A.Suit, lp) >= 3 && len(A.Suit, L) == 2))));
            // When the leader's side won line A, the depth limit is below 2, and the lines differ
            // in whether the leader is the winner, choose decides. set() is called first only for
            // non-trump leads under t.BothTrumps above the threshold.
            if (A.LeaderWon == 1 && s.DepthLimit < 2 && shape) {
                const bool wa = A.Winner == L, wb = B.Winner == L;
                if (wa != wb) {
                    if (t.BothTrumps && neitherTrump && aboveThreshold()) set();
                    return choose(wa);
                }
            }
            if (ply != 0) return go(F(34));
            return givingTheLead();
        }
        case 340: {  // 34. Potentials.
            // Step 34: a higher other-side potential is passed to choose as true. For declarer's
            // side with no ruff in either line, fewer lead-side entry shortages follow.
            const int pa = A.OtherSide.Potential(), pb = B.OtherSide.Potential();
            if (pa != pb) return choose(pa > pb);
            if (A.Ruffed != 1 && B.Ruffed != 1 && decl) {
                const int ea = A.LeadSide.EntryShort(), eb = B.LeadSide.EntryShort();
                if (ea != eb) return choose(ea < eb);
            }
            return go(F(34, 2));
        }
        case 342: {
            const int pa = A.LeadSide.Potential(), pb = B.LeadSide.Potential();
            // 34.2 compares lead-side potentials the other way round. Equal potentials pass the
            // pair on to the full-tie refinements.
            if (pa != pb) return choose(pa < pb);
            return go(kFullTie);
        }
        default:
            missingStep(id);
    }
}

// 32. Final values and trump leads.
Next Chain::finalValues() {
    // Declarer's side compares lead-side values with <, while defenders compare other-side values
    // with >. A tie in either case passes on.
    if (decl) {
        if (A.LeadSide.Value != B.LeadSide.Value) {
            return choose(A.LeadSide.Value < B.LeadSide.Value);
        }
    } else if (A.OtherSide.Value != B.OtherSide.Value) {
        return choose(A.OtherSide.Value > B.OtherSide.Value);
    }
    if (t.BothTrumps) {
        // Each line's risks are reduced by the other line's block flag, with a floor of 0. Risks 2
        // with FlagBlockB 1 gives 1, and Risks 0 with flag 1 gives 0.
        const int ra = std::max(A.LeadSide.Risks() - FlagBlockB, 0);
        const int rb = std::max(B.LeadSide.Risks() - FlagBlockA, 0);
        if (ra != rb) return choose(ra > rb);
    }
    // Defenders end here: with two suits, only a difference in whether the rank is nonzero
    // decides. Otherwise the pair goes to 34.2.
    if (!decl) {
        if (oneSuit()) return go(F(34, 2));
        if (A.Rank != 0 && B.Rank == 0) return keepA();
        if (A.Rank == 0 && B.Rank != 0) return preferB();
        return go(F(34, 2));
    }
    // The rules below apply only to declarer's side at ply 0 when both lines lead trumps.
    if (ply != 0 || !isTrump(A) || !isTrump(B)) return go(F(33));
    const bool na = (NextTrickA & 1) != 0, nb = (NextTrickB & 1) != 0;
    if (na != nb) return choose(nb);
    const int tp = trumps(P), tq = trumps(Pp);
    const int oa = trumps(opp1()), ob = trumps(opp2());
    // One exact trump layout keeps A outright. A must be at rank 0, both lines must give the other
    // side one trump trick, both lead sides must take every trick left, our hands must hold 2 and
    // at most 1 trumps, and the opponents must hold 2 and at most 1 trumps.
    if (A.Rank == 0 && A.OtherSide.TrumpTricks == 1 && B.OtherSide.TrumpTricks == 1 &&
        A.LeadSide.Tricks == TL() && B.LeadSide.Tricks == TL() && tp == 2 && tq <= 1 &&
        ((oa == 2 && ob <= 1) || (ob == 2 && oa <= 1))) {
        return keepA();
    }
    // n is half the opponents' trumps plus one, with a minimum of 3. Trumps of 3 and 2 give 5 / 2
    // + 1 = 3, and 4 and 3 give 4.
    const int n = std::max((oa + ob) / 2 + 1, 3);
    if (tp > tq && tq < n) return preferB();
    // The mirror case keeps A, except when A's winner is Pp and our trumps exceed A's lead-side
    // trump tricks.
    if (tp < tq && tp < n && !(A.Winner == Pp && tp + tq > A.LeadSide.TrumpTricks)) {
        return keepA();
    }
    return go(F(33));
}

// The rest of giving partner the lead, at ply 0, for leads the player wins. The first line is
// kept when its lead cashes the suit. When it blocks the suit instead, the second is chosen
// if the first leaves the suit loose (our run from the top shorter than the suit lasts) and
// the second neither cashes nor blocks. Else the second is chosen when it cashes, and the
// first kept when the second blocks and leaves the suit loose. Otherwise the potentials.
Next Chain::givingTheLead() {
    struct Kind {
        bool cashes = false, blocks = false, loose = false;
    };
    // kind leaves every flag false unless P won the trick in the line.
    auto kind = [&](const SearchResult& x) {
        Kind k;
        if (x.Winner != P) return k;
        const int suit = x.Suit;
        const std::uint16_t h = hold(suit, L), q = hold(suit, Pp);
        const int lq = len(suit, Pp), o = oppLen(suit);
        // cashes requires a rank-0 lead, a fixed top-card shape for the leader, enough length for
        // Pp, and opponents holding 4 or 5 cards (or exactly 3 for the second shape). blocks takes
        // over only when cashes fails.
        if (x.Rank == 0 && ((topN(h, 5) == 0x17 && lq >= 3 && (o == 4 || o == 5)) ||
                            (topN(h, 4) == 0xB && lq >= 2 && o == 3))) {
            k.cashes = true;
        } else if (x.Rank == 0 || (x.Rank == 1 && has(q, 0)) ||
                   (x.Rank == 2 && topN(q, 2) == 0x3)) {
            k.blocks = true;
        }
        // m is the shorter of our longest length and the opponents' length. With 5 against 3, m is
        // 3, and a run from the top of 2 with BlockEffect 0 counts as loose.
        const int m = std::min(longer(suit), o);
        k.loose = runFromTop(sideHold(suit)) < m && x.BlockEffect == 0;
        return k;
    };
    const Kind a = kind(A), b = kind(B);
    if (a.cashes) return keepA();
    if (a.blocks) {
        if (b.cashes || b.blocks) return go(F(34));
        // In a single-suit pair, the switch to B also needs FlagBlockB to be 0. The same holds
        // with FlagBlockA for the mirrored keep below.
        if (a.loose && (!oneSuit() || FlagBlockB == 0)) return preferB();
        return go(F(34));
    }
    if (b.cashes) return preferB();
    if (b.blocks && b.loose && (!oneSuit() || FlagBlockA == 0)) return keepA();
    return go(F(34));
}

}  // namespace quorvel::engine
