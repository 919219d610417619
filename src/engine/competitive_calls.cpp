// The competitive stage of the judgement, when the opponents made the last bid (or nobody
// has bid): how badly their contract fails (DefenceMargin), and from it a penalty or take-out
// double, a pass, a competitive bid, a jump, a game or slam bid, or a sacrifice.
#include "engine/judgement_predicates.h"
#include "engine/judgement_stages.h"

namespace quorvel::engine::judge {
namespace {

// Vulnerability of our side: 0 neither, 1 only we, 2 only they, 3 both.
int vulState() {
    const bool we = vulnerable(ourSide()), they = vulnerable(1 - ourSide());
    return we && they ? 3 : we ? 1 : they ? 2 : 0;
}

// kClassTable is indexed by vulState() and then by a contract class, either classIndex of our
// class in partnerActive or theirContractClass in sacrifice. kTrumpTable is indexed by the quality
// class and then the length class built in defenceMargin. kPenalty is indexed by aggressiveness
// type minus one and then by level minus one.
constexpr int kClassTable[4][4] = {{2, 3, 4, 5}, {2, 4, 5, 7}, {1, 2, 3, 4}, {1, 3, 4, 6}};
constexpr int kTrumpTable[4][4] = {{7, 7, 6, 5}, {7, 6, 4, 2}, {6, 5, 2, -1}, {5, 3, 0, -3}};
constexpr int kPenalty[4][7] = {{21, 19, 17, 14, 11, 9, 8},
                                {20, 18, 16, 13, 10, 8, 7},
                                {20, 18, 16, 13, 10, 8, 7},
                                {19, 17, 15, 12, 9, 7, 6}};

// A nonzero first entry in the configured Penalty row makes that row override the built-in table.
// Example: level 4 with AggressivenessType 2 and no override gives kPenalty[1][3] = 13; a level of
// 9 is clamped to 7.
int penaltyTable(int level) {
    level = std::clamp(level, 1, 7);
    const auto& row = Engine.auction.AggressivenessParams.Penalty;
    if (row[0] != 0) return row[level - 1];
    const int type = std::clamp<int>(EngineOptions.AggressivenessType, 1, 4);
    return kPenalty[type - 1][level - 1];
}

// Maps 0 to column 0, any other value up to 5 to column 1, 6 to column 2 and anything above 6 to
// column 3.
int classIndex(int gameClass) {
    return gameClass == 0 ? 0 : gameClass <= 5 ? 1 : gameClass == 6 ? 2 : 3;
}

int ruleHcp(int seat) {
    return F().RuleHcp[seat];
}

// Keeps the lowest `ranks` bits. The ace is bit 0, so topOf(h, 5) keeps ace through ten, and
// topOf(h, 7) keeps ace through eight. `ranks` must stay below 32 for the shift.
RankMask topOf(RankMask h, int ranks) {
    return static_cast<RankMask>(h & ((1u << ranks) - 1));
}

// One bit per rank, ace lowest. Holdings are compared as exact masks, so (K | Jk | T) matches only
// when A and Q are absent from the ranks tested.
constexpr RankMask A = 1, K = 2, Q = 4, Jk = 8, T = 16, N9 = 32, E8 = 64;

}  // namespace

// Our base points less the opponents' potential D, less the penalty table's value of their
// level: how badly their contract fails.
void defenceMargin() {
    auto& j = J();
    // With no last bid of theirs there is no contract to defend, so the margin is fixed at -12 and
    // nothing else is computed.
    if (!theyBidLast()) {
        j.DefenceMargin = -12;
        return;
    }
    const auto& s = SI();
    const int p = pard(), ls = LS(), ll = LL();
    // e is the larger of 3/8 of partner's minimum total points (rounded) and partner's minimum
    // HCP; e2 averages e with that minimum. Example: WTpMin 12 and WHcpMin 4 give e = max(39/8 =
    // 4, 4) = 4 and e2 = 8. A rule HCP of 11 then gives x = 4 and adjust = 2; a negative x adds
    // nothing.
    const int e = std::max((3 * s.WTpMin[p] + 3) / 8, static_cast<int>(s.WHcpMin[p]));
    const int e2 = (e + s.WTpMin[p]) / 2;
    const int x = ruleHcp(p) - e2 + 1;
    const int adjust = x >= 0 ? x / 2 : 0;
    int base, d;
    const auto& sum = Sum();
    // In notrump, d falls with combined rule HCP and with their level. Example: h = 18 at level 2
    // gives d = 1; at level 6, d is 3 less our aces.
    if (ls == Notrump) {
        const int h = ruleHcp(me()) + ruleHcp(p);
        base = h + (sum.PartnerPenaltyState == 2 ? 1 : 0) - (F().ShapeSurplus[p] >= 1 ? 1 : 0);
        if (h >= 22 || (h >= 21 && ll >= 2) || (h >= 20 && ll >= 3)) {
            d = 0;
        } else if (ll <= 3) {
            d = h > 14 ? 1 : 2;
        } else if (ll <= 5) {
            d = 2;
        } else {
            d = 3 - j.OurAces;
        }
        d += adjust;
    } else {
        base = ruleHcp(me()) + ruleHcp(p);
        // Above 26, only half the excess counts: 30 becomes 26 + 5 / 2 = 28, while 27 stays 27.
        if (base > 26) base = 26 + (base - 25) / 2;
        // When partner's penalty state is 2 in their strain, base gains two, except when we are
        // void there with class 6 or more.
        if (sum.PartnerPenaltyState == 2 && sum.PartnerPenaltyStrain == ls &&
            !(ourLen(ls) == 0 && C_() >= 6)) {
            base += 2;
        }
        const int n = ourLen(ls), q = ourQuality(ls);
        const RankMask h = ourCards(ls);
        // l (2 or fewer, 3, 4, 5+ cards) and qc (quality bands) index kTrumpTable. A holding of
        // the ace alone counts as quality class 1. Four or more cards whose top five ranks are
        // exactly K-J-10 count as class 3. Example: three cards of quality 2 give
        // kTrumpTable[1][1] = 6.
        const int l = n <= 2 ? 0 : n == 3 ? 1 : n == 4 ? 2 : 3;
        int qc = q <= 1 ? 0 : q == 2 ? 1 : q == 3 ? 2 : 3;
        if (h == A) qc = 1;
        if (n >= 4 && topOf(h, 5) == (K | Jk | T)) qc = 3;
        d = kTrumpTable[qc][l] + adjust;
        if (n >= 6) d -= 3;
        // With five or more trumps, d drops further by quality band when middle cards (ten, nine,
        // eight) back the honours. Certain exact honour patterns take two more off.
        if (n >= 5) {
            if (q == 1) d -= 2;
            if (q == 2 && (h & (T | N9))) {
                d -= 3;
                if (topOf(h, 7) == (K | T | E8) || topOf(h, 7) == (Q | T | E8)) d -= 2;
            } else if ((q == 3 || q == 4) && (h & (N9 | E8))) {
                d -= 3;
                const RankMask t8 = topOf(h, 7);
                if (t8 == (K | Jk | T | E8) || t8 == (K | Jk | N9 | E8) || t8 == (A | Jk | N9 | E8) ||
                    topOf(h, 6) == (K | Jk | T | N9)) {
                    d -= 2;
                }
            } else if (q >= 5 && (h & (T | N9 | E8))) {
                d -= 3;
            }
        }
        if (n == 4 && q == 1) d -= 1;
        if (n == 4 && q == 2 && (topOf(h, 5) == (K | T) || topOf(h, 5) == (Q | T))) d -= 2;
        if (n >= 4 && ourDp() >= 5) d -= 1;
        if (n == 1 && (h & (K | Q))) d += 1;
        if (n == 2) {
            if (h == (Q | Jk)) {
                d += 2;
            } else if (h != (A | Q) && (h & (Q | Jk))) {
                d += 1;
            }
        }
        // The branches are exclusive: a top four of exactly A-K-J adds one, and any other A-K adds
        // two.
        if (topOf(h, 4) == (A | K | Jk)) {
            d += 1;
        } else if ((h & (A | K)) == (A | K)) {
            d += 2;
        }
        // a is partner's minimum length in their strain. Example: with a = 3, d drops by 3 when
        // RHO shows four or more, and by 2·3 - 2 = 4 otherwise.
        const int a = wmin(ls, p);
        if (n + pardLen(ls) <= 3) {
            d += 1;
        } else if (a >= 1) {
            if (wmin(ls, rho()) >= 4) {
                if (a >= 3) d -= a;
            } else if (a >= 3) {
                d -= 2 * a - 2;
            } else if (pardLen(ls) >= 3) {
                d -= 2;
            }
        }
        // first and second are the two seats of the other side (2 and 3 when ourSide() is 0). Only
        // the first of them showing six or more adds its excess over five; the break stops the
        // second.
        const int first = 2 * (1 - ourSide()), second = first + 1;
        for (int seat : {first, second}) {
            if (wmin(ls, seat) >= 6) {
                d += wmin(ls, seat) - 5;
                if (n + a >= 5) d -= 1;
                break;
            }
        }
        // With honours in their suit and LHO showing four or more, d gains RHO's length less one,
        // clamped to 0..2, and gives back one when we hold five or more.
        if ((h == (A | Q) || (n >= 3 && q >= 2)) && wmin(ls, lho()) >= 4) {
            const int y = std::clamp(len(ls, rho()) - 1, 0, 2);
            d += y;
            if (y && n >= 5) d -= 1;
        }
        // Each side suit with an 8-card pair fit adds one, and a 9+ fit adds 3, 6, 9 or 11 by
        // length. A king held by either of us in a 9+ suit is counted in covered, which offsets
        // the king deduction below.
        int covered = 0;
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == ls) continue;
            const int pl = pairLen(suit);
            if (pl == 8) d += 1;
            if (pl >= 9) {
                d += pl >= 12 ? 11 : pl >= 11 ? 9 : pl >= 10 ? 6 : 3;
                if (holds(suit, me(), King) || holds(suit, p, King)) ++covered;
            }
            if (pl <= 8 && (ourCards(suit) & (A | K)) == (A | K)) d -= 1;
            if (ourLen(suit) <= 1 && wmin(suit, p) >= 4) d -= 1;
        }
        // Each pair ace is worth two, each uncovered pair king one, and their level comes off d;
        // the seven added next is part of the same sum.
        d -= 2 * j.PairAces + j.PairKings - covered + ll;
        d += 7;
        if (n + a > 5) d -= n + a - 5;
        // At level 4 or more, k from our kings and aces lowers d by k/4 at level 4, k/2 at level
        // 5, and the whole k above that.
        if (ll >= 4) {
            const int k = j.OurKings / 2 + j.OurAces;
            d -= ll == 4 ? k / 4 : ll == 5 ? k / 2 : k;
        }
    }
    // Example: base 24, d 5, level 3 at AggressivenessType 1 gives 24 - 5 - 17 = 2. The clamp
    // keeps the value inside the int8 field.
    j.DefenceMargin = static_cast<std::int8_t>(std::clamp(base - d - penaltyTable(ll), -127, 127));
}

namespace {

bool doubled() {
    return Sum().DoubleState != 0;
}
bool artificial() {
    return Sum().LastBidArtificial != 0;
}
int pointsFor(int s) {
    return s <= Spades && ourLen(s) >= 3 ? ourTp() : ourHcp();
}
int partnerValues() {
    const auto& si = SI();
    const int p = pard();
    // Partner's values are the largest of minimum total points less two, minimum HCP, and a floor
    // of 3.
    return std::max({si.WTpMin[p] >= 2 ? si.WTpMin[p] - 2 : 0, static_cast<int>(si.WHcpMin[p]), 3});
}

void sacrifice();

// The double after a large margin: a pass over a double, a penalty double unless a take-out
// double passed its first checks, else a pass at class 0. False when the path goes on.
bool largeMargin(bool partnerActive) {
    // An undoubled artificial bid returns false to let the caller go on. A doubled contract is
    // passed. A penalty double is made unless the take-out checks equal 1, and class 0 passes.
    // Only the final fall-through returns false.
    if (artificial() && !doubled()) return false;
    if (doubled()) {
        pass();
        return true;
    }
    if (J().TakeoutFirstChecks != 1) {
        PenaltyDouble();
        return true;
    }
    if (C_() == 0) {
        pass();
        return true;
    }
    (void)partnerActive;
    return false;
}

// The pass test for a suit s, the same with partner active as short of their bid: our points
// less the margin no more than we have shown. True when we pass.
bool passTest() {
    // Example: 14 points less a margin of 2 against a shown minimum of 10 gives 12 > 11, so this
    // is not a pass.
    const int s = s_();
    return pointsFor(s) - M_() <= SI().WTpMin[me()] + 1;
}

// Partner active, our strain above the last bid.
void partnerActive() {
    auto& j = J();
    // Example: v = 1 with class index 1 gives a = 4 and t = 12, or 11 when F_() is not 3.
    const int v = vulState(), cls = classIndex(C_());
    int a = kClassTable[v][cls];
    if (C_() == 3 && ourHcp() + SI().WHcpMin[pard()] - M_() < 25) --a;
    int dm = j.DefenceMargin;
    if (LL() == 1 && LS() == Notrump) ++dm;
    if (cls == 0 && !doubled()) dm += v <= 1 ? 2 : -1;
    // The adjusted margin is written back, so the routines called below read it rather than the
    // one defenceMargin left.
    j.DefenceMargin = static_cast<std::int8_t>(std::clamp(dm, -127, 127));
    const auto& si = SI();
    const int p = pard();
    const int e = ruleHcp(me()) + (std::max(si.TpFloor[p] / 2, static_cast<int>(si.HcpFloor[p])) + si.WHcpMin[p]) / 2;
    int t = 3 * a;
    if (F_() != 3 || (e >= 22 && cls == 0)) --t;
    // A false return from largeMargin lets the path go on to the forcing test.
    if (dm >= t && largeMargin(true)) return;
    if (forcing() == 3) return pass();
    const int s = s_();
    // At class 0, with a positive margin against their suit, length and quality in that suit (4
    // cards of quality 3, or 5 of quality 2) make us pass.
    if (cls == 0 && s <= Spades && LS() <= Spades && dm >= 1) {
        const int n = ourLen(LS()), q = ourQuality(LS());
        if (((n == 4 && q >= 3) || (n >= 5 && q >= 2)) && !(artificial() && !doubled())) {
            return pass();
        }
    }
    const bool strongFit = s <= Spades && fitCount(s) >= 9 && ourLen(s) >= wmin(s, me()) + 2;
    if (!strongFit) {
        const bool their = (LS() == Notrump && (LL() > 3 || si.WTpMin[me()] > 0)) ||
                           (LS() <= Spades && (LL() > 4 || wmin(LS(), p) >= 3));
        // Without our strong fit, their own fit plus a double means a pass. This holds when the
        // margin plus four, less half our shortfall from the shown HCP minimum, still reaches t.
        if (their && dm + 4 - std::max(0, si.WHcpMin[me()] - ruleHcp(me())) / 2 >= t && doubled()) {
            return pass();
        }
    }
    // Example: class 4 in hearts against their 4S, with spades ranking above hearts, goes to
    // CompetitiveBid; against 4D it goes to GameBid.
    if (C_() > 0) {
        PenaltyDoubleVote();
        if (LL() > C_() || (LL() == C_() && LS() > s)) return CompetitiveBid();
        return GameBid();
    }
    if (LS() == Notrump && s == Notrump && si.WHcpMin[lho()] + si.WHcpMin[rho()] >= 18) {
        return pass();
    }
    // After RHO's undoubled bid, support no longer than already shown (or very short) makes
    // passTest decide.
    if (lastSeat() == rho() && !doubled() && s <= Spades) {
        const int n = ourLen(s);
        const bool applies = n <= wmin(s, me()) + si.FitBids[s][me()] || (F_() != 3 && n < 2) ||
                             (n == 2 && ourQuality(s) == 0);
        if (applies && passTest()) return pass();
    }
    PenaltyDoubleVote();
    InvitationalBid();
}

void gameOrCompetitive() {
    // GameBid when our class in s is above their bid or equal to it; otherwise a competitive bid.
    if (LL() < C_() || (LL() == C_() && LS() <= s_())) return GameBid();
    CompetitiveBid();
}

// The end of the passive path: a competitive bid after a take-out double passed its first
// checks; a penalty double only of their artificial bid, with a large margin and the points;
// otherwise a pass.
void passiveLast() {
    // Example: against an artificial 2-level bid, with partner's values at 6, a double needs 24 -
    // 4 - 6 = 14 HCP and a margin above 5.
    if (J().TakeoutFirstChecks == 1) return CompetitiveBid();
    if (!artificial() || J().DefenceMargin <= 5) return pass();
    if (ourHcp() < 24 - 2 * LL() - partnerValues()) return pass();
    if (doubled()) return pass();
    PenaltyDouble();
}

// Partner not active, our strain above the last bid.
void partnerPassive() {
    auto& j = J();
    const int s = s_(), ht = F().HalfTricks[me()];
    // (ht - 12) / 2 is a level: 14 half-tricks test level 1, 16 test level 2.
    if (C_() > 0 && ht >= 12 && strictlyAbove((ht - 12) / 2, s)) return gameOrCompetitive();
    // With a margin of 5 or more: a doubled contract is passed, and an undoubled natural one is
    // doubled for penalty unless the take-out checks equal 1, where class 0 passes. Otherwise the
    // path goes on.
    if (j.DefenceMargin >= 5) {
        if (doubled() && !(artificial() && !doubled())) return pass();
        if (!(artificial() && !doubled())) {
            if (j.TakeoutFirstChecks != 1) return PenaltyDouble();
            if (C_() == 0) return pass();
        }
    }
    if (forcing() == 3) return pass();
    // A notrump choice competes at level 1, invites at levels 2 and 3, and ends in passiveLast
    // above that.
    if (s == Notrump) {
        if (LL() <= 1) return CompetitiveBid();
        if (LL() <= 3) return InvitationalBid();
        return passiveLast();
    }
    if (ourLen(s) < 4) return passiveLast();
    if ((ht >= 18 || (ht == 17 && ourLen(s) >= 6)) && C_() > 0) return gameOrCompetitive();
    if (LL() < 3 || (LL() == 3 && s > LS())) return InvitationalBid();
    if (ourLen(s) < 5) return passiveLast();
    // y is the higher of one below our level and (ht - 9) / 2. Example: L_() = 3 and 15
    // half-tricks give y = 3.
    const int y = std::max(L_() - 1, (ht - 9) / 2);
    if (strictlyAbove(y, s)) return CompetitiveBid();
    // Example: with AggressivenessType 4, a margin of -4 or less still bids.
    if (j.DefenceMargin + 6 <= EngineOptions.AggressivenessType / 2) return CompetitiveBid();
    passiveLast();
}

// Our strain does not reach above the last bid.
void notAbove() {
    auto& j = J();
    const int s = s_();
    const auto& si = SI();
    const int p = pard();
    const int ls = LS();
    int dm = j.DefenceMargin;
    // For an artificial bid in a suit or in notrump, a double needs the points, fewer when we
    // hold five or more of the bid suit under two top honours.
    if (artificial()) {
        // Example: LL 2 gives h = 20, or 18 with five or more of their suit under two of the top
        // three honours. Less partner's values of 6, that is 12, floored at 3. Too few rule HCP
        // push the margin to -12 or lower, so no double follows.
        int h = 24 - 2 * LL() - (LL() >= 5 ? 2 : 0);
        if (LS() <= Spades) {
            const RankMask top = topOf(ourCards(LS()), 3);
            if (ourLen(LS()) >= 5 &&
                (top == (A | K | Q) || top == (A | K) || top == (A | Q) || top == (K | Q))) {
                h -= 2;
            }
        }
        h = std::max(h - partnerValues(), 3);
        if (ruleHcp(me()) < h) dm = std::min(dm, -12);
    }
    const bool longOwn = s <= Spades && ourLen(s) >= 7 &&
                         (wmin(s, me()) <= 5 || F().HalfTricks[me()] >= 16);
    const bool active = Sum().PartnerActive != 0;
    // Their bid counts as a game bid at 3NT, 4H, 4S and anything from level 5 up.
    const bool gameBid = (LL() == 3 && LS() == Notrump) || (LL() >= 4 && (LL() > 4 || LS() >= Hearts));
    if (!longOwn && !active) {
        int k = gameBid ? 3 : 4;
        if (LS() <= Spades && ruleHcp(p) == 0) --k;
        j.DefenceMargin = static_cast<std::int8_t>(std::clamp(dm, -127, 127));
        if (dm >= k) return doubled() ? pass() : PenaltyDouble();
        if (dm >= -3) return pass();
        // Without a long suit of ours or an active partner, four or more levels are passed.
        // Example: a suit at N = 2 with L_() = 1 gives x = 2, which is not below 2, so we compete.
        const int n = N_();
        if (forcing() == 3 || n >= 4 || vulnerable(ourSide())) return pass();
        int x = L_();
        if (n == 1 || (n == 2 && s <= Spades)) {
            x = L_() + 1;
        } else if (n == 2) {
            x = L_();
        } else if (n == 3) {
            x = L_() + B_();
        }
        if (x < n) return pass();
        return CompetitiveBid();
    }
    // With their suit at level 3 or below, both opponents showing fewer than three cards and one
    // of us four or more, the margin is cut by 12.
    if (LL() <= 3 && LS() <= Spades && wmin(LS(), lho()) < 3 && wmin(LS(), rho()) < 3 &&
        (wmin(LS(), me()) >= 4 || wmin(LS(), p) >= 4)) {
        dm -= 12;
    }
    // w adds 2, 4 or 6 at levels 5 to 7. The threshold k is 2 for a game bid or ScoringTactics 0,
    // else 3; it drops one with 23 or more at level 3+ and rises one at level 6+.
    int w = si.WHcpMin[p] + ruleHcp(me()) + (LL() == 5 ? 2 : LL() == 6 ? 4 : LL() == 7 ? 6 : 0);
    if (si.WHcpMin[p] >= si.HcpFloor[p] + 2) w = std::max(w - 1, 0);
    int k = gameBid || EngineOptions.ScoringTactics == 0 ? 2 : 3;
    if (w >= 23 && LL() >= 3) --k;
    if (LL() >= 6) ++k;
    j.DefenceMargin = static_cast<std::int8_t>(std::clamp(dm, -127, 127));
    if (dm >= k) {
        bool dbl = false;
        // A double over a bid made by another seat needs no further test.
        if (lastSeat() == rho()) {
            // After a notrump last bid we hold no cards of its strain, so the tests of our
            // holding there fail: the double then rests on s being notrump or on our points.
            const bool suit = ls <= Spades;
            const int n = suit ? ourLen(ls) : 0, q = suit ? ourQuality(ls) : 0;
            if (Sum().AskedByPartner) {
                dbl = suit && n >= 3 && q >= 3;
            } else {
                dbl = s == Notrump || (suit && (n > 3 || (n == 3 && q > 1) || (n <= 2 && q > 2))) ||
                      ruleHcp(me()) >= si.WHcpMin[me()] + 2;
            }
        } else {
            dbl = true;
        }
        if (dbl) return doubled() ? pass() : PenaltyDouble();
    }
    const bool theirFit = LL() > 4 || (ls <= Spades && wmin(ls, p) >= 3) ||
                          (Sum().DoubleState == 2 && ls <= Spades && wmin(ls, me()) >= 3);
    auto& ev = J().Eval;
    if (theirFit) {
        if (doubled()) dm -= std::max(0, si.WHcpMin[me()] - ourHcp()) / 2;
        j.DefenceMargin = static_cast<std::int8_t>(std::clamp(dm, -127, 127));
        if (doubled() && dm >= (F_() == 3 ? -5 : -7)) return pass();
    } else if (LL() <= 3 && doubled()) {
        // Partner's take-out style action shows the unbid suits (owned by nobody): two or more
        // of three cards, or one of four with four in a suit our side has bid. After a
        // notrump last bid partner has no length in its strain to show, so only our own shown
        // points (none) mark the action.
        bool takeout = si.WTpMin[me()] == 0 ||
                       (ls <= Spades && wmin(ls, p) == 0 && wmax(ls, p) <= 3);
        if (takeout) {
            // threes and fours count partner's minimum lengths in unowned suits. For example, two
            // unowned suits of three cards each qualify.
            int threes = 0, fours = 0;
            bool allTwo = true, ourFour = false;
            for (int suit = 0; suit < 4; ++suit) {
                const auto owner = Sum().SuitOwner[suit];
                if (owner != 1 && Sum().SuitBidCount[suit] > 0 && wmin(suit, p) >= 4) {
                    ourFour = true;
                }
                if (owner != 0) continue;
                allTwo = allTwo && wmin(suit, p) >= 2;
                threes += wmin(suit, p) >= 3;
                fours += wmin(suit, p) >= 4;
            }
            takeout = allTwo && (threes >= 2 || (threes == 1 && fours >= 1 && ourFour));
        }
        if (takeout) {
            // A shown take-out raises our level by one, or two when ReducedFlag is set, and clears
            // Borderline.
            ev.Borderline = 0;
            ev.Level = static_cast<std::int8_t>(ev.Level + (J().ReducedFlag ? 2 : 1));
        }
    }
    if (artificial() && doubled() && ls <= Spades && (wmin(ls, me()) >= 4 || wmin(ls, p) >= 4)) {
        return pass();
    }
    if (!doubled() && s <= Spades) {
        if ((ourHcp() + 3 > si.WTpMin[me()] || ourHcp() + 3 > si.WHcpMax[me()]) && lastSeat() == rho()) {
            const int n = ourLen(s);
            const bool applies = n <= wmin(s, me()) + si.FitBids[s][me()] || (F_() != 3 && n < 2) ||
                                 (n == 2 && ourQuality(s) == 0);
            if (applies && passTest()) return pass();
        }
    }
    // When our level in s is still above their bid and the margin is at most one we compete;
    // everything else goes to sacrifice.
    if (strictlyAbove(L_(), s) && J().DefenceMargin <= 1) return CompetitiveBid();
    sacrifice();
}

// The class of the opponents' contract: part score, game, small or grand slam.
int theirContractClass() {
    const int ll = LL(), ls = LS(), dbl = Sum().DoubleState;
    if (ll >= 7) return 3;
    if (ll == 6) return 2;
    // At DoubleState 2, everything but 1C and 1D counts as class 1. At state 1, level 3 and up or
    // 2H and up count. Undoubled, only 3NT, 4H/4S and level 5+ count as game.
    if (dbl == 2) return (ll == 1 && ls <= Diamonds) ? 0 : 1;
    if (dbl == 1) return ll >= 3 || (ll == 2 && ls >= Hearts) ? 1 : 0;
    return ll >= 5 || (ll == 4 && ls >= Hearts) || (ll == 3 && ls == Notrump) ? 1 : 0;
}

// A sacrifice: a pass when our defence is good enough; otherwise a competitive bid when their
// contract, by its class and the vulnerability, costs more than ours would go down.
void sacrifice() {
    auto& j = J();
    const int s = s_(), ll = LL(), ls = LS(), n = N_();
    const int dm = j.DefenceMargin;
    int flag = 0;
    if (!(artificial() && ll < 5 && (ll <= 3 || s > ls))) {
        // a starts at minus half their level, rounded up, and shifts with our length in their
        // suit. Example: their 4S with 4 cards between us, F_() == 3 and N_() = 4 gives -2 - 1 - 2
        // = -5, before the last test.
        int a = -((ll + 1) / 2);
        if (ls <= Spades) {
            const int pl = pairLen(ls);
            if (pl > 5) {
                a -= 2;
            } else if (pl == 5 && ll >= 3) {
                a -= 1;
            } else if (pl <= 3) {
                a += 1;
            }
        }
        a -= 1;
        if (F_() != 3) a -= 2;
        if (ll == 4 && ls <= Diamonds) {
            a -= 3;
        } else if (n >= 4) {
            a -= 2;
        }
        if (n - L_() - B_() >= 2) a -= 1;
        // A margin at or above a gives a pass, unless doubled with a negative margin. Falling
        // short by at most two sets flag, which adds one to r below.
        if (dm >= a) {
            if (!doubled() || dm >= 0) return pass();
        } else {
            flag = dm >= a - 2 ? 1 : 0;
        }
    }
    if (forcing() == 3) return pass();
    // big comes from the class table for their contract; the trimmed entry applies at 4 or more
    // when our fit is below nine. r measures how many levels we go past our own level.
    int big = kClassTable[vulState()][theirContractClass()];
    if (big >= 4 && s <= Spades && fitCount(s) < 9) --big;
    if (big <= 1) flag = 0;
    const int r = n - (n < 5 && F_() == 3 ? B_() : 0) - L_() + flag;
    bool lowValues = false;
    if (big > r) {
        if (doubled()) return CompetitiveBid();
        if (s == Notrump) return pass();
        // When their contract outweighs us, v gives the values for a sacrifice; a nine- or
        // ten-card fit adds one each.
        int v = ourTp() + std::max<int>(SI().WTpMin[pard()], 3) - M_();
        if (fitCount(s) >= 9) ++v;
        if (fitCount(s) >= 10) ++v;
        const bool vul = vulnerable(ourSide());
        lowValues = (n == 2 && v < (vul ? 17 : 15)) || (n == 3 && v < (vul ? 20 : 18));
        if (!lowValues) {
            if (pairLen(s) <= 7) return pass();
            if (ourLen(s) >= 5) return CompetitiveBid();
            if (wmin(s, pard()) <= 2) return pass();
            return CompetitiveBid();
        }
    }
    if (!doubled()) return pass();
    // Doubled: b is how far the margin lies below -5, less (level - 1) / 2. Each four of b then
    // lifts big by one, and level 1 lifts it one more.
    int b = -5 - dm;
    if (b < 0) return pass();
    b -= (ll - 1) / 2;
    if (b < 0) return pass();
    big += b / 4 + (ll == 1 ? 1 : 0);
    if (big <= r) return pass();
    CompetitiveBid();
}

}  // namespace

void competitiveStage() {
    auto& j = J();
    defenceMargin();
    const int s = s_();
    TakeoutDoubleCheck();
    // With four cards of s, or five with a shown minimum of three, below level 4 and a take-out
    // fit, our level goes up by one.
    if (s <= Spades && L_() < 4 &&
        (ourLen(s) == 4 || (ourLen(s) == 5 && smin(s, me()) >= 3)) && j.TakeoutFits) {
        j.Eval.Level = static_cast<std::int8_t>(j.Eval.Level + 1);
    }
    if (!strictlyAbove(L_(), s)) {
        // A notrump choice that is not above their bid is replaced by the stored candidate suit
        // when that suit reaches a higher level. The take-out check and the level bump are then
        // redone for it.
        if (s == Notrump && j.CandidateStrain <= Spades && j.CandidateEval.Level > L_()) {
            restoreCandidate();
            TakeoutDoubleCheck();
            const int c = s_();
            if (L_() < 4 && (ourLen(c) == 4 || (ourLen(c) == 5 && smin(c, me()) >= 3)) &&
                j.TakeoutFits) {
                j.Eval.Level = static_cast<std::int8_t>(j.Eval.Level + 1);
            }
            if (strictlyAbove(L_(), c)) {
                return Sum().PartnerActive ? partnerActive() : partnerPassive();
            }
        }
        return notAbove();
    }
    if (Sum().PartnerActive) return partnerActive();
    partnerPassive();
}

void PenaltyDouble() {
    auto& j = J();
    // The double is refused at DoubleState 2, for a passive partner against a low bid where we
    // hold fewer than three of their suit, and when the take-out checks equal 1.
    if (Sum().DoubleState == 2) return pass();
    if (!Sum().PartnerActive && (LS() > Spades || wmin(LS(), me()) < 3) && LL() <= 3) return pass();
    if (j.TakeoutFirstChecks == 1) return pass();
    setCall(KindDouble, 0);
    const int n = N_();
    // The alternative call is a pass when our level is below N_(), else s at the higher of N_()
    // and C_(), or a pass above level 7.
    if (L_() < n) {
        j.AlternativeCall = Call{KindPass, 0};
    } else {
        const int level = std::max(n, static_cast<int>(C_()));
        j.AlternativeCall = level <= 7 ? Call{static_cast<std::uint8_t>(s_()), static_cast<std::uint8_t>(level)}
                                       : Call{KindPass, 0};
    }
}

}  // namespace quorvel::engine::judge
