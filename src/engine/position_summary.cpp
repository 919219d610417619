// The summary of a position analysis: per suit the spare entries, the entry needs of its
// length and of its lead towards a tenace, and the recording of its tricks; then the chance
// suits that ruffs turn into plans, the dependent tricks and the trump tricks by the times
// the lead is lost.
#include <algorithm>

#include "engine/position_analyzer.h"

namespace quorvel::engine {
namespace {

std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(std::clamp(value, -128, 127));
}

// Whether an entry code is met: codes 0 and 1 need code + 1 entries of hand 0, codes 2 and 3
// need code - 1 of hand 1.
bool met(int code, const std::array<int, 2>& entries) {
    if (code <= 1) return entries[0] >= code + 1;
    return entries[1] >= code - 1;
}

}  // namespace

PositionSummary PositionAnalyzer::summarise() {
    PositionSummary sum;
    std::array<int, 2> trumpsLeft{};
    for (int h = 0; h < 2; ++h) {
        trumpsLeft[h] =
            suitStrain()
                ? std::max(std::min<int>(in.PaTrumps[h], trumpLength(h)) - ruffTrumps[h], 0)
                : 0;
    }
    int chances = 0;
    // The entry needs give up length tricks only; the winners and entries stay as they are.
    const RecordTotals totals = totalsOf(records);
    // With the search made from declarer's side on lead, the other side spares two entries
    // everywhere.
    const int declarerSide = sideOf(ctx.s.Contract.Declarer);
    const bool twoSpare = sideOf(ctx.s.RootSeat) == declarerSide &&
                          sideOf(ctx.s.RootLeader) == declarerSide && !declarerSideAnalysed();
    for (int suit = 3; suit >= 0; --suit) {
        std::array<int, 2> spare{2, 2};
        if (!twoSpare) spareEntries(suit, totals, spare);
        entryNeeds(suit, spare, sum);
        const SuitOutput& r = records[suit].r;
        const bool trumpSuit = suitStrain() && suit == in.PaStrain;
        // The trump suit's tricks are counted by TrumpByLoss and TrumpKept, not as quick tricks.
        sum.QuickBySuit[suit] = trumpSuit ? 0 : r.Tricks;
        sum.QuickTricks = narrow(sum.QuickTricks + sum.QuickBySuit[suit]);
        sum.ExtraTricks = narrow(sum.ExtraTricks + r.Chance);
        if (r.Chance > 0 && chances < 2) {
            sum.ChanceSuit[chances] = static_cast<std::uint8_t>(suit);
            sum.ChanceTricks[chances] = r.Chance;
            ++chances;
        }
        sum.LengthBySuit[suit] = r.LengthTricks;
        for (int h = 0; h < 2; ++h) {
            const int ruffs = std::min<int>(std::max<int>(r.RuffChances[h], 0), trumpsLeft[h]);
            sum.RuffsByHand[suit][h] = narrow(ruffs);
            trumpsLeft[h] -= ruffs;
        }
    }
    // The two best long-suit plans: most length tricks, then the smaller tempo.
    std::array<bool, 4> used{};
    for (LongSuitPlan& plan : sum.Plan) {
        int best = -1;
        for (int suit = 3; suit >= 0; --suit) {
            if (used[suit] || (suitStrain() && suit == in.PaStrain)) continue;
            const SuitOutput& r = records[suit].r;
            if (r.LengthTricks <= 0) continue;
            const SuitOutput* b = best >= 0 ? &records[best].r : nullptr;
            if (!b || r.LengthTricks > b->LengthTricks ||
                (r.LengthTricks == b->LengthTricks && r.Tempo < b->Tempo)) {
                best = suit;
            }
        }
        if (best < 0) break;
        used[best] = true;
        plan = {records[best].r.LengthTricks, static_cast<std::uint8_t>(best),
                records[best].r.Tempo};
    }
    // A chance suit whose long hand can ruff elsewhere becomes a plan.
    for (int i = 0; i < 2;) {
        const int suit = sum.ChanceSuit[i];
        if (suit == kNoSuit) break;
        const int longer = in.PaLength[suit][0] > in.PaLength[suit][1] ? 0 : 1;
        bool ruffs = false;
        for (const auto& byHand : sum.RuffsByHand) ruffs = ruffs || byHand[longer] > 0;
        LongSuitPlan* free = sum.Plan[0].PlanTricks == 0   ? &sum.Plan[0]
                             : sum.Plan[1].PlanTricks == 0 ? &sum.Plan[1]
                                                           : nullptr;
        if (!ruffs || !free) {
            ++i;
            continue;
        }
        *free = {sum.ChanceTricks[i], static_cast<std::uint8_t>(suit),
                 static_cast<std::int8_t>(in.PaLeader <= 1 ? 1 : 0)};
        sum.ExtraTricks = narrow(sum.ExtraTricks - sum.ChanceTricks[i]);
        if (i == 0) {
            sum.ChanceSuit[0] = sum.ChanceSuit[1];
            sum.ChanceTricks[0] = sum.ChanceTricks[1];
        }
        sum.ChanceSuit[1] = kNoSuit;
        sum.ChanceTricks[1] = 0;
        if (sum.Plan[1].PlanTricks > sum.Plan[0].PlanTricks) std::swap(sum.Plan[0], sum.Plan[1]);
    }
    int longestTrumps = 0;
    for (int seat = 0; seat < 4; ++seat) longestTrumps = std::max(longestTrumps, trumpLength(seat));
    const int dependentCap =
        std::min<int>(sum.QuickTricks, in.PaTricksLeft - longestTrumps) - topTricksTotal;
    sum.DependentTricks = narrow(std::max(std::min(dependentTotal, dependentCap), 0));
    sum.RuffTrumps = {narrow(ruffTrumps[0]), narrow(ruffTrumps[1])};
    for (int suit = 0; suit < 4; ++suit) sum.RuffsInSuit[suit] = narrow(ruffsInSuit[suit]);
    sum.HighRuffs = {narrow(highRuffsTotal[0]), narrow(highRuffsTotal[1])};
    sum.EntryShort = narrow(std::min(entryShort, 2));
    sum.DelayedTricks = narrow(delayedTotal);
    if (suitStrain()) trumpTricks(sum);
    return sum;
}

// The entries each hand has to spare for this suit once the others are served.
void PositionAnalyzer::spareEntries(int suit, const RecordTotals& totals,
                                    std::array<int, 2>& spare) {
    std::array<int, 2> lost{};
    if (suitStrain()) {
        const std::array<bool, 2> has{trumpLength(2) > 0, trumpLength(3) > 0};
        const int m = smallerEffectiveLength(suit, has);
        if (m <= 1) {
            int r = 0;
            for (int opp = 2; opp < 4; ++opp) {
                if (in.PaLength[suit][opp] <= m) r = std::max(r, trumpLength(opp));
            }
            r = std::min(r, std::max(trumpLength(0), trumpLength(1)));
            bool rest = true;
            if (r > 1) {
                const SuitOutput& trump = records[in.PaStrain].r;
                std::array<int, 2> v{};
                for (int h = 0; h < 2; ++h) {
                    v[h] = trump.Winners[h] + trump.SharedWinners -
                           std::max(trumpLength(h) + 1 - r, 0);
                }
                if (v[0] >= 0) lost[0] = v[0];
                if (v[1] >= 0) {
                    lost[1] = v[1];
                } else {
                    rest = false;
                }
            }
            if (rest && r > 0) {
                for (int h = 0; h < 2; ++h) {
                    lost[h] +=
                        ruffTrumps[h] - std::min(std::max(trumpLength(h) - r, 0), ruffTrumps[h]);
                }
            }
        }
    }
    const SuitOutput& r = records[suit].r;
    for (int h = 0; h < 2; ++h) {
        spare[h] = std::max(totals.winners[h] + totals.shared + secondRunTrump[h] -
                                (r.Winners[h] + r.SharedWinners + r.EntryFlags[h]) - lost[h] -
                                totals.entries[h],
                            0);
    }
}

// A length or a lead towards a tenace that needs more entries than the hands spare is given
// up, in part or in whole.
void PositionAnalyzer::entryNeeds(int suit, const std::array<int, 2>& spare, PositionSummary& sum) {
    SuitOutput& r = records[suit].r;
    const std::array<int, 2> d{spare[0] + (firstLeadCode == 0 ? 1 : 0),
                               spare[1] + (firstLeadCode == 1 ? 1 : 0)};
    if (suitStrain() && suit == in.PaStrain) {
        if (declarerSideAnalysed() && r.LeadTowardNeed <= 3 && !met(r.LeadTowardNeed, d) &&
            trumpByLoss[1] > 0) {
            --trumpByLoss[1];
            r.LengthTricks = narrow(std::max(r.LengthTricks - 1, 0));
            trumpEntryShort = 1;
        }
        return;
    }
    auto giveUp = [&](int keep) {
        const int lose = r.LengthTricks - std::max(keep, 0);
        if (lose <= 0) return;
        sum.GivenUpPlanTricks = narrow(sum.GivenUpPlanTricks + lose);
        r.LengthTricks = narrow(r.LengthTricks - lose);
    };
    const int code = r.LengthEntryNeed & 0x0F;
    if (code <= 3) {
        bool ok = met(code, spare);
        if (!ok && r.Tricks == 0 &&
            ((code == 1 && firstLeadCode == 0) || (code == 3 && firstLeadCode == 1))) {
            ok = spare[code / 2] >= 1;
        }
        if (!ok) {
            giveUp(r.LengthEntryNeed >> 4);
            if (r.LengthTricks <= 0) {
                r.Tempo = kTempoNone;
                return;
            }
        }
    }
    if (r.LeadTowardNeed > 3 || met(r.LeadTowardNeed, d)) return;
    const int shortHand = in.PaLength[suit][0] <= in.PaLength[suit][1] ? 0 : 1;
    const int declarerSide = sideOf(ctx.s.Contract.Declarer);
    const bool declarerConcerned = declarerSide == sideOf(ctx.s.RootSeat) ||
                                   declarerSide == sideOf(ctx.s.RootLeader) ||
                                   declarerSideAnalysed();
    if (d[shortHand] == 1 && !declarerConcerned) return;
    const std::uint16_t side = in.PaHolding[suit][0] | in.PaHolding[suit][1];
    int keep = 0;
    if (d[shortHand] == 1 && (side & 0xF) == 0b1010) {
        keep = 1;
    } else if ((side & 0xF) == 0b1101 || (side & 0x7) == 0b110) {
        keep = 1;
    }
    giveUp(std::min<int>(keep, r.LengthTricks));
    if (r.LengthTricks <= 0) r.Tempo = kTempoNone;
}

// The trump tricks by the times the lead is lost, the ruffs of the hand with more trumps
// folded back into them, and the trumps kept after the ruffs.
void PositionAnalyzer::trumpTricks(PositionSummary& sum) {
    const int m = std::max(trumpLength(0), trumpLength(1));
    std::array<int, 4>& t = trumpByLoss;
    const int e = trumpEntryShort;
    int losses = 0;
    if (t[0] < m) {
        const int a = m - e - t[0] - 1;
        if (t[1] >= a) {
            losses = 1;
        } else if (e == 1) {
            losses = 2;
            t[1] = 0;
            t[2] = a;
        } else {
            losses = 2;
            const int b = m - e - t[0] - t[1] - 2;
            if (b < 0) {
                t[2] = 0;
            } else if (t[2] >= b) {
                t[2] = b;
            } else {
                t[3] = std::max(m - std::max(t[0] + t[1] + t[2] + 2, oppLongerTrumps()) - e, 0);
            }
        }
    }
    SuitOutput& trump = records[in.PaStrain].r;
    std::array<int, 2> handRuffs{};
    for (int h = 0; h < 2; ++h) {
        for (const auto& byHand : sum.RuffsByHand) handRuffs[h] += byHand[h];
    }
    const std::array<int, 2> kept{trumpLength(0) - ruffTrumps[0], trumpLength(1) - ruffTrumps[1]};
    if (kept[0] != kept[1]) {
        const int more = kept[0] > kept[1] ? 0 : 1;
        const int fewer = 1 - more;
        bool inPlan = false;
        for (const LongSuitPlan& plan : sum.Plan) {
            if (plan.PlanSuit < 4 &&
                (sum.RuffsByHand[plan.PlanSuit][0] || sum.RuffsByHand[plan.PlanSuit][1])) {
                inPlan = true;
            }
        }
        if (handRuffs[fewer] <= kept[more] - kept[fewer] && !inPlan && handRuffs[more] > 0) {
            int fold = handRuffs[more];
            auto into = [&](std::int8_t& field, int room) {
                const int add = std::min(fold, std::max(room, 0));
                field = narrow(field + add);
                fold -= add;
            };
            into(trump.Tricks, t[0] - trump.Tricks);
            into(trump.LengthTricks, t[1] - trump.LengthTricks);
            into(trump.DelayedTricks, t[2] - trump.DelayedTricks);
            for (auto& byHand : sum.RuffsByHand) byHand[more] = 0;
            handRuffs[more] = 0;
        }
    }
    int k = std::max(trumpLength(0) - ruffTrumps[0] - handRuffs[0],
                     trumpLength(1) - ruffTrumps[1] - handRuffs[1]);
    const std::array<int, 3> classes{trump.Tricks, trump.LengthTricks, trump.DelayedTricks};
    for (int c = 0; c < 3 && k > 0; ++c) {
        const int take = std::min(k, std::max(classes[c], 0));
        sum.TrumpKept[c] = narrow(take);
        k -= take + 1;  // the lead is lost before the next class
    }
    sum.TrumpLosses = narrow(losses);
    for (int c = 0; c < 4; ++c) sum.TrumpByLoss[c] = narrow(t[c]);
    sum.TrumpWinners = narrow(trumpWinners);
}

}  // namespace quorvel::engine
