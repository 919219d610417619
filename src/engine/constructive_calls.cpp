// The constructive stage of the judgement, when our side made the last bid, and the bidding
// routines that both stages end in: the cheapest bid, first actions, jumps, invitations,
// game and slam bids, ace asking with 4NT, 5NT and 4C, and the replies to those asks.
#include "engine/judgement_predicates.h"
#include "engine/judgement_stages.h"
#include "engine/strain_evaluation.h"

namespace quorvel::engine::judge {
namespace {

int pointsFor(int s) {
    // Total points count only for a suit where we hold three or more cards; notrump and shorter
    // suits use HCP.
    return s <= Spades && ourLen(s) >= 3 ? ourTp() : ourHcp();
}

// The reply kind is stored for the auction and marked for our seat before the call is set.
void reply(int kind, int level, int replyKind) {
    Engine.auction.ReplyKind = static_cast<std::uint8_t>(replyKind);
    Engine.inference.ReplyMark[me()] = static_cast<std::uint8_t>(replyKind);
    setCall(kind, level);
}

// The key-card reply to partner's 4NT.
void keyCardReply() {
    auto& si = SI();
    const int digit = Engine.auction.ConventionDigits[0];
    const int key = Engine.auction.ConventionDigits[1];
    const auto& j = J();
    int agreed = NoStrain;
    for (int suit = Spades; suit >= Clubs; --suit) {
        // The agreed suit is the highest with eight or more combined minimum cards. Spades or
        // diamonds give way to the suit just below when that pair length is longer.
        if (wmin(suit, me()) + wmin(suit, pard()) < 8) continue;
        agreed = suit;
        if (suit == Spades || suit == Diamonds) {
            const int lower = suit - 1;
            if (wmin(lower, me()) + wmin(lower, pard()) > wmin(suit, me()) + wmin(suit, pard())) {
                agreed = lower;
            }
        }
        break;
    }
    // With no fit and digit 1, the plain ace reply is made: 0 or 4 aces give clubs, and 1 to 3
    // aces pass the count itself as the strain.
    if (agreed == NoStrain) {
        if (digit == 1) {
            reply(j.OurAces == 0 || j.OurAces == 4 ? Clubs : j.OurAces, 5, 1);
            return;
        }
        // Otherwise the summary's agreed suit is used. If that is not a suit, the lowest suit
        // whose owner code is not 1 is taken; clubs is the last resort.
        agreed = Sum().AgreedSuit;
        if (agreed > Spades) {
            for (int suit = Clubs; suit <= Spades; ++suit) {
                if (Sum().SuitOwner[suit] != 1) {
                    agreed = suit;
                    break;
                }
            }
        }
    }
    if (agreed > Spades) agreed = Clubs;
    si.AgreedSuit = static_cast<std::uint8_t>(agreed);
    // k counts our aces plus the agreed king. Two or five choose spades with the queen (or 9+
    // cards, or a 10-card fit), else hearts. Other counts choose clubs or diamonds: with key 1, k
    // = 1 or 4 gives clubs, and 0 or 3 gives diamonds.
    const int k = j.OurAces + (holds(agreed, me(), King) ? 1 : 0);
    int strain;
    if (k == 2 || k == 5) {
        const bool queen = holds(agreed, me(), Queen) || ourLen(agreed) >= 9 || fitCount(agreed) >= 10;
        strain = queen ? Spades : Hearts;
    } else {
        const bool oneOrFour = k == 1 || k == 4;
        strain = (key == 1) == oneOrFour ? Clubs : Diamonds;
    }
    int level = 5;
    // A reply landing in the agreed suit with a fit goes to level 6 when some suit is empty in our
    // hand, partner shows fewer than four, and our maximum there is not zero.
    if (strain == agreed && fitCount(agreed) >= 8) {
        for (int suit = Spades; suit >= Clubs; --suit) {
            if (ourLen(suit) == 0 && wmin(suit, pard()) < 4 && wmax(suit, me()) != 0) {
                level = 6;
                break;
            }
        }
    }
    reply(strain, level, 1);
}

}  // namespace

bool aceAskReply() {
    const auto& sum = Sum();
    const int ll = LL(), ls = LS();
    const auto& j = J();
    if (sum.FourClubAsk != 0 && !noBidYet()) {
        if (lastSeat() == pard() && ls == Clubs && ll == 4) {
            const int aces = j.OurAces;
            // Aces map to steps: 0 gives 4D, 1 gives 4H, 2 gives 4S, 3 gives 4NT, and 4 shares 4D
            // with none.
            static constexpr int kAnswer[5] = {Diamonds, Hearts, Spades, Notrump, Diamonds};
            reply(kAnswer[aces], 4, 1);
            return true;
        }
        if (lastSeat() == pard() && ls == Clubs && ll == 5) {
            const int kings = j.OurKings;
            // Kings answer at level 5 from diamonds upward; all four kings answer 6C.
            if (kings == 4) {
                reply(Clubs, 6, 2);
            } else {
                reply(Diamonds + kings, 5, 2);
            }
            return true;
        }
        // In 4C mode, the opener or first overcaller passes when not replying.
        if (me() == sum.Opener || me() == sum.FirstOvercaller) {
            pass();
            return true;
        }
        return false;
    }
    // The 4NT and 5NT replies need RuleMode above 3 and partner's last bid.
    if (Engine.auction.Slots.RuleMode <= 3 || noBidYet() || lastSeat() != pard()) return false;
    if (ls == Notrump && ll == 4 && sum.FourNtStage == 1) {
        const int digit = Engine.auction.ConventionDigits[0];
        if (SI().AgreedSuit == Notrump) {
            reply(Clubs, 5, 1);
        } else if (digit == 0) {
            reply(j.OurAces == 0 || j.OurAces == 4 ? Clubs : j.OurAces, 5, 1);
        } else {
            keyCardReply();
        }
        return true;
    }
    if (ls == Notrump && ll == 5 && sum.ReplyCode != 6) {
        if (sum.ReplyCode == 7 || sum.FourNtStage == 2) {
            const int agreed = SI().AgreedSuit;
            // The agreed-suit king was already shown, so it is not counted again; the count,
            // capped at 4, is the strain at level 6.
            int kings = j.OurKings;
            if (agreed <= Spades && holds(agreed, me(), King)) --kings;
            reply(std::min(kings, 4), 6, 2);
            return true;
        }
        if (sum.FourNtStage == 3) {
            pass();
            return true;
        }
    }
    return false;
}

void CheapestBid(int t) {
    // Example: over 2H, a spade bid is 2S and a club bid 3C; with no bid yet it is level 1.
    const int level = t > LS() || noBidYet() ? std::max(LL(), 1) : LL() + 1;
    // Our own strain is not repeated when our last bid stands under a penalty double at
    // DoubleState 1.
    if (t == LS() && ourSideBidLast() && Sum().DoubleState == 1 && Sum().DoubleIsPenalty) {
        return pass();
    }
    setCall(t, level);
}

namespace {

// After partner's reply to our 4NT. True when it made the call.
bool afterPartnersReply() {
    auto& j = J();
    const int reply = LS();
    auto& ev = j.Eval;
    const int s = s_();
    const bool keyCode = Sum().ReplyCode == 1 || Sum().ReplyCode == 2;
    // For notrump at class 3, the search starts above the reply, one step further after a key-card
    // reply. It bids 5 of the first suit where neither of us shows three cards. Finding none
    // raises to a small slam and returns false.
    if (s == Notrump && ev.GameClass == 3) {
        int start = reply + 1 + (keyCode ? 1 : 0);
        for (int suit = start; suit <= Spades; ++suit) {
            if (wmin(suit, me()) < 3 && wmin(suit, pard()) < 3) {
                setCall(suit, 5);
                return true;
            }
        }
        ev.GameClass = 6;
        ev.Level = 6;
        return false;
    }
    // When s lies above the reply, the class becomes a small slam if the next step is both the
    // agreed suit and s. It does so also if neither hand shows three cards of s within the steps
    // from there to s. Either way false lets continuation bid.
    if (s <= Spades && ev.Level < 6 && s > reply) {
        int suit = reply + 1;
        if (keyCode && suit == SI().AgreedSuit) {
            if (suit == s) {
                ev.GameClass = 6;
                ev.Level = 6;
                return false;
            }
            ++suit;
        }
        for (; suit <= s; ++suit) {
            if (suit == s && wmin(s, me()) < 3 && wmin(s, pard()) < 3) {
                ev.GameClass = 6;
                ev.Level = 6;
            }
        }
    }
    return false;
}

void continuation();
void continuationAfterRescue();

}  // namespace

void constructiveStage() {
    const auto& sum = Sum();
    // Only when partner answered our 4NT (stage 2) in a suit and was not himself asking.
    if (sum.FourNtStage == 2 && lastSeat() == pard() && LS() <= Spades && !sum.AskedByPartner) {
        if (afterPartnersReply()) return;
    }
    continuation();
}

namespace {

// Another strain against our last strain.
void againstLastStrain() {
    auto& j = J();
    const int s = s_(), ls = LS(), ll = LL();
    const int f = F_();
    // evaluateStrain overwrites j.Eval, so the evaluation of s is saved here and restored, with
    // FitAssessment(s) redone, after each look at ls.
    const StrainEval es = j.Eval;
    const int l = es.Level, b = es.Borderline;
    const bool certain = f == 3 && j.FitUncertain == 0;
    // Notrump has no cards, so it never holds more of ours than our working minimum.
    if (s >= ls && certain && s <= Spades && pairLen(s) >= pairLen(ls) &&
        ourLen(s) > wmin(s, me())) {
        return CompetitiveBid();
    }
    const bool penalty = Sum().DoubleState == 1 && Sum().DoubleIsPenalty;
    // Unless ls has a fit of six or more almost as long as s, ls is evaluated. A higher level for
    // s makes us compete.
    if (ls <= Spades && !(fitCount(ls) >= 6 && pairLen(ls) + 1 >= pairLenOf(s))) {
        evaluateStrain(ls);
        const int lsLevel = j.Eval.Level;
        j.Eval = es;
        FitAssessment(s);
        if (l > lsLevel) return CompetitiveBid();
    }
    if (penalty) {
        if (ls == Notrump || f == 3) return CompetitiveBid();
        if (l + b + 1 >= N_()) return CompetitiveBid();
    }
    if ((f == 3 || (s <= Spades && ourLen(s) >= 7 && ourQuality(s) >= 5)) && ll <= 4 && l + 1 >= ll) {
        return CompetitiveBid();
    }
    bool toSeven = false;
    // Outside a penalty double, forcing state 1 and notrump on either side, we compete when s
    // ranks above ls and either f is 2 or more, or s is a long, strong suit with enough pair HCP.
    if (!(penalty || forcing() == 1 || ls == Notrump || s == Notrump)) {
        if (pairLen(ls) >= pairLen(s)) {
            toSeven = true;
        } else if (f >= 2) {
            if (s > ls) return CompetitiveBid();
            toSeven = true;
        } else {
            const bool highGame = ll > 4 || (ll == 4 && ls >= Hearts);
            if (highGame || ourLen(s) < 5 || ourQuality(s) < N_() ||
                ((ourLen(s) <= 5 || f == 0) && j.PairHcp < 2 * N_() + 17) ||
                std::min(ourLen(s), 6) <= wmin(s, me())) {
                toSeven = true;
            } else if (s > ls) {
                return CompetitiveBid();
            } else {
                toSeven = true;
            }
        }
    }
    (void)toSeven;
    // Our last strain is evaluated (its level d). A longer suit of partner's above it is bid
    // at the same level; then forcing and asking sequences compete, and the two levels decide
    // between a pass and a competitive bid.
    int d = 0;
    if (ls <= Spades) {
        evaluateStrain(ls);
        d = j.Eval.Level;
        j.Eval = es;
        FitAssessment(s);
        // A four-card or longer suit of partner's above ls, longer between us than ls, is bid at
        // the current level when the pair holds 7+. Otherwise a certain fit or room in s wins.
        for (int other = ls + 1; other <= Spades; ++other) {
            if (wmin(other, pard()) < 4 || pairLen(other) <= pairLen(ls)) continue;
            if (pairLen(other) >= 7) return setCall(other, ll);
            if (f == 3 || fitCountOf(s) >= 7 || strictlyAbove(l + 1, s)) return CompetitiveBid();
            return setCall(other, ll);
        }
    } else {
        d = ll;
    }
    const auto& sum = Sum();
    // Forcing and asking sequences (replies 5 and 6, a five-level 4NT reply, a six-level 5NT
    // reply) always compete.
    if (forcing() == 1 || sum.ReplyCode == 5 || sum.ReplyCode == 6 ||
        (sum.FourNtStage == 2 && ll == 5) || (sum.FiveNtPosition == 2 && ll == 6)) {
        return CompetitiveBid();
    }
    if (ls <= Spades && pairLen(ls) < 7) {
        const int h = l - (ls > s ? 1 : 0);
        if (!(ll > h && d > h) && (f == 3 || fitCountOf(s) >= 7 || strictlyAbove(l + 1, s))) {
            return CompetitiveBid();
        }
    }
    // Example: d = 3 with ll = 3 and l = 4 skips both earlier returns; d is not above l, so we
    // compete.
    if (ls >= s) return pass();
    if (d < ll) return d >= l ? pass() : CompetitiveBid();
    return d > l ? pass() : CompetitiveBid();
}

// A doubled or redoubled bid of ours may need a rescue.
void continuation() {
    const auto& sum = Sum();
    // A penalty double, a double of a level-4+ bid with more than 20 pair HCP, or DoubleState 2
    // under RuleMode 3 or below sends us to rescue.
    if ((sum.DoubleState == 1 && sum.DoubleIsPenalty) ||
        (sum.DoubleState == 1 && LL() >= 4 && J().PairHcp > 20) ||
        (sum.DoubleState == 2 && Engine.auction.Slots.RuleMode <= 3)) {
        return rescue();
    }
    continuationAfterRescue();
}

// The continuation when no rescue is needed: the class, the same strain or another; the rescue
// comes back here.
void continuationAfterRescue() {
    auto& j = J();
    const auto& sum = Sum();
    const int s = s_(), ls = LS(), ll = LL();
    const int c = C_(), l = L_();
    if (sum.DoubleState == 2) return pass();
    if (forcing() == 3) return pass();
    if (c > 0) {
        if (strictlyAbove(c, s)) return GameBid();
        if (forcing() == 1) return CompetitiveBid();
        if (s == Notrump && ls == Notrump) {
            const auto& si = SI();
            const int p = pard();
            // 5NT in notrump at class 3 requires partner's HCP range to be wider than one above
            // the floor and 31 combined with partner's floor.
            if (c == 3 && ll <= 4 && si.WHcpMax[p] > si.HcpFloor[p] + 1 &&
                ourHcp() + si.HcpFloor[p] >= 31) {
                return setCall(Notrump, 5);
            }
            return pass();
        }
        if (s == ls) {
            if (F_() == 3 && c == 4 && l == 5) return fiveLevelSlamTry(true);
            return pass();
        }
    } else if (s == ls) {
        const auto& si = SI();
        // In the same strain at class 0, strength invites when our level is higher. A certain fit
        // at level 1 competes.
        if (ourTp() >= 17 || si.WTpMin[pard()] > 3) {
            if (l > ll) return InvitationalBid();
            if (l == ll && ll < 2 && s <= Spades && F_() == 3) return CompetitiveBid();
        }
        if (forcing() == 1) return CompetitiveBid();
        if (s == Notrump) return pass();
        const int plus = F().PlusFeatures[me()] > 0 || ourSurplus() > 0 ? 1 : 0;
        // With 26 combined (one more for plus features or surplus), a cue-bid probe runs; a found
        // cue is bid cheaply.
        if (ourHcp() + plus + si.WHcpMin[pard()] < 26) return pass();
        CueBidProbe();
        if (j.CueFound) return CheapestBid(j.CueSuit);
        return pass();
    }
    // Another strain.
    if (c == 3) {
        // At class 3 in another strain, a minor at level 5+ or anything else at level 4+ is
        // weighed against the last strain.
        if (isMinor(ls)) {
            if (ll >= 5) return againstLastStrain();
            return CompetitiveBid();
        }
        if (ll >= 4) return againstLastStrain();
        return CompetitiveBid();
    }
    if (c > 0) {
        if (c > ll || (c == ll && s > ls)) return CompetitiveBid();
        if (c == ll) return againstLastStrain();
    }
    if (l > ll) return InvitationalBid();
    if (l == ll && s > ls) return CompetitiveBid();
    againstLastStrain();
}

}  // namespace

void rescue() {
    auto& j = J();
    const int s = s_(), ls = LS(), ll = LL();
    const int l = L_(), b = B_();
    const auto& si = SI();
    const int p = pard();
    // Example: partner 10/6 HCP gives 8, and 12/8 total points gives 5. Then 8 + 1 surplus + 13
    // HCP = 22, which redoubles unless DoubleState is already 2.
    auto redoubleTest = [&] {
        const int e = std::max((si.WHcpMin[p] + si.HcpFloor[p]) / 2, (si.WTpMin[p] + si.TpFloor[p]) / 4) +
                      ourSurplus() + ourHcp();
        if (e < 22 || Sum().DoubleState == 2) return pass();
        setCall(KindRedouble, 0);
    };
    if (s == ls) {
        // Staying in a doubled strain at level 5+ needs a level one higher and a 9-card fit.
        // Lower, it needs L_() at least ll + 2 - b (ll 2, b 1 needs 3).
        if (ll >= 5) {
            if (!(l >= ll + 1 && fitCountOf(s) >= 9)) return pass();
        } else if (!(l >= ll + 2 - b)) {
            return pass();
        }
        return redoubleTest();
    }
    // A slam level over a contract up to 5, or a new suit over a level-1 bid with NewSuitFlag,
    // skips the rescue.
    if ((ll <= 5 && l >= 6) || (ll == 1 && j.NewSuitFlag == 1)) return continuationAfterRescue();
    if (ls <= Spades && pairLen(ls) >= 8) {
        const StrainEval es = j.Eval;
        evaluateStrain(ls);
        const int lsLevel = j.Eval.Level;
        j.Eval = es;
        FitAssessment(s);
        if (lsLevel > ll + 1 && (si.WHcpMin[p] + si.HcpFloor[p]) / 2 + ourHcp() >= 23) {
            return Sum().DoubleState == 2 ? pass() : setCall(KindRedouble, 0);
        }
        if (lsLevel >= ll) return pass();
        if (s > ls) return continuationAfterRescue();
        return pass();
    }
    if (s == Notrump) {
        if (l >= ll || (ls <= Spades && pairLen(ls) < 7)) return continuationAfterRescue();
        return pass();
    }
    if (ls == Notrump) return continuationAfterRescue();
    // Example: s with 8 between us, ranking below ls with equal or better quality, gives x = 8;
    // against 7 of ls we move.
    int x = pairLen(s) - (s < ls ? 1 : 0) + (pairQuality(s) >= pairQuality(ls) ? 1 : 0);
    if (x <= pairLen(ls)) return pass();
    continuationAfterRescue();
}

namespace {

// TakeoutOrBid after a look at the fit. With no fit and fewer than four cards of s, our own
// long suit takes its place (a pass when that is the last bid's strain and the bid stands
// doubled or redoubled), or without one the choice below. Entered from CompetitiveBid when
// our side has acted or, with ten half-tricks or more, (half-tricks - 10) / 2 is a level at
// which s is above the last bid; and from GameBid with no fit and fewer than four cards of a
// suit s.
void takeoutOrBidAfterFitCheck() {
    auto& j = J();
    const int s = s_();
    if (F_() == 0 && s <= Spades && ourLen(s) < 4) {
        const int own = j.OwnLongSuit;
        if (own == NoStrain) {
            // No long suit: over their undoubled bid, partner inactive, a take-out double or a
            // pass; otherwise our side's first major, with two or three cards of it.
            if (theyBidLast() && Sum().DoubleState == 0 && strictlyAbove(L_(), s) &&
                !Sum().PartnerActive && LL() <= 3) {
                TakeoutDoubleCheck();
                if (j.TakeoutFits) {
                    j.NoAlternativeFlag = 1;
                    return setCall(KindDouble, 0);
                }
                return pass();
            }
            // Without a long suit, our side's first major with two or three cards is assessed
            // before TakeoutOrBid.
            const int major = Sum().OurMajors[0];
            if (major <= Spades && (ourLen(major) == 2 || ourLen(major) == 3)) {
                FitAssessment(major);
            }
            return TakeoutOrBid();
        }
        if (own == LS() && Sum().DoubleState != 0) return pass();
        FitAssessment(own);
    }
    TakeoutOrBid();
}

}  // namespace

void CompetitiveBid() {
    auto& j = J();
    const int s = s_();
    const int ht = F().HalfTricks[me()];
    const bool ourActive = Sum().OurActive != 0;
    // Example: 14 half-tricks test level 2 for s.
    if (ourActive || (ht >= 10 && strictlyAbove((ht - 10) / 2, s)))
        return takeoutOrBidAfterFitCheck();
    // Level 3 or more after four calls is passed.
    if (LL() >= 3 && Rec().CallCount >= 4) return pass();
    const int v = vulnerable(ourSide()) ? 2 : 0;
    const int n = N_();
    if (s == Notrump && ourHcp() < 15) return pass();
    if (s <= Spades && ourLen(s) >= 5) {
        // Example: N 2 vulnerable needs 8 HCP and 10 total points.
        if (ourHcp() < 3 * n + v || ourTp() < 3 * n + v + 2) return pass();
        return TakeoutOrBid();
    }
    // r grows by three per level of their bid, by the strain's index, and by two when vulnerable.
    // HCP and total points must reach it before a take-out double is tried.
    const int r = 3 * LL() + LS() + v;
    if (ourHcp() < r || ourTp() < r + 2) return pass();
    if (LS() == Notrump || (s <= Spades && ourLen(s) < 3)) return pass();
    TakeoutDoubleCheck();
    if (j.TakeoutFits) {
        j.NoAlternativeFlag = 1;
        return setCall(KindDouble, 0);
    }
    pass();
}

void TakeoutOrBid() {
    auto& j = J();
    TakeoutDoubleCheck();
    if (j.TakeoutFits) {
        j.NoAlternativeFlag = 1;
        return setCall(KindDouble, 0);
    }
    StrainBid();
}

void StrainBid() {
    auto& j = J();
    const int s = s_();
    CueBidProbe();
    if (j.CueFound) return CheapestBid(j.CueSuit);
    if (s == LS() && !noBidYet()) return CheapestBid(s);
    const int n = N_(), l = L_(), b = B_();
    const int pairHcp = j.PairHcp;
    const auto& si = SI();
    // Low levels jump only with a 5-card suit, at least as long as shown, and 3 HCP over our shown
    // minimum. With 25 pair HCP and 7 over, a level-1 bid jumps to 3.
    if (n < 3 || (n == 3 && isMinor(s) && C_() >= 5)) {
        if (l <= n) return CheapestBid(s);
        const bool jump = pairHcp >= (n == 1 ? 23 : 25) && ourHcp() >= si.WHcpMin[me()] + 3 &&
                          s <= Spades && ourLen(s) >= 5 && ourLen(s) >= wmin(s, me());
        if (jump) {
            if (n == 1 && pairHcp >= 25 && ourHcp() >= si.WHcpMin[me()] + 7) return setCall(s, n + 2);
            return setCall(s, n + 1);
        }
        return CheapestBid(s);
    }
    if (forcing() == 2 || n > 4 || (n == 4 && isMajor(s)) || ourSideBidLast() || s == Notrump ||
        (isMinor(s) && l + b < 5) || (isMajor(s) && l + b < 4)) {
        return CheapestBid(s);
    }
    // Higher up, one level above N_() is bid with 23 (N up to 3) or 26 (N 4) from our points less
    // M_() plus partner's minimum.
    const int v = ourTp() - M_() + si.WTpMin[pard()];
    if ((n <= 3 && v >= 23) || (n == 4 && v >= 26)) return setCall(s, n + 1);
    CheapestBid(s);
}

void InvitationalBid() {
    auto& j = J();
    const int s = s_();
    CueBidProbe();
    if (j.CueFound) return CheapestBid(j.CueSuit);
    const auto& si = SI();
    const int p = pard(), me_ = me();
    const int f = F_(), n = N_(), l = L_();
    auto fallback = [&] {
        // The fallback competes unless s repeats our own last strain without forcing state 1. A
        // non-penalty double at N up to 2 also competes; otherwise only level 1 in a suit can
        // still compete.
        if (!(s == LS() && forcing() != 1 && ourSideBidLast())) return CompetitiveBid();
        if (Sum().DoubleState == 1 && !Sum().DoubleIsPenalty && n <= 2) return CompetitiveBid();
        if (LL() >= 2 || s == Notrump) return pass();
        int pts0 = pointsFor(s) + std::max<int>(si.WTpMin[p], 3) - M_();
        if (pts0 >= 20 || f == 3) return CompetitiveBid();
        pass();
    };
    if (s <= Spades) {
        const int len_ = ourLen(s), q = ourQuality(s);
        // With a weak fit (f up to 1), a suit must be at least five cards and good quality before
        // inviting. Six cards of quality 4 always pass the screen.
        if (f <= 1) {
            if (!(q >= 4 && len_ >= 6)) {
                if (len_ <= wmin(s, me_) || q < 3 || (isMinor(s) && len_ >= 6) ||
                    (len_ == 5 && (wmin(s, p) < 2 || (isMinor(s) && q < 4))) || len_ < 5) {
                    return CompetitiveBid();
                }
            }
        } else if (f == 2 && s != LS()) {
            const bool screen = len_ >= 3 ? ourTp() > si.WTpMin[me_] + 1 : ourHcp() > si.WHcpMin[me_] + 1;
            if (!screen) return CompetitiveBid();
        }
    }
    int pts;
    if (s == Notrump) {
        // Example: partner's minimum 12 total points gives 7·12/8 = 10; with a minimum of 9 HCP
        // the larger, 10, is used.
        pts = std::max(7 * std::max<int>(si.WTpMin[p], 4) / 8, static_cast<int>(si.WHcpMin[p])) + ourHcp() +
              ourSurplus();
    } else {
        pts = pointsFor(s) + std::max<int>(si.WTpMin[p], 3);
    }
    pts -= M_();
    auto validated = [&](int level) {
        // The invitation is replaced by a pass when it would repeat our doubled last strain under
        // a penalty double or above level 2.
        if (s == LS() && ourSideBidLast() && Sum().DoubleState != 0 &&
            (Sum().DoubleIsPenalty || LL() > 2)) {
            return pass();
        }
        setCall(s, level);
    };
    if (n > 3) {
        if (pts < 26) return fallback();
        if (s == LS()) {
            const int q = pts - std::max<int>(si.WTpMin[p], 3) - 2;
            if (q < si.WTpMin[me_] || q + 4 + si.WHcpMax[p] < 28 || si.WTpMax[p] - si.WTpMin[p] < 2) {
                return fallback();
            }
        }
        return validated(4);
    }
    if (s == Notrump) {
        if (n > 2) return fallback();
        if (LL() == 1 && ourHcp() + ourSurplus() + si.WHcpMax[p] < 24) return fallback();
        const bool plus = F().PlusFeatures[me_] > 0;
        // 2NT needs 22 points. At exactly 22 we also need 10 to 12 HCP and a plus feature.
        if (pts < 22 || (pts == 22 && (ourHcp() < 10 || ourHcp() > 12 || !plus))) return fallback();
        return validated(2);
    }
    if (isMajor(s)) {
        if (pts < 23) return fallback();
        if (l <= 3 && pts - std::max<int>(si.WTpMin[p], 3) + si.WTpMax[p] < 25) return fallback();
        return validated(3);
    }
    // A minor invites at 3 only when partner's range can still reach 28. Exactly 23 invites only
    // under an opponent's double; 26 with room goes to 4.
    if (std::min<int>(si.WHcpMax[p] + 3, si.WTpMax[p]) + pts - si.WTpMin[p] < 28 || pts < 23) {
        return fallback();
    }
    if (pts == 23 && !(Sum().DoubleState == 1 && Sum().Doubler != p)) return fallback();
    if (pts >= 26 && pts - std::max<int>(si.WTpMin[p], 3) - 2 >= si.WTpMin[me_] && l >= 4) {
        return validated(4);
    }
    validated(3);
}

void fiveLevelSlamTry(bool fromContinuation) {
    auto& j = J();
    const int s = s_();
    const auto& si = SI();
    const int p = pard();
    // pts counts partner at his minimum less 5. A range of 2 or less takes one more, and a fixed
    // range blocks the try entirely.
    int pts = pointsFor(s) + si.WTpMin[p] - 5;
    const int r = std::min<int>(si.WHcpMax[p] + 1, si.WTpMax[p]) - si.WTpMin[p];
    const bool none = si.WHcpMax[p] == si.WHcpMin[p] || r <= 0;
    if (r <= 2) --pts;
    if (!none && pts >= j.Eval.Target && j.PairAces >= 3 && j.PairKings >= 2 &&
        ourTp() - M_() > si.WTpMin[me()] && (j.PairHcp >= 28 || pairLen(s) >= 9) && LL() <= 4) {
        return setCall(s, 5);
    }
    // From the continuation a failed try passes; otherwise 4 of s is bid when still above the last
    // bid.
    if (fromContinuation) return pass();
    if (strictlyAbove(4, s)) return setCall(s, 4);
    pass();
}

namespace {

void bidClass() {
    auto& j = J();
    const int s = s_(), c = C_();
    const int f = F_();
    if (c >= 6) return SlamBid();
    // In 4C mode (state 3), a 5C class over a 4-level bid becomes 4NT, or a pass when 4NT is the
    // last bid.
    if (Sum().FourClubAsk == 3 && c == 5 && s == Clubs && LL() == 4) {
        if (LS() == Notrump && LL() == 4) return pass();
        return setCall(Notrump, 4);
    }
    if (f == 3 && c == 4 && L_() == 5) return fiveLevelSlamTry(false);
    const int level = c == 3 ? 3 : c;
    if (level == LL() && s == LS()) return pass();
    (void)j;
    setCall(s, level);
}

void inviteBelow();
void furtherBelow(int g);

// The class bid on the points g: without a fit (class below 2) a suit only invites, one
// level below (inviteBelow), with six cards and g at most one above the target, or with fewer
// cards and a fit count below 7; otherwise the class is bid.
void classOrInvitation(int g) {
    const int s = s_(), c = C_();
    // Example: six cards with g one above target at class 4 invite at 3 when that is above the
    // last bid.
    if (F_() < 2 && c < 6 && s <= Spades) {
        if (ourLen(s) == 6 && g <= J().Eval.Target + 1 && strictlyAbove(c - 2, s)) {
            return inviteBelow();
        }
        if (ourLen(s) < 6 && fitCount(s) < 7) return inviteBelow();
    }
    bidClass();
}

}  // namespace

void GameBid() {
    auto& j = J();
    const int s = s_(), c = C_(), n = N_();
    const auto& si = SI();
    const int p = pard();
    // Without our side having acted, level 3+ after four calls is passed.
    if (!Sum().OurActive && LL() >= 3 && Rec().CallCount >= 4) return pass();
    if (c >= 3 && c <= 5) {
        CueBidProbe();
        if (j.CueFound) return CheapestBid(j.CueSuit);
    }
    int g;
    if (s == Notrump) {
        g = std::max(7 * std::max<int>(si.WTpMin[p], 4) / 8, static_cast<int>(si.WHcpMin[p])) + ourHcp() +
            ourSurplus();
    } else {
        g = pointsFor(s);
        // Partner is counted at his minimum total points when that is 3 or more. Otherwise he
        // counts 3 at low classes and 1 elsewhere.
        if (si.WTpMin[p] >= 3) {
            g += si.WTpMin[p];
        } else if (c <= n + 1 || (ourLen(s) >= 3 && c > 5)) {
            g += 3;
        } else {
            g += 1;
        }
    }
    int target = j.Eval.Target;
    // When we are short of target with 2 points over our shown minimum, the target drops: by 5
    // (certain fit) or 2 when the class is one above N_(), or by 2 or 1 when two above.
    if (s <= Spades && g < target && ourTp() - M_() > si.WTpMin[me()] + 1 && !ourSideBidLast()) {
        if (c - 1 <= n) {
            target -= F_() == 3 ? 5 : 2;
        } else if (c - 2 <= n && g + 2 < target) {
            target -= F_() == 3 ? 2 : 1;
        }
    }
    j.Eval.Target = static_cast<std::int16_t>(target);
    const int f = F_();
    const int gameLevel = isMinor(s) ? 4 : isMajor(s) ? 3 : 2;
    // Without a fit, a four-card or longer suit needs five cards with partner showing two, and
    // quality 4 (or 3 at class 4). Otherwise TakeoutOrBid.
    if (f == 0) {
        const int len_ = s <= Spades ? ourLen(s) : 0;
        if (s <= Spades && len_ >= 4) {
            const int q = ourQuality(s);
            if (!(q >= 4 && len_ >= 6)) {
                if (len_ < 5 || wmin(s, p) < 2) return TakeoutOrBid();
                if (!(q > 3 || (q == 3 && c == 4))) return TakeoutOrBid();
            }
        } else if (s <= Spades) {
            return takeoutOrBidAfterFitCheck();
        }
    }
    if (((c >= 6 && forcing() == 2 && isMinor(s) && wmin(s, me()) < 3) || (f != 3 && forcing() == 2)) &&
        n <= gameLevel) {
        if (f != 3) return TakeoutOrBid();
        if (c == 7) return SlamBid();
        return TakeoutOrBid();
    }
    // A grand slam class allows g two under target.
    if (Engine.inference.ExtraCredited[me()] == 1 || g >= target - (c == 7 ? 2 : 0)) {
        return classOrInvitation(g);
    }
    if ((c == 6 && s == Notrump && LS() <= Spades) ||
        (c == 6 && isMinor(s) && (LL() > 4 || (LL() == 4 && LS() >= s)))) {
        return bidClass();
    }
    // Within two of target, or four for a grand or minor small slam, we invite one level below.
    // Further away, furtherBelow gets g less those two.
    const int extra = 2 + ((c == 7 || (c == 6 && isMinor(s))) ? 2 : 0);
    if (g + extra >= target) {
        // A grand slam class still reachable becomes a small slam bid; at 6 of s we pass.
        if (c == 7) {
            if (LL() < 6 || (LL() == 6 && LS() < s)) {
                j.Eval.GameClass = 6;
                return SlamBid();
            }
            if (LL() == 6 && LS() == s) return pass();
            return inviteBelow();
        }
        // A major slam on values we have already shown: game, when four of s is still a bid.
        if (c == 6 && isMajor(s) &&
            ourTp() + ourSurplus() + wmin(s, p) + ourLen(s) - 8 <= si.WTpMin[me()] + 1 &&
            strictlyAbove(4, s)) {
            j.Eval.GameClass = 4;
            j.Eval.Level = 4;
            j.Eval.Target = static_cast<std::int16_t>(target - 7);
            return classOrInvitation(g - 2);
        }
        return inviteBelow();
    }
    furtherBelow(g - ((c == 7 || (c == 6 && isMinor(s))) ? 2 : 0));
}

namespace {

void inviteBelow() {
    auto& j = J();
    const int s = s_(), c = C_();
    const auto& si = SI();
    const int p = pard();
    if (c == 6 && isMinor(s)) {
        CueBidProbe();
        if (j.CueFound) return CheapestBid(j.CueSuit);
    }
    const int x = c - 1;
    // One below the class is bid when it is still above the last bid.
    if (strictlyAbove(x, s)) return setCall(s, x);
    const int range = s == Notrump ? si.WHcpMax[p] - si.WHcpMin[p] : si.WTpMax[p] - si.WTpMin[p];
    // When one below is the last bid itself, the class is bid with partner's range above one, else
    // we pass, unless the auction is forcing.
    if (x == LL() && s == LS()) {
        if (!(forcing() == 1 || (forcing() == 2 && c < 6))) {
            return range > 1 ? setCall(s, c) : pass();
        }
    }
    if (c >= 6 || si.WHcpMax[p] - si.WHcpMin[p] <= 1) return TakeoutOrBid();
    setCall(s, c);
}

void furtherBelow(int g) {
    const int s = s_(), c = C_();
    const int target = J().Eval.Target;
    // The bid `level` below the class: made when strictly above the last bid, a pass when
    // it is the last bid.
    auto tryLevel = [&](int level) {
        if (strictlyAbove(level, s)) return setCall(s, level);
        if (level == LL() && s == LS()) return pass();
        TakeoutOrBid();
    };
    if (s == Notrump && c >= 6) {
        if (LS() <= Spades) return bidClass();
        if (c == 6) return inviteBelow();
        return tryLevel(c - 2);
    }
    const int bonus = 3 + (c >= 6 ? 3 : 0);
    // Example: g 20 at class 4 with target 24 gives 20 + 3 < 24 but 25 ≥ 24, so three levels
    // below, level 1.
    if (g + bonus >= target) return tryLevel(c - 2);
    if (g + bonus + 2 >= target) return tryLevel(c - 3);
    TakeoutOrBid();
}

}  // namespace

void SlamBid() {
    auto& j = J();
    const int s = s_(), c = C_();
    const auto& si = SI();
    const int p = pard();
    const int digit = Engine.auction.ConventionDigits[0];
    const int key = Engine.auction.ConventionDigits[1];
    if (Sum().FourClubAsk != 0) {
        // In 4C mode a grand slam class asks with 5C at level 4 or below; otherwise the class is
        // bid.
        if (c == 7 && LL() <= 4) return setCall(Clubs, 5);
        return setCall(s, c);
    }
    // Plain ace asking applies at digit 0, in notrump, or at digit 1 without an 8-card fit;
    // otherwise key cards count.
    const bool plain = digit == 0 || s == Notrump ||
                       (digit == 1 && s <= Spades && wmin(s, me()) + wmin(s, p) < 8);
    auto fourNt = [&] {
        if (LL() < 4 || (LL() == 4 && LS() < Notrump)) return setCall(Notrump, 4);
        return setCall(s, 6);
    };
    // The trump-queen ask: after partner's key-card reply, with the four aces and the
    // trump king between us and the queen missing from our hand, the step above the reply.
    auto queenAsk = [&] {
        const auto& sum = Sum();
        if (!(s <= Spades && (sum.ReplyCode == 1 || sum.ReplyCode == 2) && s == si.AgreedSuit &&
              j.PairAces == 4 && (holds(s, me(), King) || holds(s, p, King)) &&
              !holds(s, me(), Queen) && ourLen(s) < 9 && fitCount(s) < 10 && LL() == 5)) {
            return false;
        }
        const int step = sum.ReplyCode == 1 ? Diamonds : Hearts;
        if (step == s) return false;
        setCall(step, 5);
        return true;
    };
    auto smallSlam = [&] {
        if (!queenAsk()) setCall(s, 6);
    };
    auto considerAsk = [&] {
        if (LL() > 4 || (LL() == 4 && LS() == Notrump)) return smallSlam();
        // 29 combined HCP ask at once. Otherwise controls (SuitControl 3 or more) decide, with
        // more needed for clubs than for diamonds.
        if (ourHcp() + si.WHcpMin[p] >= 29) return fourNt();
        int controls = 0;
        for (int suit = 0; suit < 4; ++suit) controls += F().SuitControl[suit][me()] >= 3;
        bool met;
        if (plain) {
            met = s == Clubs ? controls >= 2 : s == Diamonds ? controls >= 1 : true;
        } else {
            const int k = controls + (s == Notrump || (s <= Spades && holds(s, me(), King)) ? 1 : 0);
            if (s == Clubs) {
                met = k >= (key == 1 ? 2 : 3);
            } else if (s == Diamonds) {
                met = k >= 2;
            } else if (s == Hearts) {
                met = k >= 1 || holds(Hearts, me(), Queen);
            } else {
                met = true;
            }
        }
        if (met) return fourNt();
        smallSlam();
    };
    if (c == 6) {
        const int strength = s == Notrump ? ourHcp() + ourSurplus() + si.WHcpMax[p]
                                          : ourTp() + ourSurplus() + si.WTpMax[p];
        // 36 combined at partner's maximum considers asking. All four aces, three for plain
        // asking, or four key cards bid the slam directly.
        if (strength >= 36) return considerAsk();
        if (j.OurAces == 4) return smallSlam();
        if (plain && j.OurAces == 3) return smallSlam();
        if (!plain && s <= Spades && j.OurAces + (holds(s, me(), King) ? 1 : 0) >= 4) return smallSlam();
        return considerAsk();
    }
    // A grand slam: whether the trump queen is accounted for.
    const bool queenKnown = s == Notrump || (s == si.AgreedSuit && si.TrumpQueen[p] == 1) ||
                            holds(s, me(), Queen) || ourLen(s) >= 9 || fitCount(s) >= 10;
    auto grandOnKings = [&] {
        // Below 4NT, the grand slam path first asks with 4NT.
        if (LL() < 4 || (LL() == 4 && LS() < Notrump)) return setCall(Notrump, 4);
        // Four kings, or three besides the king of the agreed suit.
        const int agreed = si.AgreedSuit;
        const bool agreedKing =
            agreed <= Spades && (holds(agreed, me(), King) || holds(agreed, p, King));
        if (j.PairKings == 4 || (agreed <= Spades && j.PairKings - agreedKing == 3)) {
            return setCall(s, 7);
        }
        const auto& sum = Sum();
        // After a reply to 4NT, or replies 5 and 6, 5NT asks for kings when still reachable.
        if ((sum.FourNtStage == 2 || sum.ReplyCode == 5 || sum.ReplyCode == 6) &&
            (LL() < 5 || (LL() == 5 && LS() < Notrump))) {
            return setCall(Notrump, 5);
        }
        setCall(s, 7);
    };
    if (!queenKnown) {
        const auto& sum = Sum();
        if (queenAsk()) return;
        // A negative queen answer (reply 5 over hearts, 6 over spades) stops at 6 of s while level
        // 6 is still open.
        if ((sum.ReplyCode == 5 && LS() == Hearts) || (sum.ReplyCode == 6 && LS() == Spades)) {
            if (LL() < 6) return setCall(s, 6);
        }
        return grandOnKings();
    }
    // All four aces with three kings, or 37 pair HCP, bid the grand directly.
    if ((j.PairAces == 4 && j.PairKings >= 3) || j.PairHcp >= 37) return setCall(s, 7);
    grandOnKings();
}

}  // namespace quorvel::engine::judge
