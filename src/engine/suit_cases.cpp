// The suit analysis cases that play from the side's high cards or from a void: the void hand
// (ruffs and cashes with its top-card variant), the opponents' top card (conceding the lead
// to set up length), the unblocking, all-top and blocked cases.
#include <algorithm>

#include "engine/suit_analyzer.h"

namespace quorvel::engine {
namespace {

std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
}

}  // namespace

// Void-hand case: nothing to play without a long hand; the side's top card takes the
// top-card variant, else the ruff checks follow.
SuitStep SuitAnalyzer::voidHand() {
    if (longLen == 0) return SuitStep::Finish;
    if (holdsTop()) return voidTopVariant();
    return SuitStep::VoidRuffChecks;
}

// Void-hand case: whether the void hand can ruff, and how the long hand gets the lead.
SuitStep SuitAnalyzer::voidRuffChecks() {
    const int v = shortSeat;
    if (oppRuffAfter == 0) {
        if (in.RuffAllowance[v] > 0) {
            highRuffPending = true;
        } else if (topVariant) {
            longLeadNeeded = true;
            return SuitStep::FinishWithRuffLimit;
        } else {
            return SuitStep::Finish;
        }
    }
    if (!hasTrumps(v)) {
        if (!topVariant) return SuitStep::OpponentsTop;
        longLeadNeeded = true;
        return SuitStep::FinishWithRuffLimit;
    }
    if (in.LeadCode == longSeat) {
        out.LengthReady = 1;
        out.LengthNeedsLead = 0;
    } else if (entryAvailable(longSeat)) {
        useEntry(longSeat);
    } else if (topVariant) {
        longLeadNeeded = true;
        return SuitStep::FinishWithRuffLimit;
    } else {
        if (!longestTrumps(v)) {
            const int chances = std::min({int{in.SeatTrumps[v]}, longLen, oppRuffAfter});
            out.RuffChances[v] = narrow(out.RuffChances[v] + std::max(chances, 0));
        }
        return SuitStep::Finish;
    }
    return SuitStep::VoidRuffRound;
}

// Void-hand case: the long hand leads and the void hand ruffs, through a ruffing finesse when
// the opponent behind the long hand holds a singleton top card over the side's next cards.
SuitStep SuitAnalyzer::voidRuffRound() {
    const int v = shortSeat;
    const int behindLong = longSeat + 2;
    std::array<int, 4> codes{7, 7, 7, 7};
    if (oppLong != 1 && runs.TheirRun[0] == 1 && runs.OurRun[1] >= 2 && holds(behindLong, 0)) {
        codes[longSeat] = 1;
        codes[behindLong] = 0;
        if (in.RiskMark[longSeat] == 1) ++out.Risky;
    }
    playRound(codes);
    roundsPlayed = 1;
    rerun();
    if (in.SeatTrumps[v] > 0) --in.SeatTrumps[v];
    ++out.Winners[v];
    ++out.Ruffs[v];
    if (oppRuffAfter < 0) {
        // An opponent with a single trump sitting between the long and the void hand keeps
        // its ruff: no later cashing round runs.
        const bool two = hasTrumps(2) && hasTrumps(3);
        const int only = hasTrumps(2) ? 2 : 3;
        const std::uint8_t trumps = in.SeatTrumps[only];
        const bool between = (only == 2 && v == 1) || (only == 3 && v == 0);
        if (two || !hasTrumps(only) || !(trumps == 1 || trumps == kUnlimitedTrumps) || !between) {
            oppRuffAfter = 0;
        }
    }
    in.LeadCode = kOpponentsLead;
    topVariant = false;
    if (highRuffPending) {
        highRuffPending = false;
        ++out.HighRuffs[v];
        if (in.RuffAllowance[v] > 0) --in.RuffAllowance[v];
    }
    return SuitStep::VoidHand;
}

// Void-hand case, top-card variant: the side holds the top card; the long hand needs the lead
// to cash.
SuitStep SuitAnalyzer::voidTopVariant() {
    if (oppRuffAfter == 0) {
        if (in.OppTopTrumpOnly && hasTrumps(shortSeat)) {
            longLeadNeeded = true;
            return SuitStep::FinishWithRuffLimit;
        }
        topVariant = true;
        return SuitStep::VoidRuffChecks;
    }
    if (in.LeadCode == longSeat) {
        out.LengthReady = 1;
        out.LengthNeedsLead = 1;
        cashMode = 2;
    } else if (in.IsTrump && (oppLong == 0 || longLen <= oppLong)) {
        cashMode = 2;
    } else if (entryAvailable(longSeat)) {
        useEntry(longSeat);
        cashMode = 1;
    } else {
        return voidNoEntry();
    }
    return SuitStep::VoidCash;
}

// Void-hand case: the long hand cashes its top run until an opponent could ruff.
SuitStep SuitAnalyzer::voidCash() {
    const int rounds = std::min(runs.OurRun[0], oppRuffAfter);
    for (int i = 0; i < rounds; ++i) {
        cashRound(longSeat);
        ++out.Tricks;
    }
    rerun();
    return voidAfterCash(false);
}

// Void-hand case after a cash: from voidCash, or from another case's cash (fromOtherCase),
// which skips the first test, an opponent ready to ruff the long hand's next card.
SuitStep SuitAnalyzer::voidAfterCash(bool fromOtherCase) {
    const int v = shortSeat;
    if (!fromOtherCase && oppRuffAfter <= 0 && longLen > 0) {
        if (in.RuffAllowance[v] > 0 && hasTrumps(v)) {
            highRuffPending = true;
            return voidRuffSetUp();
        }
        countLongWinner();
        return SuitStep::FinishWithRuffLimit;
    }
    if (longLen == 0) {
        countLongWinner();
        return SuitStep::Finish;
    }
    if (holdsTop()) return SuitStep::VoidCash;
    if (!hasTrumps(v) || (!entryAvailable(longSeat) && longestTrumps(v))) {
        countLongWinner();
        return SuitStep::OpponentsTop;
    }
    if (oppRuffAfter <= 0) {
        if (in.RuffAllowance[v] == 0) {
            countLongWinner();
            return SuitStep::Finish;
        }
        highRuffPending = true;
    }
    return voidRuffSetUp();
}

// Void-hand case: the long hand, on lead after its cash, leads for a ruff.
SuitStep SuitAnalyzer::voidRuffSetUp() {
    in.LeadCode = kOpponentsLead;
    out.LengthNeedsLead = 0;
    if (cashMode != 2) out.BlockFlags[longSeat] = 1;
    cashMode = 0;
    return SuitStep::VoidRuffRound;
}

// Void-hand case: the long hand cannot be reached; its top cards are only chances.
SuitStep SuitAnalyzer::voidNoEntry() {
    for (;;) {
        const int run = runs.OurRun[0];
        if (run >= longLen || run >= oppLong) {
            out.Chance = narrow(out.Chance + std::max(std::min(longLen, oppRuffAfter), 0));
            return SuitStep::Finish;
        }
        if (oppRuffAfter == 0) return SuitStep::Finish;
        for (int i = 0; i < run; ++i) {
            if (i >= oppRuffAfter) return SuitStep::Finish;  // ruffed before the run is out
            cashRound(longSeat);
            ++out.Chance;
        }
        rerun();
        if (longLen == 0) return SuitStep::Finish;
        if (!holdsTop()) break;
    }
    if (in.IsTrump) return SuitStep::OpponentsTop;
    if (hasTrumps(shortSeat) && oppRuffAfter != 0) {
        ++out.RuffChances[shortSeat];
        return SuitStep::Finish;
    }
    return topVariant ? SuitStep::Finish : SuitStep::OpponentsTop;
}

// Opponents'-top case: how often the side must give up the lead before its length counts.
SuitStep SuitAnalyzer::opponentsTop() {
    if (longLen == 1) {
        lengthRun = 0;
        return SuitStep::LengthCount;
    }
    const int r = std::min(runs.TheirRun[0], oppLong);
    if (r == 2) {
        if (!in.IsTrump) return SuitStep::NonTrumpTwoCard;
        lengthRun = std::max(runs.OurRun[1] - 2, 0);
        return SuitStep::TrumpTwoCard;
    }
    if (r >= 3) {
        if (in.IsTrump || shortLen != 1) return SuitStep::Finish;
        lengthRun = 0;
        return SuitStep::LengthCount;
    }
    if (r <= 0) return SuitStep::Finish;
    return concedeOne();
}

// Opponents'-top case with one card to concede: whether the trick lost to it costs a card of
// the side's next run.
SuitStep SuitAnalyzer::concedeOne() {
    const int tricksSoFar = out.Tricks + out.Chance + out.Ruffs[0] + out.Ruffs[1];
    if (!(out.Chance > 0 && runs.OurRun[1] < 2)) out.Tempo = narrow(std::min(tricksSoFar, 2));
    concedeCost = 1;
    const bool opponentHasBareTop = mask(2) == 1 || mask(3) == 1;
    bool merged = false;
    if (out.Chance > 0 || runs.OurRun[1] > 2) {
        const std::uint16_t low = static_cast<std::uint16_t>(~AboveRank(5));
        if (opponentHasBareTop && runs.OurRun[1] <= 4 && out.Tricks == 0 && (mask(0) & low) &&
            (mask(1) & low)) {
            concedeCost = 0;
        }
    } else {
        concedeWithoutChance();
        merged = mergeSecondRun();
    }
    if (!merged) {
        // The next run pays the conceded card; when it cost nothing, a run of two or more
        // counts its length at once.
        runs.OurRun[1] = std::max(runs.OurRun[1] - concedeCost, 0);
        if (concedeCost == 0 && runs.OurRun[1] >= 2) {
            lengthRun = runs.OurRun[1];
            return SuitStep::LengthCount;
        }
    }
    return SuitStep::DoubleGapThenCount;
}

// Conceding one card with no chance tricks and a short next run.
void SuitAnalyzer::concedeWithoutChance() {
    const std::uint16_t second = runs.OurRunMask[1];
    auto oneOrTwo = [](std::uint16_t m) { return m == 0b010 || m == 0b100 || m == 0b110; };
    if (runs.OurRun[1] == 2 && oppLong <= 2) return;
    if (oneOrTwo(mask(0)) || oneOrTwo(mask(1))) return;
    if (mask(2) == 1 || mask(3) == 1) {
        concedeCost = 0;
        return;
    }
    if ((mask(0) & second) && (mask(1) & second)) return;
    // One hand (L) holds no card of the next run: it may have to be entered to lead
    // towards the other.
    const int lacking = (mask(0) & second) ? 1 : 0;
    const int holder = 1 - lacking;
    const int behind = lacking == 0 ? 3 : 2;  // the opponent who plays after the holder
    const int front = 5 - behind;
    if (holds(behind, 0)) {
        if (in.IsTrump && runs.OurRun[1] == 1 && length(holder) >= 3 && length(behind) == 2) {
            out.DelayedTricks = 1;
        }
    } else if (holds(front, 0)) {
        if (in.IsTrump && longLen <= oppLong) {
            concedeCost = 0;
        } else if (shortLen >= runs.OurRun[1]) {
            concedeCost = 0;
            const auto once = static_cast<std::uint8_t>(2 * lacking);
            if (out.Tricks == 0) {
                out.LeadTowardNeed =
                    static_cast<std::uint8_t>(once + (runs.OurRun[1] == 1 ? 0 : 1));
            } else {
                if (runs.OurRun[1] != 1) out.LeadTowardNeed = once;
                if (out.Winners[lacking] > 0) {
                    --out.Winners[lacking];
                    out.BlockFlags[lacking] = 1;
                }
            }
        }
    }
}

// Conceding one card: whether the side's next two runs merge into one once the opponents'
// card between them has fallen.
bool SuitAnalyzer::mergeSecondRun() {
    SuitRuns& r = runs;
    bool merge = false;
    if (r.OurRun[1] == 1) {
        const bool bareThird = mask(0) == 0b1000 || mask(1) == 0b1000;
        if (r.TheirRun[1] == 1 && !(r.OurRun[2] <= 1 && bareThird) &&
            (mask(2) == 0b100 || mask(3) == 0b100)) {
            out.DelayedTricks = 0;
            merge = true;
        }
    } else {
        const std::uint16_t third = r.OurRunMask[2];
        const int thirdHolder = (mask(0) & third) ? 0 : 1;
        const bool keepApart = (r.OurRun[2] == 1 && length(thirdHolder) <= 2) ||
                               (r.OurRun[2] == 2 && (mask(0) == third || mask(1) == third));
        if (!keepApart) {
            if (r.TheirRun[1] == 1) {
                const int holder = (mask(2) & r.TheirRunMask[1]) ? 2 : 3;
                merge = length(holder) <= 2;
            } else if (r.TheirRun[1] == 2) {
                merge = mask(2) == 0b11000 || mask(3) == 0b11000;
            }
        }
    }
    if (merge) {
        r.OurRun[1] += r.OurRun[2] - concedeCost;
        r.OurRun[2] = 0;
    }
    return merge;
}

// The double-gap rule, then the length count: a second gap card that can be finessed or
// dropped joins the side's next run to the one after it.
SuitStep SuitAnalyzer::doubleGapThenCount() {
    SuitRuns& r = runs;
    const std::uint16_t second = r.OurRunMask[1];
    const bool applies = r.TheirRun[0] == 1 && r.TheirRun[1] == 1 && r.OurRun[1] + 1 < oppLong &&
                         r.OurRun[2] > 0 && (mask(0) & ~second) && (mask(1) & ~second);
    if (applies) {
        const int g = (mask(2) & r.TheirRunMask[1]) ? 2 : 3;
        const int x = g == 3 ? 0 : 1;  // the hand that plays after G
        const int y = 1 - x;
        const std::uint16_t third = r.OurRunMask[2];
        auto holdsThird = [&](int hand, std::initializer_list<int> indices) {
            for (int i : indices) {
                if (!holds(hand, i) || !((third >> i) & 1)) return false;
            }
            return true;
        };
        const int top5 = (mask(0) | mask(1)) & 0x1F;
        const bool noChange =
            (top5 == 0b10110 && holds(y, 4) && (holds(y, 1) || holds(y, 2))) || !(mask(x) & second);
        auto join = [&](int keep) {
            if (length(g) == 2 && r.OurRun[2] >= keep + 1) {
                r.OurRun[1] += r.OurRun[2] - keep;
                r.OurRun[2] = 0;
            } else {
                ++r.OurRun[1];
                --r.OurRun[2];
            }
        };
        if (!noChange && holds(g, 0)) {
            if (length(x) >= 3 && length(y) >= 2 &&
                ((mask(x) & third) || (length(y) >= 3 && holdsThird(y, {3, 4, 5})))) {
                join(2);
                if (mask(g) != 0b101) out.LeadTowardNeed = g == 3 ? 3 : 1;
            }
        } else if (!noChange) {
            const bool bareTop = mask(2) == 1 || mask(3) == 1;
            if (length(x) >= 2 && length(y) >= 1 && !(length(y) == 1 && bareTop) &&
                ((mask(x) & third) || (length(y) >= 2 && holdsThird(y, {3, 4})))) {
                join(1);
                if (mask(g) != 0b100) out.LeadTowardNeed = g == 3 ? 2 : 0;
            }
        }
    }
    lengthRun = std::max(r.OurRun[1], 0);
    return SuitStep::LengthCount;
}

// The two-card rules: the opponents must be given the lead twice.
SuitStep SuitAnalyzer::trumpTwoCard() {
    const int s = lengthRun;
    if (s < longLen - 2 && s < oppLong - 2) {
        out.DelayedTricks = narrow(s);
    } else {
        out.DelayedTricks = narrow(std::max(longLen - 2, 0));
    }
    return SuitStep::Finish;
}

SuitStep SuitAnalyzer::nonTrumpTwoCard() {
    const SuitRuns& r = runs;
    if (longLen >= 3 && oppRuffAfter >= 3 &&
        (r.OurRun[1] > 2 || (r.OurRun[1] == 2 && r.TheirRun[1] <= 1 && r.OurRun[2] >= 2))) {
        out.DelayedTricks = 1;
    }
    if (shortLen != 1) return SuitStep::Finish;
    lengthRun = 0;  // the singleton hand's later ruffs
    return SuitStep::LengthCount;
}

// Unblocking case: the short hand's cards all rank above the long hand's; it cashes first.
SuitStep SuitAnalyzer::unblocking() {
    if (oppRuffAfter == 0) return SuitStep::FinishWithRuffLimit;
    out.ShortUnblock[shortSeat] = 1;
    const int rounds = std::min(oppRuffAfter, shortLen);
    for (int i = 0; i < rounds; ++i) {
        cashRound(shortSeat);
        ++out.Winners[shortSeat];
        ++out.Tricks;
    }
    rerun();
    in.LeadCode = kOpponentsLead;
    if (oppRuffAfter > 0 || shortLen == 0) return SuitStep::VoidHand;
    return SuitStep::FinishWithRuffLimit;
}

// All-top case: the side's first run outlasts the long hand or the opponents.
SuitStep SuitAnalyzer::allTop() {
    const int run = runs.OurRun[0];
    if (shortBlocked && run == std::min(longLen, oppLong)) return SuitStep::Blocked;
    const std::uint16_t shortMask = mask(shortSeat);
    const std::uint16_t longMask = mask(longSeat);
    if (shortLen == 1 && (shortMask & firstRun())) {
        const int card = std::countr_zero(unsigned(shortMask));
        if (longMask & ~AboveRank(card + 1)) {
            if (in.IsTrump && oppLong <= 1) {
                ++out.SharedWinners;
                return allTopLongRun();
            }
            if (oppRuffAfter != 0 && entryAvailable(longSeat)) {
                ++out.SharedWinners;
                useEntry(longSeat);
                return allTopLongRun();
            }
        }
    }
    const int longTop = longMask ? std::countr_zero(unsigned(longMask)) : 13;
    if (!(shortMask & ~AboveRank(std::min(longTop + 1, 13)))) return SuitStep::Blocked;
    allTopWinners();
    return allTopLongRun();
}

// All-top case: which hand wins the top tricks, and how many either hand can win.
void SuitAnalyzer::allTopWinners() {
    const std::array<int, 2> len{length(0), length(1)};
    const bool differ = len[0] != len[1];
    std::array<int, 2> f{}, s{}, t{}, g{};
    for (int h = 0; h < 2; ++h) {
        f[h] = firstRunCards(h);
        s[h] = holds(h, 0) ? std::countr_one(unsigned(mask(h))) : 0;
        const int c = len[h] - (differ ? 1 : 0);
        const int a = c - std::max(f[h], oppLong);
        t[h] = a > 0 ? f[h] + a : f[h];
        g[h] = a > 0 ? std::max(oppLong - f[h], 0) : 0;
    }
    if (differ) t[shortSeat] = std::min(t[shortSeat], shortLen - 1);
    const int t0 = std::min({t[0], len[1] - s[1], len[1] - g[0]});
    const int t1 = std::min({t[1], len[0] - s[0], len[0] - g[1]});
    t = {t0, t1};
    for (int h = 0; h < 2; ++h) {
        t[h] = std::min(t[h], oppRuffAfter);
        if (oppRuffAfter <= oppLong) t[h] = std::min(t[h], f[h]);
        t[h] = std::max(t[h], 0);
    }
    const int k = std::max(std::min(oppRuffAfter, shortLen), 0);
    const int d = std::max(t[0] + t[1] - k, 0);
    out.SharedWinners = narrow(out.SharedWinners + d);
    out.Winners[0] = narrow(out.Winners[0] + t[0] - d);
    out.Winners[1] = narrow(out.Winners[1] + t[1] - d);
}

// All-top case: the long hand runs; an opponent with a single (or unknown) trump ruffs.
SuitStep SuitAnalyzer::allTopLongRun() {
    out.Tricks = narrow(out.Tricks + std::max(std::min(longLen, oppRuffAfter), 0));
    if (longLen <= oppRuffAfter) return SuitStep::Finish;
    const int ruffer = effectiveLength(2) < effectiveLength(3) ? 2 : 3;
    const int other = 5 - ruffer;
    const int e = in.SeatTrumps[other] == kUnlimitedTrumps ? 13 : effectiveLength(other);
    const std::uint8_t trumps = in.SeatTrumps[ruffer];
    if (trumps == kUnlimitedTrumps || (trumps == 1 && longLen - oppRuffAfter >= 2)) {
        const int x = trumps == kUnlimitedTrumps ? 1 : 0;
        const int r = length(ruffer);
        const int k = std::min(longLen - r - 1 + x, std::max(e - r - 1, 0) + x);
        if (k <= 0) return SuitStep::Finish;
        out.LengthTricks = narrow(k);
        out.Tempo = kTempoNoLoss;
        if (trumps == 1) {
            out.Tempo = 0;
            if (out.Tricks + 1 >= shortStart)
                out.LengthEntryNeed = static_cast<std::uint8_t>(2 * longSeat);
        }
        return SuitStep::Finish;
    }
    const int s = shortSeat;
    if (shortLen <= oppRuffAfter && in.RuffAllowance[s] > 0 && hasTrumps(s)) {
        --in.SeatTrumps[s];
        ++out.Winners[s];
        ++out.Ruffs[s];
        ++out.HighRuffs[s];
        --in.RuffAllowance[s];
        out.BlockFlags[longSeat] = 1;
        if (out.Winners[longSeat] > 0) {
            --out.Winners[longSeat];
        } else if (out.SharedWinners > 0) {
            --out.SharedWinners;
        }
        in.LeadCode = kOpponentsLead;
        out.LengthNeedsLead = 0;
    }
    return SuitStep::Finish;
}

// Blocked case: the short hand's top cards block the long hand.
SuitStep SuitAnalyzer::blocked() {
    if (oppRuffAfter == 0) return SuitStep::FinishWithRuffLimit;
    const int s = shortSeat;
    if (shortLen == 1) {
        if (entryAvailable(longSeat)) {
            if (runs.OurRun[0] > oppLong) out.LeadAfter = static_cast<std::uint8_t>(longSeat);
        } else if ((in.IsTrump && oppLong <= 1) ||
                   (runs.OurRun[0] == 2 && (!hasTrumps(s) || oppRuffAfter == 1))) {
            sharedCash = true;
        } else {
            // Both high cards fall together.
            in.LeadCode = kOpponentsLead;
            out.LeadAfter = static_cast<std::uint8_t>(longSeat + 2);
            playRound({0, 0, 7, 7});
            roundsPlayed = 1;
            rerun();
            ++out.Tricks;
            if (holdsTop()) return SuitStep::VoidCash;
            const bool shortTrumpsLead = in.TrumpCounts[s] >= in.TrumpCounts[longSeat] &&
                                         in.TrumpCounts[s] > in.TrumpCounts[2] &&
                                         in.TrumpCounts[s] > in.TrumpCounts[3];
            if (!hasTrumps(s) || (!entryAvailable(longSeat) && shortTrumpsLead)) {
                ++out.SharedWinners;
                return SuitStep::OpponentsTop;
            }
            if (oppRuffAfter == 0 && in.RuffAllowance[s] == 0) {
                ++out.SharedWinners;
                return SuitStep::Finish;
            }
            if (oppRuffAfter == 0) highRuffPending = true;
            out.LengthNeedsLead = 0;
            out.BlockFlags[longSeat] = 1;
            return SuitStep::VoidRuffRound;
        }
    }
    out.ShortUnblock[s] = 1;
    cashRound(s);
    rerun();
    ++out.Tricks;
    if (sharedCash) {
        ++out.SharedWinners;
        sharedCash = false;
    } else {
        ++out.Winners[s];
    }
    in.LeadCode = kOpponentsLead;
    return SuitStep::Dispatch;
}

}  // namespace quorvel::engine
