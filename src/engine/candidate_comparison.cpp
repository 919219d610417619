// The judgement's second stage: the candidate strain is evaluated and compared with the other
// suits, a new suit is re-examined, notrump is weighed against the suit, and the level of the
// strain finally chosen is corrected for weak trumps before the call stage.
#include "engine/judgement_predicates.h"
#include "engine/judgement_stages.h"
#include "engine/strain_evaluation.h"

namespace quorvel::engine::judge {
namespace {

struct Candidate {
    int c = 0;
    StrainEval ev;
    int fitClass = 0, uncertain = 1;
};

Candidate current() {
    Candidate k;
    k.c = J().CandidateStrain;
    k.ev = J().CandidateEval;
    k.fitClass = J().CandidateFitClass;
    k.uncertain = J().CandidateFitUncertain;
    return k;
}

bool weakTrumps(int c) {
    const int n = ourLen(c), q = ourQuality(c);
    return ((n == 4 || n == 5) && q <= 1) || (n >= 6 && q <= 2);
}

bool certainFit(int cls, int uncertain) {
    return cls == 3 && uncertain == 0;
}

// A notrump bid made by another seat than ours.
bool notrumpByAnother() {
    for (int i = 0; i < Rec().CallCount; ++i) {
        if (Rec().CallKind[i] == Notrump && (Rec().CallSeat[i] & 3) != me()) return true;
    }
    return false;
}

void noTrumpCheck();
void stopperCheck();
void noTrumpEvaluation();
void newSuitReexamination();

// The length test on the fit counts: the longer fit wins, except where at the level of the
// class the last bid's strain lies between the two suits (only the higher one then reaches
// it); equal counts go to the last bid's strain, else to the higher suit.
bool lengthTest(int s, int c, int cs) {
    const int fs = fitCount(s), fc = fitCount(c);
    if (fs > fc) {
        return !(s < c && cs == LL() && LS() > s && LS() <= c);
    }
    if (fs < fc) {
        return s > c && cs == LL() && LS() > c && LS() <= s;
    }
    if (LS() == s) return true;
    if (LS() == c) return false;
    return s > c;
}

// The class rules, the level tests and the final test for one examined suit: true replaces
// the candidate.
bool replaces(const Candidate& k, int s, const StrainEval& es, int fs, int us) {
    const int c = k.c;
    const int cc = k.ev.GameClass, lc = k.ev.Level;
    const int cs = es.GameClass, ls = es.Level;
    // The level tests: T1 replaces at the candidate's level or higher, T2 only higher, T3 two
    // levels higher.
    enum Test { T1, T2, T3 } test;
    const bool sReaches = reaches(ls, s), cReaches = reaches(lc, c);
    if ((cs != 0 && sReaches) || (cc != 0 && cReaches)) {
        if (cc == 0) return true;
        if (cs == 0) return false;
        if (cs >= 6) {
            if (cs > cc) return true;
            if (cs < cc) return false;
        } else if (cc >= 6) {
            return false;
        }
        if (cc == 4 && cs == 5 && (LL() < 4 || (LL() == 4 && c >= LS()))) {
            test = T3;
        } else if (s > c) {
            test = T2;
        } else {
            test = s < LS() ? T3 : T2;
        }
    } else if (s > c) {
        test = c < LS() && s > LS() ? T1 : (us < k.uncertain ? T1 : T2);
    } else {
        test = s < LS() && c >= LS() ? T3 : (us < k.uncertain ? T1 : T2);
    }
    const bool passed = test == T1 ? ls >= lc : test == T2 ? ls > lc : ls > lc + 1;
    if (passed) return true;
    // The final test, when the level test failed: the suit that alone reaches the last bid,
    // else by the class the fit test or the length test.
    if (sReaches && !cReaches) return true;
    if (cReaches && !sReaches) return false;
    auto fitTest = [&] {
        const bool cCertain = certainFit(k.fitClass, k.uncertain);
        const bool sCertain = certainFit(fs, us);
        if (cCertain) return sCertain ? lengthTest(s, c, cs) : false;
        if (sCertain) return true;
        return lengthTest(s, c, cs);
    };
    if (cs == 5 && isMajor(c)) {
        if (LL() > 5) return false;
        if (LL() == 5) return LS() > s ? false : fitTest();
        if (LL() == 4) return LS() > c ? fitTest() : false;
        return false;
    }
    if (cs == 6 || cs == 7) return lengthTest(s, c, cs);
    return false;
}

// The comparison with the other suits; the first suit that replaces the candidate ends it.
void comparison() {
    auto& j = J();
    Candidate k = current();
    FitAssessment(k.c);
    k.fitClass = j.FitClass;
    k.uncertain = j.FitUncertain;
    j.CandidateFitClass = j.FitClass;
    j.CandidateFitUncertain = j.FitUncertain;
    for (int s = Spades; s >= Clubs; --s) {
        if (s == k.c) continue;
        FitAssessment(s);
        const int fs = j.FitClass, us = j.FitUncertain;
        bool examined;
        if (k.fitClass == 3) {
            examined = fs == 3 && us <= k.uncertain;
        } else {
            examined = (ourLen(s) >= 6 && pairLen(s) >= 9 && pairQuality(s) >= 4) ||
                       (fs >= 2 && pairLen(s) >= 7);
        }
        if (!examined) continue;
        evaluateStrain(s);
        const StrainEval es = j.Eval;
        // The reply rule, and a minor's part score against a major game.
        const int c = k.c;
        const bool replyRule =
            ((Sum().ReplyCode == 1 && c == Diamonds) || (Sum().ReplyCode == 2 && c == Hearts)) &&
            k.ev.Level <= 5 && wmin(c, me()) + wmin(c, pard()) < 8;
        const bool minorToMajor = isMinor(c) && k.fitClass < 3 && k.ev.GameClass < 6 &&
                                  es.GameClass == 4 && (LL() < 4 || (LL() == 4 && LS() <= s)) &&
                                  fitCount(s) >= 7;
        if (!replyRule && !minorToMajor) {
            // A new suit is kept unless the other suit is a certain slam fit.
            if (j.NewSuitFlag && !(fs == 3 && us == 0 && es.Level >= 6)) break;
            j.NewSuitFlag = 0;
        }
        if (replyRule || minorToMajor || replaces(k, s, es, fs, us)) {
            saveCandidate(s);
            J().CandidateFitClass = static_cast<std::uint8_t>(fs);
            J().CandidateFitUncertain = static_cast<std::uint8_t>(us);
            break;
        }
    }
    restoreCandidate();
}

// The holding is weak for a new suit.
bool weakNewSuit(int c) {
    const int n = ourLen(c), q = ourQuality(c);
    if (n >= 6 || (n == 5 && q >= 2)) return false;
    if (n < 4 || (n == 4 && q < 2)) return true;
    for (int suit = c + 1; suit < 4; ++suit) {
        if (ourLen(suit) >= 5) return false;
    }
    return true;
}

// A new-suit candidate is examined again.
void newSuitReexamination() {
    auto& j = J();
    if (!j.NewSuitFlag || forcing() == 1) return noTrumpCheck();
    const int c = j.CandidateStrain;
    const StrainEval ec = j.CandidateEval;
    const int n = neededLevel(c);
    bool reached = false;
    if (n < 5 || ourLen(c) >= 6) {
        int v = ourTp() + ourSurplus() + std::max<int>(SI().WHcpMin[pard()], 3) + 2;
        if (ourLen(c) >= 5 && wmin(c, me()) == 0 && ourDp() >= 4) ++v;
        static constexpr int kSuit[8] = {0, 18, 20, 23, 25, 28, 32, 36};
        const auto& table = Engine.auction.AggressivenessParams.SuitPoints;
        const int need = table[7] != 0 ? table[std::clamp(n, 0, 7)] : kSuit[std::clamp(n, 0, 7)];
        if (v >= need) {
            const int e = weakNewSuit(c) ? ec.Level + ec.Borderline - 1 : ec.Level;
            reached = reaches(e, c);
        }
    }
    if (!reached) {
        int highest = -1;
        for (int suit : {Diamonds, Hearts, Spades}) {
            if (wmin(suit, me()) >= 4) highest = suit;
        }
        const bool keep = ourLen(c) >= 5 && (LS() == Notrump || wmin(LS(), pard()) < 6) &&
                          highest > c && (c > LS() || highest < LS());
        if (!keep) {
            j.NewSuitFlag = 0;
            // The strain ranking chooses again; it ends the judgement itself.
            j.CandidateStrain = 255;
            return rankStrainsAgain();
        }
        return noTrumpCheck();
    }
    // A showable suit on the way.
    FitAssessment(c);
    if (ec.Level < 6 && j.FitClass == 1 && j.NewSuitFlag == 1 && ourLen(c) <= wmin(c, me()) + 1) {
        int t = LS() == Notrump || LS() == Spades ? Clubs : LS() + 1;
        for (int guard = 0; guard < 4 && t != c; ++guard, t = (t + 1) % 4) {
            if (!ShowableSuit(t)) continue;
            const int level = ec.Level - (t > c ? 1 : 0);
            j.Eval = ec;
            j.Eval.Level = static_cast<std::int8_t>(level);
            j.Eval.GameClass = isMinor(t) && level >= 5 ? 5 : isMajor(t) && level >= 4 ? 4 : 0;
            saveCandidate(t);
            FitAssessment(t);
            break;
        }
    }
    restoreCandidate();
    noTrumpCheck();
}

// Whether notrump is weighed against the candidate.
void noTrumpCheck() {
    auto& j = J();
    const int c = j.CandidateStrain;
    const StrainEval ec = j.CandidateEval;
    FitAssessment(c);
    const bool certain = certainFit(j.FitClass, j.FitUncertain);
    if (!(LL() >= 6 && !reaches(ec.GameClass, c))) {
        const int pShown = smin(c, pard());
        const bool partnerUndoubled3Nt = lastSeat() == pard() && LS() == Notrump && LL() == 3 &&
                                         Sum().DoubleState == 0;
        bool consider = (ourLen(c) < 3 && ourLen(c) + pShown <= 8) ||
                        (ourDp() <= 2 && partnerUndoubled3Nt &&
                         ((ourLen(c) == 6 && wmin(c, pard()) <= 2) || ourLen(c) + pShown < 8)) ||
                        isMinor(c) || (isMajor(c) && !certain) ||
                        (certain && ec.Level <= 3 &&
                         ourHcp() + ourSurplus() + SI().WHcpMin[pard()] >= 25);
        if (!consider && EngineOptions.ScoringTactics == 1 && ourDp() == 0 &&
            SI().WDpMin[pard()] == 0 && ourLen(c) + pardLen(c) == 8 &&
            wmin(c, me()) + wmin(c, pard()) == 8) {
            const int p = pard();
            const int e = std::max(7 * SI().WTpMin[p] / 8, static_cast<int>(SI().WHcpMin[p]));
            const int b = ourHcp() + ourSurplus() + e - (F().HcpUpgraded ? 1 : 0);
            if (b >= 22) {
                int a = b - (ourQuality(c) <= 1 ? 1 : 0);
                if (!(F().Is4333[me()] || (ourLen(c) == 4 && notrumpByAnother()))) ++a;
                a += std::max(0, SI().WTpMin[p] - e);
                consider = a <= 26;
            }
        }
        if (!consider) return levelCorrections();
        if (ec.GameClass >= 6 && certain) return levelCorrections();
    }
    stopperCheck();
}

// The stopper check, and what follows when notrump is not playable.
void stopperCheck() {
    auto& j = J();
    const int c = j.CandidateStrain;
    FitAssessment(c);
    const bool certain = certainFit(j.FitClass, j.FitUncertain);
    const int fitCls = j.FitClass;
    NoTrumpStoppers();
    if (j.NotrumpPlayable) return noTrumpEvaluation();
    restoreCandidate();
    if (isMajor(c) &&
        (certain || (j.NewSuitFlag == 1 && ourLen(c) >= 5 && ourLen(c) >= wmin(c, me()) + 2))) {
        return levelCorrections();
    }
    if ((stp() && !Sum().OppActive) || j.StopperGaps == 0) return noTrumpEvaluation();
    if (fitCls == 3) return levelCorrections();
    if (StopperGapPass()) return pass();
    if (isMajor(c) && fitCount(c) >= 7) return levelCorrections();
    if (ourDp() > 2 || F().HandDp[pard()] > 2 || j.StopperGaps != 2) return levelCorrections();
    noTrumpEvaluation();
}

// Notrump against the candidate. The first of these rules that applies decides, notrump or
// the suit (the numbers mark them below):
//  1. with 29 HCP between us and neither strain a slam, notrump over a five-level bid above
//     the suit, or over 4NT with an uncertain fit;
//  2. a grand slam in notrump, or a small one over a six-level bid above the suit;
//  3. with 28 points in view, a cue bid at the two level or in clubs is the call;
//  4. notrump short of the last bid's level: the suit where it can be bid instead;
//  5. a suit that does not reach the last bid: notrump;
//  6. 3NT against five of a minor, notrump not playable: the suit with the points for it;
//  7. a slam in the suit against less in notrump: the suit;
//  8. the game classes compared;
//  9. a notrump class and a pair length below 9: notrump for an uncertain fit, the suit for
//     a long one;
// 10. otherwise a seven-card suit, or too few points for notrump, keeps the suit;
// 11. our distribution points and partner's against the suit's shortness weight;
// 12. a long major of good quality;
// 13. a part score in the suit with shape and few points;
// 14. a game class left: notrump; a part score: the suit when it plays enough levels higher.
void noTrumpEvaluation() {
    auto& j = J();
    const int c = j.CandidateStrain;
    const StrainEval ec = j.CandidateEval;
    const int cc = ec.GameClass, lc = ec.Level, bc = ec.Borderline;
    const bool playable = j.NotrumpPlayable;
    evaluateStrain(Notrump);
    const StrainEval en = j.Eval;
    const int cn = en.GameClass, ln = en.Level;
    const int pairHcp = j.PairHcp;
    auto takeNt = [&] { levelCorrections(); };
    auto takeSuit = [&] {
        restoreCandidate();
        levelCorrections();
    };
    FitAssessment(c);
    const bool uncertain = j.FitUncertain != 0;
    const bool certain = certainFit(j.FitClass, j.FitUncertain);
    j.StrainUnderTest = Notrump;
    j.Eval = en;
    // Rule 1.
    if (cn < 6 && cc < 6 && pairHcp >= 29) {
        if (LL() == 5 && LS() > c && ln + 1 >= lc) return takeNt();
        if (LL() == 4 && LS() == Notrump && uncertain) return takeNt();
    }
    // Rule 2.
    if (cn == 7) return takeNt();
    if (cn == 6 && cc <= 6 && LL() == 6 && LS() > c) return takeNt();
    // Rule 3.
    const int p = pard();
    const int pts = std::max(7 * std::max<int>(SI().WTpMin[p], 4) / 8, static_cast<int>(SI().WHcpMin[p])) +
                    ourHcp() + ourSurplus() - en.Margin;
    if (pts >= 28) {
        const int saved = j.StrainUnderTest;
        j.StrainUnderTest = static_cast<std::uint8_t>(c);
        CueBidProbe();
        j.StrainUnderTest = static_cast<std::uint8_t>(saved);
        if (j.CueFound && (j.CueLevel == 2 || j.CueSuit == Clubs)) {
            return CheapestBid(j.CueSuit);
        }
    }
    // Rule 4.
    if (ln < LL()) {
        if (LL() == 4 && LS() != Notrump) return takeSuit();
        if (LL() == 6 && LS() == Notrump && cn >= 3 && cc <= 6) return takeNt();
        if (pairHcp < 31) {
            bool partnerOneNt = lastSeat() == p && LS() == Notrump && LL() == 1;
            if (partnerOneNt) {
                for (int suit = 0; suit < 4; ++suit) partnerOneNt = partnerOneNt && wmin(suit, p) >= 1;
            }
            if (!partnerOneNt) {
                if (ln + en.Borderline + 1 < LL()) return takeSuit();
                if (LL() > 3) return takeSuit();
            }
            int x = lc + 1;
            if (lastSeat() == p && LS() == Notrump && Sum().DoubleState != 1) {
                x = lc + bc;
                if (isMinor(c) && LL() == 3) x = lc;
            }
            if (reaches(x, c)) return takeSuit();
        }
    }
    // Rule 5.
    if (!reaches(lc, c)) return takeNt();
    // Rule 6.
    if (!playable && cn == 3 && cc == 5 && j.FitClass == 3) {
        const int points = (ourLen(c) >= 3 ? ourTp() : ourHcp()) + SI().WTpMin[p];
        const int target = ec.Target - (pardLen(c) - wmin(c, p)) / 2;
        if (points >= target) return takeSuit();
    }
    // Rule 7.
    if ((cc == 7 && cn < 7) || (cc == 6 && cn < 6)) return takeSuit();
    // Rule 8.
    int rule = 9;
    if (cc >= 4) {
        if (cn < 3) return takeSuit();
        if (cn == 3) {
            if (cc == 5 && pairHcp + ourSurplus() > 25) return takeNt();
        } else if (cn != cc) {
            return takeNt();
        }
    } else if (cn != cc) {
        return takeNt();
    }
    // Rules 9 to 11.
    if (rule == 9) {
        if (cn != 0 && pairLen(c) < 9) {
            if (playable && uncertain) return takeNt();
            if (!(cc == 5 || playable)) {
                if (fitCount(c) >= 7 && (ourLen(c) >= 6 || wmin(c, p) >= 6)) return takeSuit();
            }
            rule = 11;
        } else {
            rule = 10;
        }
    }
    if (rule == 10) {
        if (ourLen(c) >= 7) return takeSuit();
        int q = pts;
        if (ourSideBidLast() && LS() == Notrump && ln < LL()) {
            q = pts + 2;
        } else if (LL() == 1 && fitCount(c) < 8) {
            q = pts + 1;
        }
        if (q < 20) return takeSuit();
        if (LL() >= 2 && q < 22) return takeSuit();
        rule = 11;
    }
    // Rule 11, skipped over another seat's notrump bid with little shape.
    if (!(cn <= 5 && notrumpByAnother() && ourDp() <= 4)) {
        int w = isMinor(c) ? 7 : 5;
        if (pairLen(c) >= 10) --w;
        auto shortWeight = [](int n) { return n == 0 ? 5 : n == 1 ? 3 : n == 2 ? 1 : 0; };
        w += shortWeight(ourLen(c)) + shortWeight(pardLen(c));
        const bool solid = ourQuality(c) >= 5 && ourLen(c) >= (isMinor(c) ? 8 : 7);
        if (!solid) {
            for (int suit = 0; suit < 4; ++suit) {
                if (ourLen(suit) <= 1 &&
                    (wmin(suit, p) >= 4 || (wmin(suit, p) == 3 && pardLen(suit) >= 4))) {
                    w += 2;
                }
            }
        }
        if (ourDp() + F().HandDp[p] >= w) return takeSuit();
    }
    // Rule 12.
    if (isMajor(c) && ourLen(c) >= 7) {
        const RankMask h = ourCards(c);
        const RankMask ten = h & 0x1F, eight = h & 0x7F;
        constexpr RankMask A = 1, K = 2, Q = 4, Jk = 8, T = 16, N9 = 32, E8 = 64;
        if (cc >= 6 && ourQuality(c) >= 5) return takeSuit();
        if (cc < 6 && (ourQuality(c) >= 4 || (h & A) || ((h & (K | Q)) == (K | Q)) ||
                       ten == (K | Jk | T) || ten == (Q | Jk | T) || eight == (K | Jk | N9 | E8) ||
                       eight == (K | T | N9 | E8) || eight == (Q | Jk | N9 | E8) ||
                       eight == (Q | T | N9 | E8) || eight == (Jk | T | N9 | E8))) {
            return takeSuit();
        }
    }
    // Rule 13.
    if (cc == 0 && lc > ln && pts <= 21 && ourDp() >= 3 && ourLen(c) + smin(c, p) >= 8) {
        return takeSuit();
    }
    // Rule 14.
    if (cc != 0) return takeNt();
    int a = playable ? 3 : 2;
    const bool ourNtDoubled = ourSideBidLast() && LS() == Notrump && Sum().DoubleState != 0 &&
                              reaches(ln, Notrump);
    if (!ourNtDoubled) {
        if (j.NewSuitFlag) a -= isMajor(c) ? 2 : 1;
        if (pts > 21 && !(ourLen(c) >= 5 && wmin(c, me()) == 0)) ++a;
    }
    if (lc >= ln + a) return takeSuit();
    takeNt();
    (void)certain;
}

}  // namespace

void candidateComparison(int candidate) {
    auto& j = J();
    evaluateStrain(candidate);
    saveCandidate(candidate);
    const StrainEval ec = j.Eval;
    if (ec.GameClass == 7 && j.PairHcp >= 37) return noTrumpEvaluation();
    if (ec.GameClass < 7 && j.PairHcp >= 33 && candidate <= Spades && fitCount(candidate) <= 8 &&
        weakTrumps(candidate)) {
        return stopperCheck();
    }
    if (candidate != Notrump) comparison();
    newSuitReexamination();
}

// The level corrections of the strain under test.
void levelCorrections() {
    auto& j = J();
    const int s = j.StrainUnderTest;
    FitAssessment(s);
    if (j.NewSuitFlag || s == Notrump) return callStage();
    auto& ev = j.Eval;
    bool majorTried = false;
    if (isMinor(s) && ev.GameClass < 6 && !(fitCount(s) >= 9 && pairQuality(s) >= 4)) {
        auto longEnough = [&](int m) {
            return fitCount(m) >= 7 || (ourLen(m) >= 6 && wmin(m, me()) <= 5);
        };
        int m = -1;
        if (longEnough(Spades) && pairQuality(Spades) >= 5) {
            m = Spades;
            const bool byFit = fitCount(Spades) >= 7 && (ourLen(Spades) == 3 || ourLen(Spades) == 4) &&
                               !(ourLen(Hearts) == 3 || ourLen(Hearts) == 4);
            if (byFit && longEnough(Hearts) && pairQuality(Hearts) >= 5) m = Hearts;
        } else if (longEnough(Hearts) && pairQuality(Hearts) >= 4) {
            m = Hearts;
        }
        if (m >= 0 && (LL() < 4 || (LL() == 4 && LS() <= m)) && Sum().SuitOwner[m] != 1) {
            majorTried = true;
            const StrainEval es = ev;
            const int ls = es.Level;
            evaluateStrain(m);
            const int lm = j.Eval.Level;
            const int needed = ls <= LL() ? ls - 1 : ls;
            if (!(lm >= 4 || (LS() > s && lm >= needed))) {
                j.Eval = es;
                FitAssessment(s);
            }
        }
    }
    const int t = j.StrainUnderTest;
    if (!majorTried && ev.GameClass == 0 && t <= Spades) {
        const bool above = LS() > t || (LS() == t && forcing() == 1);
        // After a notrump last bid there is no last bid's suit with seven cards between us, so
        // a suit of class 3 is not switched.
        const bool lastPair = LS() <= Spades && pairLen(LS()) >= 7;
        if (above && pairLen(t) <= 8 &&
            (j.FitClass != 3 || (ourLen(t) <= wmin(t, me()) && lastPair))) {
            for (int u : {Spades, Hearts, Diamonds}) {
                if (pairLen(u) != 7 || pairQuality(u) < 4) continue;
                const bool ok = LS() <= u && u != t &&
                                (ourLen(t) <= wmin(t, me()) || ourLen(u) > wmin(u, me())) &&
                                (Sum().SuitBidCount[u] > 0 || ourLen(u) >= 5) &&
                                !(std::max(ourLen(u), pardLen(u)) <= 4 && LL() < 4 &&
                                  pairQuality(u) < 5) &&
                                Sum().SuitOwner[u] != 1 && ourLen(u) >= 2 &&
                                (u == LS() || ourLen(u) > wmin(u, me()));
                if (ok) {
                    evaluateStrain(u);
                    j.FitClass = 3;
                }
                break;
            }
        }
    }
    // Weak trumps cost a level, or the borderline.
    const int u = j.StrainUnderTest;
    if (u <= Spades && j.FitClass <= 1) {
        const bool excused = Sum().FirstOvercaller == pard() && Sum().DirectDouble &&
                             ourLen(u) >= (isMajor(u) ? 4 : 5);
        if (!excused) {
            const int n = ourLen(u), q = ourQuality(u);
            int steps = 0, lower = 0;
            if (q < 2) {
                if (n >= 4) {
                    steps = 1;
                } else {
                    lower = 1;
                    steps = 1;
                }
            } else if (n < 4) {
                lower = 1;
                steps = 1;
            } else if (n == 4) {
                bool higherFive = false;
                for (int suit = u + 1; suit < 4; ++suit) higherFive = higherFive || ourLen(suit) >= 5;
                steps = u != Spades && higherFive ? 0 : 1;
            } else if (n == 5) {
                steps = ev.Level >= 5 ? 1 : q >= 5 ? 0 : ev.Level == 4 ? 1 : 0;
            } else if (n == 6) {
                steps = q >= 5 ? 0 : ev.Level >= 5 ? 1 : 0;
            }
            const int before = ev.Level;
            ev.Level = static_cast<std::int8_t>(ev.Level - lower);
            if (steps) {
                if (ev.Borderline) {
                    ev.Borderline = 0;
                } else {
                    ev.Level = static_cast<std::int8_t>(ev.Level - 1);
                    j.ReducedFlag = 1;
                }
            }
            // The class after a lowering.
            if (ev.Level < before && ev.GameClass != 0 && ev.GameClass > ev.Level) {
                if (isMinor(u)) {
                    if (ev.Level >= 5) {
                        ev.GameClass = static_cast<std::uint8_t>(ev.Level);
                    } else if (forcing() == 2 &&
                               !(LL() == 4 && (LS() == Hearts || LS() == Spades || LS() == Notrump))) {
                        ev.GameClass = 5;
                        ev.Level = 5;
                    } else {
                        ev.GameClass = 0;
                    }
                } else if (ev.Level == 6) {
                    ev.GameClass = 6;
                } else if (ev.Level >= 4) {
                    ev.GameClass = 4;
                } else if (forcing() == 2) {
                    ev.GameClass = 4;
                    ev.Level = 4;
                } else {
                    ev.GameClass = 0;
                }
            }
        }
    }
    callStage();
}

void callStage() {
    if (judgementSeams().callStage) return judgementSeams().callStage();
    if (ourSideBidLast()) return constructiveStage();
    competitiveStage();
}

}  // namespace quorvel::engine::judge
