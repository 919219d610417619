// The reconciliation of the suits of a position analysis: the entries a ruff gives back
// after each suit, and after each pass the order of the suits, the entry bonuses and the suit
// checks (the per-suit entries, the entry check and the pass control are in
// position_entries.cpp). A suit that needs a hand to be entered can only count on the
// winners the other suits give that hand.
#include <algorithm>

#include "engine/position_analyzer.h"

namespace quorvel::engine {
namespace {

std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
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

// The suits by Tricks, most first; the trump suit first among equals, then the suit with more
// low ruffs.
void PositionAnalyzer::orderSuits() {
    order = {3, 2, 1, 0};
    auto lowRuffs = [&](int suit) {
        const SuitOutput& r = records[suit].r;
        return r.Ruffs[0] + r.Ruffs[1] - r.HighRuffs[0] - r.HighRuffs[1];
    };
    auto before = [&](int a, int b) {
        const int ta = records[a].r.Tricks;
        const int tb = records[b].r.Tricks;
        if (ta != tb) return ta > tb;
        const bool trumpA = suitStrain() && a == in.PaStrain;
        const bool trumpB = suitStrain() && b == in.PaStrain;
        if (trumpA != trumpB) return trumpA;
        return lowRuffs(a) > lowRuffs(b);
    };
    // A stable insertion sort: four items, and no allocation on the estimator's path.
    for (int i = 1; i < 4; ++i) {
        const int suit = order[i];
        int j = i;
        for (; j > 0 && before(suit, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = suit;
    }
}

// A hand's entry flag in one suit pays for a block in another.
void PositionAnalyzer::entryBonuses() {
    entryFlagsTotal = {0, 0};
    // The suits blocked for each hand; the bonuses below change no block.
    std::array<int, 2> blocked{};
    for (SuitRecord& record : records) {
        record.EntryBonus = {0, 0};
        for (int hand = 0; hand < 2; ++hand) {
            entryFlagsTotal[hand] += record.r.EntryFlags[hand];
            blocked[hand] += record.r.BlockFlags[hand] != 0;
        }
    }
    for (int x = 0; x < 4; ++x) {
        for (int hand = 0; hand < 2; ++hand) {
            SuitOutput& r = records[x].r;
            if (r.EntryFlags[hand] == 0) continue;
            const bool blockedElsewhere = blocked[hand] - (r.BlockFlags[hand] != 0) > 0;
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

// Both hands unblock in some suit and the other suits give too few entries.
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

// With the opponents on lead, an unblocking suit needs an entry to the other hand.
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

// A hand that ruffs for extra tricks needs the other hand entered.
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

// A hand with no winners at all is given one where its trumps or a void let it in.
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

// The first side suit that gives hand s its one winner, when the other hand wins nothing there
// but ruffs (the suit t of shortTrumpHandCaps and shortTrumpRuffCaps).
bool PositionAnalyzer::onlyWinnerSuitFreeOfOther(int s) const {
    const int l = 1 - s;
    for (int i = 3; i >= 0; --i) {
        const int x = order[i];
        if (x == in.PaStrain) continue;
        const SuitOutput& t = records[x].r;
        if (t.SharedWinners + t.Winners[s] != 1) continue;
        return t.Winners[l] - t.Ruffs[l] == 0;
    }
    return false;
}

// The short trump hand can only be reached by ruffing: the other hand's side suits stop where
// an opponent ruffs.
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
        applies = onlyWinnerSuitFreeOfOther(s);
    }
    if (!applies) return false;
    const std::array<bool, 2> has{trumpLength(2) > 0, trumpLength(3) > 0};
    for (int x = 0; x < 4; ++x) {
        if (x == in.PaStrain || records[x].r.Tricks <= 0 || in.PaLength[x][l] != 0) continue;
        cap(x, smallerEffectiveLength(x, has));
    }
    return true;
}

// The short trump hand ruffs away the trumps it would need to draw the opponents'.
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
        applies = onlyWinnerSuitFreeOfOther(s);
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

// The long trump hand's side winners beyond the opponents' ruffs become length tricks.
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

// Suits whose length is ready without the lead hand it on; the others start from the real
// leader.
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

// A hand without winners that is reached only through one suit's entry.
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

}  // namespace quorvel::engine
