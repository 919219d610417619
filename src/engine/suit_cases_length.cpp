// The suit analysis cases that take tricks below the top: the short gap under the side's
// first run with its finesse, the short-hand-first and general cases, and the length count
// with its delayed tricks and entry codes.
#include <algorithm>

#include "engine/suit_analyzer.h"

namespace quorvel::engine {
namespace {

// Casts to the int8_t fields of the output; static_cast does not clamp, so a value outside
// -128..127 is not saturated.
std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
}

// The plays of a finesse round, as PlaySuitRound codes for P, G and T (the other opponent
// plays low): low towards the tenace, run the high card, or lead it for a cover.
enum class FinessePlay { Low, RunHigh, Cover };

}  // namespace

// Short-gap case: one or two opponents' cards lie just below the side's first run.
SuitStep SuitAnalyzer::shortGap() {
    // With oppRuffAfter at zero, the cash loop below would run no rounds (rounds is the minimum of
    // n and oppRuffAfter), so the ruff-limit finish is taken at once.
    if (oppRuffAfter == 0) return SuitStep::FinishWithRuffLimit;
    const std::uint16_t gap = runs.TheirRunMask[1];
    const std::uint16_t first = firstRun();
    // Both opponents hold cards of the gap. A singleton in seat 3 picks hand 1, otherwise a
    // singleton in seat 2 picks hand 0; with neither a singleton, the general case decides.
    if ((mask(2) & gap) && (mask(3) & gap)) {
        int h;
        if (length(3) == 1) {
            h = 1;
        } else if (length(2) == 1) {
            h = 0;
        } else {
            return SuitStep::General;
        }
        // Switches to the partner when h has more than two cards or no first-run card, but only if
        // the partner holds a first-run card. For example, h = 1 with three cards and hand 0
        // holding a first-run card gives h = 0.
        if ((length(h) > 2 || !(mask(h) & first)) && (mask(1 - h) & first)) h = 1 - h;
        cashRound(h);
        // rerun recomputes the runs after the cashed round, so the return tests below see the new
        // short-hand length.
        rerun();
        ++out.Tricks;
        ++out.Winners[h];
        in.LeadCode = kOpponentsLead;
        // With the short hand void after the cash, the winner just credited to h is withdrawn
        // before the void-after-other-cash step takes over.
        if (shortLen > 0) return SuitStep::Dispatch;
        --out.Winners[h];
        return SuitStep::VoidAfterOtherCash;
    }
    // From here at most one opponent holds the gap; g falls back to 3 whenever seat 2 holds none
    // of it.
    const int g = (mask(2) & gap) ? 2 : 3;
    const int n = length(g);
    // A first run shorter than G's holding cannot draw G's cards. It goes to the finesse unless
    // only one round remains before a ruff or the opponents' gap run has two cards.
    if (runs.OurRun[0] < n) {
        if (oppRuffAfter == 1 || runs.TheirRun[1] == 2) return SuitStep::General;
        return SuitStep::Finesse;
    }
    // The first run outlasts G's holding: cash it, short hand first.
    in.LeadCode = kOpponentsLead;
    // For example, with n = 3 and oppRuffAfter = 2, only two rounds are cashed.
    const int rounds = std::min(n, oppRuffAfter);
    const int shortFirst = firstRunCards(shortSeat);
    // keepTwo needs a one-card gap, a short-hand doubleton holding index 2, and a long hand of
    // three or more holding indexes 0 and 3. It makes the short hand play code 1 rather than 7 on
    // the rounds led from the long hand.
    const bool keepTwo = runs.TheirRun[1] == 1 && length(shortSeat) == 2 && holds(shortSeat, 2) &&
                         length(longSeat) >= 3 && holds(longSeat, 0) && holds(longSeat, 3);
    for (int i = 0; i < rounds; ++i) {
        // The first shortFirst rounds are cashed from the short hand; the rest are led from the
        // long hand through playRound.
        if (i < shortFirst) {
            cashRound(shortSeat);
            ++out.Winners[shortSeat];
        } else {
            std::array<int, 4> codes{7, 7, 7, 7};
            codes[longSeat] = 0;
            codes[shortSeat] = keepTwo ? 1 : 7;
            playRound(codes);
            // roundsPlayed counts only the playRound rounds, not the cashRound ones.
            ++roundsPlayed;
            ++out.Winners[longSeat];
        }
        ++out.Tricks;
    }
    rerun();
    // The last long-seat winner is withdrawn only when the short hand is void and holdsTop()
    // holds.
    if (shortLen > 0 || !holdsTop()) return SuitStep::Dispatch;
    --out.Winners[longSeat];
    return SuitStep::VoidCash;
}

// Sets roundsPlayed to 1 rather than adding to it, so a finesse round is always counted as the
// first round played.
void SuitAnalyzer::finesseRound(const std::array<int, 4>& codes) {
    playRound(codes);
    roundsPlayed = 1;
    rerun();
    ++out.Tricks;
}

// "P leads": on lead already, or through an entry; without one the finesse is only a
// chance and the general case takes over.
bool SuitAnalyzer::finesseLead(int p) {
    // Already on lead: the length is marked ready and needs no lead.
    if (in.LeadCode == p) {
        out.LengthReady = 1;
        out.LengthNeedsLead = 0;
        return true;
    }
    if (entryAvailable(p)) {
        useEntry(p);
        return true;
    }
    // On failure this undoes the risk that finesse() added and zeroes finesseRisk, so a later undo
    // subtracts nothing. Chance rises unless this is the trump suit and the long hand outnumbers
    // the opponents' longest holding.
    out.Risky = narrow(out.Risky - finesseRisk);
    finesseRisk = 0;
    if (!(in.IsTrump && longLen > oppLong)) ++out.Chance;
    return false;
}

SuitStep SuitAnalyzer::finesseClose(int t) {
    // Only a short hand that is void and a tenace in the long hand withdraw T's winner.
    if (shortLen > 0 || t != longSeat) return SuitStep::Dispatch;
    --out.Winners[t];
    out.LengthNeedsLead = 0;
    return SuitStep::VoidCash;
}

// Finesse: G holds the single card below the side's first run; P leads towards the tenace
// in T, which plays after G.
SuitStep SuitAnalyzer::finesse() {
    const std::uint16_t gap = runs.TheirRunMask[1];
    const int g = (mask(2) & gap) ? 2 : 3;
    // A gap card in seat 3 makes hand 1 the leader and hand 0 the tenace; a gap card in seat 2
    // reverses them.
    const int p = g == 3 ? 1 : 0;
    const int t = 1 - p;
    const int gapCard = runs.TheirStart[1];
    // The risk counted here is taken back by cancel, by a failing finesseLead, and by
    // noteKeepNoWinner when the finesse is abandoned.
    finesseRisk = in.RiskMark[p] == 1 ? 1 : 0;
    out.Risky = narrow(out.Risky + finesseRisk);
    auto cancel = [&] {
        out.Risky = narrow(out.Risky - finesseRisk);
        finesseRisk = 0;
        return SuitStep::General;
    };
    // Low sets code 1 for T only, RunHigh sets it for P only, and Cover sets P and G to 1 with T
    // at 0; every other seat keeps 7.
    auto codesFor = [&](FinessePlay play) {
        std::array<int, 4> codes{7, 7, 7, 7};
        switch (play) {
            case FinessePlay::Low:
                codes[t] = 1;
                break;
            case FinessePlay::RunHigh:
                codes[p] = 1;
                break;
            case FinessePlay::Cover:
                codes[p] = 1;
                codes[g] = 1;
                codes[t] = 0;
                break;
        }
        return codes;
    };
    // KeepNoWinner: P holds the card just below G's; with a longer first run and no entry to
    // T the short hand cashes first instead.
    auto noteKeepNoWinner = [&] {
        // gapCard + 1 is the index just below G's card, since a higher index is a lower card.
        keepNoWinner = holds(p, gapCard + 1);
        if (keepNoWinner && runs.OurRun[0] >= 2 && !entryAvailable(t)) {
            out.Risky = narrow(out.Risky - finesseRisk);
            finesseRisk = 0;
            return false;
        }
        return true;
    };
    const std::uint16_t first = firstRun();
    const std::uint16_t second = runs.OurRunMask[1];
    // T must hold a first-run card and a card outside the first run; m counts the cards outside
    // it.
    if (!(mask(t) & first) || !(mask(t) & ~first)) return cancel();
    const int m = std::popcount(unsigned(mask(t) & ~first));
    const bool tSecond = mask(t) & second;
    const int pSecond = std::popcount(unsigned(mask(p) & second));

    if (tSecond && m >= 2) {
        const bool pFirst = mask(p) & first;
        const bool pLeads = in.LeadCode == p;
        // P cashes a first-run card first when it does not lead, or when it leads from a
        // doubleton. BlockFlags[p] then records that P gave up that card.
        if ((pLeads && length(p) == 2 && pFirst) || (!pLeads && pFirst)) {
            cashRound(p);
            rerun();
            ++out.Tricks;
            in.LeadCode = kOpponentsLead;
            out.BlockFlags[p] = 1;
        } else if (pLeads) {
            out.LengthReady = 1;
            out.LengthNeedsLead = 0;
            in.LeadCode = kOpponentsLead;
        } else if (entryAvailable(p)) {
            useEntry(p);
            in.LeadCode = kOpponentsLead;
        } else {
            // Here P neither leads nor has an entry, so finesseLead can only take its failing
            // path, which undoes the risk and may raise Chance; the general case follows either
            // way.
            finesseLead(p);
            return SuitStep::General;
        }
        if (!noteKeepNoWinner()) return SuitStep::ShortHandFirst;
        FinessePlay play;
        const int secondEnd = runs.OurStart[1] + runs.OurRun[1];
        // True when P holds any index at or after the end of the second run. The shift is capped
        // at 15 to stay inside the 16-bit mask; for example, secondEnd = 5 tests for P holding
        // index 5 or lower.
        const bool pBelowSecond = (mask(p) >> std::min(secondEnd, 15)) != 0;
        const int gLength = length(g);
        // Low when P has no second-run card, or a low card while G has two. A singleton P covers
        // against a short G, plays low against a long G, and at exactly three covers only with a
        // two-card first run. Otherwise P covers, except for a one-card first run with long second
        // run and G, where T's shape decides.
        if (pSecond == 0 || (pBelowSecond && gLength == 2)) {
            play = FinessePlay::Low;
        } else if (length(p) == 1) {
            if (gLength < 3) {
                play = FinessePlay::Cover;
            } else if (gLength > 3) {
                play = FinessePlay::Low;
            } else {
                play = runs.OurRun[0] == 2 ? FinessePlay::Cover : FinessePlay::Low;
            }
        } else if (!(runs.OurRun[0] == 1 && runs.OurRun[1] >= 4 && gLength >= 4)) {
            play = FinessePlay::Cover;
        } else {
            // Counts how many of indexes 2, 3 and 4 T holds.
            const int tHigh = int(holds(t, 2)) + int(holds(t, 3)) + int(holds(t, 4));
            const bool cover = (length(t) == 3 && (length(p) == 2 || length(p) == 3) &&
                                (holds(t, 2) || holds(t, 3))) ||
                               (length(t) >= 4 && length(p) >= 3 && tHigh >= 2);
            play = cover ? FinessePlay::Cover : FinessePlay::RunHigh;
        }
        finesseRound(codesFor(play));
        // When keepNoWinner is set, T gets no winner and the round is handed back to dispatch.
        if (keepNoWinner) return SuitStep::Dispatch;
        ++out.Winners[t];
        return finesseClose(t);
    }
    if (tSecond) {  // m = 1
        if (!finesseLead(p)) return SuitStep::General;
        if (!noteKeepNoWinner()) return SuitStep::ShortHandFirst;
        finesseRound(codesFor(FinessePlay::Low));
        if (keepNoWinner) return SuitStep::Dispatch;
        ++out.Winners[t];
        in.LeadCode = kOpponentsLead;
        return finesseClose(t);
    }
    // T holds two or more cards outside the first run but none of the next run; the finesse needs
    // P to hold at least two second-run cards.
    if (m >= 2) {
        if (pSecond < 2) return cancel();
        if (in.LeadCode == p) {
            finesseRound(codesFor(FinessePlay::Cover));
            ++out.Winners[t];
            out.LengthReady = 1;
            out.LengthNeedsLead = 0;
            in.LeadCode = kOpponentsLead;
            return finesseClose(t);
        }
        if (mask(p) & first) {
            cashRound(p);
            rerun();
            ++out.Tricks;
            finesseRound(codesFor(FinessePlay::Cover));
            ++out.Winners[t];
            in.LeadCode = kOpponentsLead;
            out.BlockFlags[p] = 1;
            return finesseClose(t);
        }
    }
    // T holds one card outside the first run, none of the next run.
    if ((mask(p) & first) || pSecond < 2) return cancel();
    if (!finesseLead(p)) return SuitStep::General;
    // When T is shorter than G, P runs its high card and T is credited no winner.
    if (length(t) < length(g)) {
        finesseRound(codesFor(FinessePlay::RunHigh));
        return finesseClose(t);
    }
    finesseRound(codesFor(FinessePlay::Cover));
    ++out.Winners[t];
    in.LeadCode = kOpponentsLead;
    return finesseClose(t);
}

// One of the two hands holding the first run becomes a shared winner when only it won.
void SuitAnalyzer::shareLoneWinners() {
    // Only applies when both hands held first-run cards; with both or neither hand credited,
    // nothing moves.
    if (!bothFirstRun) return;
    const bool w0 = out.Winners[0] > 0;
    const bool w1 = out.Winners[1] > 0;
    if (w0 == w1) return;
    --out.Winners[w0 ? 0 : 1];
    ++out.SharedWinners;
}

// Short-hand-first case: the first run covers the short hand, which cashes first so that it
// can ruff afterwards.
SuitStep SuitAnalyzer::shortHandFirst() {
    // A short hand without trumps cannot ruff, so the general case runs with its redirect back
    // here disabled.
    if (!hasTrumps(shortSeat)) return SuitStep::GeneralFromShortHandFirst;
    in.LeadCode = kOpponentsLead;
    out.LengthNeedsLead = 0;
    // Set before the ruff-limit return, so that path sees it too.
    bothFirstRun = firstRunCards(0) > 0 && firstRunCards(1) > 0;
    if (oppRuffAfter <= 0) return SuitStep::FinishWithRuffLimit;
    out.Chance = 0;
    // For example, with shortLen 3, one short-hand first-run card and oppRuffAfter 2, the short
    // hand cashes one round and the long hand one.
    const int rounds = std::min(shortLen, oppRuffAfter);
    const int shortFirst = firstRunCards(shortSeat);
    for (int i = 0; i < rounds; ++i) {
        const int hand = i < shortFirst ? shortSeat : longSeat;
        cashRound(hand);
        ++out.Winners[hand];
        ++out.Tricks;
    }
    rerun();
    // After rerun, a void short hand or rounds still left before a ruff take back one long-seat
    // winner; otherwise lone winners are shared.
    if (shortLen == 0 || oppRuffAfter > 0) {
        --out.Winners[longSeat];
        return SuitStep::VoidAfterOtherCash;
    }
    shareLoneWinners();
    return SuitStep::FinishWithRuffLimit;
}

// General case: cash the first run, then concede to set up the length.
SuitStep SuitAnalyzer::general(bool fromShortHandFirst) {
    // The flag keeps this case and shortHandFirst from sending control back and forth. On the
    // first entry Risky is clamped to zero or more, and a first run at least as long as the short
    // hand is handed to shortHandFirst.
    if (!fromShortHandFirst) {
        out.Risky = narrow(std::max<int>(out.Risky, 0));
        if (runs.OurRun[0] >= shortLen) return SuitStep::ShortHandFirst;
    }
    // These three hold the lead-toward entry noted for the length count and are reset on every
    // pass.
    codeNoted = false;
    partnerLacksSecond = false;
    notedCode = kNoEntryCode;
    const std::uint16_t first = firstRun();
    const bool first0 = mask(0) & first;
    const bool first1 = mask(1) & first;
    // Which hand must be entered to lead towards the other's tenace later.
    if (runs.OurRun[1] >= 2 && runs.TheirRun[1] == 2) {
        bool done = false;
        if (runs.OurRun[0] == 1) {
            // With a single top card, the note is skipped when the hand holding it has at most two
            // cards.
            done = length(first0 ? 0 : 1) <= 2;
        } else if (first0 && first1) {
            // Both hands hold the first run: codeNoted is set while notedCode stays kNoEntryCode.
            codeNoted = true;
            done = true;
        }
        if (!done) {
            const int h = first0 ? 0 : 1;
            partnerLacksSecond = !(mask(1 - h) & runs.OurRunMask[1]);
            const std::uint16_t gap = runs.TheirRunMask[1];
            const bool in2 = mask(2) & gap;
            const bool in3 = mask(3) & gap;
            // The gap in seat 3 alone gives code 2 if hand 0 holds the first run; in seat 2 alone
            // it gives code 0 if hand 1 does. With both seats, the opponent after the other hand
            // is compared with the first run plus one. For example, hand 0 with a two-card run and
            // length(3) = 3 gives code 2, and a longer holding gives 3 when the short hand has two
            // or more.
            if (in3 && !in2) {
                if (first0) notedCode = 2;
            } else if (in2 && !in3) {
                if (first1) notedCode = 0;
            } else if (in2 && in3) {
                if (first0) {
                    if (length(3) <= runs.OurRun[0] + 1) {
                        notedCode = 2;
                    } else if (shortLen >= 2) {
                        notedCode = 3;
                    }
                } else if (first1) {
                    if (length(2) <= runs.OurRun[0] + 1) {
                        notedCode = 0;
                    } else if (shortLen >= 2) {
                        notedCode = 1;
                    }
                }
            }
            if (notedCode != kNoEntryCode) codeNoted = true;
        }
    }
    // Saved so the side's second run can be restored below if rerun shortens it while the
    // opponents' top run did not shrink below their old gap run.
    const int savedOur = runs.OurRun[1];
    const int savedTheir = runs.TheirRun[1];
    bothFirstRun = first0 && first1;
    if (oppRuffAfter <= 0) return SuitStep::FinishWithRuffLimit;

    // Cash the first run, short hand first.
    const int shortFirst = firstRunCards(shortSeat);
    // Both hands' first-run cards are cashed, short hand first, but no more rounds than
    // oppRuffAfter allows.
    const int rounds = std::min(shortFirst + firstRunCards(longSeat), oppRuffAfter);
    for (int i = 0; i < rounds; ++i) {
        const int hand = i < shortFirst ? shortSeat : longSeat;
        std::array<int, 4> codes{7, 7, 7, 7};
        codes[hand] = 0;
        const std::array<int, 4> cards = playRound(codes);
        ++roundsPlayed;
        ++out.Tricks;
        int winner = -1;
        // The lowest index among the played cards wins; a negative entry is a seat that played no
        // card.
        for (int seat = 0; seat < 4; ++seat) {
            if (cards[seat] >= 0 && (winner < 0 || cards[seat] < cards[winner])) winner = seat;
        }
        // Only seats 0 and 1 are credited, and only while the credited winners, shared ones
        // included, stay below shortStart.
        if (winner >= 0 && winner < 2 &&
            out.Winners[0] + out.Winners[1] + out.SharedWinners < shortStart) {
            ++out.Winners[winner];
        }
    }
    rerun();
    if (oppRuffAfter <= 0) {
        shareLoneWinners();
        return SuitStep::FinishWithRuffLimit;
    }
    if (runs.TheirRun[0] >= savedTheir && runs.OurRun[1] < savedOur) runs.OurRun[1] = savedOur;

    // The opponents now hold the top.
    if (runs.TheirRun[0] == 1) return SuitStep::OpponentsTop;
    // codeNoted counts as 0 or 1 here, taking one card off the opponents' top run when an entry
    // was noted.
    runs.TheirRun[0] -= codeNoted;
    const int r = std::min(runs.TheirRun[0], oppLong);
    const int noted = partnerLacksSecond ? 0 : int(codeNoted);
    // For example, OurRun[1] = 4, r = 1 and a noted code with the partner holding the second run
    // give lengthRun = 2.
    lengthRun = std::max(runs.OurRun[1] - r - noted, 0);
    if (r == 1) {
        if (codeNoted && oppLong >= 2) out.LeadTowardNeed = notedCode;
        // Tempo is the tricks taken so far, capped at 2.
        out.Tempo = narrow(std::min<int>(out.Tricks, 2));
        return SuitStep::LengthCount;
    }
    if (r == 2) return in.IsTrump ? SuitStep::TrumpTwoCard : SuitStep::NonTrumpTwoCard;
    // A run of three or more in a non-trump suit with a singleton short hand is still counted,
    // with no length run.
    if (in.IsTrump || shortLen != 1) return SuitStep::Finish;
    lengthRun = 0;
    return SuitStep::LengthCount;
}

// Length count: the length tricks after the lead is lost once, with S the side's next run.
SuitStep SuitAnalyzer::lengthCount() {
    // One lead is lost before the length runs, so one fewer round remains before a ruff, never
    // below zero.
    oppRuffAfter = std::max(oppRuffAfter - 1, 0);
    const int s = lengthRun;
    // The order matters: the second check can clear Tempo, and the third then zeroes LengthTricks
    // for any Tempo left at kTempoNone.
    auto fixUps = [&] {
        if (out.LengthTricks == 1 && out.Tricks == 0 &&
            (out.LeadTowardNeed == 1 || out.LeadTowardNeed == 3)) {
            out.LeadTowardNeed = kNoEntryCode;
        }
        if (out.LengthTricks == 0) {
            out.LeadTowardNeed = kNoEntryCode;
            out.Tempo = kTempoNone;
        }
        if (out.Tempo == kTempoNone) out.LengthTricks = 0;
    };
    // When S covers the rest of the long hand or of the opponents' longest holding, every
    // remaining long card counts, capped by oppRuffAfter. For example, longLen 5 and oppRuffAfter
    // 3 give 3.
    if (s >= longLen - 1 || s >= oppLong - 1) {
        out.LengthTricks = narrow(std::max(std::min(longLen - 1, oppRuffAfter), 0));
        fixUps();
        return in.IsTrump ? SuitStep::Finish : lengthEntryCode();
    }
    out.LengthTricks = narrow(std::max(std::min(s, oppRuffAfter), 0));
    if (s >= shortLen - 1) {
        // For example, two trumps in the short hand, oppRuffAfter 4, one length trick and longLen
        // 4 give min(2, 3, 2) = 2 ruff chances.
        const int chances =
            std::min({int{in.SeatTrumps[shortSeat]}, oppRuffAfter - out.LengthTricks,
                      longLen - 1 - out.LengthTricks});
        out.RuffChances[shortSeat] = narrow(std::max(chances, 0));
    }
    fixUps();
    if (in.IsTrump) return trumpDelayed();
    if (out.RuffChances[0] == 0 && out.RuffChances[1] == 0) {
        // When no ruff is available, one delayed trick is granted either for a long enough later
        // run with rounds to spare or for an empty length count against short opponents.
        const int more = s - out.LengthTricks + runs.OurRun[2] + (s == 0 ? 1 : 0);
        if ((runs.TheirRun[1] <= 1 && more >= 3 && longLen - out.LengthTricks >= 3 &&
             oppRuffAfter - out.LengthTricks >= 2) ||
            (out.LengthTricks == 0 && longLen >= 3 && shortLen >= 1 && oppLong <= 2 &&
             oppRuffAfter >= 3)) {
            out.DelayedTricks = 1;
        }
    }
    return lengthEntryCode();
}

// Trump delayed rule: trump tricks after the lead is lost twice.
SuitStep SuitAnalyzer::trumpDelayed() {
    const std::uint16_t gap = runs.TheirRunMask[1];
    const bool in2 = mask(2) & gap;
    const bool in3 = mask(3) & gap;
    const int lengthTricks = out.LengthTricks;
    int c = 1;
    // c drops to 0 only when exactly one opponent holds the gap, that opponent is long enough, and
    // our hands are too short or lack the second or third run.
    if (in2 != in3) {
        const int g2 = in2 ? 2 : 3;
        const int x = g2 == 2 ? 0 : 1;
        const int y = 1 - x;
        const int thirdEnd = runs.OurStart[2] + runs.OurRun[2];
        // Same 15 cap on the shift as in finesse(): tests whether y holds a card below the third
        // run.
        const bool yBelowThird = (mask(y) >> std::min(thirdEnd, 15)) != 0;
        if (length(g2) > lengthTricks + 2 &&
            (length(x) < lengthTricks + 2 || !(mask(y) & runs.OurRunMask[1]) ||
             (!(mask(y) & runs.OurRunMask[2]) && (!yBelowThird || runs.OurRun[2] < 2)))) {
            c = 0;
        }
    }
    const int g = std::min(runs.TheirRun[1] - c, oppLong - 1 - lengthTricks);
    // With two or more gap rounds still to lose, no delayed tricks are added.
    if (g >= 2) return SuitStep::Finish;
    const int d = g == 1 ? std::max(runs.OurRun[2] - 1, 0) : runs.OurRun[2];
    const int byLong = longLen - 2 - lengthTricks;
    const int byOpp = oppLong - 2 - lengthTricks;
    // DelayedTricks is only ever raised here. For example, OurRun[2] = 3 and g = 1 give d = 2;
    // with longLen 6, oppLong 5 and one length trick (byLong 3, byOpp 2), d is not below byOpp, so
    // DelayedTricks becomes at least 3.
    if (d < byLong && d < byOpp) {
        out.DelayedTricks = narrow(std::max<int>(out.DelayedTricks, d));
    } else {
        out.DelayedTricks = narrow(std::max({int{out.DelayedTricks}, byLong, 0}));
    }
    return SuitStep::Finish;
}

// Length entry code when one hand is void: the other must be entered once or twice.
SuitStep SuitAnalyzer::lengthEntryCodeForVoid() {
    const bool twice =
        (allAbove && out.Tricks == shortStart) || (shortStart == 0 && out.Tricks == 0) || ruffed();
    // The values follow lengthEntryCode's low bits, twice the hand to enter plus one when twice. A
    // void hand 0 names hand 1 (2 or 3), a void hand 1 names hand 0 (0 or 1), and with neither
    // hand void the code is left unchanged.
    if (length(0) == 0) {
        out.LengthEntryNeed = twice ? 3 : 2;
    } else if (length(1) == 0) {
        out.LengthEntryNeed = twice ? 1 : 0;
    }
    return SuitStep::Finish;
}

// Length entry code: which hand must be entered for the length tricks, and how often; the
// high four bits keep the length tricks that remain without those entries.
SuitStep SuitAnalyzer::lengthEntryCode() {
    if (out.LengthTricks <= 0) return SuitStep::Finish;
    // Once the tricks reach shortStart, the void-hand code applies, except when the tricks stand
    // at one below oppLongStart and the short hand won nothing.
    if (out.Tricks >= shortStart) {
        if (shortStart >= 2 && out.Tricks == oppLongStart - 1 && out.Winners[shortSeat] == 0) {
            return SuitStep::Finish;
        }
        return lengthEntryCodeForVoid();
    }
    if (ruffed()) return lengthEntryCodeForVoid();

    const int d = length(shortSeat);
    const int lengthTricks = out.LengthTricks;
    // No code for a void short hand, more than four short cards, fewer length tricks than short
    // cards, or hands of equal length.
    if (d == 0 || d > 4 || lengthTricks < d || longLen == d) return SuitStep::Finish;
    const int top = topHolder();
    if (top < 0) return SuitStep::Finish;
    const bool longWinners = out.Winners[longSeat] > 0;
    // kw is the number of length tricks kept without the entries: all d when the long hand has
    // winners, one fewer otherwise.
    const int kw = longWinners ? d : d - 1;
    auto code = [&](int kept, int twice) {
        // For example, kept 2, longSeat 1 and twice 1 give 2 × 16 + 2 + 1 = 35.
        out.LengthEntryNeed = static_cast<std::uint8_t>(kept * 16 + 2 * longSeat + twice);
    };
    auto codeOnce = [&] {
        if (lengthTricks > kw) code(kw, 0);
    };
    auto codeTwice = [&] {
        if (lengthTricks > kw) code(kw, 1);
    };
    const std::uint16_t shortMask = mask(shortSeat);
    // mask(2) == 1 means seat 2 holds only index 0 (likewise for seat 3). This shape with a short
    // doubleton holding index 1 and a one-card second run needs two entries.
    if (d == 2 && holds(shortSeat, 1) && runs.OurRun[1] == 1 &&
        ((mask(2) == 1 && holds(3, 2)) || (length(2) != 1 && mask(3) == 1 && holds(2, 2)))) {
        codeTwice();
        return SuitStep::Finish;
    }
    // The short hand holds exactly index 1, or exactly indexes 1 and 2.
    const bool high = shortMask == 0b010 || shortMask == 0b110;
    const bool allSecond = (shortMask & ~runs.OurRunMask[1]) == 0 && runs.OurRun[1] <= longLen &&
                           runs.OurRun[1] <= oppLong;
    const int topLength = length(top);
    if (high || allSecond) {
        if (lengthTricks > d && topLength > d) {
            codeTwice();
        } else if (high || topLength > d || (topLength == d && !longWinners)) {
            codeOnce();
        } else if (!(longWinners && lengthTricks == d)) {
            // Keeps one fewer than the length tricks, unless the long hand has winners and the
            // length tricks equal d.
            code(lengthTricks - 1, 0);
        }
        return SuitStep::Finish;
    }
    if (topLength < d || (topLength == d && longWinners)) return SuitStep::Finish;
    codeOnce();
    return SuitStep::Finish;
}

}  // namespace quorvel::engine
