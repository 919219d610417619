// The preference chain's frame and its first stages: the markers computed before any stage
// runs, the honour limit and tenace test, cashing an ace, second hand low, sequence leads,
// the suit declarer establishes, the class of the led suit, next-trick values, tenaces and
// risk, ruffing partner's winner, tricks won and ruffs, ruffed leads and partner's holding.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/engine_state.h"
#include "engine/line_chain.h"

namespace quorvel::engine {

// Caches the context's records, seats and trick positions so the stages read them by short names;
// second, third and fourth are the seats after the leader in trick order.
Chain::Chain(CompareContext& ctx)
    : c(ctx),
      s(ctx.s),
      t(ctx.s.trick),
      cs(ctx.s.compare),
      A(ctx.A),
      B(ctx.B),
      P(ctx.player),
      Pp(partnerOf(ctx.player)),
      L(ctx.s.trick.Leader),
      ply(ctx.s.trick.Ply),
      second(TrickOrderByLeader[ctx.s.trick.Leader][1]),
      third(TrickOrderByLeader[ctx.s.trick.Leader][2]),
      fourth(TrickOrderByLeader[ctx.s.trick.Leader][3]),
      declarer(ctx.s.Contract.Declarer),
      dummy(ctx.s.Dummy),
      decl(ctx.playerOnDeclarerSide),
      forOther(ctx.s.compare.CompareForOtherSide != 0) {}

int Chain::oppLonger(int suit) const {
    return std::max(len(suit, opp1()), len(suit, opp2()));
}
int Chain::longer(int suit) const {
    return std::max(len(suit, P), len(suit, Pp));
}
// A seat has played to the current trick when it is among the first ply positions counted from the
// leader.
bool Chain::played(int seat) const {
    for (int k = 0; k < ply; ++k) {
        if (TrickOrderByLeader[L][k] == seat) return true;
    }
    return false;
}
int Chain::playedRankIn(int seat, int suit) const {
    // 13 lies above every rank index, so callers test `< 13` to learn whether the seat followed in
    // this suit.
    if (!played(seat) || t.CardSuit[seat] != suit) return 13;
    return t.CardRank[seat];
}
int Chain::seatAfter(int seat) const {
    return NextSeat[seat];
}
int Chain::minLength(int suit, int seat) const {
    return Engine.inference.SeatInference.SLenMin[suit][seat];
}
int Chain::signalSeatA(int suit) const {
    return Engine.play.inferences.SignalSeatA[suit];
}
int Chain::signalSeatB(int suit) const {
    return Engine.play.inferences.SignalSeatB[suit];
}
bool Chain::rseed2Clear(unsigned mask) const {
    return (Engine.dealer.RSEED2 & mask) == 0;
}

// The cards 0..k of the suit count as its honours; declarer's side extends k down its own
// unbroken run from there.
int Chain::HonourLimit(int suit) const {
    // Example: with 13 cards of the suit counted k is 14 / 4 + 1 = 4; if declarer's side holds
    // card 4 and the two below it, the run of 3 raises k to 6.
    int k = (t.SuitCount[suit] + 1) / 4 + 1;
    if (decl && has(sideHold(suit), k)) k += runFrom(sideHold(suit), k) - 1;
    return k;
}

// Whether declarer's side holds a tenace in `suit` that it would rather have led towards.
int Chain::TenaceSuit(int suit) const {
    // Only declarer's side has a tenace to lead towards; defenders always get 0.
    if (!decl) return 0;
    // Uses A's record when its suit matches and B's otherwise, without checking that B is in that
    // suit.
    const SearchResult& rec = A.Suit == suit ? A : B;
    // A risky line that makes exactly the contract's tricks (6 plus level) while the two values
    // exceed TL() does not count as a tenace.
    if (rec.LeadSide.Value + rec.OtherSide.Value > TL() &&
        s.DeclarerTricksWon + rec.LeadSide.Value == 6 + s.Contract.Level &&
        (rec.Flags & kFlagRootRisk) != 0) {
        return 0;
    }
    const int l = longer(suit);
    const int o = oppLen(suit);
    // Each hand is tested on its own against three fixed top-card patterns with length floors,
    // then the combined holding against three more.
    for (const std::uint16_t h : {hold(suit, Pp), hold(suit, P)}) {
        if (topN(h, 5) == 0x17 && l >= 5) return 1;
        if (topN(h, 4) == 0xB && o <= 5 && l >= 4) return 1;
        if (topN(h, 3) == 0x5 && o <= 3 && l >= 3) return 1;
    }
    const std::uint16_t h = sideHold(suit);
    if (topN(h, 6) == 0x37 && l >= 5) return 1;
    if (topN(h, 5) == 0x1B && l >= 4) return 1;
    if (topN(h, 4) == 0xD && l >= 3) return 1;
    return 0;
}

// Stages 1 to 3: the markers.
void Chain::computeMarkers() {
    // The low two bits of TrumpControl hold trump control and the next two the next-trick value.
    TrumpControlA = A.TrumpControl & 3;
    TrumpControlB = B.TrumpControl & 3;
    NextTrickA = (A.TrumpControl >> 2) & 3;
    NextTrickB = (B.TrumpControl >> 2) & 3;
    // For the other side only negative block effects count, for our side only positive ones.
    BlockA = forOther ? std::min<int>(A.BlockEffect, 0) : std::max<int>(A.BlockEffect, 0);
    BlockB = forOther ? std::min<int>(B.BlockEffect, 0) : std::max<int>(B.BlockEffect, 0);
    // A lone block counts only when its line is not also the shorter of entries.
    auto equalise = [&](int& a, int& b) {
        if ((a != 0) == (b != 0)) return;
        const int ea = my(A).EntryShort();
        const int eb = my(B).EntryShort();
        // Example: BlockA 1, BlockB 0, with A's shorter entry count 2 and B's 3, zeroes BlockA;
        // equal entry counts keep it.
        if (a != 0 && ea < eb) a = 0;
        if (b != 0 && eb < ea) b = 0;
    };
    equalise(BlockA, BlockB);

    FlagBlockA = A.Flags & 3;
    FlagBlockB = B.Flags & 3;
    // A defender third to play, with both cards in the led suit, A rank 2 and B rank 4 or lower,
    // may have B flagged as blocking for the holding pattern below.
    if (!decl && ply == 2 && oneSuit() && A.Rank == 2 && B.Rank >= 4 && A.Suit == led()) {
        const int suit = A.Suit;
        const int dl = len(suit, dummy);
        const std::uint16_t lh = hold(suit, L);
        if (len(suit, P) == 2 && len(suit, declarer) <= 2 &&
            (dl <= 2 || (dl == 3 && topN(hold(suit, dummy), 5) == 0)) && len(suit, L) >= 3 &&
            (topN(lh, 4) == 0x9 || topN(lh, 2) == 0x3) && r() <= 1) {
            FlagBlockB = 1;
        }
    }
    equalise(FlagBlockA, FlagBlockB);

    // The trump markers below apply only in a suit contract; in notrump they keep their earlier
    // values.
    if (!suitContract()) return;
    const int tr = t.Strain;
    const std::uint16_t h1 = hold(tr, opp1());
    const std::uint16_t h2 = hold(tr, opp2());
    if (h1 != 0 && h2 != 0) {
        OppTopTrumps = (h1 | h2) == 0x3;
    } else if ((h1 != 0) != (h2 != 0)) {
        const std::uint16_t h = h1 | h2;
        const int ottA = A.OtherSide.TrumpTricks, ottB = B.OtherSide.TrumpTricks;
        if (count(h) == 2 && has(h, 1) && ottA == 1 && ottB == 1) {
            OppTrumpPattern = 2;
        } else if (h == 0x1 || h == 0x3 || (h == 0x5 && ottA == 2 && ottB == 2)) {
            OppTrumpPattern = 1;
        }
    }
    if (ply == 0) {
        const int a = len(tr, NextSeat[L]);
        const int b = len(tr, partnerOf(NextSeat[L]));
        // Example: the leader's opponents hold 3 and 3 trumps, so cc is 4; a leader with four or
        // fewer trumps is marked short.
        const int cc = std::max(a, b) + (a == b ? 1 : 0);
        const int lt = len(tr, L), pt = len(tr, partnerOf(L));
        ThirdTrumpsShort = pt > 0 && pt <= cc;
        LeaderTrumpsShort = lt > 0 && lt <= cc;
        BothOurTrumps = lt > 0 && pt > 0;
    }
}

LineChoice Chain::run() {
    computeMarkers();
    // Stages 1 to 3 are the markers, so the chain begins at stage 4.
    Next n = step(4);
    // Every stage decides or hands on to a step it has not passed, so the chain decides within
    // as many steps as it has.
    for (std::size_t steps = 1; n.choice == LineChoice::Undecided; ++steps) {
        // Reaching as many steps as the table has without a decision aborts through missingStep,
        // which never returns.
        if (steps == std::size(kChainSteps)) missingStep(n.step);
        n = step(n.step);
    }
    return n.choice;
}

void Chain::missingStep(int id) const {
    // Aborts the program, so step's final call after an unmatched id never returns.
    std::fprintf(stderr, "preference chain: no stage for step %d\n", id);
    std::abort();
}

LineChoice Chain::nextTrickLead(int mine, int theirs) {
    const bool na = (NextTrickA & 1) != 0, nb = (NextTrickB & 1) != 0;
    if (na == nb) return LineChoice::Undecided;
    if (na) {
        // When exactly one line holds the next-trick bit it is chosen; clear() runs unless the two
        // differences agree with that choice.
        if (!(mine > 0 || theirs < 0)) clear();
        return LineChoice::KeepA;
    }
    if (!(mine < 0 || theirs > 0)) clear();
    return LineChoice::PreferB;
}

Next Chain::step(int id) {
    // Composite ids such as 1806 or 2204 enter a stage at a later sub-step; stages 8, 13 and 21
    // only compute and then continue.
    switch (id) {
        case 4: return cashingAce();
        case 5: return secondHandLow();
        case 6: return sequenceLead();
        case 7: return suitToEstablish();
        case 8: ledClass(); return go(9);
        case 9: return nextTrickValue();
        case 10: return tenaceRisk();
        case 11: return noRuffOfPartner();
        case 12: return tricksAndRuffs();
        case 13: perSuitCounts(); return go(14);
        case 14: return notrumpThirdSeat();
        case 15: return routeByDifferences();
        case 16: return ruffedLeads();
        case 17: return partnersHolding();
        case 18: return trumpPlan(1);
        case 1806: return trumpPlan(6);
        case 1807: return trumpPlan(7);
        case 19: set(); return bothTrumps();
        case 1901: return bothTrumps();
        case 20: return unblockRunning();
        case 21: trumpControlEqualise(); return go(22);
        case 22: return oneSuit(1);
        case 2202: case 2203: case 2204: case 2205: case 2206: case 2207: case 2208:
        case 2209: case 2210: case 2233: return oneSuit(id - 2200);
        case 23: return discardMarks();
        case 24: return secondHandDefence();
        case 25: return holdingUp();
        case 26: return declarerSecondThird();
        case 27: return trumpLead();
        case 28: return cashingSuit(1);
        case 2804: case 2831: case 2832: return cashingSuit(id - 2800);
        case 29: return forOther ? go(kOtherFinal + 10) : go(kLeadingFinal + 10);
        case kHonourRule: return honourRule();
        case kDiscardRules: return discardRules(6);
        case kRuffRules: return ruffRules();
        case kFullTie: return fullTie();
        default: break;
    }
    // Ids between the final markers and above 30000 belong to the final and led-suit rule
    // families.
    if (id > kLeadingFinal && id < kOtherFinal) return leadingFinal(id);
    if (id > kOtherFinal && id < 30000) return otherFinal(id);
    if (id > 30000 && id < 40000) return ledSuitRules(id);
    missingStep(id);
}

// Stage 4: a defender cashing an unsupported ace in a long suit counts one trick worse.
Next Chain::cashingAce() {
    if (decl || ply != 0 || s.Depth != 1 || firstTrick() ||
        TL() <= c.params.EndgameThreshold || s.Contract.Level > 5 || oneSuit() ||
        !valuesEqual()) {
        return go(5);
    }
    auto applies = [&](const SearchResult& x, const SearchResult& y) {
        const int suit = x.Suit;
        const std::uint16_t h = hold(suit, L);
        const std::uint16_t q = hold(suit, partnerOf(L));
        return t.SuitCount[suit] >= 8 && topN(h, 2) == 0x1 &&
               (suit != t.Strain || x.OtherSide.TrumpTricks >= y.OtherSide.TrumpTricks) &&
               !(signalSeatB(suit) == partnerOf(L) && topN(h | q, 2) == 0x3) &&
               hold(suit, dummy) != 0x2 && (!has(hold(suit, second), 1) || topN(h, 4) != 0xD);
    };
    // A lowers LeadDiff by one and B raises it; when both apply LeadDiff returns to its start and
    // CashMarker then follows its sign.
    if (applies(A, B)) {
        cs.LeadDiff = static_cast<std::int8_t>(cs.LeadDiff - 1);
        CashMarker = 1;
    }
    if (applies(B, A)) {
        cs.LeadDiff = static_cast<std::int8_t>(cs.LeadDiff + 1);
        CashMarker = cs.LeadDiff > 0;
    }
    return go(5);
}

// Stage 5: second hand plays low from a holding without honours.
Next Chain::secondHandLow() {
    if (decl || ply != 1) return go(6);
    const int suit = led();
    // Only a side suit with at least 11 cards counted and six or more tricks left.
    if (A.Suit != suit || suit == t.Strain || t.SuitCount[suit] < 11 || TL() < 6) return go(6);
    const std::uint16_t h = hold(suit, P);
    // At most one of P's top five and a low-ranked A (rank 5 or more, or 4 holding card 5) makes
    // the lower card B preferred.
    if (count(topN(h, 5)) <= 1 && (A.Rank >= 5 || (A.Rank == 4 && has(h, 5)))) return preferB();
    return go(6);
}

// Stage 6: a defender leads the top of a sequence that covers the suit.
Next Chain::sequenceLead() {
    if (ply != 0 || firstTrick() || !oneSuit() || !valuesEqual() || A.Rank > 2 || decl) {
        return go(7);
    }
    const int suit = A.Suit;
    const std::uint16_t h = hold(suit, P);
    if (topN(h, 3) == 0) return go(7);
    // The run starts at P's top card; it must cover both partner's and declarer's lengths and also
    // dummy's.
    const int run = runFrom(h, std::countr_zero(static_cast<unsigned>(h)));
    if (run >= len(suit, Pp) + len(suit, declarer) && run >= len(suit, dummy)) {
        clear();
        return keepA();
    }
    return go(7);
}

// Stage 7: declarer's side prefers the suit it can establish.
Next Chain::suitToEstablish() {
    if (!decl || t.BothTrumps || ply != 0 || oneSuit() || !suitContract() || !valuesEqual() ||
        A.LeadSide.Value > TL() || trumps(P) == 0 || trumps(Pp) == 0) {
        return go(8);
    }
    for (const SearchResult* x : {&A, &B}) {
        const std::uint16_t h = sideHold(x->Suit);
        const int lp = len(x->Suit, P), lq = len(x->Suit, Pp);
        // These two sets of fixed holdings end the stage before any establishing count.
        if (topN(h, 3) == 0x6 && std::min(lp, lq) <= 2) return go(8);
        if ((topN(h, 5) == 0x1C || topN(h, 4) == 0xE) && lp > 2 && lq > 2) return go(8);
    }
    struct Est {
        bool ok = false, isVoid = false;
        int uncovered = 0;
    };
    auto establish = [&](const SearchResult& x) {
        Est e;
        if (isTrump(x)) return e;
        const int suit = x.Suit;
        const int lp = len(suit, P), lq = len(suit, Pp);
        const int m = std::min(lp, lq), M = std::max(lp, lq);
        int run = runFromTop(sideHold(suit));
        // A run that outlasts the opponents' length takes the whole long side.
        if (run >= oppLen(suit)) run = M;
        const int shortHand = lp <= lq ? P : Pp;
        // The ruffs the short hand can give, one trump held back and no more than the length
        // difference.
        const int d = std::min(trumps(shortHand) - 1, M - m);
        // Example: lengths 2 and 5, a run of 3 against four opponents' cards, and three trumps in
        // the short hand give d 2; 3 + 2 reaches 5, so the suit establishes with 2 cards left.
        if (m <= run && run + d >= M) {
            e.ok = true;
            e.uncovered = M - run;
            e.isVoid = m == 0;
        }
        return e;
    };
    const Est a = establish(A), b = establish(B);
    if (a.ok) UncoveredA = a.uncovered;
    if (b.ok) UncoveredB = b.uncovered;
    if (a.ok != b.ok) {
        clear();
        // choose(true) picks B and choose(false) keeps A, so the line that establishes wins.
        return choose(b.ok);
    }
    if (!a.ok) return go(8);
    if (a.isVoid != b.isVoid) return choose(b.isVoid);
    if ((A.BlockEffect == 1) != (B.BlockEffect == 1)) return choose(B.BlockEffect == 1);
    // Fewer than two cards left to establish beats two or more.
    if (a.uncovered < 2 && b.uncovered >= 2) return preferB();
    if (a.uncovered >= 2 && b.uncovered < 2) return keepA();
    return go(8);
}

// Stage 8: how the side stands in the suit of both cards (LedClass 0 to 3).
void Chain::ledClass() {
    if (!oneSuit()) return;
    const int suit = A.Suit;
    int n = oppLen(suit);
    // At the last ply, with both opponents having followed in the suit, one fewer of their cards
    // is outstanding.
    if (ply == 3 && playedRankIn(opp1(), suit) < 13 && playedRankIn(opp2(), suit) < 13) --n;
    n = std::min(n, longer(suit));
    if (ply == 3 && A.Rank > n) --n;
    const std::uint16_t h = sideHold(suit);
    auto patternTest = [&] {
        return topN(h, 7) == 0xF || topN(h, 8) == 0x4F || topN(h, 6) == 0x7 ||
                       topN(h, 7) == 0x27 || topN(h, 5) == 0x3 || topN(h, 6) == 0x13
                   ? 3
                   : 0;
    };
    auto check = [&] {
        const std::uint16_t mine = hold(suit, P);
        if (len(suit, P) == 2 && topN(mine, n == 5 ? 6 : 5) == 0x2) {
            // Before partner has played, the doubleton case is class 1; afterwards partner's
            // played rank decides between 1 and 2.
            if (ply <= 1) return 1;
            const int pr = playedRankIn(Pp, suit);
            if (n == 5) return pr <= 5 ? 2 : 1;
            return pr > 4 ? 1 : 2;
        }
        return 2;
    };
    // With more than five opponents' cards LedClass is left at its earlier value.
    if (n <= 1) {
        LedClass = 1;
    } else if (n == 2) {
        LedClass = topN(h, 3) == 0x7 ? 1 : topN(h, 3) == 0x3 ? 2 : topN(h, 4) == 0xE ? 1
                 : topN(h, 4) == 0x6                        ? 2
                                                            : 0;
    } else if (n <= 5) {
        // Class 1 with the top n+1 cards or all but the top; 2 with the top n; a check with
        // the n cards below the top.
        const int all = (1 << (n + 1)) - 1;
        if (topN(h, n + 1) == all) {
            LedClass = 1;
        } else if (topN(h, n + 1) == (all >> 1)) {
            LedClass = 2;
        } else if (topN(h, n + 2) == (all << 1)) {
            LedClass = 1;
        } else if (topN(h, n + 2) == ((all >> 1) << 1)) {
            LedClass = check();
        } else {
            LedClass = patternTest();
        }
    }
}

// Stage 9: declarer's side keeps the line that wins the next trick.
Next Chain::nextTrickValue() {
    if (!decl || !t.BothTrumps || OppTrumpPattern == 1 || ply != s.RootPly ||
        (ply != 1 && ply != 3) || !valuesEqual() || A.LeaderWon != 0 || B.LeaderWon != 0) {
        return go(10);
    }
    if ((NextTrickA & 1) == (NextTrickB & 1)) return go(10);
    // A line in a suit of class 0 is chosen without clear().
    if (LedClass == 0) clear();
    return choose((NextTrickB & 1) != 0);
}

// Stage 10: without a tenace to lead towards, a lead that takes a risk loses.
Next Chain::tenaceRisk() {
    if (!decl || !valuesEqual() || oneSuit() || s.Depth != 1 || ply != 0 || s.RootPly != 0 ||
        !suitContract() || TenaceSuit(A.Suit) != 0 || TenaceSuit(B.Suit) != 0 ||
        !(!t.BothTrumps || OppTrumpPattern != 0 || OppTopTrumps == 1)) {
        return go(11);
    }
    const int a = trumps(NextSeat[L]), b = trumps(partnerOf(NextSeat[L]));
    int cc = std::max(a, b) + (a == b && a != 0 ? 1 : 0);
    // Example: the leader's opponents hold 2 trumps each, so cc is 3; if both our hands hold at
    // most that (counting a won ruff), the stage passes on.
    if (trumps(P) <= cc) {
        auto ruffWon = [](const SearchResult& x) { return x.Ruffed == 1 && x.LeaderWon == 1; };
        if (ruffWon(A) || ruffWon(B)) ++cc;
        if (trumps(Pp) <= cc) return go(11);
    }
    if (isTrump(A) || isTrump(B)) return go(11);
    const bool ra = (A.Flags & kFlagRootRisk) != 0, rb = (B.Flags & kFlagRootRisk) != 0;
    if (ra == rb) return go(11);
    clear();
    // The line whose root is flagged risky loses: a risky A gives B.
    return choose(ra);
}

// Stage 11: third hand does not ruff partner's winner.
Next Chain::noRuffOfPartner() {
    if (s.Depth != 1 || ply != 2 || s.RootPly != 2 ||
        !(!t.BothTrumps || OppTrumpPattern == 1) || !valuesEqual() || oneSuit()) {
        return go(12);
    }
    const int suit = led();
    if (r() >= runFromTop(hold(suit, L))) return go(12);
    if (isTrump(A) == isTrump(B)) return go(12);
    clear();
    // The trumping card loses: A trumping gives B.
    return choose(isTrump(A));
}

// Stage 12: tricks won and ruffs, when the two lines take as many tricks.
Next Chain::tricksAndRuffs() {
    if (my(A).Tricks != my(B).Tricks || myDiff() != 0 || BlockA != BlockB) return go(13);
    const bool wa = myWon(A), wb = myWon(B);
    if (!wa && !wb) {
        // Neither won: with one suit, the ruffing line is chosen.
        if (oneSuit() && A.Ruffed != B.Ruffed) return choose(B.Ruffed == 1);
        return go(13);
    }
    if (wa && wb) {
        if (t.BothTrumps) return go(13);
        if (ply == 0 && !isTrump(A) && !isTrump(B) && !oneSuit()) {
            auto keeps = [&](const SearchResult& x, const SearchResult& y) {
                const int suit = x.Suit;
                const std::uint16_t h = hold(suit, P);
                return oppLen(suit) <= 5 && len(suit, P) >= 3 && has(h, 1) && !has(h, 0) &&
                       x.Ruffed == 1 && !((y.Flags & kFlagRootRisk) != 0 && TenaceSuit(y.Suit));
            };
            // A lead from three or more cards holding card 1 without card 0, when it ruffed
            // safely, keeps its line.
            if (keeps(A, B)) return keepA();
            if (keeps(B, A)) return preferB();
        }
        if (A.Ruffed == B.Ruffed) return go(13);
        const bool aRuffed = A.Ruffed == 1;
        const SearchResult& R = aRuffed ? A : B;
        // N (the line without the ruff) wins: B when A ruffed.
        if (!valuesEqual()) return choose(aRuffed);
        clear();
        if (!(ply == 2 && isTrump(R))) return choose(aRuffed);
        const std::uint16_t lh = hold(led(), L);
        const int run = runFromTop(lh);
        bool ruffWins;
        // With a top run in the leader's hand the ruff wins when r() reaches it; without one, the
        // run from card 1 decides.
        if (run > 0) {
            ruffWins = r() >= run;
        } else {
            const int run2 = runFrom(lh, 1);
            ruffWins = run2 < 2 || run2 < r();
        }
        // Example: A ruffed and the ruff wins gives choose(false), so A is kept.
        return choose(ruffWins != aRuffed);
    }
    return tricksAndRuffsOneWon(wa);
}

// Stage 12, one line won and the other lost: a winning trump ruff against a plain card.
// Written for A the ruff (aWon); the mirror exchanges the records and the signs.
Next Chain::tricksAndRuffsOneWon(bool aWon) {
    const SearchResult& W = aWon ? A : B;
    const SearchResult& N = aWon ? B : A;
    if (!(isTrump(W) && W.Ruffed == 1 && !isTrump(N))) return go(13);
    // sign turns the differences so that positive always favours the winning line W.
    const int sign = aWon ? 1 : -1;
    const int leadDiff = sign * cs.LeadDiff, otherDiff = sign * cs.OtherDiff;
    const Next keepW = aWon ? keepA() : preferB();
    const Next takeN = aWon ? preferB() : keepA();
    // clear() here also needs bits 9 and 11 of RSEED2 to be zero.
    if (valuesEqual() && rseed2Clear((1u << 9) | (1u << 11))) clear();
    const int suit = led();
    if (s.RootPly == 1 && leadDiff >= 0) {
        const int run = runFromTop(hold(suit, L) | hold(suit, partnerOf(L)));
        if (r() >= run) {
            if (run > 0 && len(suit, partnerOf(L)) > 0 && !played(partnerOf(L))) {
                clear();
                return keepW;
            }
            // Dominates is set only when the lead difference strictly favours W.
            cs.Dominates = leadDiff > 0;
            return takeN;
        }
        return keepW;
    }
    if (s.RootPly == 2 && otherDiff >= 0) {
        const bool secondTrumped = played(second) && t.CardSuit[second] == t.Strain;
        if ((r() == 0 || (decl && r() <= runFromTop(hold(suit, L)))) && !secondTrumped) clear();
        return keepW;
    }
    if (forOther && decl) {
        const int tp = trumps(P), tq = trumps(Pp);
        if (tp > tq && tq >= 1) {
            int o1 = trumps(L), o2 = trumps(partnerOf(L));
            if (ply == 3 && played(partnerOf(L)) && t.CardSuit[partnerOf(L)] == t.Strain) --o2;
            if (o2 > o1) std::swap(o1, o2);
            // An even split counts as uneven. Example: 3 and 3 become 4 and 2.
            if (o1 == o2 && o1 != 0) {
                ++o1;
                --o2;
            }
            if (tp == o1 && tp + tq > o1 + o2 && len(suit, Pp) == 1) {
                if (leadDiff >= 0) {
                    set();
                    return takeN;
                }
                clear();
                return keepW;
            }
        }
    }
    return keepW;
}

// Stage 13: the side's runs per suit, and how much of A's and B's suits stays uncovered.
void Chain::perSuitCounts() {
    SideRunSum = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == t.Strain) continue;
        const int M = longer(suit), m = std::min(len(suit, P), len(suit, Pp));
        int run = runFromTop(sideHold(suit));
        if (run >= oppLen(suit)) run = M;
        // SideRunSum counts every side suit, but a run of four or more leaves UncoveredA and
        // UncoveredB as they were.
        SideRunSum += run;
        if (run >= 4) continue;
        // Example: longer hand 5, shorter 2; a run of 1 leaves 3 uncovered and a run of 3 leaves
        // 2.
        const int uncovered = run < m ? M - m : M - run;
        if (suit == A.Suit) UncoveredA = uncovered;
        if (suit == B.Suit) UncoveredB = uncovered;
    }
}

// Stage 14: third hand at the first trick in notrump keeps a doubleton honour.
Next Chain::notrumpThirdSeat() {
    if (ply != 2 || !firstTrick() || r() > 2 || !valuesEqual() || suitContract()) return go(15);
    const std::uint16_t h = hold(A.Suit, P);
    // A doubleton with a top-five card keeps A, except for five excluded two-card holdings.
    if (count(h) == 2 && topN(h, 5) != 0 && h != 0x3 && h != 0x6 && h != 0xC && h != 0x18 &&
        h != 0x30) {
        return keepA();
    }
    return go(15);
}

// Stage 15: unequal values pass on to the trump stages.
Next Chain::routeByDifferences() {
    if (cs.LeadDiff != 0) return go(19);
    if (cs.OtherDiff != 0) {
        // OtherDiff positive makes A the worse line; a trump there goes to the trump stages at 18,
        // otherwise to 16.
        const SearchResult& worse = cs.OtherDiff > 0 ? A : B;
        return isTrump(worse) ? go(18) : go(16);
    }
    return go(16);
}

// Stage 16: a lead that was ruffed loses when it gave up a winner.
Next Chain::ruffedLeads() {
    if (ply != 0) return go(17);
    auto loses = [&](const SearchResult& x) {
        if (x.Ruffed != 1 || x.LeaderWon != 1) return false;
        if (x.Rank == 0) return true;
        const int suit = x.Suit;
        const int other = P == dummy ? declarer : dummy;
        // The cards of the suit held outside P and its partner hand; for a defender at least
        // dummy's length.
        int k = t.SuitCount[suit] - len(suit, P) - len(suit, other);
        if (!decl) k = std::max(k, len(suit, dummy));
        // A ruffed lead that the leader won loses when P's top run would have covered those cards;
        // a lead of rank 0 always loses.
        return runFromTop(hold(suit, P)) >= k;
    };
    if (cs.LeadDiff <= 0 && loses(A)) return preferB();
    if (cs.LeadDiff >= 0 && loses(B)) return keepA();
    return go(17);
}

// Stage 17: partner's holding of the suit asks for the lower card.
Next Chain::partnersHolding() {
    const int suit = A.Suit;
    if (!oneSuit() || len(suit, Pp) == 0 || !inLed(A)) return go(18);
    const std::uint16_t q = hold(suit, Pp);
    // These fixed holdings of partner's always prefer the lower card B.
    if (q == 0x1 || q == 0x3) return preferB();
    if (q == 0x2) return A.Rank == 2 ? preferB() : go(18);
    if (q == 0x4) {
        if (A.Rank == 3 || (A.Rank == 1 && B.Rank != 3 && valuesEqual())) return preferB();
        return go(18);
    }
    if (q == 0x6 && A.Rank == 3) return preferB();
    // At the third or fourth ply with no block on B, the rank partner has played decides.
    if ((ply == 2 || ply == 3) && FlagBlockB == 0) {
        const int pr = playedRankIn(Pp, suit);
        if (pr == 0) return preferB();
        if (pr == 1 && A.Rank >= 2) return preferB();
        if (pr == 2 && (A.Rank >= 3 || (A.Rank == 1 && B.Rank != 3 && valuesEqual()))) {
            return preferB();
        }
    }
    return go(18);
}

}  // namespace quorvel::engine
