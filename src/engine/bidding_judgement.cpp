// The bidding judgement: a fixed decision procedure that chooses a call for the seat to call
// on one complete deal (WorkDeal). This file holds its entry, the continuation after our
// reply to partner's 4NT, the best fit at high levels, partner's slam bid and the choice of
// the candidate strain; the comparison and the calls follow in their own files.
#include "engine/bidding_judgement.h"

#include "engine/auction_summary.h"
#include "engine/judgement_predicates.h"
#include "engine/judgement_stages.h"
#include "engine/strain_evaluation.h"

namespace quorvel::engine {
namespace judge {

// A bid kind (Notrump or below) with a level outside 1 to 7 becomes a pass, so a step such as LS()
// + 2 at a level past seven cannot produce a bid. Any other kind is stored with level 0, since
// only bids carry a level.
void setCall(int kind, int level) {
    auto& call = Engine.auction.CurrentCall;
    if (kind <= Notrump && (level > 7 || level < 1)) {
        call = Call{KindPass, 0};
        return;
    }
    call = Call{static_cast<std::uint8_t>(kind),
                static_cast<std::uint8_t>(kind <= Notrump ? level : 0)};
}

// A function-local static, so one instance is built on first use and shared by every caller. When
// its evaluate hook is set, it takes the place of StrainEvaluation.
JudgementSeams& judgementSeams() {
    static JudgementSeams seams;
    return seams;
}

// FitAssessment runs before the hook check, so FitClass and FitUncertain describe this strain
// whether the hook or StrainEvaluation supplies Eval.
void evaluateStrain(int strain) {
    FitAssessment(strain);
    if (judgementSeams().evaluate) return judgementSeams().evaluate(strain);
    StrainEvaluation();
}

// Snapshot of the current strain's evaluation. It must run right after evaluateStrain(strain),
// because it copies whatever Eval and fit fields are current at that moment.
void saveCandidate(int strain) {
    auto& j = J();
    j.CandidateStrain = static_cast<std::uint8_t>(strain);
    j.CandidateEval = j.Eval;
    j.CandidateFitClass = j.FitClass;
    j.CandidateFitUncertain = j.FitUncertain;
}

// Restores Eval from the snapshot but recomputes the fit fields by rerunning FitAssessment on the
// saved strain; the saved fit class and uncertainty are not copied back. This assumes
// CandidateStrain was set by saveCandidate and not left at setup's 255.
void restoreCandidate() {
    auto& j = J();
    j.Eval = j.CandidateEval;
    FitAssessment(j.CandidateStrain);
}

namespace {

// The entry's working values.
void setup() {
    auto& j = J();
    // AuctionSummary runs first, because the later steps here, and every stage after setup, read
    // Sum().
    AuctionSummary();
    j.NewSuitFlag = 0;
    j.ReducedFlag = 0;
    j.AlternativeCall = Call{KindPass, 0};
    Engine.auction.CurrentCall = Call{KindPass, 0};
    j.NotrumpPlayable = 1;
    j.StopperGaps = 0;
    j.TakeoutFirstChecks = 0;
    j.TakeoutFits = 0;
    j.DefenceMargin = 0;
    Engine.auction.ReplyKind = 0;
    Engine.auction.AceAskingBid = 0;
    // 255 marks that no candidate has been saved yet.
    j.CandidateStrain = 255;
    j.RememberedMajor = 0;
    // -4 marks that notrump has not been evaluated; takeFoundStrain checks for this value before
    // comparing levels with notrump.
    j.NotrumpLevel = -4;
    j.ExcludedStrain = NoStrain;
    j.BestFit = NoStrain;
    j.OurAces = j.OurKings = j.PairAces = j.PairKings = 0;
    // Counts aces and kings over the four suits, for our hand alone and for the pair; each holds()
    // result is added as a count.
    for (int suit = 0; suit < 4; ++suit) {
        j.OurAces += holds(suit, me(), Ace);
        j.OurKings += holds(suit, me(), King);
        j.PairAces += holds(suit, me(), Ace) + holds(suit, pard(), Ace);
        j.PairKings += holds(suit, me(), King) + holds(suit, pard(), King);
    }
    PairEstimates(Spades);
    j.OwnLongSuit = NoStrain;
    // Scans from spades down, so OwnLongSuit is the highest-ranking suit where we hold five or
    // more cards and whose SuitOwner mark is not 1.
    for (int suit = Spades; suit >= Clubs; --suit) {
        if (ourLen(suit) >= 5 && Sum().SuitOwner[suit] != 1) {
            j.OwnLongSuit = static_cast<std::uint8_t>(suit);
            break;
        }
    }
}

// After our reply to partner's 4NT. True when the call is made.
bool afterOurReply() {
    const auto& sum = Sum();
    // Applies only when the 4NT sequence is at stage 3, partner made the last call, and the
    // auction is at the five level.
    if (!(sum.FourNtStage == 3 && lastSeat() == pard() && LL() == 5)) return false;
    auto& j = J();
    if (sum.ReplyCode == 3 || sum.ReplyCode == 4) {
        // Falls back to the last bid's strain when no agreed suit is recorded. If that strain is
        // notrump, both length tests below are skipped.
        const int agreed = SI().AgreedSuit <= Spades ? SI().AgreedSuit : LS();
        const bool queen = agreed <= Spades && holds(agreed, me(), Queen);
        const int next = LS() + 1;
        // Bids the next strain at the five level unless we hold the queen of the agreed suit, we
        // hold 9+ cards in it, or the fit count is 10+. In any of those cases the bid is two
        // strains up. For example, with an agreed suit at an 8-card length, fitCount 9 and no
        // queen, the bid is one step.
        if (!queen && (agreed > Spades || ourLen(agreed) < 9) &&
            (agreed > Spades || fitCount(agreed) < 10)) {
            setCall(next, 5);
        } else {
            setCall(LS() + 2, 5);
        }
        Engine.auction.ReplyKind = 3;
        return true;
    }
    const int t = LS();
    if (t <= Spades && sum.ReplyCode != 5 && sum.ReplyCode != 6) {
        // Either hand has shown three or more cards in partner's suit. With no aces we pass.
        // Otherwise the first suit we are void in, scanning from spades down, decides the call,
        // and with no void we pass.
        if (wmin(t, me()) >= 3 || wmin(t, pard()) >= 3) {
            if (j.OurAces == 0) {
                pass();
                return true;
            }
            for (int suit = Spades; suit >= Clubs; --suit) {
                if (ourLen(suit) != 0) continue;
                // In that void suit, we pass when our shown maximum is 0 or partner has shown four
                // or more cards; otherwise we bid six of partner's suit.
                if (wmax(suit, me()) == 0 || wmin(suit, pard()) >= 4) {
                    pass();
                } else {
                    setCall(t, 6);
                }
                return true;
            }
            pass();
            return true;
        }
        bool void_ = false;
        for (int suit = 0; suit < 4; ++suit) void_ = void_ || ourLen(suit) == 0;
        // Without a known fit, we bid 5NT unless we are short of our shown point minimum by more
        // than two and also hold a void. In that case nothing is bid here and the judgement
        // continues.
        if (ourHcp() + 2 >= SI().WHcpMin[me()] || !void_) {
            setCall(Notrump, 5);
            return true;
        }
    }
    return false;
}

// The best fit when the auction is at the four level or higher.
void bestFitHigh() {
    auto& j = J();
    j.BestFit = NoStrain;
    // Below the four level BestFit stays NoStrain, and the stored length and uncertainty are not
    // updated.
    if (LL() < 4) return;
    int bestLength = 0, bestUncertain = 1, bestDiff = 13;
    for (int suit = Spades; suit >= Clubs; --suit) {
        if (pairLen(suit) < 8) continue;
        // evaluateStrain overwrites Eval and the fit fields on every pass of this loop. Afterwards
        // they describe the last suit evaluated, which is not necessarily BestFit.
        evaluateStrain(suit);
        if (j.FitClass != 3) continue;
        // A suit counts only if it can be played above the current level or ranks at or above the
        // last bid's strain.
        if (!(j.Eval.Level > LL() || suit >= LS())) continue;
        const int diff = std::abs(ourLen(suit) - pardLen(suit));
        bool take = false;
        if (j.BestFit == NoStrain) {
            take = true;
        } else if (isMajor(j.BestFit) && isMinor(suit)) {
            take = pairLen(suit) >= bestLength + 2;
        } else if (j.FitUncertain != bestUncertain) {
            take = j.FitUncertain < bestUncertain;
        } else if (pairLen(suit) != bestLength) {
            take = pairLen(suit) > bestLength;
        } else {
            take = diff < bestDiff;
        }
        if (take) {
            j.BestFit = static_cast<std::uint8_t>(suit);
            bestLength = pairLen(suit);
            bestUncertain = j.FitUncertain;
            bestDiff = diff;
        }
    }
    j.BestFitLength = static_cast<std::uint8_t>(bestLength);
    j.BestFitUncertain = static_cast<std::uint8_t>(bestUncertain);
}

// Partner bid a slam. True when the call is made.
bool partnersSlam() {
    const auto& j = J();
    // Continues only when there is no best fit, or the best fit ranks at or below partner's
    // strain.
    if (!(j.BestFit == NoStrain || j.BestFit <= LS())) return false;
    if (Sum().FiveNtPosition != 0 || LL() < 6 || lastSeat() != pard() || forcing() == 1) return false;
    // A small slam is left to this stage only when the pair holds fewer than 37 points; a grand
    // slam is handled here at any strength.
    if (!(LL() == 7 || j.PairHcp < 37)) return false;
    // When our best fit is partner's slam strain, the level is re-checked by levelCorrections.
    // Otherwise we pass.
    if (j.BestFit == LS()) {
        evaluateStrain(LS());
        levelCorrections();
    } else {
        pass();
    }
    return true;
}

// The threshold of NewLongSuit at the level of the last bid: one higher at the two and
// three levels when the last bid's strain ranks high (for the majors' rule spades or
// notrump, for the minors' diamonds or above).
int longSuitThreshold(bool majors) {
    // Worked values: majors over 2S give 2 and over 2H give 1; minors over 3D give 3 and over 3C
    // give 2; the one level gives 1; the four level and above give 3.
    if (LL() >= 4) return 3;
    const bool high = majors ? (LS() == Spades || LS() == Notrump) : LS() >= Diamonds;
    if (LL() == 3) return high ? 3 : 2;
    if (LL() == 2) return high ? 2 : 1;
    return 1;
}

void noFitRoute();

// The strain ranking: the agreed suit when it is long enough, else the better major, then the
// better minor, by how sure and how long each fit is; with no suit scored, noFitRoute.
void strainRanking() {
    auto& j = J();
    const int agreed = SI().AgreedSuit;
    // The agreed suit is taken directly when the pair holds nine or more cards in it, or when no
    // suit is longer.
    if (agreed <= Spades) {
        bool longer = false;
        for (int suit = 0; suit < 4; ++suit) longer = longer || pairLen(suit) > pairLen(agreed);
        if (pairLen(agreed) >= 9 || !longer) return candidateComparison(agreed);
    }
    auto score = [&](int suit) {
        // Returns -1 for a suit marked as theirs where partner has shown fewer than four cards. It
        // also returns -1 unless partner has shown five or more, or we hold more than two cards
        // (opposite four) or more than three (otherwise). Calling FitAssessment here changes the
        // judgement's fit fields as a side effect.
        const bool theirSuit = Sum().SuitOwner[suit] == 1 && wmin(suit, pard()) < 4;
        if (theirSuit) return -1;
        const int pm = wmin(suit, pard());
        if (!(pm >= 5 || ourLen(suit) > (pm == 4 ? 2 : 3))) return -1;
        FitAssessment(suit);
        if (j.FitClass == 3) return j.FitUncertain ? 2 : 3;
        if (isMajor(suit)) {
            const bool minorLonger = pairLen(Clubs) >= pairLen(suit) + 2 ||
                                     pairLen(Diamonds) >= pairLen(suit) + 2;
            return pairLen(suit) >= 8 && !minorLonger ? 1 : 0;
        }
        return pairLen(suit) >= 9 ? 1 : 0;
    };
    auto better = [&](int a, int b, int sa, int sb, bool majors) {
        // True when a ranks before b.
        if (sa != sb) return sa > sb;
        // Pair length counts in this comparison only when we hold more cards than we have shown,
        // so a suit with no unshown length compares as 0.
        const int la = ourLen(a) > wmin(a, me()) ? pairLen(a) : 0;
        const int lb = ourLen(b) > wmin(b, me()) ? pairLen(b) : 0;
        if (la != lb) return la > lb;
        const int ua = std::max(ourLen(a), wmin(a, me())) + wmin(a, pard());
        const int ub = std::max(ourLen(b), wmin(b, me())) + wmin(b, pard());
        if (ua != ub) return ua > ub;
        if (fitCount(a) != fitCount(b)) return fitCount(a) > fitCount(b);
        if (pairLen(a) != pairLen(b)) return pairLen(a) > pairLen(b);
        const int lower = majors ? Hearts : Clubs;
        // This test applies when exactly one suit of the pair holds seven or more of our cards;
        // that suit ranks first.
        if ((ourLen(lower) >= 7) != (ourLen(lower == a ? b : a) >= 7)) {
            return ourLen(a) >= 7;
        }
        const int sa2 = std::min(ourLen(a), pardLen(a)), sb2 = std::min(ourLen(b), pardLen(b));
        if (sa2 != sb2) return sa2 > sb2;
        if (LS() == a || LS() == b) return LS() == a;
        const auto& first = majors ? Sum().OurMajors : Sum().OurMinors;
        if (first[0] == a || first[0] == b) return first[0] == a;
        const int high = majors ? Spades : Diamonds;
        const int low = majors ? Hearts : Clubs;
        // In the final tie-break, the higher suit wins when we hold five or more cards in the
        // lower suit, and the lower suit wins otherwise.
        const int pick = ourLen(low) >= 5 ? high : low;
        return pick == a;
    };
    const int sh = score(Hearts), ss = score(Spades);
    const int major = better(Spades, Hearts, ss, sh, true) ? Spades : Hearts;
    const int majorScore = major == Spades ? ss : sh;
    const int sc = score(Clubs), sd = score(Diamonds);
    const int minor = better(Diamonds, Clubs, sd, sc, false) ? Diamonds : Clubs;
    const int minorScore = minor == Diamonds ? sd : sc;
    // A positive major score wins over any minor score. For example, hearts scoring 1 beats clubs
    // scoring 3.
    if (majorScore > 0) return candidateComparison(major);
    if (minorScore > 0) return candidateComparison(minor);
    noFitRoute();
}

// The notrump route; false when the long-suit search follows.
bool notrumpRoute() {
    auto& j = J();
    evaluateStrain(Notrump);
    // NotrumpLevel is recorded even when this route fails, so that takeFoundStrain can weigh
    // notrump against the suit the search finds.
    j.NotrumpLevel = j.Eval.Level;
    const int level = j.Eval.Level;
    // Notrump is accepted when its level reaches the current level, or when the pair holds 29+
    // points at the five level. It is also accepted when one level plus the borderline margin
    // closes the gap, in a notrump auction or a forcing one at the three level or lower. Example:
    // level 2, Borderline 1 and LL 4 give 4, which is enough over notrump.
    const bool ok = level >= LL() || (j.PairHcp >= 29 && LL() == 5) ||
                    (level + 1 + j.Eval.Borderline >= LL() &&
                     (LS() == Notrump || (LL() <= 3 && (forcing() == 1 || forcing() == 2))));
    if (!ok) return false;
    levelCorrections();
    return true;
}

// The strain found by the search, against notrump.
void takeFoundStrain(int strain) {
    auto& j = J();
    evaluateStrain(strain);
    const int ln = j.NotrumpLevel;
    bool useNt = false;
    if (ln != -4) {
        // At the three level, notrump replaces a suit ranking below the last strain when it plays
        // as high as the suit plus the suit's borderline margin.
        if (LL() == 3 && strain < LS() && ln >= j.Eval.Level + j.Eval.Borderline) useNt = true;
        const bool partnerNt = lastSeat() == pard() && LS() == Notrump;
        if (((LL() == 3 && ln == 2) || partnerNt) && ln >= j.Eval.Level) useNt = true;
    }
    // Notrump is re-evaluated here so that Eval holds notrump's values when levelCorrections runs.
    if (useNt) evaluateStrain(Notrump);
    levelCorrections();
}

// The long-suit search; NoStrain when nothing was found.
int longSuitSearch() {
    auto& j = J();
    int best = NoStrain;
    std::array<int, 4> bestKeys{};
    for (int suit = Spades; suit >= Clubs; --suit) {
        // When our shown total points reach six, suits where either opponent has shown three or
        // more cards are skipped, except the excluded strain.
        if (SI().WTpMin[me()] >= 6 && suit != j.ExcludedStrain &&
            (wmin(suit, lho()) >= 3 || wmin(suit, rho()) >= 3)) {
            continue;
        }
        const int pl = pairLen(suit);
        if (pl <= 6) continue;
        // Suits are scanned from spades down, so the highest-ranking 9-card fit returns at once,
        // before any ranking by keys.
        if (pl >= 9) return suit;
        const int n = ourLen(suit), extra = n - wmin(suit, me());
        bool accepted;
        if (n >= 5 && (fitCount(suit) >= 7 || extra >= 2 || ourQuality(suit) >= 4 ||
                       (isMajor(suit) && ourQuality(suit) >= 3 && extra > 0))) {
            accepted = true;
        } else {
            const int pm = wmin(suit, pard());
            accepted = pm > 4 || (pm >= 3 && (pl == 8 || fitCount(suit) >= 7));
        }
        if (!accepted) continue;
        // The keys compare lexicographically through std::array's operator>: pair length first,
        // then the fit count (plus one when partner has shown none but holds two or more), then
        // whether partner's length is unsettled, then the longer hand.
        const std::array<int, 4> keys = {
            pl, fitCount(suit) + (wmin(suit, pard()) == 0 && pardLen(suit) >= 2 ? 1 : 0),
            wmin(suit, pard()) < wmax(suit, pard()) ? 1 : 0, std::max(n, pardLen(suit))};
        // Once the best suit ranks at or above the last strain, a suit below it cannot replace it.
        if (best != NoStrain && suit < LS() && best >= LS()) continue;
        if (best == NoStrain || keys > bestKeys) {
            best = suit;
            bestKeys = keys;
        }
    }
    return best;
}

// The passes over the suits, each a looser test of length, from the last bid's suit upwards.
int passSweeps() {
    auto& j = J();
    // Each sweep starts at the last bid's suit (clubs after notrump) and wraps round through the
    // four suits by index modulo 4.
    const int start = LS() == Notrump ? Clubs : LS();
    auto test = [&](int pass, int suit) {
        const int n = ourLen(suit), pl = pairLen(suit), extra = n - wmin(suit, me());
        switch (pass) {
            case 0: return isMajor(suit) && fitCount(suit) >= 7 && extra > 0;
            case 1:
                return suit == LS() && wmin(suit, me()) >= 3 && wmin(suit, pard()) >= 3 && pl >= 7;
            case 2: return pl >= 7 && n >= 4 && extra > 0;
            case 3: return pl >= 7 && ((wmin(suit, pard()) >= 3 && n >= 3) || n >= 5);
            case 4: return pl >= 7 && n >= 4;
            case 5: return pl >= 8;
            case 6: return pl >= 7;
            default: return pl >= 6;
        }
    };
    auto sweep = [&](int pass, bool skip) {
        for (int i = 0; i < 4; ++i) {
            const int suit = (start + i) % 4;
            if (skip && suit != j.ExcludedStrain &&
                (wmin(suit, lho()) >= 3 || wmin(suit, rho()) >= 3)) {
                continue;
            }
            if (test(pass, suit)) return suit;
        }
        return static_cast<int>(NoStrain);
    };
    // Passes 0 to 6 run first with the opponents' length skip. After them, with shown points of
    // five or fewer, the same passes run again without the skip; otherwise one last pass with the
    // skip accepts any 6-card pair length.
    for (int pass = 0; pass <= 6; ++pass) {
        const int found = sweep(pass, true);
        if (found != NoStrain) return found;
    }
    if (SI().WTpMin[me()] <= 5) {
        for (int pass = 0; pass <= 6; ++pass) {
            const int found = sweep(pass, false);
            if (found != NoStrain) return found;
        }
    } else {
        const int found = sweep(7, true);
        if (found != NoStrain) return found;
    }
    return NoStrain;
}

// No suit scored: notrump when the pair is strong enough or the suits are stopped, else the
// long-suit search, partner's major opening and the passes over the suits; a suit of theirs
// left unstopped may mean a pass.
void noFitRoute() {
    auto& j = J();
    bool route = false;
    // The notrump route opens directly at 37+ pair points, or when stp() holds and the opponents
    // have not been active. Otherwise the stopper check below decides.
    if (j.PairHcp >= 37 || (stp() && !Sum().OppActive)) {
        route = true;
    } else {
        NoTrumpStoppers();
        const int gaps = j.StopperGaps;
        if (gaps == 0) {
            route = true;
        } else if (gaps == 2) {
            // With exactly two gaps, notrump is tried only when partner's last bid was 3NT and our
            // distribution points are at most four.
            route = lastSeat() == pard() && LS() == Notrump && LL() == 3 && ourDp() <= 4;
        } else if (StopperGapPass()) {
            return pass();
        }
        // Partner's distribution points are those of partner's hand in the deal.
        if (!route) {
            // This second test can succeed only with exactly two stopper gaps: no 7-card major fit
            // and both hands at two distribution points or fewer.
            route = fitCount(Hearts) < 7 && fitCount(Spades) < 7 && ourDp() <= 2 &&
                    F().HandDp[pard()] <= 2 && j.StopperGaps == 2;
        }
    }
    if (route && notrumpRoute()) return;
    // ExcludedStrain exempts the last strain from the opponents' length skip in both searches, but
    // only when our side bid last and DoubleState is 1.
    j.ExcludedStrain = ourSideBidLast() && Sum().DoubleState == 1 ? LS() : NoStrain;
    int found = longSuitSearch();
    if (found == NoStrain) {
        // With nothing found, both hands without distribution points and stp() holding, notrump is
        // played unless the auction is at the four level.
        if (ourDp() == 0 && F().HandDp[pard()] == 0 && stp() && LL() != 4) {
            evaluateStrain(Notrump);
            return levelCorrections();
        }
        const auto& opening = SI().OpeningBid;
        // The fallback is partner's major opening, when it ranks at or above the last strain and
        // the fit count is seven or more.
        if (opening.Seat == pard() && isMajor(opening.Strain) && opening.Strain >= LS() &&
            fitCount(opening.Strain) >= 7) {
            found = opening.Strain;
        }
    }
    if (found == NoStrain) found = passSweeps();
    if (found == NoStrain) {
        evaluateStrain(Notrump);
        return levelCorrections();
    }
    takeFoundStrain(found);
}

// Auctions below four hearts.
void lowAuction() {
    auto& j = J();
    for (int suit : {Spades, Hearts}) {
        FitAssessment(suit);
        // A sure fit in either major sends the whole choice to strainRanking before any new-suit
        // test.
        if (j.FitClass == 3) return strainRanking();
    }
    for (int suit : {Spades, Hearts}) {
        if (NewLongSuit(suit, longSuitThreshold(true))) return candidateComparison(suit);
    }
    FitAssessment(Diamonds);
    const bool diamondsUncertain = j.FitUncertain != 0;
    FitAssessment(Clubs);
    const bool clubsUncertain = j.FitUncertain != 0;
    // Both minors must be uncertain fits to reach this test. Diamonds is taken as a new four-card
    // suit only when clubs is not also a new long suit. In that case NewSuitFlag ends at 1;
    // otherwise it is cleared and the major four-card tests follow.
    if (diamondsUncertain && clubsUncertain) {
        if (NewFourCardSuit(Diamonds)) {
            j.NewSuitFlag = 0;
            // Clubs here take the majors' threshold, as the long majors before them did.
            if (!NewLongSuit(Clubs, longSuitThreshold(true))) {
                j.NewSuitFlag = 1;
                return candidateComparison(Diamonds);
            }
        }
        for (int suit : {Hearts, Spades}) {
            if (NewFourCardSuit(suit)) return candidateComparison(suit);
        }
    }
    const int rebidThreshold = LL() >= 4 ? 4 : 3;
    // The first long rebid major, hearts before spades, is remembered but not yet taken, so the
    // tests of support and minor fits below still come first.
    for (int suit : {Hearts, Spades}) {
        if (LongSuitRebid(suit, rebidThreshold)) {
            j.RememberedMajor = static_cast<std::uint8_t>(suit);
            break;
        }
    }
    if (UnshownSupport(Spades) || UnshownSupport(Hearts) ||
        (lastSeat() == pard() && LS() == Notrump)) {
        return strainRanking();
    }
    for (int suit : {Diamonds, Clubs}) {
        FitAssessment(suit);
        if (j.FitClass == 3) return strainRanking();
    }
    if (LL() == 4 && LS() == Diamonds) return strainRanking();
    for (int suit : {Diamonds, Clubs}) {
        if (NewLongSuit(suit, longSuitThreshold(false))) return candidateComparison(suit);
    }
    for (int suit : {Clubs, Diamonds}) {
        if (NewFourCardSuit(suit)) return candidateComparison(suit);
    }
    if (j.RememberedMajor == 0) {
        // A minor rebid is looked for only when no major was remembered. The remembered major is
        // otherwise taken after the minor tests fail.
        const int threshold = LL() >= 3 ? 4 : 3;
        for (int suit : {Clubs, Diamonds}) {
            if (LongSuitRebid(suit, threshold)) {
                j.NewSuitFlag = 1;
                return candidateComparison(suit);
            }
        }
    }
    if (j.RememberedMajor != 0) {
        j.NewSuitFlag = 1;
        return candidateComparison(j.RememberedMajor);
    }
    strainRanking();
}

// The candidate strain.
void chooseCandidate() {
    auto& j = J();
    // bestFitHigh runs before this, so a best fit found at the four level or higher goes straight
    // to the comparison.
    if (j.BestFit != NoStrain) return candidateComparison(j.BestFit);
    if (LL() > 4 || (LL() == 4 && LS() >= Hearts)) {
        if (LS() == Notrump) return strainRanking();
        const int t = LS();
        const int pm = wmin(t, pard());
        // Partner has shown seven or more cards in the last strain, or six with quality 6. That
        // suit is taken unless another suit has a greater fit count, or an equal count with better
        // quality than partner's.
        if (pm >= 7 || (pm == 6 && quality(t, pard()) == 6)) {
            bool other = false;
            for (int suit = 0; suit < 4; ++suit) {
                if (suit == t) continue;
                if (fitCount(suit) > pm ||
                    (fitCount(suit) == pm && ourQuality(suit) > quality(t, pard()))) {
                    other = true;
                }
            }
            if (!other) return candidateComparison(t);
        }
        return strainRanking();
    }
    lowAuction();
}

}  // namespace

// Outside the anonymous namespace, so code beyond this file can rerun the strain ranking.
void rankStrainsAgain() {
    strainRanking();
}

}  // namespace judge

void BiddingJudgement() {
    using namespace judge;
    // The order matters. setup resets the working values and builds the summary. bestFitHigh must
    // run before partnersSlam and chooseCandidate, because both read BestFit.
    setup();
    if (aceAskReply()) return;
    if (afterOurReply()) return;
    bestFitHigh();
    if (partnersSlam()) return;
    chooseCandidate();
    // A 4C or 5C of ours now would ask for aces or kings.
    const auto& sum = Sum();
    // Each early return above skips this line, leaving AceAskingBid at the 0 that setup stored.
    Engine.auction.AceAskingBid = sum.FourClubState == 1 || sum.FourClubAsk != 0 ? 1 : 0;
}

}  // namespace quorvel::engine
