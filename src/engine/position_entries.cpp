// The reconciliation of a position analysis after each pass: each suit's entries against the
// winners of the other suits, the entry check over all suits, and the pass control that runs
// the per-suit pass again while the entries change.
#include <algorithm>

#include "engine/position_analyzer.h"

namespace quorvel::engine {
namespace {

std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
}

}  // namespace

// Each suit's entries against the winners of the other suits; tricks that need a hand the
// opponents can ruff off are capped.
bool PositionAnalyzer::perSuitEntries() {
    // Set to true when any suit is found short of entries, even if the entry to take back is
    // already zero.
    bool changed = false;
    // The index of the side hand with fewer trumps, or -1 when the lengths are equal (always so in
    // notrump).
    const int s = shorterTrumpHand(trumpLength(0), trumpLength(1));
    // The loop caps tricks and takes entries back; the winners stay as they are.
    const RecordTotals totals = totalsOf(records);
    // order[0] holds the suit with most Tricks, so this loop visits the suit with fewest Tricks
    // first.
    for (int i = 3; i >= 0; --i) {
        const int x = order[i];
        SuitOutput& r = records[x].r;
        // The winners of the other suits are the fixed totals less this suit's own, per hand and
        // shared.
        std::array<int, 2> otherW{totals.winners[0] - r.Winners[0],
                                  totals.winners[1] - r.Winners[1]};
        int otherShared = totals.shared - r.SharedWinners;
        if (suitStrain() && x != in.PaStrain) {
            const std::array<bool, 2> has{trumpLength(2) > 0, trumpLength(3) > 0};
            // m is the shortest holding in x among opponents who hold trumps, or 13 when neither
            // does; 13 is never below lim, so no cap follows.
            int m = smallerEffectiveLength(x, has);
            // The hand with fewer trumps uses entries here and its partner's length covers all the
            // suit's Tricks, so m grows by one.
            if (s >= 0 && r.EntriesUsed[s] > 0 && in.PaLength[x][1 - s] >= r.Tricks) ++m;
            // Without ruffs the limit is the suit's Tricks; with ruffs it is the greater of the
            // side's shorter length in x and its TopTricks.
            const int lim =
                r.Ruffs[0] == 0 && r.Ruffs[1] == 0
                    ? r.Tricks
                    : std::max<int>(std::min(in.PaLength[x][0], in.PaLength[x][1]), r.TopTricks);
            if (m < lim) {
                int ruffer = 0;
                for (int opp = 2; opp < 4; ++opp) {
                    // The ruffer is the longest trump holding among opponents who run out of x by
                    // round m.
                    if (in.PaLength[x][opp] <= m) ruffer = std::max(ruffer, trumpLength(opp));
                }
                const SuitOutput& trump = records[in.PaStrain].r;
                std::array<int, 2> k{};
                bool capIt = false;
                if (ruffer > 1) {
                    int need = 0;
                    for (int h = 0; h < 2; ++h) {
                        // k is the trumps a hand has left over the ruffer after its own ruffs: 5
                        // trumps, 1 ruff and a ruffer of 2 leave 3.
                        k[h] = std::max(trumpLength(h) + 1 - ruffTrumps[h] - ruffer, 0);
                        need += std::max(
                            r.EntriesUsed[h] + std::max(trump.Winners[h] - k[h], 0) - otherW[h], 0);
                    }
                    // The other suits' shared winners are taken off outside the max, so they can
                    // bring need below zero.
                    need += std::max(trump.SharedWinners - std::min(k[0], k[1]), 0) - otherShared;
                    capIt = need >= 1;
                } else if (ruffer > 0) {
                    for (int h = 0; h < 2; ++h) {
                        // With a single-trump ruffer, capping is immediate if a hand has spent all
                        // its trumps on ruffs that cover all its winners, and its partner is void
                        // in x or holds mask 1 while this hand has two or more.
                        const bool allRuffed =
                            ruffTrumps[h] == trumpLength(h) &&
                            totals.winners[h] + totals.shared <= ruffTrumps[h];
                        const bool partnerOut =
                            in.PaLength[x][1 - h] == 0 ||
                            (in.PaHolding[x][1 - h] == 1 && in.PaLength[x][h] >= 2);
                        if (allRuffed && partnerOut) capIt = true;
                    }
                    if (!capIt) {
                        int need = 0;
                        for (int h = 0; h < 2; ++h) {
                            k[h] = std::min(std::max(trumpLength(h) - ruffer, 0), ruffTrumps[h]);
                            need +=
                                std::max(r.EntriesUsed[h] - otherW[h] + ruffTrumps[h] - k[h], 0);
                        }
                        capIt = need - otherShared >= 1;
                    }
                }
                if (capIt) cap(x, m);
            }
        }
        // The discard suit cannot use the discard-winner suit's winners as entries, except one for
        // that suit's longer hand (hand 0 on equal lengths).
        if (x == in.PaDiscardSuit && in.PaDiscardWinner < 4) {
            const SuitOutput& w = records[in.PaDiscardWinner].r;
            for (int h = 0; h < 2; ++h) otherW[h] -= w.Winners[h];
            otherShared -= w.SharedWinners;
            const int longer =
                in.PaLength[in.PaDiscardWinner][0] >= in.PaLength[in.PaDiscardWinner][1] ? 0 : 1;
            if (w.Winners[longer] > 0) ++otherW[longer];
        }
        // d is each hand's entries in this suit beyond the other suits' winners; shared winners
        // can serve either hand, so they offset the sum.
        const std::array<int, 2> d{std::max(r.EntriesUsed[0] - otherW[0], 0),
                                   std::max(r.EntriesUsed[1] - otherW[1], 0)};
        const int c = d[0] + d[1] - otherShared;
        if (c <= 0) continue;
        changed = true;
        // When only hand 1 is short, its entry comes out of the suit after which it was last on
        // lead, if there is one, rather than out of this suit.
        if (d[0] == 0 && leadSuit[1] != kNoSuit) {
            takeEntry(records[leadSuit[1]].r, 1);
        } else if (d[1] == 0 && leadSuit[0] != kNoSuit) {
            takeEntry(records[leadSuit[0]].r, 0);
        } else if (c == 1) {
            // A shortfall of one takes the entry from hand 0 when it is short, else from hand 1.
            takeEntry(r, d[0] > 0 ? 0 : 1);
        } else {
            for (int h = 0; h < 2; ++h) {
                if (d[h] > 0) takeEntry(r, h);
            }
        }
    }
    return changed;
}

// The entries all suits use against all the winners; a shortage lowers the ruffs of the other
// hand and takes entries back.
bool PositionAnalyzer::entryCheck() {
    const RecordTotals totals = totalsOf(records);
    std::array<int, 2> entries = totals.entries, winners{}, moved{};
    for (int h = 0; h < 2; ++h) {
        winners[h] = totals.winners[h] + entryFlagsTotal[h];
        for (const SuitRecord& record : records) moved[h] += record.Moved[h];
    }
    const int shared = totals.shared;
    bool changed = false;
    for (int h = 0; h < 2; ++h) {
        const int o = 1 - h;
        // A hand's shortage cuts the other hand's ruffs: 4 entries, 1 moved, 2 winners and 1
        // shared give 2, so 3 ruffs fall to 1.
        const int shortage = std::max(entries[h] + moved[h] - winners[h] - shared, 0);
        ruffTrumps[o] = std::max(ruffTrumps[o] - shortage, 0);
        // ruffCap is set only once, while still 13, to the new ruffs plus their chances, when the
        // ruffs differ from the last pass.
        if (ruffTrumps[o] != lastPassRuffs[o] && ruffCap[o] == 13) {
            ruffCap[o] = ruffTrumps[o] + ruffChancesTotal[o];
            changed = true;
        }
    }
    entryShort = 0;
    // entryShort counts the hands, from 0 to 2, whose winners with the shared ones exceed their
    // entries.
    for (int h = 0; h < 2; ++h) entryShort += winners[h] + shared > entries[h];
    std::array<int, 2> d{std::max(entries[0] - winners[0], 0),
                         std::max(entries[1] - winners[1], 0)};
    int c = d[0] + d[1] - shared;
    if (c <= 0) return changed;
    // Unlike perSuitEntries, hand 0's lead suit is tried first here.
    if (d[1] == 0 && leadSuit[0] != kNoSuit) {
        takeEntry(records[leadSuit[0]].r, 0);
        return true;
    }
    if (d[0] == 0 && leadSuit[1] != kNoSuit) {
        takeEntry(records[leadSuit[1]].r, 1);
        return true;
    }
    // Starting from the suit with fewest Tricks, entries are taken from the short hands in turn
    // while more than one is needed; the last one goes to hand 0 if it can give one, and the walk
    // then stops.
    for (int i = 3; i >= 0 && c > 0; --i) {
        SuitOutput& r = records[order[i]].r;
        for (bool took = true; c > 1 && took;) {
            took = false;
            for (int h = 0; h < 2 && c > 1; ++h) {
                if (d[h] > 0 && r.EntriesUsed[h] > 0) {
                    takeEntry(r, h);
                    --c;
                    --d[h];
                    took = true;
                }
            }
        }
        if (c == 1) {
            const int h =
                d[0] > 0 && r.EntriesUsed[0] > 0 ? 0 : (d[1] > 0 && r.EntriesUsed[1] > 0 ? 1 : -1);
            if (h >= 0) {
                takeEntry(r, h);
                break;
            }
        }
    }
    // Any shortfall left returns true, even when no entry could be taken.
    return true;
}

// Another pass while the entries change, at most twelve in all; a later pass whose
// winners grew charges the growth to the suits that did not grow.
bool PositionAnalyzer::passControl(bool changed) {
    auto save = [&] {
        for (SuitRecord& record : records) {
            record.PrevWinners = {record.r.Winners[0], record.r.Winners[1]};
            record.PrevShared = record.r.SharedWinners;
        }
    };
    // Passes are counted 0 to 11, so at most twelve run.
    if (pass > 10) return false;
    if (changed) {
        // The first change saves the winners that later passes are compared against.
        if (pass == 0) save();
        ++pass;
        return true;
    }
    if (pass == 0) return false;
    // Only the first suit that grew, from suit 3 down, is charged. If suit 2's hand 0 winners grow
    // from 1 to 3 with shared unchanged, each suit that did not grow gains 2 EntriesUsed for hand
    // 0.
    for (int suit = 3; suit >= 0; --suit) {
        const SuitRecord& grown = records[suit];
        const std::array<int, 2> g{grown.r.Winners[0] - grown.PrevWinners[0],
                                   grown.r.Winners[1] - grown.PrevWinners[1]};
        const int gs = grown.r.SharedWinners - grown.PrevShared;
        if (g[0] <= 0 && g[1] <= 0 && gs <= 0) continue;
        for (int h = 0; h < 2; ++h) {
            // Growth in shared winners charges both hands.
            if (g[h] <= 0 && gs <= 0) continue;
            const int add = std::max(gs, 0) + std::max(g[h], 0);
            for (SuitRecord& other : records) {
                const bool grew = other.r.Winners[0] > other.PrevWinners[0] ||
                                  other.r.Winners[1] > other.PrevWinners[1] ||
                                  other.r.SharedWinners > other.PrevShared;
                if (!grew) other.r.EntriesUsed[h] = narrow(other.r.EntriesUsed[h] + add);
            }
        }
        // The grown winners become the new baseline, and another pass runs.
        save();
        ++pass;
        return true;
    }
    return false;
}

}  // namespace quorvel::engine
