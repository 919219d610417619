// The reconciliation of the suits of a position analysis: the entries a ruff gives back
// after each suit, and after each pass the order of the suits, the entry bonuses, the suit
// checks, the per-suit entries, the entry check and the pass control. A suit that needs a
// hand to be entered can only count on the winners the other suits give that hand.
#include <algorithm>

#include "engine/position_analyzer.h"

namespace quorvel::engine {
namespace {

std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
}

void takeEntry(SuitOutput& r, int hand) {
    r.EntriesUsed[hand] = narrow(std::max(r.EntriesUsed[hand] - 1, 0));
}

}  // namespace

// After a non-trump suit whose tricks are its top tricks: a ruff in one hand spends an entry
// of the other hand less.
void PositionAnalyzer::ruffEntries(int suit) {
    SuitRecord& record = records[suit];
    SuitOutput& r = record.r;
    record.Moved = {0, 0};
    const int ruffing = r.Ruffs[0] > 0 ? 0 : (r.Ruffs[1] > 0 ? 1 : -1);
    if (ruffing < 0) return;
    const int p = 1 - ruffing;
    if (trumpLength(ruffing) - r.Ruffs[ruffing] - ruffTrumps[ruffing] < oppLongerTrumps()) return;
    bool entry = false;
    if (in.PaLength[suit][ruffing] > 0) {
        if (r.ShortUnblock[ruffing] == 1) {
            entry = true;
        } else if (r.BlockFlags[p] == 1) {
            r.BlockFlags[p] = 0;
            ++r.Winners[p];
        }
    } else if (in.PaLeader == p) {
        r.LengthReady = 1;
        r.LengthNeedsLead = 1;
    } else if (r.Tricks > 0) {
        entry = true;
    }
    if (entry) {
        r.EntryFlags[p] = 1;
        r.BlockFlags[p] = 0;
    }
    const int old = r.EntriesUsed[p];
    const int now = std::max(old - r.Ruffs[ruffing] + (entry ? 1 : 0), 0);
    r.EntriesUsed[p] = narrow(now);
    record.Moved[p] = old - now;
}

bool PositionAnalyzer::afterPass() {
    orderSuits();
    entryBonuses();
    suitChecks();
    if (perSuitEntries()) return true;
    return entryCheck();
}

// Step 1: the suits by Tricks, most first; the trump suit first among equals, then the suit
// with more low ruffs.
void PositionAnalyzer::orderSuits() {
    order = {3, 2, 1, 0};
    auto lowRuffs = [&](int suit) {
        const SuitOutput& r = records[suit].r;
        return r.Ruffs[0] + r.Ruffs[1] - r.HighRuffs[0] - r.HighRuffs[1];
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int ta = records[a].r.Tricks;
        const int tb = records[b].r.Tricks;
        if (ta != tb) return ta > tb;
        const bool trumpA = suitStrain() && a == in.PaStrain;
        const bool trumpB = suitStrain() && b == in.PaStrain;
        if (trumpA != trumpB) return trumpA;
        return lowRuffs(a) > lowRuffs(b);
    });
}

// Step 2: a hand's entry flag in one suit pays for a block in another.
void PositionAnalyzer::entryBonuses() {
    entryFlagsTotal = {0, 0};
    for (SuitRecord& record : records) {
        record.EntryBonus = {0, 0};
        for (int hand = 0; hand < 2; ++hand) entryFlagsTotal[hand] += record.r.EntryFlags[hand];
    }
    for (int x = 0; x < 4; ++x) {
        for (int hand = 0; hand < 2; ++hand) {
            SuitOutput& r = records[x].r;
            if (r.EntryFlags[hand] == 0) continue;
            bool blockedElsewhere = false;
            for (int y = 0; y < 4; ++y) {
                if (y != x && records[y].r.BlockFlags[hand] != 0) blockedElsewhere = true;
            }
            if (!blockedElsewhere) continue;
            ++records[x].EntryBonus[hand];
            --r.EntriesUsed[hand];
            --r.EntryFlags[hand];
            --entryFlagsTotal[hand];
        }
    }
    for (int& total : entryFlagsTotal) total = std::clamp(total, 0, 1);
}

void PositionAnalyzer::suitChecks() {
    if (!unblockingPair()) unblockingEntries();
    ruffingHandEntries();
    handWithoutEntries();
    if (!shortTrumpHandCaps() && !shortTrumpRuffCaps()) longTrumpHandCaps();
    readySuits();
    unreachableHand();
}

namespace {

// Totals over the four records.
int winnersOf(const std::array<SuitRecord, 4>& records, int hand) {
    int total = 0;
    for (const SuitRecord& record : records) total += record.r.Winners[hand];
    return total;
}

int sharedOf(const std::array<SuitRecord, 4>& records) {
    int total = 0;
    for (const SuitRecord& record : records) total += record.r.SharedWinners;
    return total;
}

int entriesOf(const std::array<SuitRecord, 4>& records, int hand) {
    int total = 0;
    for (const SuitRecord& record : records) total += record.r.EntriesUsed[hand];
    return total;
}

// A hand's unblocking suit: it cashed its short cards first while the other hand used an
// entry there, without a finesse.
int unblockingSuit(const std::array<SuitRecord, 4>& records, int hand) {
    for (int suit = 3; suit >= 0; --suit) {
        const SuitOutput& r = records[suit].r;
        if (r.ShortUnblock[hand] == 1 && r.EntriesUsed[1 - hand] > 0 && r.Risky <= 0) return suit;
    }
    return -1;
}

void gainEntry(SuitRecord& record, int hand) {
    ++record.r.EntriesUsed[hand];
    --record.EntryBonus[hand];
}

}  // namespace

// 3.1: both hands unblock in some suit and the other suits give too few entries.
bool PositionAnalyzer::unblockingPair() {
    const int u0 = unblockingSuit(records, 0);
    const int u1 = unblockingSuit(records, 1);
    if (u0 < 0 || u1 < 0 || u0 == u1) return false;
    int others = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == u0 || suit == u1) continue;
        const SuitOutput& r = records[suit].r;
        others += r.SharedWinners + r.Winners[0] + r.Winners[1];
    }
    const bool onLead = firstLeadCode != kOpponentsLead;
    if (others + (onLead ? 1 : 0) >= 2) return false;
    if (records[u0].r.Tricks > records[u1].r.Tricks) {
        onLead ? gainEntry(records[u1], 0) : gainEntry(records[u0], 1);
    } else {
        onLead ? gainEntry(records[u0], 1) : gainEntry(records[u1], 0);
    }
    return true;
}

// 3.2: with the opponents on lead, an unblocking suit needs an entry to the other hand.
void PositionAnalyzer::unblockingEntries() {
    if (firstLeadCode != kOpponentsLead) return;
    for (int hand : {1, 0}) {
        const int u = unblockingSuit(records, hand);
        const int o = 1 - hand;
        if (u < 0 || sharedOf(records) + winnersOf(records, o) != 1) continue;
        for (int i = 3; i >= 0; --i) {
            const SuitOutput& t = records[order[i]].r;
            if (t.SharedWinners + t.Winners[o] != 1) continue;
            if (t.Winners[hand] - t.Ruffs[hand] == 0) gainEntry(records[u], o);
            break;
        }
    }
}

// 3.3: a hand that ruffs for extra tricks needs the other hand entered.
void PositionAnalyzer::ruffingHandEntries() {
    for (int hand : {1, 0}) {
        const int o = 1 - hand;
        int s = -1;
        for (int i = 3; i >= 0 && s < 0; --i) {
            const SuitOutput& r = records[order[i]].r;
            if (r.Tricks > r.TopTricks && r.Ruffs[hand] > 0) s = order[i];
        }
        if (s < 0) continue;
        int sum = 0;
        int t = -1;
        for (int i = 3; i >= 0; --i) {
            const int x = order[i];
            if (x == s) continue;
            const int w = records[x].r.SharedWinners + records[x].r.Winners[o];
            sum += w;
            if (w == 1 && t < 0) t = x;
        }
        if (sum != 1 || t < 0) continue;
        const SuitOutput& tr = records[t].r;
        if (firstLeadCode == kOpponentsLead) {
            if (tr.Winners[hand] - tr.Ruffs[hand] == 0) gainEntry(records[s], o);
        } else if (tr.Ruffs[o] > 0 &&
                   !(trumpLength(o) > trumpLength(2) && trumpLength(o) > trumpLength(3))) {
            const std::array<bool, 2> has{trumpLength(2) + 1 > trumpLength(o),
                                          trumpLength(3) + 1 > trumpLength(o)};
            cap(s, smallerEffectiveLength(s, has) - 1);
        }
    }
}

// 3.4: a hand with no winners at all is given one where its trumps or a void let it in.
void PositionAnalyzer::handWithoutEntries() {
    if (!suitStrain() || in.PaTrumps[2] != 0 || in.PaTrumps[3] != 0 || sharedOf(records) != 0) {
        return;
    }
    auto blocks = [&](int hand) {
        int total = 0;
        for (const SuitRecord& record : records) total += record.r.BlockFlags[hand];
        return total;
    };
    if (in.PaTrumps[0] == 0 || in.PaTrumps[1] == 0) {
        for (int hand = 0; hand < 2; ++hand) {
            if (winnersOf(records, hand) == 0 && blocks(hand) == 0 && in.PaTrumps[hand] > 0) {
                ++records[in.PaStrain].r.Winners[hand];
                return;
            }
        }
        return;
    }
    if (in.PaLeader < 2) return;
    for (int hand = 0; hand < 2; ++hand) {
        if (winnersOf(records, hand) != 0 || blocks(hand) != 0) continue;
        for (int i = 3; i >= 0; --i) {
            const int x = order[i];
            if (in.PaLength[x][hand] == 0 && in.PaLength[x][1 - hand] > 0) {
                ++records[x].r.Winners[hand];
                return;
            }
        }
        return;
    }
}

namespace {

// The hand with fewer trumps, or -1 on equal lengths.
int shorterTrumpHand(int t0, int t1) {
    if (t0 == t1) return -1;
    return t0 < t1 ? 0 : 1;
}

}  // namespace

// 3.5: the short trump hand can only be reached by ruffing: the other hand's side suits
// stop where an opponent ruffs.
bool PositionAnalyzer::shortTrumpHandCaps() {
    if (!suitStrain()) return false;
    const int s = shorterTrumpHand(trumpLength(0), trumpLength(1));
    if (s < 0) return false;
    const int l = 1 - s;
    const int shared = sharedOf(records);
    const SuitOutput& trump = records[in.PaStrain].r;
    bool applies = in.PaLeader == s && winnersOf(records, s) == 0 && shared == 0;
    if (!applies && firstLeadCode == kOpponentsLead && winnersOf(records, s) + shared == 1 &&
        trump.Winners[s] == 0 && trump.SharedWinners == 0) {
        for (int i = 3; i >= 0; --i) {
            const int x = order[i];
            if (x == in.PaStrain) continue;
            const SuitOutput& t = records[x].r;
            if (t.SharedWinners + t.Winners[s] != 1) continue;
            applies = t.Winners[l] - t.Ruffs[l] == 0;
            break;
        }
    }
    if (!applies) return false;
    const std::array<bool, 2> has{trumpLength(2) > 0, trumpLength(3) > 0};
    for (int x = 0; x < 4; ++x) {
        if (x == in.PaStrain || records[x].r.Tricks <= 0 || in.PaLength[x][l] != 0) continue;
        cap(x, smallerEffectiveLength(x, has));
    }
    return true;
}

// 3.6: the short trump hand ruffs away the trumps it would need to draw the opponents'.
bool PositionAnalyzer::shortTrumpRuffCaps() {
    if (!suitStrain()) return false;
    const int s = shorterTrumpHand(trumpLength(0), trumpLength(1));
    if (s < 0 || trumpLength(s) - ruffTrumps[s] >= oppLongerTrumps()) return false;
    const int l = 1 - s;
    const SuitOutput& trump = records[in.PaStrain].r;
    const int k = trump.SharedWinners + trump.Winners[s] + ruffTrumps[s];
    const int w = winnersOf(records, s) + sharedOf(records);
    bool applies = w == k;
    if (!applies && w == k + 1 && firstLeadCode == kOpponentsLead) {
        for (int i = 3; i >= 0; --i) {
            const int x = order[i];
            if (x == in.PaStrain) continue;
            const SuitOutput& t = records[x].r;
            if (t.SharedWinners + t.Winners[s] != 1) continue;
            applies = t.Winners[l] - t.Ruffs[l] == 0;
            break;
        }
    }
    if (!applies) return false;
    const std::array<bool, 2> has{trumpLength(2) + ruffTrumps[s] - trumpLength(s) > 0,
                                  trumpLength(3) + ruffTrumps[s] - trumpLength(s) > 0};
    for (int x = 0; x < 4; ++x) {
        const SuitOutput& r = records[x].r;
        if (x == in.PaStrain || r.Tricks <= 0) continue;
        if (!(in.PaLength[x][l] == 0 || (in.PaHolding[x][l] == 1 && r.Tricks >= 2))) continue;
        int c = smallerEffectiveLength(x, has);
        if (r.TopTricks < r.Tricks && r.TopTricks < c) {
            c -= r.Ruffs[0] > 0 ? r.Ruffs[0] : r.Ruffs[1];
            c = std::max<int>(c, r.TopTricks);
        }
        cap(x, c);
    }
    return true;
}

// 3.7: the long trump hand's side winners beyond the opponents' ruffs become length tricks.
void PositionAnalyzer::longTrumpHandCaps() {
    if (!suitStrain() || firstLeadCode == kOpponentsLead) return;
    const int a0 = trumpLength(0) - ruffTrumps[0];
    const int a1 = trumpLength(1) - ruffTrumps[1];
    const int s = shorterTrumpHand(a0, a1);
    if (s < 0) return;
    const int l = 1 - s;
    const int m = oppLongerTrumps();
    if (m <= 0 || records[in.PaStrain].r.Tricks < m) return;
    const int lead = firstLeadCode == l ? 1 : 0;
    if (winnersOf(records, l) + sharedOf(records) + lead > ruffTrumps[s]) return;
    const std::array<bool, 2> has{trumpLength(2) + ruffTrumps[s] - trumpLength(s) > 0,
                                  trumpLength(3) + ruffTrumps[s] - trumpLength(s) > 0};
    for (int x = 0; x < 4; ++x) {
        SuitOutput& r = records[x].r;
        if (x == in.PaStrain || r.Tricks <= 0 || r.Tricks <= in.PaLength[x][l]) continue;
        const int c = smallerEffectiveLength(x, has);
        if (r.Tricks <= c) continue;
        if (r.LengthTricks == 0) r.Tempo = 0;
        r.LengthTricks = narrow(r.LengthTricks + r.Tricks - c);
        r.Tricks = narrow(c);
    }
}

// 3.8: suits whose length is ready without the lead hand it on; the others start from the
// real leader.
void PositionAnalyzer::readySuits() {
    int ready = 0;
    int needsLead = 0;
    for (const SuitRecord& record : records) {
        ready += record.r.LengthReady == 1;
        needsLead += record.r.LengthNeedsLead == 1;
    }
    int n = ready - needsLead - 1;
    if (n >= 0) {
        firstLeadCode = kOpponentsLead;
    } else {
        n = 0;
    }
    const std::uint8_t leader = in.PaLeader <= 1 ? in.PaLeader : kOpponentsLead;
    std::array<bool, 4> marked{};
    for (int i = 3; i >= 0; --i) {
        const int x = order[i];
        SuitOutput& r = records[x].r;
        if (r.LengthReady != 1 || r.LengthNeedsLead != 0) continue;
        if (n == 0 && x != in.PaDiscardSuit) continue;
        records[x].NextLeadCode = r.Ruffs[0] + r.Ruffs[1] == 0 ? kOpponentsLead : 6;
        --n;
        if (in.PaLeader <= 1) ++r.EntriesUsed[in.PaLeader];
        marked[x] = true;
    }
    for (int x = 0; x < 4; ++x) {
        if (!marked[x]) records[x].NextLeadCode = leader;
    }
}

// 3.9: a hand without winners that is reached only through one suit's entry.
void PositionAnalyzer::unreachableHand() {
    if (sharedOf(records) != 0) return;
    for (int hand = 0; hand < 2; ++hand) {
        const int o = 1 - hand;
        const int behind = hand == 0 ? 3 : 2;
        if (winnersOf(records, hand) != 0 || leadSuit[behind] == kNoSuit) continue;
        int count = 0;
        int tricks = 0;
        int suit = -1;
        for (int x = 0; x < 4; ++x) {
            if (suitStrain() && x == in.PaStrain) continue;
            if (records[x].r.EntriesUsed[hand] > 0) {
                count += records[x].r.EntriesUsed[hand];
                tricks += records[x].r.Tricks;
                suit = x;
            }
        }
        if (count != 1) continue;
        SuitOutput& r = records[suit].r;
        int v = r.Tricks;
        if (winnersOf(records, o) == 1) {
            for (const SuitRecord& record : records) {
                if (record.r.EntriesUsed[o] > 0) v += record.r.Tricks;
            }
        }
        if (v > tricks) continue;
        r.Chance = r.Tricks;
        r.Tricks = 1;
        r.Winners[hand] = 1;
        r.Winners[o] = 0;
        return;
    }
}

// 3.10: each suit's entries against the winners of the other suits; tricks that need a hand
// the opponents can ruff off are capped.
bool PositionAnalyzer::perSuitEntries() {
    bool changed = false;
    const int s = shorterTrumpHand(trumpLength(0), trumpLength(1));
    for (int i = 3; i >= 0; --i) {
        const int x = order[i];
        SuitOutput& r = records[x].r;
        std::array<int, 2> otherW{winnersOf(records, 0) - r.Winners[0],
                                  winnersOf(records, 1) - r.Winners[1]};
        int otherShared = sharedOf(records) - r.SharedWinners;
        if (suitStrain() && x != in.PaStrain) {
            const std::array<bool, 2> has{trumpLength(2) > 0, trumpLength(3) > 0};
            int m = smallerEffectiveLength(x, has);
            if (s >= 0 && r.EntriesUsed[s] > 0 && in.PaLength[x][1 - s] >= r.Tricks) ++m;
            const int lim =
                r.Ruffs[0] == 0 && r.Ruffs[1] == 0
                    ? r.Tricks
                    : std::max<int>(std::min(in.PaLength[x][0], in.PaLength[x][1]), r.TopTricks);
            if (m < lim) {
                int ruffer = 0;
                for (int opp = 2; opp < 4; ++opp) {
                    if (in.PaLength[x][opp] <= m) ruffer = std::max(ruffer, trumpLength(opp));
                }
                const SuitOutput& trump = records[in.PaStrain].r;
                std::array<int, 2> k{};
                bool capIt = false;
                if (ruffer > 1) {
                    int need = 0;
                    for (int h = 0; h < 2; ++h) {
                        k[h] = std::max(trumpLength(h) + 1 - ruffTrumps[h] - ruffer, 0);
                        need += std::max(
                            r.EntriesUsed[h] + std::max(trump.Winners[h] - k[h], 0) - otherW[h], 0);
                    }
                    need += std::max(trump.SharedWinners - std::min(k[0], k[1]), 0) - otherShared;
                    capIt = need >= 1;
                } else if (ruffer > 0) {
                    for (int h = 0; h < 2; ++h) {
                        const bool allRuffed =
                            ruffTrumps[h] == trumpLength(h) &&
                            winnersOf(records, h) + sharedOf(records) <= ruffTrumps[h];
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
        if (x == in.PaDiscardSuit && in.PaDiscardWinner < 4) {
            const SuitOutput& w = records[in.PaDiscardWinner].r;
            for (int h = 0; h < 2; ++h) otherW[h] -= w.Winners[h];
            otherShared -= w.SharedWinners;
            const int longer =
                in.PaLength[in.PaDiscardWinner][0] >= in.PaLength[in.PaDiscardWinner][1] ? 0 : 1;
            if (w.Winners[longer] > 0) ++otherW[longer];
        }
        const std::array<int, 2> d{std::max(r.EntriesUsed[0] - otherW[0], 0),
                                   std::max(r.EntriesUsed[1] - otherW[1], 0)};
        const int c = d[0] + d[1] - otherShared;
        if (c <= 0) continue;
        changed = true;
        if (d[0] == 0 && leadSuit[1] != kNoSuit) {
            takeEntry(records[leadSuit[1]].r, 1);
        } else if (d[1] == 0 && leadSuit[0] != kNoSuit) {
            takeEntry(records[leadSuit[0]].r, 0);
        } else if (c == 1) {
            takeEntry(r, d[0] > 0 ? 0 : 1);
        } else {
            for (int h = 0; h < 2; ++h) {
                if (d[h] > 0) takeEntry(r, h);
            }
        }
    }
    return changed;
}

// Step 4: the entries all suits use against all the winners; a shortage lowers the ruffs of
// the other hand and takes entries back.
bool PositionAnalyzer::entryCheck() {
    std::array<int, 2> entries{}, winners{}, moved{};
    for (int h = 0; h < 2; ++h) {
        entries[h] = entriesOf(records, h);
        winners[h] = winnersOf(records, h) + entryFlagsTotal[h];
        for (const SuitRecord& record : records) moved[h] += record.Moved[h];
    }
    const int shared = sharedOf(records);
    bool changed = false;
    for (int h = 0; h < 2; ++h) {
        const int o = 1 - h;
        const int shortage = std::max(entries[h] + moved[h] - winners[h] - shared, 0);
        ruffTrumps[o] = std::max(ruffTrumps[o] - shortage, 0);
        if (ruffTrumps[o] != lastPassRuffs[o] && ruffCap[o] == 13) {
            ruffCap[o] = ruffTrumps[o] + ruffChancesTotal[o];
            changed = true;
        }
    }
    entryShort = 0;
    for (int h = 0; h < 2; ++h) entryShort += winners[h] + shared > entries[h];
    std::array<int, 2> d{std::max(entries[0] - winners[0], 0),
                         std::max(entries[1] - winners[1], 0)};
    int c = d[0] + d[1] - shared;
    if (c <= 0) return changed;
    if (d[1] == 0 && leadSuit[0] != kNoSuit) {
        takeEntry(records[leadSuit[0]].r, 0);
        return true;
    }
    if (d[0] == 0 && leadSuit[1] != kNoSuit) {
        takeEntry(records[leadSuit[1]].r, 1);
        return true;
    }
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
    return true;
}

// Step 5: another pass while the entries change, at most twelve in all; a later pass whose
// winners grew charges the growth to the suits that did not grow.
bool PositionAnalyzer::passControl(bool changed) {
    auto save = [&] {
        for (SuitRecord& record : records) {
            record.PrevWinners = {record.r.Winners[0], record.r.Winners[1]};
            record.PrevShared = record.r.SharedWinners;
        }
    };
    if (pass > 10) return false;
    if (changed) {
        if (pass == 0) save();
        ++pass;
        return true;
    }
    if (pass == 0) return false;
    for (int suit = 3; suit >= 0; --suit) {
        const SuitRecord& grown = records[suit];
        const std::array<int, 2> g{grown.r.Winners[0] - grown.PrevWinners[0],
                                   grown.r.Winners[1] - grown.PrevWinners[1]};
        const int gs = grown.r.SharedWinners - grown.PrevShared;
        if (g[0] <= 0 && g[1] <= 0 && gs <= 0) continue;
        for (int h = 0; h < 2; ++h) {
            if (g[h] <= 0 && gs <= 0) continue;
            const int add = std::max(gs, 0) + std::max(g[h], 0);
            for (SuitRecord& other : records) {
                const bool grew = other.r.Winners[0] > other.PrevWinners[0] ||
                                  other.r.Winners[1] > other.PrevWinners[1] ||
                                  other.r.SharedWinners > other.PrevShared;
                if (!grew) other.r.EntriesUsed[h] = narrow(other.r.EntriesUsed[h] + add);
            }
        }
        save();
        ++pass;
        return true;
    }
    return false;
}

}  // namespace quorvel::engine
