// The frame of SuitAnalysis: the run decomposition, the WLTABLE probe, the set-up, the case
// dispatch, the rounds and the end rules. The cases themselves are in suit_cases*.cpp.
#include <algorithm>

#include "engine/search_state.h"
#include "engine/suit_analyzer.h"

namespace quorvel::engine {
namespace {

// Every path of the cases removes cards or moves to another case; this many steps is far
// more than any suit needs and only guards against a cycle.
constexpr int kMaxSteps = 256;

}  // namespace

// Runs alternate kinds from the top, so the kind holding bit 0 opens the walk. Example: n=5, ours
// 0b01011, theirs 0b10100 gives OurRun {2,1}, TheirRun {1,1}, OurStart {0,3}, TheirStart {2,4}.
// Absent runs keep length 0 and start n.
SuitRuns SuitTopTricks(const SuitInput& in) {
    SuitRuns r;
    // Capping at 13 keeps the shift below within the 16-bit masks.
    const int n = std::min<int>(in.SuitLength, 13);
    r.OurStart.fill(n);
    r.TheirStart.fill(n);
    if (n == 0) return r;
    // The cards of each kind among the n still out; a run is the kind's unbroken bits.
    const unsigned all = (1u << n) - 1;
    const unsigned ours = (in.SuitMask[0] | in.SuitMask[1]) & all;
    // Bits at n and above are cleared in both kinds, so a run also ends at the last card still
    // out.
    const unsigned theirs = ~ours & all;
    const bool oursFirst = ours & 1;
    int ourIndex = oursFirst ? 0 : 1;
    int theirIndex = oursFirst ? 1 : 0;
    bool kindIsOurs = oursFirst;
    for (int i = 0; i < n;) {
        const int start = i;
        // The other kind holds the next bit, so the unbroken ones from `start` are exactly this
        // run.
        const int runLength = std::countr_one((kindIsOurs ? ours : theirs) >> start);
        i += runLength;
        int& index = kindIsOurs ? ourIndex : theirIndex;
        auto& length = kindIsOurs ? r.OurRun : r.TheirRun;
        auto& starts = kindIsOurs ? r.OurStart : r.TheirStart;
        auto& masks = kindIsOurs ? r.OurRunMask : r.TheirRunMask;
        length[index] = runLength;
        starts[index] = start;
        masks[index] = static_cast<std::uint16_t>(AboveRank(runLength) << start);
        ++index;
        // The walk stops after the third run of the kind that started.
        if (kindIsOurs == oursFirst && index == 3) break;
        kindIsOurs = !kindIsOurs;
    }
    return r;
}

// From the lowest card up: a removal moves only the cards below it.
void RemoveCards(SuitInput& suit, std::uint16_t cards) {
    for (unsigned left = cards & AboveRank(13); left != 0;) {
        // The highest set index is the lowest card. Taking it first means closing up moves only
        // cards below it, so the indices still in `left` stay valid.
        const int index = std::bit_width(left) - 1;
        left &= ~unsigned{BitOfRank(index)};
        for (int seat = 0; seat < 4; ++seat) {
            std::uint16_t& m = suit.SuitMask[seat];
            // Only the holder loses a card, and SuitLength drops once for that card.
            if (m & BitOfRank(index)) {
                --suit.SuitCount[seat];
                --suit.SuitLength;
            }
            // Every seat closes up, holder or not, because each seat's lower cards move up one
            // index.
            m = CloseUpRank(m, index);
        }
    }
}

SuitOutput AnalyseSuitUncached(SuitInput& in) {
    SuitOutput out;
    SuitAnalyzer(in, out).run();
    return out;
}

SuitOutput SuitAnalysis(SuitInput& in, std::uint16_t index, TwoWayCache<SuitCacheEntry>& cache,
                        bool lookupsOff, std::array<std::uint32_t, 3>& counters) {
    // The key is built before the analysis because the analysis removes played cards from `in`.
    SuitCacheEntry key;
    key.SuitMask = in.SuitMask;
    key.SeatTrumps = in.SeatTrumps;
    key.StoredEntries = in.Entries;
    key.LeadCode = in.LeadCode;
    key.IsTrump = in.IsTrump;
    key.RiskMark = in.RiskMark;
    key.RuffAllowance = in.RuffAllowance;
    key.TrumpCounts = in.TrumpCounts;
    key.OppTopTrumpOnly = in.OppTopTrumpOnly;
    SuitCacheEntry* entered = nullptr;
    // After a miss, the code below relies on lookup having set `entered` to the slot for this key.
    if (const SuitCacheEntry* hit = cache.lookup(index, key, lookupsOff, counters, &entered)) {
        return hit->Output;
    }
    const SuitOutput out = AnalyseSuitUncached(in);
    // A later call with at least the entries this one used is answered from the entry.
    for (int hand = 0; hand < 2; ++hand) {
        // The entries are clamped at 0 because counts are signed. A result that used 1 entry in
        // hand 0 is stored with 1, so a later call offering 2 or more is a hit.
        entered->StoredEntries[hand] =
            static_cast<std::uint8_t>(std::max<int>(out.EntriesUsed[hand], 0));
    }
    entered->Output = out;
    return out;
}

void SuitAnalyzer::run() {
    setUp();
    SuitStep step = SuitStep::Dispatch;
    // This covers a trump suit where the side's long hand has at most three cards and the
    // opponents are longer, or equally long with more cards between them. A matched pattern goes
    // straight to Finish, and since runs and doubtfulTop are then never set, Risky is left as the
    // pattern wrote it.
    if (in.IsTrump && longLen <= 3 &&
        (longLen < oppLong ||
         (longLen == oppLong && length(0) + length(1) < length(2) + length(3)))) {
        if (trumpHoldingPatterns()) step = SuitStep::Finish;
    }
    if (step == SuitStep::Dispatch) {
        runs = SuitTopTricks(in);
        // Top tricks: the first run, or the whole long hand when the run outlasts the
        // opponents' longer holding.
        const int run = runs.OurRun[0];
        int top = run;
        // Example: run 3, longLen 5, oppLong 3. With oppShort 2, the exception holds (3<4, 4>3)
        // and top stays 3. With oppShort 1, top becomes 5.
        if (longLen <= run) {
            top = longLen;
        } else if (oppLong <= run &&
                   !(oppLong < oppShort + 2 && oppShort > 0 && oppLong + 1 > run)) {
            top = longLen;
        }
        out.TopTricks = static_cast<std::int8_t>(top);
        const std::uint16_t theirs = mask(2) | mask(3);
        // Since we hold the top, bit `top` is the card just below the counted tops. Example: top 2
        // with the opponents holding index 2 and five cards between them gives doubtfulTop.
        doubtfulTop =
            top >= 1 && top <= 3 && ((theirs >> top) & 1) && length(2) + length(3) > 2 * top;
    }
    // A run of steps that never ends still gets the risk rule after the guard expires.
    for (int guard = 0; guard < kMaxSteps; ++guard) {
        switch (step) {
            case SuitStep::Dispatch:
                step = dispatch();
                break;
            case SuitStep::VoidHand:
                step = voidHand();
                break;
            case SuitStep::VoidRuffChecks:
                step = voidRuffChecks();
                break;
            case SuitStep::VoidRuffRound:
                step = voidRuffRound();
                break;
            case SuitStep::VoidCash:
                step = voidCash();
                break;
            case SuitStep::VoidAfterOtherCash:
                step = voidAfterCash(true);
                break;
            case SuitStep::OpponentsTop:
                step = opponentsTop();
                break;
            case SuitStep::LengthCount:
                step = lengthCount();
                break;
            case SuitStep::DoubleGapThenCount:
                step = doubleGapThenCount();
                break;
            case SuitStep::TrumpTwoCard:
                step = trumpTwoCard();
                break;
            case SuitStep::NonTrumpTwoCard:
                step = nonTrumpTwoCard();
                break;
            case SuitStep::Unblocking:
                step = unblocking();
                break;
            case SuitStep::AllTop:
                step = allTop();
                break;
            case SuitStep::Blocked:
                step = blocked();
                break;
            case SuitStep::ShortGap:
                step = shortGap();
                break;
            case SuitStep::Finesse:
                step = finesse();
                break;
            case SuitStep::ShortHandFirst:
                step = shortHandFirst();
                break;
            case SuitStep::General:
                step = general(false);
                break;
            case SuitStep::GeneralFromShortHandFirst:
                step = general(true);
                break;
            // This is the only path that applies the ruff limit.
            case SuitStep::FinishWithRuffLimit:
                applyRuffLimit();
                markRiskyTricks();
                return;
            case SuitStep::Finish:
                markRiskyTricks();
                return;
        }
    }
    markRiskyTricks();
}

void SuitAnalyzer::setUp() {
    // The output is reset, so nothing from an earlier use of `out` leaks into this result.
    out = SuitOutput{};
    const int len0 = length(0);
    const int len1 = length(1);
    if (len0 != len1) {
        longSeat = len0 > len1 ? 0 : 1;
    } else {
        // On equal lengths, hand 0 is long only when hand 1 holds the top card; otherwise hand 1
        // is long.
        longSeat = holds(1, 0) ? 0 : 1;
    }
    shortSeat = 1 - longSeat;
    longLen = length(longSeat);
    shortLen = length(shortSeat);
    oppLong = std::max(length(2), length(3));
    oppShort = std::min(length(2), length(3));
    // Length 13 for a seat without trumps means the minimum is the rounds until the first opponent
    // able to ruff runs out.
    oppRuffAfter = std::min(effectiveLength(2), effectiveLength(3));
    // The starting values are kept because rerun lowers shortLen and oppLong as rounds go.
    shortStart = shortLen;
    oppLongStart = oppLong;
}

SuitStep SuitAnalyzer::dispatch() {
    // Both flags are cleared on each visit, since cases can return here after a rerun.
    shortBlocked = false;
    allAbove = false;
    if (shortLen == 0) return SuitStep::VoidHand;
    if (!holdsTop()) return SuitStep::OpponentsTop;
    const int run = runs.OurRun[0];
    const std::uint16_t shortMask = mask(shortSeat);
    const std::uint16_t longMask = mask(longSeat);
    // This holds when every card of the short hand lies in our first run.
    if ((shortMask & ~firstRun()) == 0) {
        // The highest set index is the short hand's lowest card; longTop is the long hand's
        // highest card, or 13 when the hand is void.
        const int shortLowest = std::bit_width(unsigned(shortMask)) - 1;
        const int longTop = longMask ? std::countr_zero(unsigned(longMask)) : 13;
        // When every short card outranks the long hand's cards, the suit must be unblocked.
        if (shortLowest < longTop) {
            allAbove = true;
            return SuitStep::Unblocking;
        }
        if (run <= longLen && run <= oppLong) {
            if (run < oppLong || runs.TheirRun[1] > 1) {
                shortBlocked = true;
            } else if (runs.TheirRun[1] == 1) {
                // The opponent holding the lone card of their second run decides: the suit is
                // blocked if that opponent holds at least `run` cards.
                const int holder = (mask(2) & runs.TheirRunMask[1]) ? 2 : 3;
                shortBlocked = length(holder) >= run;
            }
        }
    }
    // Order matters: all-top beats blocked, then short gap (second opponent run of at most two),
    // short hand first with trumps, then general.
    if (run >= longLen || run >= oppLong) return SuitStep::AllTop;
    if (shortBlocked) return SuitStep::Blocked;
    if (runs.TheirRun[1] <= 2) return SuitStep::ShortGap;
    if (run >= shortLen && hasTrumps(shortSeat)) return SuitStep::ShortHandFirst;
    return SuitStep::General;
}

// The ruff limit: with our top card, when the opponent shorter in the suit holds one trump
// (or an unknown number), how many of the long hand's cards still make; they count as length
// tricks, with the entry and tempo they need.
void SuitAnalyzer::applyRuffLimit() {
    if (!holdsTop()) return;
    // On equal effective lengths seat 3 is the ruffer; 5 - ruffer gives the other opponent.
    const int ruffer = effectiveLength(2) < effectiveLength(3) ? 2 : 3;
    const int other = 5 - ruffer;
    out.OpponentRuffs = static_cast<std::uint8_t>(ruffer);
    const std::uint8_t trumps = in.SeatTrumps[ruffer];
    // The limit applies only when the ruffer has one trump or an unknown number.
    if (trumps != 1 && trumps != kUnlimitedTrumps) return;
    const bool unlimited = trumps == kUnlimitedTrumps;
    int m = in.SeatTrumps[other] == kUnlimitedTrumps ? 13 : effectiveLength(other);
    int n = runs.OurRun[0];
    bool finesseGap = false;
    if (shortLen > 0 && runs.TheirRun[0] == 0 && runs.TheirRun[1] == 1) {
        const int hand = (mask(2) & runs.TheirRunMask[1]) ? 1 : 0;
        if (!(mask(hand) & firstRun())) {
            finesseGap = true;
        } else {
            n += runs.OurRun[1] - 1;
            if (runs.OurRun[1] == 1 && (mask(hand) & runs.OurRunMask[1])) ++n;
        }
    }
    // If the run outlasts neither the opponents nor the long hand, a single trump costs one card
    // on each side. Otherwise the count is the long hand less the ruffed card.
    if (n < oppLong && n < longLen) {
        if (!unlimited) {
            --m;
            if (!finesseGap) --n;
        }
    } else {
        n = longLen;
        if (!unlimited) {
            --n;
            --m;
        }
    }
    // Example: longLen 6, run 4, oppLong 3, one trump, other opponent 3 cards: n = 6-1 = 5, m =
    // 3-1 = 2, so 2 length tricks.
    n = std::min(n, m);
    // The long hand must be on lead or spend an entry; without either, the ruff report is
    // withdrawn and nothing is added.
    if (longLeadNeeded) {
        if (in.LeadCode == longSeat) {
            out.LengthReady = 1;
            out.LengthNeedsLead = 0;
        } else if (entryAvailable(longSeat)) {
            useEntry(longSeat);
        } else {
            out.OpponentRuffs = 0;
            return;
        }
    }
    // The short hand ruffs the opponents' lone top trump for one extra trick; with unknown trumps
    // one length trick is taken back.
    if (in.OppTopTrumpOnly && hasTrumps(shortSeat)) {
        ++out.Tricks;
        if (unlimited) --n;
    }
    if (n <= 0) return;
    out.LengthTricks = static_cast<std::int8_t>(n);
    out.LengthReady = 1;
    out.LengthNeedsLead = 0;
    // The entry code is 0 for hand 0 and 2 for hand 1.
    const auto longOnce = static_cast<std::uint8_t>(2 * longSeat);
    if (unlimited) {
        out.Tempo = kTempoNoLoss;
        if (out.Ruffs[shortSeat] > 0 || shortStart == 0) out.LengthEntryNeed = longOnce;
    } else {
        out.Tempo = 0;
        if (out.Tricks >= 1 && out.Tricks + 1 >= shortStart) out.LengthEntryNeed = longOnce;
    }
}

// Tricks beyond the top tricks are risky when the top run is short (one to three cards), the
// opponents hold the card below it and enough cards to keep it guarded, and no ruff made them.
void SuitAnalyzer::markRiskyTricks() {
    // Only a Risky still at 0 is set, so a value written by a case stands.
    if (doubtfulTop && out.Risky == 0 && out.Tricks > out.TopTricks && !ruffed()) out.Risky = 1;
}

void SuitAnalyzer::rerun() {
    if (roundsPlayed > 0) {
        // Every working length drops by the rounds played and is floored at 0; oppRuffAfter is not
        // floored.
        RemoveCards(in, played);
        oppRuffAfter -= roundsPlayed;
        longLen = std::max(longLen - roundsPlayed, 0);
        shortLen = std::max(shortLen - roundsPlayed, 0);
        oppLong = std::max(oppLong - roundsPlayed, 0);
        oppShort = std::max(oppShort - roundsPlayed, 0);
    }
    // The played set is cleared before the runs are recomputed on the shrunken holdings.
    played = 0;
    roundsPlayed = 0;
    runs = SuitTopTricks(in);
}

std::array<int, 4> SuitAnalyzer::playRound(std::array<int, 4> codes) {
    std::array<int, 4> cards{-1, -1, -1, -1};
    for (int hand = 0; hand < 4; ++hand) {
        const std::uint16_t unplayed = mask(hand) & ~played;
        // A void hand plays nothing and reports -1.
        if (unplayed == 0) continue;
        const int code = codes[hand] - 1;
        int card;
        if (code > 0) {
            // Code 7 becomes 6 here and plays the highest index, which is the lowest card.
            card = std::bit_width(unsigned(unplayed)) - 1;
        } else if (code == 0) {
            const int boundary = hand < 2 ? runs.OurStart[1] : runs.TheirStart[1];
            // Code 1 plays the highest card at or past the side's second run start (the opponents'
            // for hands 2 and 3), or the lowest card if none lies there.
            const std::uint16_t below = unplayed & ~AboveRank(std::min(boundary, 13));
            card =
                below ? std::countr_zero(unsigned(below)) : std::bit_width(unsigned(unplayed)) - 1;
        } else {
            // Code 0 plays the highest card.
            card = std::countr_zero(unsigned(unplayed));
        }
        // Cards are only marked here; they leave the holdings when rerun removes `played`.
        played |= BitOfRank(card);
        cards[hand] = card;
    }
    return cards;
}

void SuitAnalyzer::cashRound(int hand) {
    std::array<int, 4> codes{7, 7, 7, 7};
    // The cashing hand plays its top card and the other three play low.
    codes[hand] = 0;
    playRound(codes);
    ++roundsPlayed;
}

void SuitAnalyzer::countLongWinner() {
    // cashMode 2 (on lead) counts nothing here.
    if (cashMode == 0) {
        ++out.Winners[longSeat];
    } else if (cashMode == 1) {
        out.EntryFlags[longSeat] = 1;
    }
}

bool SuitAnalyzer::longestTrumps(int hand) const {
    const int t = in.TrumpCounts[hand];
    // Ties do not count: the hand must be strictly longer than each of the other three.
    return t > in.TrumpCounts[1 - hand] && t > in.TrumpCounts[2] && t > in.TrumpCounts[3];
}

int SuitAnalyzer::topHolder() const {
    if (holds(2, 0)) return 2;
    if (holds(3, 0)) return 3;
    return -1;
}

}  // namespace quorvel::engine
