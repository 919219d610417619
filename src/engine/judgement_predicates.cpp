// The judgement's predicates and the notrump stopper check. Each reads the working deal, the
// hand features, SeatInference and the auction summary, and writes only its own results.
#include "engine/judgement_predicates.h"

#include "engine/judgement_common.h"
#include "engine/seat_inference.h"
#include "engine/shape_adjustment.h"
#include "engine/strain_evaluation.h"

namespace quorvel::engine {
namespace {

using namespace judge;

// Q-J-10-9 as the top six, quality 5 or more, or quality 4 with the nine.
bool goodHolding(int suit) {
    const RankMask h = ourCards(suit);
    // Bits 0 to 5 of the holding; with the masks of topFiveIsOneOf (ace 1 up to ten 16), the match
    // below must be exact, so adding the ace or king to Q-J-10-9 fails it and leaves the holding
    // to the quality test.
    const RankMask top = h & 0x3F;
    if (top == 0x3C) return true;
    const int q = ourQuality(suit);
    return q >= 5 || (q == 4 && (h & rankBit(Nine)));
}

bool topFiveIsOneOf(int suit) {
    const RankMask top = ourCards(suit) & 0x1F;  // A K Q J 10
    constexpr RankMask A = 1, K = 2, Q = 4, Jk = 8, T = 16;
    // Exact matches only: the top five must equal one of these seven sets, so A-K-J-10 passes (no
    // queen needed) while A-Q-J alone or K-Q-J without the ten fail.
    for (RankMask m : {A | K | Q | Jk | T, A | K | Q | Jk, A | K | Q | T, A | K | Q,
                       K | Q | Jk | T, A | Q | Jk | T, A | K | Jk | T}) {
        if (top == m) return true;
    }
    return false;
}

bool theirs(int suit) {
    // SuitOwner 1 marks an opponents' suit; a suit nobody bid (0) or one of ours (2) gives false.
    return Sum().SuitOwner[suit] == 1;
}

// The declaring side's tricks of a notrump trick count; the count is taken at three notrump,
// the game the stopper question is asked for.
int notrumpTricks() {
    // The count comes back through the shared state rather than a return value, so this call must
    // precede the read; it also overwrites DeclarerTricks and DefenderTricks for any later reader.
    StrainTrickCount(Notrump, 3);
    return J().DeclarerTricks;
}

// Our length and partner's working minimum reach eight in some suit.
bool eightCardFit() {
    for (int suit = 0; suit < 4; ++suit) {
        // fitCount already combines our length with partner's working minimum, so the first suit
        // at eight or more ends the scan.
        if (fitCount(suit) >= 8) return true;
    }
    return false;
}

}  // namespace

void FitAssessment(int strain) {
    auto& j = J();
    // Every path writes StrainUnderTest, FitClass and FitUncertain, so callers that only want a
    // question answered (ShowableSuit, CueBidProbe, TakeoutDoubleCheck) save and restore them
    // around the call.
    j.StrainUnderTest = static_cast<std::uint8_t>(strain);
    if (strain == Notrump) {
        j.FitClass = 3;
        j.FitUncertain = 0;
        return;
    }
    // l is our real length and s the larger of it and the length we have shown; p and p2 are
    // partner's two kinds of minimum and r partner's length.
    const int l = ourLen(strain), s = std::max(l, wmin(strain, me()));
    const int p = wmin(strain, pard()), p2 = smin(strain, pard()), r = pardLen(strain);
    auto set = [&](int cls, int uncertain) {
        j.FitClass = static_cast<std::uint8_t>(cls);
        j.FitUncertain = static_cast<std::uint8_t>(uncertain);
    };
    // Above the four level only a seven-card suit of quality 5 or more reaches a certain fit on
    // its own; lower, the goodHolding tests apply.
    if (LL() > 4) {
        if (l == 7 && ourQuality(strain) >= 5 && l + r >= 8) return set(3, 0);
    } else {
        if (l == 7 && goodHolding(strain) && l + r >= 8) return set(3, 0);
        if (l == 6 && goodHolding(strain) && l + r >= 8 && l + p >= 7) {
            // Example: six of ours with partner's working minimum 1 (l + p = 7), p2 zero and no
            // accepted top-five pattern gives class 3 but uncertain.
            if (l + p > 7 || p2 > 0 || topFiveIsOneOf(strain)) return set(3, 0);
            return set(3, 1);
        }
    }
    // Example: s 5 and p 3 make 8, the case handled below; s 5 and p 4 make 9, a certain class 3.
    const int f = s + p;
    if (f > 8) return set(3, 0);
    if (f == 8) {
        if (l == 7 && ourQuality(strain) >= 5) return set(3, 0);
        // A fit flag recorded for partner in this strain leaves an eight-card fit uncertain;
        // otherwise it is certain when p does not exceed p2.
        if (Engine.auction.FitFlags[strain][pard()]) return set(3, 1);
        if (p <= p2) return set(3, 0);
        return set(3, 1);
    }
    // A six-card suit at the one or two level with quality above that level, shown as at most
    // five, still counts as a certain fit when partner holds a single working card and the lengths
    // reach eight.
    if (LL() <= 2 && l == 6 && ourQuality(strain) > LL() && wmin(strain, me()) <= 5 && p == 1 &&
        l + r >= 8) {
        return set(3, 0);
    }
    const bool ourRange = wmin(strain, me()) >= 3 && wmax(strain, me()) >= 4;
    const bool pardRange = wmin(strain, pard()) >= 3 && wmax(strain, pard()) >= 4;
    // Without eight, a suit where our range reaches three to four cards gives class 2 if partner
    // shows two or more, else class 1; partner's range alone gives class 2; all three are
    // uncertain, and class 0 means no fit at all.
    if (ourRange) return set(p >= 2 ? 2 : 1, 1);
    if (pardRange) return set(2, 1);
    set(0, 1);
}

int HonourOverBidder(int suit) {
    const int q = ourQuality(suit);
    // Quality 1 counts as 2 when we hold at least three cards including the queen and the
    // right-hand opponent has shown five or more.
    if (q == 1 && ourLen(suit) >= 3 && holds(suit, me(), Queen) && wmin(suit, rho()) >= 5)
        return 2;
    return q;
}

bool LongSuitRebid(int suit, int q) {
    const int n = ourLen(suit);
    // Fails at once for an opponents' suit, under five cards, or when even partner's maximum
    // cannot bring the suit to eight.
    if (theirs(suit) || n < 5 || n + wmax(suit, pard()) < 8) return false;
    // Cards we hold beyond our shown minimum; with none, a rebid would show nothing new.
    const int unshown = n - wmin(suit, me());
    if (unshown < 1) return false;
    if (unshown == 1 && ourQuality(suit) < q) return false;
    if (unshown >= 2 && ourQuality(suit) < q - 1) return false;
    // From here q is one lower, the quality asked of the competing suit just above.
    q -= 1;
    if (suit == Hearts || suit == Clubs) {
        const int above = suit + 1;
        // For hearts or clubs the next suit up is preferred when it holds six or more, more cards
        // we have not shown yet, enough quality and is not theirs.
        if (ourLen(above) >= 6 && ourLen(above) - wmin(above, me()) > unshown &&
            ourQuality(above) >= q && !theirs(above)) {
            return false;
        }
    }
    if (pairLen(suit) < 7) return false;
    // In a forcing auction (forcing() 2) the rebid is accepted outright while the suit is still
    // needed at most at four for a minor or three for a major.
    if (forcing() == 2 && neededLevel(suit) <= (isMinor(suit) ? 4 : 3)) return true;
    int m = 0;
    for (int other = 0; other < 4; ++other) {
        if (other != suit) m = std::max(m, fitCount(other));
    }
    if (m < 7) return true;
    // At the one level, or at the two level when the last suit bid ranks below this one, the best
    // other fit counts one less. Example: another fit of 8 at the one level drops to 7, so a
    // seven-card fit here is enough.
    if (LL() == 1 || (LL() == 2 && LS() < suit)) --m;
    return fitCount(suit) >= m;
}

bool NewFourCardSuit(int suit) {
    if (ourLen(suit) < 4 || ourQuality(suit) < 2 || wmax(suit, pard()) <= 3) return false;
    if (pairLen(suit) < 6 || theirs(suit)) return false;
    // Leaves StrainUnderTest, FitClass and FitUncertain set to this suit for the caller.
    FitAssessment(suit);
    if (J().FitClass != 0) return false;
    // Above the three level no new suit is shown; at the two or three level the suit must rank
    // above the last suit bid.
    if (LL() > 3 || ((LL() == 2 || LL() == 3) && LS() >= suit)) return false;
    // When partner made the last bid, in a suit with a seven-card fit, the new suit needs combined
    // points of 23 at the two level and 25 otherwise.
    if (lastSeat() == pard() && LS() <= Spades && fitCount(LS()) >= 7) {
        // NoStrain must be set before ShapeAdjustment so that ShapeAdjust is computed for no
        // particular strain.
        Engine.match.TestStrain = NoStrain;
        ShapeAdjustment();
        const int need = LL() == 2 ? 23 : 25;
        if (ourHcp() + Engine.match.ShapeAdjust + F().HandHcp[pard()] < need) return false;
    }
    int partnerSum = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == suit) continue;
        // A seven-card major of ours that is still shown as at most five is bid instead, so the
        // new suit is refused.
        if (isMajor(other) && ourLen(other) >= 7 && wmin(other, me()) <= 5) return false;
        partnerSum += wmin(other, pard());
    }
    if (partnerSum >= 9 || wmax(suit, pard()) <= 2) return false;
    // The flag is later read by CueBidProbe and by the caller's stages.
    J().NewSuitFlag = 1;
    return true;
}

namespace {
bool longSuitQualifies(int suit, int q) {
    if (theirs(suit) || ourLen(suit) < 5) return false;
    // Example: with q 2 a five-card suit needs quality 3, while six or more cards need only 2.
    return ourLen(suit) == 5 ? ourQuality(suit) > q : ourQuality(suit) >= q;
}
}  // namespace

bool NewLongSuit(int suit, int threshold) {
    // Example: threshold 3 gives q 2; a threshold of 0 or 1 gives q 0.
    const int q = std::max(threshold - 1, 0);
    if (!longSuitQualifies(suit, q)) return false;
    if (suit == Spades || suit == Diamonds) {
        const int below = suit - 1;
        // For spades or diamonds, a longer suit just below that also qualifies and has no fit is
        // shown first, so this suit is refused.
        if (longSuitQualifies(below, q) && ourLen(below) > ourLen(suit)) {
            FitAssessment(below);
            if (J().FitClass == 0) return false;
        }
    }
    if (pairLen(suit) < 6) return false;
    FitAssessment(suit);
    if (J().FitClass != 0) return false;
    bool yes = ourLen(suit) >= 6 && ourQuality(suit) > q;
    if (!yes) {
        int others = 0;
        for (int other = 0; other < 4; ++other) {
            if (other != suit) others += wmin(other, pard());
        }
        // A five-card suit, or one of low quality, still counts when partner may hold two or more
        // cards in it and partner's working minima elsewhere total under ten.
        yes = wmax(suit, pard()) > 1 && others < 10;
    }
    if (yes) J().NewSuitFlag = 1;
    return yes;
}

bool ShowableSuit(int suit) {
    const int saved = J().StrainUnderTest;
    const std::uint8_t cls = J().FitClass, unc = J().FitUncertain;
    // This early return comes before FitAssessment, so nothing has to be restored yet.
    if (pairLen(suit) < 6 || theirs(suit)) return false;
    FitAssessment(suit);
    const bool noFit = J().FitClass == 0;
    // Restoring the saved fields makes the function a pure query for its callers.
    J().StrainUnderTest = static_cast<std::uint8_t>(saved);
    J().FitClass = cls;
    J().FitUncertain = unc;
    if (!noFit || ourQuality(suit) < 1 || ourLen(suit) < 4) return false;
    if (ourLen(suit) >= 5) return true;
    // A four-card suit needs quality 2, a last bid below the three level (or at three in a lower
    // suit), and the strain that was under test either above spades or a suit where partner may
    // hold four.
    return ourQuality(suit) >= 2 && (LL() < 3 || (LL() == 3 && LS() < suit)) &&
           (saved > Spades || wmax(saved, pard()) >= 4);
}

bool UnshownSupport(int suit) {
    // Example: shown at most one card, holding three, with partner's working minimum four, gives a
    // fit count of seven and true.
    return wmin(suit, me()) <= 1 && ourLen(suit) >= 3 && fitCount(suit) >= 7;
}

void CueBidProbe() {
    auto& j = J();
    const int t = j.StrainUnderTest;
    // Cleared first, so every early return below leaves no cue bid found.
    j.CueFound = 0;
    // A suit of theirs already read as a cue bid.
    for (int suit = 0; suit < 4; ++suit) {
        // Once any opponents' suit has been read as a cue bid, no second one is probed.
        if (theirs(suit) && Engine.inference.StrainMarked[suit]) return;
    }
    const std::uint8_t cls = j.FitClass, unc = j.FitUncertain;
    FitAssessment(t);
    const bool certain = j.FitClass == 3 && j.FitUncertain == 0;
    j.FitClass = cls;
    j.FitUncertain = unc;
    // With a certain fit a major stops the probe outright, a minor stops it at slam game classes
    // (6 or more) or with a long fit and ourDp() above 2, and notrump needs a major shown as four
    // and held longer.
    if (certain) {
        if (isMinor(t)) {
            if (j.Eval.GameClass >= 6) return;
            if (ourDp() > 2 && fitCount(t) > 8) return;
        } else if (isMajor(t)) {
            return;
        } else {
            bool major = false;
            for (int suit : {Hearts, Spades}) {
                major = major || (wmin(suit, me()) >= 4 && ourLen(suit) > wmin(suit, me()));
            }
            if (!major) return;
        }
    }
    if (t <= Spades && ourLen(t) >= 7) return;
    if (j.NewSuitFlag && forcing() == 2) return;
    const auto& s = SI();
    if (s.WTpMin[me()] < 6 && lastSeat() == pard()) {
        if (t == Notrump) return;
        if (wmin(t, me()) + wmin(t, pard()) < 8) return;
    }
    // Unless the auction is forcing (1 or 2), the hand must hold at least two total points above
    // its shown minimum.
    if (ourTp() < s.WTpMin[me()] + 2 && forcing() != 1 && forcing() != 2) return;
    if (Sum().DoubleState != 0) return;
    Engine.match.TestStrain = NoStrain;
    ShapeAdjustment();
    const int shape = Engine.match.ShapeAdjust;
    // a uses partner's working minimum and b the hand value the features give partner; both must
    // clear their floors of 22 and 23.
    int a = ourHcp() + shape + s.WHcpMin[pard()];
    if (j.NewSuitFlag && t <= Spades && ourLen(t) - wmin(t, me()) >= 2) a -= 2;
    int b = ourHcp() + shape + F().HandHcp[pard()];
    if (a < 22 || b < 23) return;
    if (certain && t <= Spades && (ourLen(t) >= 5 || wmin(t, pard()) >= 5) && j.Eval.Level >= 4) {
        ++a;
        ++b;
    }
    // Example: a 24, b 24 and GameClass 5 give strength 3; the same totals with GameClass 4 give
    // 2.
    const int strength = a >= 24 && (j.Eval.GameClass == 5 || b >= 25) ? 3 : 2;
    // The four suits from the one above the last bid round to the last bid's own suit.
    int found[2] = {4, 4}, count = 0;
    // Starting just above the last suit bid and wrapping round, the first two opponents' suits
    // where neither we nor partner have shown four are collected.
    const int first = LS() >= Spades ? Clubs : LS() + 1;
    for (int i = 0; i < 4 && count < 2; ++i) {
        const int su = (first + i) % 4;
        if (theirs(su) && wmin(su, me()) < 4 && wmin(su, pard()) < 4) found[count++] = su;
    }
    if (count == 0) return;
    int suit = found[0];
    // One candidate is taken as it stands; of two, the first with quality 2 or more wins, and with
    // neither the probe gives up.
    if (count == 2) {
        if (ourQuality(found[0]) >= 2) {
            suit = found[0];
        } else if (ourQuality(found[1]) >= 2) {
            suit = found[1];
        } else {
            return;
        }
    }
    int level;
    if (LL() > 3) return;
    // At the three level the cue must rank above the last suit, be strength 3 and serve a suit
    // strain; at the two level a suit at or below the last suit needs strength 3 and goes to
    // three; all else is a two-level cue.
    if (LL() == 3) {
        if (suit <= LS() || strength != 3 || t == Notrump) return;
        level = 3;
    } else if (LL() == 2 && suit <= LS()) {
        if (strength != 3) return;
        level = 3;
    } else {
        level = 2;
    }
    j.CueFound = 1;
    j.CueSuit = static_cast<std::uint8_t>(suit);
    j.CueLevel = static_cast<std::uint8_t>(level);
    j.CueStrength = static_cast<std::uint8_t>(strength);
}

void TakeoutDoubleCheck() {
    auto& j = J();
    // Both outputs start at zero so every early return reports no take-out double.
    j.TakeoutFits = 0;
    j.TakeoutFirstChecks = 0;
    const auto& sum = Sum();
    if (!theyBidLast() || sum.LastBidArtificial || LL() > 3 || LS() == Notrump ||
        sum.DoubleState != 0 || smin(LS(), me()) > 2 || SI().WTpMin[pard()] != 0) {
        return;
    }
    int unbid = 0;
    bool ownThree = false;
    for (int suit = 0; suit < 4; ++suit) {
        unbid += sum.SuitOwner[suit] == 0;
        if (sum.SuitOwner[suit] == 2 && smin(suit, me()) >= 3) ownThree = true;
    }
    // Needs two unbid suits, or one together with a suit of ours where we have shown three.
    if (unbid == 0 || (unbid == 1 && !ownThree)) return;
    // Marks that the auction conditions held, even if the hand tests below refuse the double.
    j.TakeoutFirstChecks = 1;
    const int t = j.StrainUnderTest;
    const std::uint8_t cls = j.FitClass, unc = j.FitUncertain;
    FitAssessment(t);
    const int fit = j.FitClass;
    j.FitClass = cls;
    j.FitUncertain = unc;
    // A fit of class 2 or 3 in the strain under test is bid rather than doubled.
    if (fit >= 2) return;
    // A suit of ours under test with two or more cards not yet shown, six or more long (five for a
    // major), is bid instead.
    if (t <= Spades && ourLen(t) - wmin(t, me()) >= 2 &&
        (ourLen(t) > 5 || (isMajor(t) && ourLen(t) == 5))) {
        return;
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (sum.SuitOwner[suit] == 2 && smin(suit, me()) >= 3 && ourLen(suit) < 4) return;
    }
    // Example: two unbid suits with no own suit shown as three need four cards in each unbid suit;
    // three or more unbid suits need three.
    const int need = unbid == 1 || (unbid == 2 && !ownThree) ? 4 : 3;
    for (int suit = 0; suit < 4; ++suit) {
        if (sum.SuitOwner[suit] == 0 && ourLen(suit) < need) return;
    }
    if (ourLen(LS()) < 4) j.TakeoutFits = 1;
}

void PenaltyDoubleVote() {
    auto& j = J();
    // Only an undoubled last bid is voted on.
    if (Sum().DoubleState != 0) return;
    const int d = j.DefenceMargin;
    int vote;
    if (d >= 3) {
        vote = 1;
    } else if (d < (j.PairHcp >= 23 ? 1 : 2)) {
        vote = -1;
    } else if (LL() >= 5) {
        vote = 1;
    } else if (LL() == 4) {
        // At the four level hearts and every strain ranked above vote for the double; at the three
        // level only notrump does.
        vote = LS() >= Hearts ? 1 : -1;
    } else if (LL() == 3) {
        vote = LS() == Notrump ? 1 : -1;
    } else {
        vote = -1;
    }
    // Strains above 4 share the last of the five counters, so a strain such as NoStrain stays in
    // bounds.
    auto& counter = j.PenaltyVotes[std::min<int>(j.StrainUnderTest, 4)];
    counter = static_cast<std::int16_t>(counter + vote);
}

void NoTrumpStoppers() {
    auto& j = J();
    j.StopperGaps = 0;
    // Starts playable with no gaps; the checks below only take this away.
    j.NotrumpPlayable = 1;
    const auto& sum = Sum();
    const int p = pard();
    const bool partnerNtLast = lastSeat() == p && LS() == Notrump;
    // Partner's notrump as the last bid, or our own notrump redoubled, with stp() set, is accepted
    // without any suit check.
    if ((partnerNtLast || (lastSeat() == me() && LS() == Notrump && sum.DoubleState == 2)) && stp()) {
        return;
    }
    bool longSuit = false;
    for (int suit = 0; suit < 4; ++suit) {
        if (ourLen(suit) >= 6 && ourQuality(suit) == 6) longSuit = true;
    }
    // Partner's previous bid in notrump, for the stopper shown by it.
    const bool partnerPrevNt =
        sum.PrevBidSeat == p && sum.PrevBidStrain == Notrump && sum.PrevBidLevel < 4;
    // Suits settled in this first pass are skipped by the stricter second pass below.
    std::array<bool, 4> stopped{};
    for (int suit = 0; suit < 4; ++suit) {
        // With a six-card suit of quality 6 behind it, a bare ace is enough.
        if (longSuit && holds(suit, me(), Ace)) {
            stopped[suit] = true;
            continue;
        }
        const int pm = wmin(suit, p);
        if (pm >= 3) {
            stopped[suit] = true;
            continue;
        }
        // A direct double by partner as first overcaller, with at most 16 points, is read as
        // showing the majors the opponents did not bid.
        if (sum.FirstOvercaller == p && sum.DirectDouble && F().HandHcp[p] <= 16 &&
            wmax(suit, p) >= 4 && isMajor(suit) && !theirs(suit)) {
            stopped[suit] = true;
            continue;
        }
        // A card of partner's shown with partner's notrump, or with one of ours.
        const bool counts = pm >= 1 && !(pm == 1 && smin(suit, p) == 1);
        if (counts) {
            if ((ourLen(suit) > 0 && !theirs(suit)) || (partnerNtLast && LL() >= 3)) {
                stopped[suit] = true;
                continue;
            }
            const bool theirLastBid =
                theyBidLast() && (LS() != suit || !LastCallShowedNewSuit());
            const bool ntShown = (partnerNtLast && LL() < 3) ||
                                 (partnerPrevNt && (sum.DoubleState != 0 || theirLastBid));
            if (ntShown && (stp() || ourLen(suit) > 0)) {
                stopped[suit] = true;
                continue;
            }
        }
        const int q = HonourOverBidder(suit);
        const int n = ourLen(suit);
        // Under quality 1 and under four cards: an opponents' suit sets bit 1; any other suit sets
        // bit 2 unless excused because the opponents bid something and we hold two cards, or one
        // card with a low game class and combined points of at least 24.
        if (q < 1 && n < 4) {
            if (theirs(suit)) {
                j.StopperGaps |= 1;
            } else {
                bool theyOwn = false;
                for (int other = 0; other < 4; ++other) theyOwn = theyOwn || theirs(other);
                const bool excused =
                    theyOwn && (n >= 2 || (n == 1 && j.Eval.GameClass < 4 &&
                                           SI().WHcpMin[p] + ourHcp() + ourSurplus() >= 24));
                if (!excused) j.StopperGaps |= 2;
            }
            continue;
        }
        if (theirs(suit)) {
            // An opponents' suit needs a count of 3: our quality, one for partner's notrump, and
            // one for any of the reasons below. Example: quality 1 and partner's notrump give 2,
            // and four cards make 3, so no gap.
            int count = q + (sum.PartnerBidNotrump ? 1 : 0);
            if (n >= 4) {
                ++count;
            } else if (j.PairHcp >= 27 || F().HalfTricks[me()] >= 14) {
                ++count;
            } else if (notrumpTricks() >= 9) {
                ++count;
            } else if (ourDp() == 0 && !eightCardFit()) {
                ++count;
            } else {
                const int k = std::max(wmin(suit, lho()), wmin(suit, rho()));
                const RankMask top = ourCards(suit) & 0xF;  // of A-K-Q-J only the ace
                const bool bareAce = top == rankBit(Ace);
                const bool kingDoubleton = n == 2 && top == rankBit(King);
                // With the longest opponent shown as five, the extra point is withheld when the
                // pair has under six cards and we hold a bare ace or the king doubleton.
                if (k < 5 || (k == 5 && (pairLen(suit) >= 6 || !(bareAce || kingDoubleton)))) {
                    ++count;
                }
            }
            if (count < 3) j.StopperGaps |= 1;
        } else if (q < 1 || (q == 1 && n < 4)) {
            const int sumQ = q + quality(suit, p);
            // Other suits with little quality set bit 2 when our and partner's quality sum under 3
            // and either the pair holds under five cards or ourDp() is above 2 without a sum of
            // exactly 2.
            if (sumQ < 3 && ((sumQ != 2 && ourDp() > 2) || pairLen(suit) < 5)) j.StopperGaps |= 2;
        }
    }
    if (j.StopperGaps) {
        j.NotrumpPlayable = 0;
        return;
    }
    // With few distribution points after partner's notrump, the stricter pass is skipped and
    // notrump stays playable.
    if (ourDp() <= 2 && partnerNtLast) return;
    for (int suit = 0; suit < 4; ++suit) {
        if (stopped[suit] || wmin(suit, p) >= 3) continue;
        const int q = HonourOverBidder(suit);
        const RankMask h = ourCards(suit);
        const int n = ourLen(suit);
        if (theirs(suit)) {
            // Quality 3, or with a long suit of ours quality 2 or the ace, keeps an opponents'
            // suit held.
            if (q >= 3 || (longSuit && (q == 2 || (h & rankBit(Ace))))) continue;
            const bool partnerNt = lastSeat() == p && LS() == Notrump;
            if (partnerNt && LL() > 2) continue;
            // Partner's last bid in a suit leaves their suit unguarded, so notrump is given up at
            // once.
            if (lastSeat() == p && LS() != Notrump) {
                j.NotrumpPlayable = 0;
                return;
            }
            // Bits 0 and 1 are the ace and king (as in topFiveIsOneOf); a queen needs one guard, a
            // jack two, and any four cards count.
            const bool held = (h & 3) || ((h & rankBit(Queen)) && n >= 2) ||
                              ((h & rankBit(Jack)) && n >= 3) || n >= 4;
            if (!held) {
                j.NotrumpPlayable = 0;
                return;
            }
        } else if (q < 2 && !sum.PartnerBidNotrump) {
            j.NotrumpPlayable = 0;
            return;
        }
    }
}

bool StopperGapPass() {
    // Only bit 1, an unstopped opponents' suit, leads to the pass.
    if (!(J().StopperGaps & 1)) return false;
    bool longSuit = false;
    for (int suit = 0; suit < 4; ++suit) {
        // Any suit of five or more holding cards not yet shown gives the seat something to bid, so
        // it does not pass.
        longSuit = longSuit || (ourLen(suit) >= 5 && ourLen(suit) > wmin(suit, me()));
    }
    return forcing() == 2 && lastSeat() == rho() && !longSuit &&
           F().RuleHcp[me()] <= SI().WHcpMin[me()] + 2;
}

}  // namespace quorvel::engine
