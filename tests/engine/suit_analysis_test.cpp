// SuitAnalysis: one row per case of the suit analysis, each traced by hand through the
// case's steps (the comment says the path), the run decomposition, the WLTABLE probe with its
// at-least rule on entries, and properties of the results over many random suits.
#include "engine/suit_analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/search_caches.h"
#include "engine/search_setup.h"

namespace quorvel::engine {
namespace {

std::uint16_t ranks(const char* text) {
    std::uint16_t m = 0;
    const std::string order = "AKQJT98765432";
    for (; *text; ++text) m |= static_cast<std::uint16_t>(1u << order.find(*text));
    return m;
}

// One suit as "hand 0 / hand 1 / seat 2 / seat 3" in absolute ranks.
struct Holding {
    const char* hands[4];
    int lead = 0;
    std::array<int, 4> trumps{};
    int isTrump = 0;
    std::array<int, 2> entries{10, 10};
    std::array<int, 2> risk{};
};

SuitInput inputOf(const Holding& h) {
    SuitInput in;
    std::uint16_t all = 0;
    for (const char* hand : h.hands) all |= ranks(hand);
    for (int seat = 0; seat < 4; ++seat) {
        in.SuitMask[seat] = relativeHolding(ranks(h.hands[seat]), all);
        in.SuitCount[seat] = static_cast<std::uint8_t>(std::popcount(ranks(h.hands[seat])));
        in.SeatTrumps[seat] = static_cast<std::uint8_t>(h.trumps[seat]);
    }
    in.SuitLength = static_cast<std::uint16_t>(std::popcount(all));
    in.Entries = {static_cast<std::uint8_t>(h.entries[0]), static_cast<std::uint8_t>(h.entries[1])};
    in.LeadCode = static_cast<std::uint8_t>(h.lead);
    in.IsTrump = static_cast<std::uint8_t>(h.isTrump);
    in.RiskMark = {static_cast<std::uint8_t>(h.risk[0]), static_cast<std::uint8_t>(h.risk[1])};
    return in;
}

// The fields that differ from their initial values.
std::string describe(const SuitOutput& o) {
    std::ostringstream s;
    auto add = [&](const char* name, int value, int initial) {
        if (value != initial) s << name << ' ' << value << ' ';
    };
    auto pair = [&](const char* name, const std::array<std::int8_t, 2>& v) {
        if (v[0] || v[1]) s << name << ' ' << int(v[0]) << '/' << int(v[1]) << ' ';
    };
    add("Tricks", o.Tricks, 0);
    add("Top", o.TopTricks, 0);
    pair("Winners", o.Winners);
    add("Shared", o.SharedWinners, 0);
    add("Length", o.LengthTricks, 0);
    add("Tempo", o.Tempo, kTempoNone);
    add("Delayed", o.DelayedTricks, 0);
    add("Chance", o.Chance, 0);
    add("LeadToward", o.LeadTowardNeed, kNoEntryCode);
    add("LengthEntry", o.LengthEntryNeed, kNoEntryCode);
    pair("Used", o.EntriesUsed);
    pair("Ruffs", o.Ruffs);
    pair("RuffChances", o.RuffChances);
    pair("EntryFlags", o.EntryFlags);
    pair("BlockFlags", o.BlockFlags);
    pair("Unblock", o.ShortUnblock);
    add("Risky", o.Risky, 0);
    add("OppRuffs", o.OpponentRuffs, 0);
    std::string text = s.str();
    if (!text.empty()) text.pop_back();
    return text;
}

TEST(SuitAnalysisCases, OneRowPerCase) {
    struct Row {
        const char* name;
        Holding suit;
        const char* expected;
        int leadAfter;  // LeadCode as the analysis leaves it
    };
    const Row rows[] = {
        // Void hand: the long hand leads three times, entered twice, for three ruffs, then
        // cashes its last card through a third entry.
        {"void hand ruffs",
         {{"5432", "", "AKQ", "JT9"}, 0, {0, 3, 0, 0}},
         "Tricks 1 Winners 0/3 Used 3/0 Ruffs 0/3 EntryFlags 1/0",
         7},
        // One entry: one ruff, the two trumps left only chances.
        {"void hand, one entry",
         {{"5432", "", "AKQ", "JT9"}, 7, {0, 3, 0, 0}, 0, {1, 10}},
         "Winners 0/1 Used 1/0 Ruffs 0/1 RuffChances 0/2",
         7},
        {"void hand, no entry",
         {{"5432", "", "AKQ", "JT9"}, 7, {0, 3, 0, 0}, 0, {0, 10}},
         "RuffChances 0/3",
         7},
        // The ruff round comes after the cash; an opponent with one trump takes the last card.
        {"void hand cashes, ruffs, the rest is ruffed",
         {{"AKQ32", "", "JT9", "8765"}, 7, {0, 2, 0, 1}},
         "Tricks 3 Top 3 Winners 0/1 Used 2/0 Ruffs 0/1 BlockFlags 1/0 OppRuffs 3",
         7},
        // Opponents' top: one card to concede (the cost of one card), then three length tricks.
        {"opponents hold the ace", {{"KQJT", "5432", "A98", "76"}}, "Length 3 Tempo 0", 0},
        {"opponents hold a bare ace over four touching cards",
         {{"KQ", "JT", "A", ""}},
         "Length 1 Tempo 0",
         0},
        // Two cards to concede.
        {"two-card rule", {{"QJT98", "7", "AK5", "6432"}}, "Delayed 1", 0},
        {"two-card rule in trumps", {{"QJT98", "7", "AK5", "6432"}, 0, {}, 1}, "Delayed 3", 0},
        // Unblocking: the bare ace first, then the long hand through an entry.
        {"unblocking",
         {{"A", "KQJT", "9876", "5432"}},
         "Tricks 4 Top 4 Winners 1/0 Used 0/1 EntryFlags 0/1 Unblock 1/0",
         7},
        {"unblocking without an entry",
         {{"A", "KQJT", "9876", "5432"}, 0, {}, 0, {10, 0}},
         "Tricks 1 Top 4 Winners 1/0 Chance 3 Unblock 1/0",
         7},
        // All-top: the long hand's run outlasts it.
        {"all top", {{"AKQJ", "32", "T98", "765"}}, "Tricks 4 Top 4 Winners 2/0", 0},
        {"all top over the opponents' length",
         {{"AK32", "Q54", "JT9", "876"}},
         "Tricks 4 Top 3 Winners 2/1",
         0},
        {"suit held by the side alone", {{"AKQ", "JT", "", ""}}, "Tricks 3 Top 3 Winners 2/0", 0},
        // Blocked: A-Q opposite K-J-x-x cashes the short hand's cards one at a time.
        {"blocked",
         {{"AQ", "KJ32", "T98", "7654"}},
         "Tricks 4 Top 4 Winners 2/0 Used 0/1 EntryFlags 0/1 Unblock 1/0",
         7},
        // Finesse of the queen through the king behind hand 1; then the ace unblocks.
        {"finesse",
         {{"AQ", "32", "JT9", "K54"}},
         "Tricks 2 Top 1 Winners 2/0 Used 0/1 Unblock 1/0 Risky 1",
         7},
        {"finesse without an entry to lead from",
         {{"AQ", "32", "JT9", "K54"}, 0, {}, 0, {10, 0}, {0, 1}},
         "Tricks 1 Top 1 Winners 1/0 Chance 1",
         0},
        // Short hand first: the queen, the ace, the king, a ruff of the fourth round, the five.
        {"short hand first",
         {{"AK543", "Q2", "JT98", "76"}, 0, {0, 2, 0, 0}},
         "Tricks 4 Top 3 Winners 0/2 Used 1/0 Ruffs 0/1 EntryFlags 1/0 BlockFlags 1/0",
         7},
        // General: cash the ace and king, concede one, two length tricks in hand 0.
        {"general",
         {{"A5432", "K6", "QJ9", "T87"}},
         "Tricks 2 Top 2 Winners 1/1 Length 2 Tempo 2 LengthEntry 0",
         0},
        // A short trump holding from the fixed table (A-Q-x, the king behind).
        {"trump holding pattern",
         {{"AQ3", "", "J2", "K654"}, 0, {}, 1},
         "Tricks 1 Length 1 Tempo 1",
         0},
        {"no cards of the side", {{"", "", "AKQ", "JT9"}}, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SuitInput in = inputOf(row.suit);
        EXPECT_EQ(describe(AnalyseSuitUncached(in)), row.expected);
        EXPECT_EQ(in.LeadCode, row.leadAfter);
    }
}

TEST(SuitTopTricks, RunsAlternateFromTheTop) {
    SuitInput ours = inputOf({{"AKQ", "JT", "", ""}});
    const SuitRuns all = SuitTopTricks(ours);
    EXPECT_EQ(all.OurRun, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(all.TheirRun, (std::array<int, 3>{0, 0, 0}));
    SuitInput theirs = inputOf({{"", "", "AKQ", "J"}});
    EXPECT_EQ(SuitTopTricks(theirs).TheirRun, (std::array<int, 3>{4, 0, 0}));
    // A Q | K | J 9 | T 8 | 7 ...: ours first, theirs, ours, theirs, ours.
    SuitInput mixed = inputOf({{"AQ9", "J7", "KT", "8"}});
    const SuitRuns r = SuitTopTricks(mixed);
    EXPECT_EQ(r.OurRun, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(r.TheirRun, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(r.OurStart[1], 2);
    EXPECT_EQ(r.TheirRunMask[2], 0b10000);
}

// Removing cards leaves the holdings, lengths and count a suit dealt without them has.
TEST(RemoveCards, LeavesTheSuitDealtWithoutThem) {
    struct Row {
        const char* removed;
        Holding after;
    };
    const Holding before{{"AQ9", "J7", "KT", "8"}};
    for (const Row& row : {Row{"AT", {{"Q9", "J7", "K", "8"}}}, Row{"87", {{"AQ9", "J", "KT", ""}}},
                           Row{"", before}, Row{"AKQJT987", {{"", "", "", ""}}}}) {
        SCOPED_TRACE(row.removed);
        SuitInput in = inputOf(before);
        std::uint16_t all = 0;
        for (const char* hand : before.hands) all |= ranks(hand);
        RemoveCards(in, relativeHolding(ranks(row.removed), all));
        const SuitInput expected = inputOf(row.after);
        EXPECT_EQ(in.SuitMask, expected.SuitMask);
        EXPECT_EQ(in.SuitCount, expected.SuitCount);
        EXPECT_EQ(in.SuitLength, expected.SuitLength);
    }
}

TEST(SuitAnalysisCache, StoredResultServesCallsWithAtLeastItsEntries) {
    auto& cache = searchCaches().WlTable;
    cache.makeEmpty();
    std::array<std::uint32_t, 3> counters{};
    const Holding unblock{{"A", "KQJT", "9876", "5432"}};  // uses one entry of hand 1
    SuitInput first = inputOf(unblock);
    const SuitOutput stored = SuitAnalysis(first, suitCacheIndex(first), cache, false, counters);
    struct Row {
        std::array<int, 2> entries;
        bool hit;
    };
    // Entries above 7 hash like 7; below it they change the index.
    for (const Row& row : {Row{{7, 7}, true}, Row{{12, 20}, true}, Row{{10, 1}, false}}) {
        SCOPED_TRACE(::testing::Message() << row.entries[0] << "/" << row.entries[1]);
        Holding h = unblock;
        h.entries = row.entries;
        SuitInput in = inputOf(h);
        const std::uint32_t hits = counters[0] + counters[1];
        const SuitOutput out = SuitAnalysis(in, suitCacheIndex(in), cache, false, counters);
        EXPECT_EQ(counters[0] + counters[1] > hits, row.hit);
        if (row.hit) {
            EXPECT_EQ(out, stored);
            EXPECT_EQ(in.LeadCode, 0);  // an answer from the cache changes no input
        }
    }
}

TEST(SuitAnalysisCache, KeyComparesEntriesAtLeast) {
    SuitCacheEntry stored;
    stored.SuitMask = {1, 2, 4, 8};
    stored.StoredEntries = {0, 1};  // the entries the stored analysis used
    SuitCacheEntry key = stored;
    for (const auto& [entries, same] : {std::pair{std::array<std::uint8_t, 2>{0, 1}, true},
                                        {{3, 5}, true},
                                        {{0, 0}, false},
                                        {{9, 0}, false}}) {
        key.StoredEntries = entries;
        EXPECT_EQ(stored.sameKey(key), same) << int(entries[0]) << "/" << int(entries[1]);
    }
}

TEST(SuitAnalysisCache, IndexCapsLeadAndEntries) {
    SuitInput a = inputOf({{"AQ", "32", "JT9", "K54"}});
    SuitInput b = a;
    a.LeadCode = 7;
    b.LeadCode = 2;
    EXPECT_EQ(suitCacheIndex(a), suitCacheIndex(b));
    a.Entries = {7, 9};
    b.Entries = {10, 7};
    EXPECT_EQ(suitCacheIndex(a), suitCacheIndex(b));
    b.Entries = {6, 7};
    EXPECT_NE(suitCacheIndex(a), suitCacheIndex(b));
    // Each seat's trumps count by their low three bits, so every seat must reach the index.
    b = a;
    a.SeatTrumps = {1, 2, 3, 4};
    b.SeatTrumps = {9, 10, 11, 12};
    EXPECT_EQ(suitCacheIndex(a), suitCacheIndex(b));
    for (int seat = 0; seat < 4; ++seat) {
        b.SeatTrumps = a.SeatTrumps;
        ++b.SeatTrumps[seat];
        EXPECT_NE(suitCacheIndex(a), suitCacheIndex(b)) << seat;
    }
}

// Over many random suits: every analysis ends, its counts stay in range, and a length entry
// code with tricks kept names a hand in its low bits and keeps fewer than the length tricks.
TEST(SuitAnalysisProperties, RandomSuits) {
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; ++i) {
        SuitInput in;
        const int cards = 1 + static_cast<int>(random() % 13);
        for (int k = 0; k < cards; ++k) {
            const int seat = static_cast<int>(random() % 4);
            in.SuitMask[seat] |= BitOfRank(k);
            ++in.SuitCount[seat];
        }
        in.SuitLength = static_cast<std::uint16_t>(cards);
        for (int seat = 0; seat < 4; ++seat) {
            const int t = static_cast<int>(random() % 4);
            in.SeatTrumps[seat] =
                static_cast<std::uint8_t>(seat >= 2 && t == 3 ? kUnlimitedTrumps : t);
            in.TrumpCounts[seat] = static_cast<std::uint8_t>(random() % 6);
        }
        in.IsTrump = random() % 5 == 0;
        if (in.IsTrump) in.SeatTrumps = {};
        in.Entries = {static_cast<std::uint8_t>(random() % 4),
                      static_cast<std::uint8_t>(random() % 4)};
        in.LeadCode = static_cast<std::uint8_t>(std::array<int, 3>{0, 1, 7}[random() % 3]);
        in.RuffAllowance = {static_cast<std::uint8_t>(random() % 2),
                            static_cast<std::uint8_t>(random() % 2)};
        const SuitInput before = in;
        const SuitOutput out = AnalyseSuitUncached(in);
        SCOPED_TRACE(::testing::Message() << "suit " << i);
        EXPECT_GE(out.Tricks, 0);
        EXPECT_LE(out.Tricks + out.Ruffs[0] + out.Ruffs[1], 13);
        EXPECT_GE(out.LengthTricks, 0);
        EXPECT_LE(out.LengthTricks, 13);
        EXPECT_GE(out.DelayedTricks, 0);
        for (int h = 0; h < 2; ++h) {
            EXPECT_LE(out.EntriesUsed[h], std::max<int>(before.Entries[h], 0) + 1);
            EXPECT_GE(out.Ruffs[h], 0);
        }
        if (out.LengthEntryNeed != kNoEntryCode && out.LengthEntryNeed >= 16) {
            EXPECT_LE(out.LengthEntryNeed & 0x0F, 3);
            EXPECT_LT(out.LengthEntryNeed >> 4, out.LengthTricks);
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
