// The bidding simulation: the judgement votes on BidSimCount sampled deals, and a fixed
// decision rule turns the vote table into one call. The rule is where the aggressiveness
// type and the scoring tactics take effect. The message loop runs about eight times per call.
#include "engine/bidding_simulation.h"

#include "engine/auction_record.h"
#include "engine/bidding_judgement.h"
#include "engine/hand_features.h"
#include "engine/hidden_hands.h"
#include "engine/judgement_common.h"
#include "engine/play_entries.h"

namespace quorvel::engine {
namespace {

using namespace judge;

constexpr int kCells = 56;
constexpr int kX = 5, kXX = 6, kPass = 7;
constexpr int kNone = -1;

int cellKind(int index) {
    return index % 8;
}
int cellLevel(int index) {
    return index / 8 + 1;
}
bool isBidCell(int index) {
    return cellKind(index) <= Notrump;
}

std::uint16_t& votes(int index) {
    return J().Votes[index / 8][index % 8];
}
int count(int index) {
    return index < 0 || index >= kCells ? 0 : votes(index);
}
int cellOf(int kind, int level) {
    return (level - 1) * 8 + kind;
}

// The decision's working values.
struct Decision {
    int n = 0;
    int choice = kPass;
    int best = 0;
    bool early = false;
    bool merged = false;
    int standing = kNone;
    int savedDouble = 0, savedPass = 0;
};

void mergeHigherLevels(Decision& d, bool fromFourHearts) {
    const int fourNt = cellOf(Notrump, 4), threeNt = cellOf(Notrump, 3);
    for (int index = 0; index < cellOf(Notrump, 6) + 1; ++index) {
        if (!isBidCell(index) || index == fourNt || index == threeNt || index == d.standing) continue;
        if (count(index) == 0) continue;
        if (fromFourHearts && index < cellOf(Hearts, 4)) continue;
        int sum = count(index) + count(index + 8);
        if (cellLevel(index) == 5 && cellKind(index) <= Spades && sum >= 3 * d.n / 16) {
            sum += count(fourNt);
        }
        votes(index) = static_cast<std::uint16_t>(std::min(sum, 65535));
        if (sum >= d.best) {
            d.best = sum;
            d.choice = index;
        }
    }
    if (count(fourNt) > 0) {
        votes(fourNt) = static_cast<std::uint16_t>(count(fourNt) + count(cellOf(Notrump, 5)));
        if (count(fourNt) >= d.best) {
            d.best = count(fourNt);
            d.choice = fourNt;
        }
    }
}

// The standing call: our side's last bid still stands when the calls after it are only
// passes and doubles in one of the shapes that leave it in place.
int standingCall() {
    const auto& rec = Rec();
    const int n = rec.CallCount;
    auto kind = [&](int back) { return n - back >= 0 ? static_cast<int>(rec.CallKind[n - back]) : -1; };
    auto bidAt = [&](int back) {
        return cellOf(rec.CallKind[n - back], rec.CallLevel[n - back]);
    };
    auto isBid = [&](int back) { return kind(back) >= 0 && kind(back) <= Notrump; };
    auto passOrDouble = [&](int back) { return kind(back) == KindPass || kind(back) == KindDouble; };
    if (isBid(2) && passOrDouble(1)) return bidAt(2);
    if (isBid(4) && kind(3) == KindPass && kind(2) == KindPass && kind(1) == KindDouble) return bidAt(4);
    if (isBid(4) && kind(3) == KindDouble && kind(2) == KindPass && kind(1) == KindPass) return bidAt(4);
    if (isBid(6) && kind(5) == KindPass && kind(4) == KindPass && kind(3) == KindDouble &&
        kind(2) == KindPass && kind(1) == KindPass) {
        return bidAt(6);
    }
    return kNone;
}

// The last bid was the opponents' game bid.
bool theirGameBid() {
    if (!theyBidLast()) return false;
    const int ll = LL(), ls = LS();
    return ll >= 5 || (ls == Notrump && ll >= 3) || (isMajor(ls) && ll >= 4);
}

bool gameCell(int index) {
    const int kind = cellKind(index), level = cellLevel(index);
    return (level == 5 && kind <= Spades) || (level == 4 && isMajor(kind)) ||
           (level == 3 && kind == Notrump);
}

bool thresholdTest(const Decision& d, int index, int t) {
    const int c = count(index), b = d.best;
    if (!gameCell(index)) return c >= t;
    const bool cheapGame = d.choice == cellOf(Clubs, 4) || d.choice == cellOf(Diamonds, 4);
    if (cheapGame && cellLevel(index) != 5) return c >= t - b / 16;
    if (EngineOptions.ScoringTactics == 0) return c >= b;
    const auto& si = SI();
    const int p = pard();
    const int sum = ourTp() + si.WTpMin[p];
    const bool fiveLevel = cellLevel(index) == 5;
    if (sum < 28 && (fiveLevel || (sum < 25 && count(index - 8) == 0)) && theirGameBid()) {
        const int w = ourHcp() + std::max({si.WTpMin[p] - 4, 4, static_cast<int>(si.WHcpMin[p])});
        if (w <= 17) return c >= t + b / 4;
    }
    return c >= (vulnerable(ourSide()) ? t - b / 16 : t + b / 16);
}

// The strain test of the decision scan.
bool strainTest(const Decision& d, int index, int t) {
    const int kind = cellKind(index), level = cellLevel(index), c = count(index), b = d.best;
    const bool imp = EngineOptions.ScoringTactics == 1;
    auto nt = [&](int lv) { return lv >= 1 ? count(cellOf(Notrump, lv)) : 0; };
    auto cell = [&](int k, int lv) { return lv >= 1 && lv <= 7 ? count(cellOf(k, lv)) : 0; };
    // The lower suit of the pair beside this one (clubs for diamonds, hearts for spades).
    auto lowerSuitCheck = [&](int lower) {
        if (cell(lower, level) >= t && ourLen(lower) >= 4 &&
            (ourLen(kind) < 5 || wmin(kind, me()) != 0)) {
            const int extra = ourLen(lower) - wmin(lower, me());
            if (extra >= 2 || (extra == 1 && ourQuality(lower) >= 3)) return false;
            if (cell(lower, level) >= c) return false;
        }
        return true;
    };
    // A minor loses to notrump one or two levels lower that did as well.
    auto notrumpBelowCheck = [&] {
        if (imp && level <= 3) {
            if (nt(level - 1) >= c) return false;
        } else if (nt(level - 1) >= t) {
            return false;
        }
        return !(level >= 3 && nt(level - 2) >= c);
    };
    switch (kind) {
        case Diamonds:
            if (!lowerSuitCheck(Clubs)) return false;
            if (level == 1) return true;
            if (cell(Spades, level - 1) >= t || cell(Hearts, level - 1) >= t) return false;
            if (level == 5) return c > nt(3);
            return notrumpBelowCheck();
        case Clubs:
            if (level == 1) return true;
            if (cell(Spades, level - 1) >= t || cell(Hearts, level - 1) >= t) return false;
            if (level == 5) {
                if (nt(3) >= c) return false;
                if (d.choice == cellOf(Diamonds, 5) && count(d.choice) >= c) return false;
                return true;
            }
            if (cell(Diamonds, level - 1) >= t) return false;
            return notrumpBelowCheck();
        case Spades:
        case Hearts: {
            if (kind == Spades && !lowerSuitCheck(Hearts)) return false;
            if (level == 1) return true;
            if (nt(level - 1) > c) return false;
            if (kind == Hearts && level == 4 && d.choice == cellOf(Spades, 4) && count(d.choice) > c) {
                return false;
            }
            if (level >= 4) return true;
            if (cell(Diamonds, level) == b || cell(Clubs, level) == b) return c >= t + 3 * b / 16;
            return true;
        }
        default:
            if (level > 3) return true;
            if (level == 1) return !(cell(Spades, 1) > t || cell(Hearts, 1) > t);
            if (level == 2) return !(cell(Spades, 2) > c || cell(Hearts, 2) > c);
            if (d.standing == cellOf(Spades, 3)) return true;
            if (cell(Spades, 3) > c) return false;
            if (d.standing == cellOf(Hearts, 3)) return true;
            return cell(Hearts, 3) <= c;
    }
}

int acceptanceThreshold(const Decision& d) {
    const int b = d.best, n = d.n;
    switch (std::clamp<int>(EngineOptions.AggressivenessType, 1, 4)) {
        case 1: return std::max(12 * b / 16, (n / 2 + n) / 8);
        case 2: return std::max(11 * b / 16, (n / 2 + n) / 8);
        case 3: return std::max(10 * b / 16, (n / 2 + n) / 8);
        default: return std::max(8 * b / 16, n / 8);
    }
}

// The opponents' three-level suit bid that a three-level bid of ours would compete over.
bool overTheirThreeLevel() {
    const auto& rec = Rec();
    const int n = rec.CallCount;
    auto at = [&](int back) { return Call{rec.CallKind[n - back], rec.CallLevel[n - back]}; };
    if (n >= 1 && at(1).isBid() && at(1).kind <= Spades && at(1).level == 3) return true;
    return n >= 3 && at(1).kind == KindPass && at(2).kind == KindPass && at(3).isBid() &&
           at(3).kind <= Spades && at(3).level == 3;
}

// The decision scan. False when no rule fixed the choice.
bool decisionScan(Decision& d) {
    const int b = d.best, t = acceptanceThreshold(d);
    auto bestOfRow = [&](int level) {
        int best = cellOf(Clubs, level);
        for (int kind = Diamonds; kind <= Notrump; ++kind) {
            if (count(cellOf(kind, level)) > count(best)) best = cellOf(kind, level);
        }
        return best;
    };
    bool fixed = false;
    const int grand = bestOfRow(7);
    if (count(grand) >= b && b > 0) {
        const int small = grand - 8;
        d.choice = count(small) + count(small) / 4 > count(grand) ? small : grand;
        fixed = true;
    } else if (count(cellOf(Notrump, 4)) >= b && b > 0) {
        d.choice = cellOf(Notrump, 4);
        fixed = true;
    } else if (count(cellOf(Notrump, 5)) >= b && b > 0) {
        d.choice = cellOf(Notrump, 5);
        fixed = true;
    } else if (count(bestOfRow(6)) >= b && b > 0) {
        d.choice = bestOfRow(6);
        fixed = true;
    } else {
        const int fiveH = cellOf(Hearts, 5), fiveS = cellOf(Spades, 5);
        const int better = count(fiveS) > count(fiveH) ? fiveS : fiveH;
        int c = count(better);
        const bool fourMajor = d.choice == cellOf(Hearts, 4) || d.choice == cellOf(Spades, 4) ||
                               d.standing == cellOf(Hearts, 4) || d.standing == cellOf(Spades, 4);
        if (fourMajor && !d.merged) c += count(cellOf(Notrump, 4));
        if (c >= b && b > 0) {
            d.choice = better;
            fixed = true;
        }
    }
    if (!fixed) {
        const bool fiveMajorsAllowed =
            theyBidLast() && ((LL() == 4 && (LS() == Spades || LS() == Notrump)) || LL() >= 5);
        bool gamePassed = false;
        for (int index = cellOf(Spades, 5); index >= cellOf(Hearts, 1); --index) {
            if (!isBidCell(index)) continue;
            if (index == cellOf(Notrump, 4) || index == cellOf(Notrump, 5)) continue;
            if ((index == cellOf(Hearts, 5) || index == cellOf(Spades, 5)) && !fiveMajorsAllowed) continue;
            const bool threshold = gamePassed ? count(index) >= t : thresholdTest(d, index, t);
            if (!threshold || count(index) == 0) continue;
            if (gameCell(index)) gamePassed = true;
            if (strainTest(d, index, t)) {
                d.choice = index;
                fixed = true;
                break;
            }
        }
        if (!fixed) {
            // The choice made with the standing call stays; only when it is the standing call
            // itself does it become a pass, as at the end of the scan.
            if (d.choice == d.standing) d.choice = kPass;
            return false;
        }
    }
    // A three-level suit bid over their three-level suit bid gives way to a pass with the most
    // votes, unless it clears the threshold by three sixteenths of them; a four-level minor that
    // does not raise our standing three-level bid in it needs seven eighths of the pass's votes.
    // A choice that is the standing call is a pass: the bid already stands.
    const int kind = cellKind(d.choice), level = cellLevel(d.choice);
    if (isBidCell(d.choice) && kind <= Spades && level == 3 && overTheirThreeLevel() &&
        count(kPass) >= b && count(d.choice) < t + 3 * b / 16) {
        d.choice = kPass;
    }
    if ((d.choice == cellOf(Clubs, 4) && d.standing != cellOf(Clubs, 3)) ||
        (d.choice == cellOf(Diamonds, 4) && d.standing != cellOf(Diamonds, 3))) {
        if (count(d.choice) < 7 * count(kPass) / 8) d.choice = kPass;
    }
    if (d.choice == d.standing) d.choice = kPass;
    return true;
}

// The shape of the end of the auction. True when Pass is final.
bool passIsFinal(Decision& d) {
    if (d.choice != kPass) return false;
    const auto& rec = Rec();
    const int n = rec.CallCount;
    auto kind = [&](int back) { return n - back >= 0 ? static_cast<int>(rec.CallKind[n - back]) : -1; };
    if (n >= 1 && kind(1) == KindDouble) {
        const int partnerCall = kind(2);
        const int doubler = rec.CallSeat[n - 1] & 3;
        if (partnerCall < 0 || partnerCall > Spades || wmin(partnerCall, doubler) >= 3) return true;
    }
    if (kind(1) == KindRedouble) return true;
    if (kind(1) == KindPass && kind(2) == KindDouble) {
        d.merged = true;
        mergeHigherLevels(d, true);
        return d.choice == kPass;
    }
    if (kind(1) == KindPass &&
        (kind(2) == KindRedouble ||
         (kind(2) == KindPass && (kind(3) == KindDouble || kind(3) == KindRedouble)))) {
        return true;
    }
    return false;
}

void setCallFromCell(int index) {
    const int kind = cellKind(index);
    Engine.auction.CurrentCall =
        kind <= Notrump ? Call{static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(cellLevel(index))}
                        : Call{static_cast<std::uint8_t>(kind), 0};
}

void finish(const Decision& d, bool penaltyCheck) {
    int choice = d.choice;
    if (penaltyCheck && choice == kPass && d.standing == kNone) {
        int penalty = 0;
        for (int v : J().PenaltyVotes) penalty += v;
        if (d.savedDouble + penalty > d.savedPass) {
            votes(kX) = static_cast<std::uint16_t>(std::clamp(d.savedDouble + penalty, 0, 65535));
            votes(kPass) = static_cast<std::uint16_t>(d.savedPass);
            choice = kX;
        }
    }
    setCallFromCell(choice);
}

}  // namespace

int voteIndex(int kind, int level) {
    return kind <= Notrump ? cellOf(kind, std::clamp(level, 1, 7)) : kind;
}

void DecideFromVotes(int samples, bool early, int earlyBest, int earlyIndex) {
    Decision d;
    d.n = samples;
    d.early = early;
    if (early) {
        d.best = earlyBest;
        d.choice = earlyIndex;
    } else {
        // The plain choice; a tie replaces only a pass.
        d.choice = kNone;
        for (int index = kCells - 1; index >= 0; --index) {
            const int c = count(index);
            if (c > d.best || (c == d.best && c > 0 && d.choice == kPass)) {
                d.best = c;
                d.choice = index;
            }
        }
        if (d.choice == kNone) d.choice = kPass;
    }
    d.savedDouble = count(kX);
    d.savedPass = count(kPass);
    // A double that still leads once the higher levels joined the lower bids is the call; so
    // is a redouble.
    if (d.choice == kX) {
        d.merged = true;
        mergeHigherLevels(d, true);
        if (d.choice == kX) return finish(d, true);
    }
    if (d.choice == kXX) return finish(d, true);
    // A pass chosen where take-out doubles were voted: the double takes its place when its
    // votes reach the share of the best that the aggressiveness type sets.
    if (d.choice == kPass && J().NoAlternativeFlag && !d.early) {
        static constexpr int kEighths[4] = {6, 5, 4, 3};
        const int type = std::clamp<int>(EngineOptions.AggressivenessType, 1, 4);
        if (d.savedDouble >= d.best * kEighths[type - 1] / 8) {
            d.choice = kX;
            return finish(d, true);
        }
    }
    if (passIsFinal(d)) return finish(d, true);
    // The alternatives behind the doubles join the votes.
    for (int index = 0; index < kCells; ++index) {
        votes(index) = static_cast<std::uint16_t>(
            std::min(count(index) + J().AlternativeVotes[index / 8][index % 8], 65535));
    }
    d.best = 0;
    for (int index = kCells - 1; index >= 0; --index) {
        if (count(index) > d.best) {
            d.best = count(index);
            d.choice = index;
        }
    }
    // The standing call: it takes the pass's votes; with none, the pass's votes go to the bid a
    // level below the choice, or to the choice itself.
    d.standing = standingCall();
    if (d.standing != kNone) {
        votes(d.standing) = static_cast<std::uint16_t>(count(kPass));
        if ((d.standing == cellOf(Hearts, 1) || d.standing == cellOf(Spades, 1)) && d.choice == kPass) {
            return finish(d, true);
        }
    } else if (isBidCell(d.choice) && cellLevel(d.choice) < 7) {
        const int lower = d.choice - 8;
        if (lower >= 0 && count(lower) > 0) {
            votes(lower) = static_cast<std::uint16_t>(std::min(count(lower) + count(kPass), 65535));
            if (count(lower) > d.best) {
                d.best = count(lower);
                d.choice = lower;
            }
        } else {
            votes(d.choice) = static_cast<std::uint16_t>(std::min(count(d.choice) + count(kPass), 65535));
            d.best += count(kPass);
        }
    }
    // The decision scan, and once more with the higher levels merged when it ends in a pass.
    if (!d.early) {
        decisionScan(d);
        if (d.choice == kPass && !d.merged) {
            d.merged = true;
            mergeHigherLevels(d, false);
            decisionScan(d);
        }
    }
    finish(d, true);
}

void BiddingSimulation() {
    auto& j = J();
    for (auto& row : j.Votes) row.fill(0);
    for (auto& row : j.AlternativeVotes) row.fill(0);
    j.PenaltyVotes.fill(0);
    j.NoAlternativeFlag = 0;
    const int n = Engine.levels.Parameters.BidSimCount;
    if (n == 0) {
        // No samples at this level: the seat passes, as the judgement's every path may.
        Engine.auction.CurrentCall = Call{KindPass, 0};
        return;
    }
    const int eighth = n / 8;
    bool early = false;
    int earlyBest = 0, earlyIndex = kPass;
    for (int counter = n - 1; counter >= 0; --counter) {
        if (eighth > 0 && counter % eighth == 0 && counter / eighth >= 1 && counter / eighth <= 9) {
            EngineYield();
        }
        SampleDealsForBidding();
        HandFeatures();
        BiddingJudgement();
        const Call call = Engine.auction.CurrentCall;
        const int index = voteIndex(call.kind, call.level);
        ++votes(index);
        if (call.kind == KindDouble && !j.NoAlternativeFlag) {
            const Call alt = j.AlternativeCall;
            const int altIndex = alt.isBid() && alt.level >= 1 ? voteIndex(alt.kind, alt.level) : kPass;
            auto& cell = j.AlternativeVotes[altIndex / 8][altIndex % 8];
            ++cell;
        }
        const int done = n - counter;
        auto scan = [&](int needed) {
            for (int i = kCells - 1; i >= 0; --i) {
                if (count(i) >= needed && count(i) > 0) {
                    early = true;
                    earlyBest = count(i);
                    earlyIndex = i;
                    return true;
                }
            }
            return false;
        };
        if (done == n / 2 && scan((2 * done + n / 2) / 4)) break;
        if (done == n / 4 && scan(done)) break;
    }
    // The real hands again for what follows the choice.
    Engine.deals.WorkDeal = Engine.deals.BoardDeal;
    HandFeatures();
    DecideFromVotes(n, early, earlyBest, earlyIndex);
    // A vote table can name a call that the auction no longer allows (a double of our own
    // side's bid, a bid below the last one): the seat passes instead.
    if (!callIsLegal(Engine.auction.CurrentCall)) Engine.auction.CurrentCall = Call{KindPass, 0};
}

}  // namespace quorvel::engine
