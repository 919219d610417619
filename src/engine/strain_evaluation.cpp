// StrainEvaluation: partnership points in the strain under test, turned into a level by the
// point tables, then checked by a double-dummy count on the working deal and, near slam, by
// aces and controls. The steps follow the evaluation's fixed order; each adjusts the
// evaluation points E.
#include "engine/strain_evaluation.h"

#include "engine/judgement_common.h"
#include "engine/search.h"
#include "engine/search_setup.h"
#include "engine/shape_adjustment.h"

namespace quorvel::engine {
namespace {

using namespace judge;

// Default points needed for levels 0 to 7, used when the aggressiveness parameters' level-7 entry
// is zero.
constexpr std::array<int, 8> kSuitPoints = {0, 18, 20, 23, 25, 28, 32, 36};
constexpr std::array<int, 8> kNotrumpPoints = {0, 20, 23, 25, 33, 33, 33, 37};

// Clamps the level to 0-7; notrumpTable follows the same rule.
int suitTable(int level) {
    const auto& t = Engine.auction.AggressivenessParams.SuitPoints;
    level = std::clamp(level, 0, 7);
    return t[7] != 0 ? t[level] : kSuitPoints[level];
}
int notrumpTable(int level) {
    const auto& t = Engine.auction.AggressivenessParams.NotrumpPoints;
    level = std::clamp(level, 0, 7);
    return t[7] != 0 ? t[level] : kNotrumpPoints[level];
}
int tableValue(int strain, int level) {
    return strain == Notrump ? notrumpTable(level) : suitTable(level);
}

// The highest level whose table value is at most e; 0, -1 or -2 below the one level.
int levelOf(int strain, int e) {
    // Scans down from seven, so equal entries give the higher level. On the default notrump table,
    // 33 points give level 6, and levels 4 and 5 never come back. Below level one a suit steps by
    // 3 points and notrump by 2: in a suit 15 gives 0, 14 gives -1 and 11 gives -2.
    for (int level = 7; level >= 1; --level) {
        if (tableValue(strain, level) <= e) return level;
    }
    const int one = tableValue(strain, 1);
    const int near = strain == Notrump ? 2 : 3;
    if (e < one - 2 * near) return -2;
    if (e < one - near) return -1;
    return 0;
}

int shortness(int seat) {
    // Distribution points, one less when nonzero for aggressiveness types up to 2.
    const int dp = F().HandDp[seat];
    return dp != 0 && EngineOptions.AggressivenessType <= 2 ? dp - 1 : dp;
}

int ourAces() {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit) n += holds(suit, me(), Ace);
    return n;
}

// Per-evaluation scratch: strain t, evaluation points e and the level they reach.
struct Work {
    int t = 0;
    int e = 0;
    int p = 0;  // partner's HCP estimate
    int ourShort = 0;
    int level = 0;
};

// Partner's points and the pair's.
void partnerEstimates(Work& w) {
    // Partner's estimate is his dealt HCP, raised to his shown minimum and capped at c. c is the
    // rounded-up midpoint of his lower bound (the larger of 7/8 of minimum total points and
    // minimum HCP) and his maximum HCP. E.g. minimum total 12 and HCP 10-15 give c = (10 + 15 + 1)
    // / 2 = 13.
    const auto& s = SI();
    const int p = pard();
    const int c = (std::max(7 * s.WTpMin[p] / 8, static_cast<int>(s.WHcpMin[p])) + s.WHcpMax[p] + 1) / 2;
    int est = std::min(std::max<int>(F().HandHcp[p], s.WHcpMin[p]), c);
    // Below three notrump, partner counts at most one over his shown minimum HCP, or 4 if the pair
    // reaches 25 (else 3), whichever is higher.
    if (w.t == Notrump && LL() < 3) {
        est = std::min(est, std::max(s.WHcpMin[p] + 1, ourHcp() + est >= 25 ? 4 : 3));
    }
    int pair = ourHcp() + est;
    // At 37 or more, a shown minimum above the calls' HcpFloor takes one point off partner and the
    // pair.
    if (pair >= 37 && s.WHcpMin[p] > s.HcpFloor[p]) {
        --est;
        --pair;
    }
    w.p = est;
    J().PairHcp = static_cast<std::int16_t>(pair);
    w.ourShort = shortness(me());
    // Adds to our shortness the largest of partner's shortness, zero, and q minus his estimate. q
    // is his dealt total plus one, limited to his shown minimum but never below TpFloor.
    const int q = std::max(std::min<int>(F().HandTp[p] + 1, s.WTpMin[p]), static_cast<int>(s.TpFloor[p]));
    J().PairShape = static_cast<std::int16_t>(w.ourShort + std::max({q - est, 0, shortness(p)}));
}

// The evaluation points and level in notrump.
void notrumpPoints(Work& w) {
    // Starts from the pair's HCP. A six-card suit holding all of mask 0xF, or a seven-card suit
    // holding all of mask 0x7, adds one.
    int e = J().PairHcp + ourSurplus();
    for (int suit = 0; suit < 4; ++suit) {
        const RankMask h = ourCards(suit);
        if (ourLen(suit) == 6 && (h & 0xF) == 0xF) ++e;
        if (ourLen(suit) >= 7 && (h & 0x7) == 0x7) ++e;
    }
    // After our side's 3NT, up to two points lift the count toward 25. After 2NT, 22 is lifted to
    // 23.
    if (ourSideBidLast() && LS() == Notrump) {
        if (LL() == 3 && e < 25) e += 2;
        if (LL() == 2 && e < 23) e += 1;
    }
    w.e = e;
    w.level = levelOf(Notrump, e);
    J().EvalPoints = static_cast<std::int16_t>(e);
    // Exactly 32 sets level six when we have PlusFeatures, which also records a trick adjustment.
    // Without PlusFeatures, it sets six when our side last bid notrump at four or lower.
    if (ourHcp() + ourSurplus() + SI().WHcpMin[pard()] == 32) {
        if (F().PlusFeatures[me()] != 0) {
            w.level = 6;
            J().Eval.TrickAdjust = 1;
        } else if (ourSideBidLast() && LS() == Notrump && LL() <= 4) {
            w.level = 6;
        }
    }
}

int supportPoints(const Work& w) {
    // Picks the hand with two or fewer trumps, testing the lower-numbered seat first. A void or
    // singleton in my hand keeps only partner's part of PairShape, and one in partner's keeps only
    // ours. A doubleton keeps PairShape less half its holder's shortness, rounded up, once partner
    // has shown two trumps.
    const int t = w.t, p = pard();
    const int first = std::min(me(), p), second = std::max(me(), p);
    int shortHand = -1;
    if (len(t, first) <= 2) {
        shortHand = first;
    } else if (len(t, second) <= 2) {
        shortHand = second;
    }
    const int shape = J().PairShape;
    auto shortCase = [&](int hand) { return hand == me() ? shape - w.ourShort : w.ourShort; };
    auto doubletonCase = [&](int hand) {
        if (wmin(t, p) < 2) return shortCase(hand);
        return shape - (shortness(hand) + 1) / 2;
    };
    // With neither hand short, all of PairShape counts when partner has shown three trumps;
    // otherwise partner is treated as the doubleton holder.
    if (shortHand < 0) return wmin(t, p) >= 3 ? shape : doubletonCase(p);
    return len(t, shortHand) == 2 ? doubletonCase(shortHand) : shortCase(shortHand);
}

// Honours that may be wasted in the opponents' side suits.
int wastedHonours(int t) {
    // Judges only side suits with SuitOwner 1 where we hold two or more and the opponents have
    // shown at least five between them. A bare ace or no honour costs nothing, and a lone jack
    // costs one.
    int e = 0;
    const int p = pard(), l = lho(), r = rho();
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == t || Sum().SuitOwner[suit] != 1 || ourLen(suit) < 2) continue;
        if (wmin(suit, l) + wmin(suit, r) < 5) continue;
        const RankMask h = ourCards(suit) & 0xF;
        if (h == 0 || h == rankBit(Ace)) continue;
        if (h == rankBit(Jack)) {
            --e;
            continue;
        }
        const int n = ourLen(suit);
        // Four cards cost one and five or more cost two. Shorter holdings with the ace, or with
        // king and queen, cost nothing.
        if (n >= 4) {
            e -= n >= 5 ? 2 : 1;
            continue;
        }
        if (h & rankBit(Ace)) continue;
        const bool king = h & rankBit(King), queen = h & rankBit(Queen);
        if (king && queen) continue;
        if (king) {
            // A king without the queen costs one only when partner has none of mask 0x7 and LHO
            // has shown four cards. LHO must also have shown 6+ total points if RHO has not shown
            // four, or more than RHO if he has.
            if ((cards(suit, p) & 0x7) == 0 && wmin(suit, l) >= 4) {
                const auto& s = SI();
                if ((wmin(suit, r) < 4 && s.WTpMin[l] >= 6) ||
                    (wmin(suit, r) >= 4 && s.WTpMin[l] > s.WTpMin[r])) {
                    --e;
                }
            }
            continue;
        }
        // Left are queen holdings without A or K. Qx costs one. QJ doubletons and three-card
        // holdings cost one more unless partner holds three cards with part of mask 0x3.
        if (n == 2) {
            --e;
            if (!(h & rankBit(Jack))) continue;
        }
        const bool partnerHelps = pardLen(suit) >= 3 && (cards(suit, p) & 0x3);
        if (!partnerHelps) --e;
    }
    return e;
}

// Trump losers: too few trumps between us cost evaluation points, by the level needed, the
// points and the quality.
void trumpLosers(Work& w, int partnerTrumps) {
    // Returns once our length plus partnerTrumps, less FitFlags, reach eight. need is the auction
    // level, one higher when the strain ranks below the last strain bid. Losers d start at 0 when
    // partner has shown two trumps; otherwise they depend on need and on holding more than we have
    // shown.
    const int t = w.t, p = pard();
    const int pm = wmin(t, p), n = ourLen(t);
    if (n + partnerTrumps - Engine.auction.FitFlags[t][p] >= 8) return;
    const int need = LL() + (t < LS() ? 1 : 0);
    int d;
    if (pm >= 2) {
        d = 0;
    } else if (need > 3) {
        d = 1;
    } else if (need == 3) {
        d = n >= 7 && n > wmin(t, me()) ? 0 : 1;
    } else {
        d = n > wmin(t, me()) ? 0 : 1;
    }
    // An eight-card fit with partner's shown length, or nine in the deal, saves one loser. Partner
    // showing three but the pair making at most six costs one.
    if (n + pm >= 8 || pairLen(t) >= 9) --d;
    if (pm >= 3 && pm + n <= 6) ++d;
    const bool vul = vulnerable(ourSide());
    const int e = w.e;
    // Bands: to 24 points at three or lower, one loser, spared if not vulnerable with partner
    // showing at most 3 total points, or with our own unshown long suit. To 31 at five or lower,
    // two, or one vulnerable at 25-27 with eight shown. To 35 at six, three; else four.
    if (e <= 24 && need <= 3) {
        const bool quiet = !vul && SI().WTpMin[p] <= 3;
        const bool ownLong = pairLen(t) >= 8 && n >= 5 && wmin(t, me()) <= 2 &&
                             !(Sum().FirstOvercaller == me() && Sum().DirectDouble);
        if (!quiet && !ownLong) ++d;
    } else if (e <= 31 && need <= 5) {
        d += vul && e >= 25 && e <= 27 && n + pm >= 8 ? 1 : 2;
    } else if (e <= 35 && need <= 6) {
        d += 3;
    } else {
        d += 4;
    }
    // Trump quality then adds a loser for poor trumps and removes up to five for long strong ones,
    // e.g. seven trumps of quality 5 remove three.
    const int q = ourQuality(t);
    const bool topHonour = (ourCards(t) & 0x7) != 0;
    if (q == 0 && quality(t, p) < 5) {
        ++d;
    } else if ((n == 5 && q <= 2 && pm == 0) || (n <= 4 && wmin(t, me()) >= 4 && pm < 3)) {
        ++d;
    } else if (pm >= 6 && topHonour) {
        --d;
    } else if (pm == 5 && n >= 2 && q >= 1) {
        --d;
    } else if (n >= 7) {
        d -= q >= 6 ? 5 : q >= 5 ? 3 : q >= 4 ? 2 : q >= 3 ? 1 : 0;
    } else if (n == 6) {
        d -= q >= 6 ? 3 : q >= 5 ? 2 : q >= 4 ? 1 : 0;
    } else if (n == 5 && (q == 6 || (q >= 5 && pm >= 2))) {
        --d;
    }
    d -= J().NewSuitFlag;
    // Only a positive total lowers e, so strong trumps never add points here.
    if (d > 0) w.e -= d;
}

// The evaluation points and level in a suit.
void suitPoints(Work& w) {
    const int t = w.t, p = pard(), n = ourLen(t);
    const auto& s = SI();
    const int support = supportPoints(w);
    J().SupportPoints = static_cast<std::int16_t>(support);
    // HcpUpgraded comes off for a 4333 hand or in a minor, and the sum is floored at 0 before the
    // short-fit penalty.
    int e = support + J().PairHcp + ourSurplus();
    if (ourSurplus() <= 0 && ourDp() != 0) e += F().HonourAdjust[me()];
    if (F().Is4333[me()] || isMinor(t)) e -= F().HcpUpgraded;
    e = std::max(e, 0);
    if (pairLen(t) < 8) {
        // A fit under eight costs three points a card plus one: seven cards cost 1 and six cost 4.
        // NewSuitFlag helps when we hold four. With three or fewer our surplus comes off too.
        e += -1 + (n >= 4 ? J().NewSuitFlag : 0) + 3 * pairLen(t) - 21;
        if (n <= 3) e -= ourSurplus();
    }
    int a = wmin(t, p);
    bool replaced = false;
    // If partner made a direct double as first overcaller, showing no trumps and no more than four
    // in any suit, he is credited with three of a major or two of a minor. Each assumed card past
    // eight is added back after the fit loop.
    if (a == 0 && Sum().FirstOvercaller == p && Sum().DirectDouble) {
        bool atMostFour = true;
        for (int suit = 0; suit < 4; ++suit) atMostFour = atMostFour && wmin(suit, p) <= 4;
        if (atMostFour) {
            a = isMajor(t) ? 3 : 2;
            replaced = true;
        }
    }
    // Partner's shown trumps making six or fewer with ours cost two. With none shown and no total
    // points shown by us, two come off unless we hold six, or five with the auction low enough.
    if (a > 0) {
        if (a + n <= 6) e -= 2;
    } else if (s.WTpMin[me()] == 0) {
        const bool longEnough =
            n >= 6 || (n == 5 && (LL() < 2 || (LL() == 2 && LS() < t)));
        if (!longEnough) e -= 2;
    }
    // An opponent's exactly shown singleton counts as no length. Three or more cost two per card
    // past two, e.g. four cost 4. SuitOwner 1 then gives two back with our shown eight-card fit,
    // or takes two more without one.
    auto oppLength = [&](int seat) {
        return wmin(t, seat) == 1 && smin(t, seat) == 1 ? 0 : wmin(t, seat);
    };
    const int o = std::max(oppLength(lho()), oppLength(rho()));
    if (o >= 3) {
        e -= 2 * o - 4;
        if (Sum().SuitOwner[t] == 1) e += n + wmin(t, p) >= 8 ? 2 : -2;
    } else if (o >= 1 && (LL() > 3 || (LL() == 3 && LS() >= t))) {
        e -= 1;
    }
    const int fit = wmin(t, p) + n;
    if (fit < 8) {
        // In an under-eight fit a void costs 9 minus the fit, and a singleton 8 minus it.
        if (n == 0) e += fit - 9;
        if (n == 1) e += fit - 8;
        if (n == 2 && wmin(t, p) <= 4) e -= 1;
    }
    // ShapeAdjustment reads TestStrain, so the strain is stored just before the call.
    Engine.match.TestStrain = static_cast<std::uint8_t>(t);
    ShapeAdjustment();
    e += Engine.match.ShapeAdjust;
    e += wastedHonours(t);
    int counted = 0;
    // Each suit reaching eight adds its cards past eight, less one for a 4333 hand; partner's
    // dealt cards count once the shown fit makes eight. An excess costs one back when either side
    // of the fit is shown short. Two such fits add one more.
    for (int suit = 0; suit < 4; ++suit) {
        int f = wmin(suit, me()) + wmin(suit, p) >= 8 ? ourLen(suit) + pardLen(suit)
                                                      : ourLen(suit) + wmin(suit, p);
        f -= Engine.auction.FitFlags[suit][p];
        const int x = f - 8;
        if (x < 0) continue;
        ++counted;
        if (x - F().Is4333[me()] >= 0) e += x - F().Is4333[me()];
        if (x > 0 && (ourLen(suit) < 2 || wmin(suit, p) < 2)) --e;
    }
    if (counted >= 2) ++e;
    if (replaced && n + a > 8) e += n + a - 8;
    w.e = e;
    trumpLosers(w, a);
    // With the default suit table, 28 is level five and 27 level four, so a five-level bid by the
    // opponents costs the pair the five level here.
    if (w.e == 28 && theyBidLast() && LL() == 5) w.e = 27;
    w.level = levelOf(t, w.e);
    J().EvalPoints = static_cast<std::int16_t>(std::max(w.e, 0));
    // Borderline.
    auto& b = J().Eval.Borderline;
    const bool vul = vulnerable(ourSide());
    // Marks borderline a total one point short of the next level with nine trumps. Also one short
    // of two at the one level, vulnerable with eight. Also two short of the next level at one or
    // two, vulnerable with nine.
    if (pairLen(t) >= 9 && w.level >= 0 && w.level <= 6 && w.e + 1 == suitTable(w.level + 1)) {
        b = 1;
    } else if (fit >= 8 && vul && (LL() < 2 || (LL() == 2 && LS() < t)) && w.level == 1 &&
               w.e + 1 == suitTable(2)) {
        b = 1;
    }
    if (!b && pairLen(t) >= 9 && fit >= 9 && vul && (LL() < 3 || (LL() == 3 && LS() < t)) &&
        (w.level == 1 || w.level == 2) && w.e + 2 == suitTable(w.level + 1)) {
        b = 1;
    }
}

// The double-dummy correction: the level rises when the deal makes more tricks than it needs,
// and falls by one when the defence takes too many.
void trickCorrection(Work& w) {
    auto& ev = J().Eval;
    const int t = w.t, p = pard();
    const int n = t <= Spades ? ourLen(t) : 0;  // notrump holds no cards
    // The count runs at least at level one. A suit contract valued at zero or below that makes
    // eight tricks is set to two.
    StrainTrickCount(t, std::max(w.level, 1));
    const int dd = J().DeclarerTricks, df = J().DefenderTricks;
    if (t != Notrump && w.level <= 0 && dd >= 8) {
        w.level = 2;
        ev.Borderline = 0;
        ev.TrickAdjust = 1;
        return;
    }
    // Making exactly the level records TrickAdjust 1. Extra tricks raise it by one, except: 3NT
    // jumps to six only with 31 points and twelve tricks, and 1NT rises two with nine tricks, 22
    // points and some six-card suit.
    if (dd - 6 >= w.level) {
        ev.TrickAdjust = 1;
        if (dd - 6 == w.level) return;
        bool rise = false;
        int by = 1;
        if (t == Notrump) {
            if (w.level == 3) {
                if (J().EvalPoints >= 31 && dd >= 12) {
                    w.level = 6;
                    ev.Borderline = 0;
                }
                return;
            }
            rise = true;
            bool six = false;
            for (int suit = 0; suit < 4; ++suit) six = six || ourLen(suit) >= 6 || wmin(suit, p) >= 6;
            if (dd >= 9 && w.level == 1 && J().EvalPoints >= 22 && six) by = 2;
        } else if (n >= 7) {
            // With seven trumps there is no rise if partner has shown none yet holds three, with
            // just one trick spare. With fewer trumps, a rise needs an eight-card shown fit or a
            // short pair, or partner holding little beyond what he showed.
            rise = !(wmin(t, p) == 0 && pardLen(t) >= 3 && dd - 7 <= w.level);
        } else {
            const int pm = wmin(t, p);
            const int extra = pm == 2 && SI().WDpMax[p] == 0 ? 1 : 0;
            rise = n + pm + extra >= 8 || pairLen(t) <= 7 || pardLen(t) < pm + 1 ||
                   (pardLen(t) == pm + 1 && F().HandTp[p] <= SI().WTpMin[p]);
        }
        if (rise) {
            w.level = std::min(w.level + by, 7);
            ev.Borderline = 0;
        }
        return;
    }
    // Short of tricks, the level stands while the defenders' count allows it, e.g. four against
    // three defensive tricks. 3NT with values and no hand holding three distribution points
    // stands. A grand with one loser and a small slam with two are left to the slam checks.
    if (7 - df >= w.level) return;
    if (t == Notrump && w.level == 3) {
        const bool values = F().RuleHcp[me()] + SI().WHcpMin[p] >= 25 ||
                            (lastSeat() == p && LS() == Notrump && LL() == 3 &&
                             Sum().DoubleState == 0);
        if (values && ourDp() < 3 && F().HandDp[p] < 3) return;
    }
    if (w.level == 7 && df == 1) return;
    if (w.level == 6 && df == 2) return;
    // Otherwise one level lower, borderline when that level now just makes; 5NT becomes 3NT.
    --w.level;
    ev.TrickAdjust = -1;
    ev.Borderline = 7 - df == w.level ? 1 : 0;
    if (t == Notrump && w.level == 5) w.level = 3;
}

// A missing ace caps a slam.
void missingAce(Work& w) {
    // Skipped after a king-count reply or KingAskStep 2, above six, or with 36 points between our
    // HCP and partner's minimum. An ace both hands lack in any suit (in a suit contract, only
    // suits ourLen finds nonempty) caps the level.
    const auto& inf = Engine.inference;
    const int p = pard();
    if (inf.ReplyMark[me()] == 2 || inf.ReplyMark[p] == 2 || Sum().KingAskStep == 2 || LL() > 6 ||
        ourHcp() + SI().WHcpMin[p] >= 36) {
        return;
    }
    bool missing = false;
    for (int suit = Spades; suit >= Clubs; --suit) {
        if ((w.t == Notrump || ourLen(suit) > 0) && !holds(suit, me(), Ace) &&
            !holds(suit, p, Ace)) {
            missing = true;
        }
    }
    if (!missing) return;
    // The cap is the auction level, at least one, after our ace reply or a six bid without a void
    // answer. Otherwise a grand facing one defensive trick drops to six.
    if (inf.ReplyMark[me()] == 1 || (!inf.VoidAnswer && LL() == 6)) {
        w.level = std::min(w.level, std::max(LL(), 1));
    } else if (w.level == 7 && J().DefenderTricks == 1) {
        w.level = 6;
    }
}

// True when the judgement's ace asking will settle the slam, so the slam checks wait.
bool asksLater(const Work& w) {
    // Waits only while the auction is at most four of a suit and no four-club ask was made. With
    // plain ace asking (digit 0, or digit 1 in notrump or without a shown eight-card fit), clubs
    // need two aces and diamonds one. With key cards the trump king counts as an ace.
    const int t = w.t;
    if (Sum().FourClubAsk != 0) return false;
    if (!(LL() < 4 || (LL() == 4 && LS() < Notrump))) return false;
    const int digit = Engine.auction.ConventionDigits[0];
    const int key = Engine.auction.ConventionDigits[1];
    const int aces = ourAces();
    const bool plain = digit == 0 ||
                       (digit == 1 && (t == Notrump || wmin(t, me()) + wmin(t, pard()) < 8));
    if (plain) {
        if (t == Clubs) return aces >= 2;
        if (t == Diamonds) return aces >= 1;
        return true;
    }
    const int k = aces + (t <= Spades && holds(t, me(), King) ? 1 : 0);
    switch (t) {
        case Clubs: return key == 1 ? (k == 2 || k >= 4) : k >= 3;
        case Diamonds: return k >= 2;
        case Hearts: return k >= 2 || (k == 1 && holds(Hearts, me(), Queen));
        default: return true;
    }
}

int pairSuitControl(int suit) {
    return F().SuitControl[suit][me()] + F().SuitControl[suit][pard()];
}
int pairNotrumpControl(int suit) {
    return F().NotrumpControl[suit][me()] + F().NotrumpControl[suit][pard()];
}
bool seedCoin() {
    // Depends only on RSEED2, so one seed always gives the same slam decision.
    return (Engine.dealer.RSEED2 & 0x3000) == 0;  // one time in four
}

// The grand slam's checks; false when it fails.
bool grandSlamHolds(const Work& w) {
    // Counts top tricks. r is the unbroken run from rank 0 held between both hands, capped at the
    // longer hand. A suit whose pair length backs that run (12 with one, 10 with two, 8 with
    // three, 7 with four) counts the longer hand in full. Trumps count one more with nine and
    // three in each hand. Thirteen settle it.
    const int t = w.t, p = pard();
    int top = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const RankMask both = ourCards(suit) | cards(suit, p);
        const int h = std::max(ourLen(suit), pardLen(suit));
        const int c = pairLen(suit);
        int r = 0;
        while (r < 13 && (both & rankBit(r))) ++r;
        r = std::min(r, h);
        const bool runs = (c >= 12 && r >= 1) || (c >= 10 && r >= 2) || (c >= 8 && r >= 3) ||
                          (c >= 7 && r >= 4);
        if (runs) {
            top += h + (suit == t && c >= 9 && std::min(ourLen(suit), pardLen(suit)) >= 3 ? 1 : 0);
        } else {
            top += r;
        }
    }
    if (top >= 13) {
        J().Eval.TrickAdjust = 1;
        return true;
    }
    int halfLosers = 0;
    bool doubtful = false;
    for (int suit = 0; suit < 4; ++suit) {
        const int control = t == Notrump ? pairNotrumpControl(suit) : pairSuitControl(suit);
        // In a suit contract, our void without partner's notrump control of 3 fails the grand in
        // trumps. In a side suit it fails one time in four.
        if (t != Notrump && ourLen(suit) == 0 && F().NotrumpControl[suit][p] < 3) {
            if (suit == t) return false;
            if (seedCoin()) return false;
            continue;
        }
        // Six or more cards need control 4. Control 3 adds half losers, two for seven or more
        // cards; these are capped at one and forgiven one time in four. Shorter suits need control
        // 3.
        if (pairLen(suit) >= 6) {
            if (control >= 4) continue;
            if (control == 3) {
                halfLosers += pairLen(suit) == 6 ? 1 : 2;
                continue;
            }
            return false;
        }
        if (control < 3) return false;
    }
    if (halfLosers > 1) halfLosers = 1;
    if (halfLosers == 1 && seedCoin()) halfLosers = 0;
    // Trump doubt: nine or fewer cards need all of mask 0x7, ten or eleven need notrump control 4,
    // more need 3.
    if (t != Notrump) {
        const int fit = pairLen(t);
        const RankMask both = ourCards(t) | cards(t, p);
        if (fit <= 9) {
            doubtful = (both & 0x7) != 0x7;
        } else if (fit <= 11) {
            doubtful = pairNotrumpControl(t) != 4;
        } else {
            doubtful = pairNotrumpControl(t) < 3;
        }
    }
    const int agreed = SI().AgreedSuit;
    if (agreed <= Spades && agreed != t && !holds(agreed, me(), King) && !holds(agreed, p, King)) {
        return false;
    }
    // With no doubt and defenders' tricks other than one, the grand stands. Otherwise it needs
    // clean trumps or no agreed suit, FourNtStage 2 and an auction below six. Then kings decide:
    // two in clubs, one in diamonds.
    if (J().DefenderTricks != 1 && halfLosers == 0 && !doubtful) return true;
    const bool allowed = (t == Notrump || agreed > Spades || !doubtful) && Sum().FourNtStage == 2 &&
                         LL() < 6;
    if (!allowed) return false;
    int kings = 0;
    for (int suit = 0; suit < 4; ++suit) kings += holds(suit, me(), King);
    if (t == Clubs) return kings >= 2;
    if (t == Diamonds) return kings >= 1;
    return true;
}

// The slam checks: two defensive tricks or the grand slam's checks lower the level, a small
// slam needs its controls, and a five-level suit contract short of tricks needs controls too.
void slamChecks(Work& w) {
    // A small slam facing two defensive tricks drops to five. A failed grand drops to six and is
    // then checked as a small slam.
    auto& ev = J().Eval;
    const int t = w.t;
    if (w.level == 6 && J().DefenderTricks == 2) {
        w.level = 5;
        ev.TrickAdjust = -1;
        ev.Borderline = 7 - J().DefenderTricks == 5 ? 1 : 0;
    }
    if (w.level == 7 && !grandSlamHolds(w)) w.level = 6;
    if (w.level == 6) {
        int weak = 0;
        bool fails = false;
        // Each suit needs some control, and at most one may be weak: below 3, or in trumps below 4
        // unless it is 3 with twelve trumps.
        for (int suit = 0; suit < 4; ++suit) {
            int c;
            if (t == Notrump) {
                c = pairNotrumpControl(suit);
                if (c < 3) ++weak;
                if (c == 0) fails = true;
            } else if (suit == t) {
                c = pairNotrumpControl(suit);
                if (c == 0) fails = true;
                if (c < 4 && !(c == 3 && pairLen(suit) == 12)) ++weak;
            } else {
                c = pairSuitControl(suit);
                if (c == 0) fails = true;
                if (c < 3) ++weak;
            }
        }
        if (fails || weak > 1) w.level = 5;
    } else if (w.level == 5 && t != Notrump && J().DeclarerTricks < 11) {
        // Five of a suit short of eleven tricks stays only with three first-round controls, or two
        // first and two second. The trump thresholds drop when the pair holds the queen.
        int first = 0, second = 0;
        const RankMask both = ourCards(t) | cards(t, pard());
        const bool queen = both & rankBit(Queen);
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == t) {
                const int c = pairNotrumpControl(suit);
                if (c >= (queen ? 3 : 4)) {
                    ++first;
                } else if (queen ? (c >= 1 && c <= 2) : c == 3) {
                    ++second;
                }
            } else {
                const int c = pairSuitControl(suit);
                if (c >= 3) {
                    ++first;
                } else if (c >= 1) {
                    ++second;
                }
            }
        }
        if (first < 3 && !(first == 2 && second >= 2)) w.level = 4;
    }
}

// The game class of the level, then the margin and the point target.
void classAndMargins(Work& w) {
    auto& ev = J().Eval;
    const int t = w.t;
    // The class is the level's game bonus: seven, six, five in a minor, four or more in a major,
    // three or more in notrump, else 0. Notrump game is brought to three while the auction is
    // below five.
    int cls = 0;
    if (w.level >= 7) {
        cls = 7;
    } else if (w.level == 6) {
        cls = 6;
    } else if (w.level == 5 && isMinor(t)) {
        cls = 5;
    } else if (w.level >= 4 && isMajor(t)) {
        cls = 4;
    } else if (w.level >= 3 && t == Notrump) {
        cls = 3;
        if (LL() < 5) w.level = 3;
    }
    // Under a game force both class and level rise to game.
    if (forcing() == 2) {
        const int game = isMinor(t) ? 5 : isMajor(t) ? 4 : 3;
        if (cls < game && cls < 6) cls = game;
        w.level = std::max(w.level, game);
    }
    const int pairHcp = J().PairHcp;
    int margin, target;
    if (t == Notrump) {
        // Margin is points beyond the evaluation, and target adds the class's table value. Notrump
        // below four is retested from partner's minimum: below 23, three drops to two with no game
        // class; below 22, two drops to one; below 19, one drops to zero.
        margin = pairHcp + ourSurplus() - J().EvalPoints - ev.TrickAdjust;
        target = margin + notrumpTable(cls);
        if (w.level < 4) {
            const int p = pard();
            const int v = std::max(7 * std::max<int>(SI().WTpMin[p], 4) / 8,
                                   static_cast<int>(SI().WHcpMin[p])) +
                          ourHcp() + ourSurplus() + ev.TrickAdjust;
            if (w.level == 3 && LL() < 3 && v < 23) {
                w.level = 2;
                cls = 0;
                target = 0;
            } else if (w.level == 2 && v < 22) {
                w.level = 1;
            } else if (w.level == 1 && LL() < 2 && v < 19) {
                w.level = 0;
            }
        }
    } else {
        // Support is adjusted as in suitPoints. A positive margin with no trick adjustment, where
        // the tricks cover the level, loses one point from both margin and target.
        int support = J().SupportPoints;
        if (ourLen(t) < 3) {
            if (ourLen(t) == 2) support -= w.ourShort / 2;
        } else if (ourSurplus() <= 0 && ourDp() != 0) {
            support += F().HonourAdjust[me()];
        }
        margin = pairHcp - J().EvalPoints + support - ev.TrickAdjust - F().HcpUpgraded +
                 F().TpUpgraded;
        target = margin + suitTable(cls);
        if (margin > 0 && ev.TrickAdjust == 0 && w.level <= J().DeclarerTricks - 6) {
            --margin;
            --target;
        }
    }
    ev.Level = static_cast<std::int8_t>(std::clamp(w.level, -2, 7));
    ev.GameClass = static_cast<std::uint8_t>(cls);
    ev.Margin = static_cast<std::int16_t>(margin);
    ev.Target = static_cast<std::int16_t>(target);
}

}  // namespace

// Runs only partnerEstimates, leaving PairHcp and PairShape set for the strain.
void PairEstimates(int strain) {
    Work w;
    w.t = strain;
    partnerEstimates(w);
}

void StrainTrickCount(int strain, int level) {
    // Declarer is the first seat of our side in the record to have called this strain, else us.
    // EngineContract is overwritten too.
    const int us = me();
    int declarer = us;
    const auto& rec = Rec();
    for (int i = 0; i < rec.CallCount; ++i) {
        if (sideOf(rec.CallSeat[i]) == sideOf(us) && rec.CallKind[i] == strain) {
            declarer = rec.CallSeat[i] & 3;
            break;
        }
    }
    level = std::clamp(level, 1, 7);
    Engine.auction.EngineContract = ContractRecord{static_cast<std::uint8_t>(declarer),
                                                   static_cast<std::uint8_t>(strain),
                                                   static_cast<std::uint8_t>(level), 0};
    SearchSetup setup;
    setup.hands = Engine.deals.WorkDeal.Deal;
    setup.strain = strain;
    setup.leader = NextSeat[declarer];
    setup.contract = SearchContract{static_cast<std::uint8_t>(declarer),
                                    static_cast<std::uint8_t>(level), 0};
    auto& params = Engine.levels.Parameters;
    // One ply deeper in notrump, within kMaxDepthLimit.
    const int depth = std::max<int>(params.BidSearchDepth, 1) + (strain == Notrump ? 1 : 0);
    setup.depthLimit = std::min(depth, kMaxDepthLimit);
    auto& search = Engine.search;
    search.ShownOut = SuitSeatBytes{};
    search.SuitKnowledge = {};
    // A failed setup scores 0 declarer tricks against 13, which makes trickCorrection lower the
    // level.
    if (!PrepareSearch(search, Engine.levels, setup)) {
        J().DeclarerTricks = 0;
        J().DefenderTricks = 13;
        return;
    }
    // The Level parameter is zeroed only for this search and restored after it.
    const std::uint8_t levelByte = params.Level;
    params.Level = 0;
    SearchTricks();
    params.Level = levelByte;
    // The root line's trick values: the opening leader's side leads the first trick, the
    // declaring side is the other side.
    const SearchResult& root = search.trick.PlyBest[0];
    J().DefenderTricks = root.LeadSide.Value;
    J().DeclarerTricks = root.OtherSide.Value;
}

void StrainEvaluation() {
    // Eval is cleared first because the steps set only some of its fields. The trick check runs
    // only for levels of zero or more, and the slam checks wait when ace asking will settle the
    // slam.
    Work w;
    w.t = J().StrainUnderTest;
    J().Eval = StrainEval{};
    partnerEstimates(w);
    if (w.t == Notrump) {
        notrumpPoints(w);
    } else {
        suitPoints(w);
    }
    if (w.level >= 0) trickCorrection(w);
    missingAce(w);
    if (!asksLater(w)) slamChecks(w);
    classAndMargins(w);
}

}  // namespace quorvel::engine
