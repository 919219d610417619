// The search caches: the two ways with their eviction, the counters, SearchCacheOff and the
// one-step emptying; and a search that gives the same answer with and without cache hits.
#include "engine/search_caches.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/search_fixtures.h"
#include "support/random_endings.h"

namespace quorvel::engine {
namespace {

SplayEntry splayKey(int nextLeader, std::uint32_t word) {
    SplayEntry key;
    key.NextLeader = static_cast<std::uint8_t>(nextLeader);
    key.Leader = 0;
    key.Strain = 4;
    key.SeatLow = word;
    return key;
}

class TwoWayCacheTest : public ::testing::Test {
protected:
    // One cache of the engine's block, emptied for the test.
    TwoWayCache<SplayEntry>& cache = searchCaches().Splay;
    std::array<std::uint32_t, 3> counters{};
    SplayEntry* entered = nullptr;

    void SetUp() override { cache.makeEmpty(); }

    const SplayEntry* look(const SplayEntry& key, bool off = false) {
        return cache.lookup(7, key, off, counters, &entered);
    }
};

TEST_F(TwoWayCacheTest, MissEntersTheKeyAndAHitReturnsTheResult) {
    const SplayEntry a = splayKey(1, 11);
    EXPECT_EQ(look(a), nullptr);
    ASSERT_NE(entered, nullptr);
    entered->Result[0].Value = 3;
    const SplayEntry* hit = look(a);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Result[0].Value, 3);
    EXPECT_EQ(counters, (std::array<std::uint32_t, 3>{1, 0, 1}));
}

TEST_F(TwoWayCacheTest, NewestEntryInTheFirstWayTheOneBeforeInTheSecond) {
    const SplayEntry a = splayKey(1, 11);
    const SplayEntry b = splayKey(2, 22);
    const SplayEntry c = splayKey(3, 33);
    look(a);
    look(b);  // a moves into the second way
    EXPECT_NE(look(a), nullptr);
    EXPECT_EQ(counters[kSecondWayHits], 1);
    look(c);  // b moves into the second way, a is lost
    EXPECT_NE(look(b), nullptr);
    EXPECT_NE(look(c), nullptr);
    EXPECT_EQ(look(a), nullptr);
    EXPECT_EQ(counters, (std::array<std::uint32_t, 3>{1, 2, 4}));
}

// The engine's block is zeroed memory that is never written before use: all-zero entries
// must be empty under every generation, also after the generation wraps.
TEST_F(TwoWayCacheTest, ZeroedMemoryHoldsNothing) {
    auto* zeroed = static_cast<TwoWayCache<SplayEntry>*>(std::calloc(1, sizeof cache));
    ASSERT_NE(zeroed, nullptr);
    SplayEntry zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    for (int round = 0; round < 300; ++round) {
        zeroed->makeEmpty();
        ASSERT_NE(zeroed->generation(), 0);
        ASSERT_FALSE(zeroed->holds(zeroed->slots[7].first));
        ASSERT_EQ(zeroed->lookup(9, zero, false, counters, &entered), nullptr);
        ASSERT_NE(zeroed->lookup(9, zero, false, counters, &entered), nullptr);
    }
    std::free(zeroed);
}

TEST_F(TwoWayCacheTest, LookupsOffMissButStillEnter) {
    const SplayEntry a = splayKey(1, 11);
    look(a);
    EXPECT_EQ(look(a, true), nullptr);
    EXPECT_EQ(counters[kMisses], 2);
    EXPECT_NE(look(a), nullptr);  // entered by the miss
}

TEST_F(TwoWayCacheTest, EmptyingForgetsEveryEntryThroughManyGenerations) {
    const SplayEntry a = splayKey(1, 11);
    for (int round = 0; round < 600; ++round) {  // the generation wraps twice
        look(a);
        ASSERT_NE(look(a), nullptr);
        cache.makeEmpty();
        ASSERT_EQ(look(a), nullptr) << "round " << round;
        cache.makeEmpty();
    }
}

TEST(TrickCacheKey, BoundTellsEntriesApart) {
    TrickCacheEntry a;
    a.NextLeader = 0;
    a.Strain = 2;
    TrickCacheEntry b = a;
    EXPECT_TRUE(a.sameKey(b));
    b.Bound[0].Value = 4;
    EXPECT_FALSE(a.sameKey(b));
    b = a;
    b.BoundTrumpByte = 1;
    EXPECT_FALSE(a.sameKey(b));
}

std::uint32_t cacheTotal(const SearchState& s, int cache) {
    const auto& c = s.CacheCounters[cache];
    return c[0] + c[1] + c[2];
}

// Six-card endings reach the per-trick caches T9 to T12 below the root.
TEST(SearchCaches, SameAnswerWithAndWithoutCacheHits) {
    std::mt19937 random(2718);
    test::SearchFixture withCache;
    test::SearchFixture withoutCache;
    withoutCache.state.SearchCacheOff = 1;
    std::uint32_t hits = 0;
    for (int i = 0; i < 30; ++i) {
        const test::Ending ending = test::randomEnding(random, 6);
        EmptySearchCaches(kAllSearchCaches);
        withCache.search(test::setupOf(ending));
        EmptySearchCaches(kAllSearchCaches);
        withoutCache.search(test::setupOf(ending));
        const SearchState& on = withCache.state;
        const SearchState& off = withoutCache.state;
        EXPECT_EQ(on.trick.PlyBest[0], off.trick.PlyBest[0]) << "ending " << i;
        EXPECT_EQ(on.RootAlternatives, off.RootAlternatives) << "ending " << i;
        for (int t = kT7; t < kCacheCount; ++t) {
            hits += on.CacheCounters[t][kFirstWayHits] + on.CacheCounters[t][kSecondWayHits];
            EXPECT_EQ(off.CacheCounters[t][kFirstWayHits] + off.CacheCounters[t][kSecondWayHits],
                      0u);
        }
    }
    EXPECT_GT(hits, 1000u);
}

TEST(SearchCaches, RepeatedSearchHitsAndAgrees) {
    std::mt19937 random(99);
    const test::Ending ending = test::randomEnding(random, 6);
    test::SearchFixture fixture;
    fixture.search(test::setupOf(ending));
    const SearchResult first = fixture.state.trick.PlyBest[0];
    fixture.state.CacheCounters = {};
    fixture.search(test::setupOf(ending));
    EXPECT_EQ(fixture.state.trick.PlyBest[0], first);
    std::uint32_t misses = 0;
    for (int t = kT7; t < kCacheCount; ++t) misses += fixture.state.CacheCounters[t][kMisses];
    EXPECT_EQ(misses, 0u);
}

TEST(SearchCaches, DepthLimitOneNeverUsesSplay) {
    test::Ending ending;
    ending.hands = test::parseDeal("A3.Q..", "..543.", "2.2..A", "K4.K..");
    ending.leader = South;
    for (int depthLimit : {1, 2}) {
        test::SearchFixture fixture;
        SearchSetup setup = test::setupOf(ending);
        setup.depthLimit = depthLimit;
        fixture.search(setup);
        EXPECT_EQ(cacheTotal(fixture.state, kSplay) > 0, depthLimit > 1);
        EXPECT_GT(fixture.state.BRANCH, 0u);
    }
}

}  // namespace
}  // namespace quorvel::engine

namespace quorvel::engine {
namespace {

// Every cache is two fixed ways of 65536 entries reached through a 16-bit index: the block
// (about 44 megabytes) cannot grow, whatever the searches do. The two ways of a search
// position's index share one 64-byte line, or half of one in T11 and T12.
TEST(SearchCaches, FixedBlock) {
    static_assert(std::is_same_v<decltype(suitCacheIndex(SuitInput{})), std::uint16_t>);
    static_assert(sizeof(TwoWayCache<SplayEntry>::Slot) == 64);
    static_assert(alignof(TwoWayCache<SplayEntry>::Slot) == 64);
    static_assert(sizeof(TwoWayCache<TrickCacheEntry>::Slot) == 64);
    static_assert(alignof(TwoWayCache<TrickCacheEntry>::Slot) == 64);
    static_assert(sizeof(TwoWayCache<ShortTrickCacheEntry>::Slot) == 32);
    static_assert(alignof(TwoWayCache<ShortTrickCacheEntry>::Slot) == 32);
    static_assert(sizeof(TwoWayCache<SuitCacheEntry>::slots) == kCacheWaySize * 2 * 64);
    static_assert(sizeof(TwoWayCache<HplayEntry>::slots) == kCacheWaySize * 2 * 96);
    EXPECT_LT(sizeof(SearchCaches), std::size_t{45} << 20);
    EXPECT_GT(sizeof(SearchCaches), std::size_t{43} << 20);
}

int cardCount(const SuitSeatMasks& holding) {
    int cards = 0;
    for (const auto& suit : holding) {
        for (std::uint16_t mask : suit) cards += std::popcount(mask);
    }
    return cards;
}

// The packed position tells positions apart exactly as the full holdings do: random
// endings and full deals with cards moved between seats, lengths changed and knowledge
// flags set, compared pairwise.
TEST(SearchCaches, PackedPositionsDifferExactlyWhenHoldingsDo) {
    std::mt19937 random(4242);
    struct Position {
        SuitSeatMasks holding;
        std::array<std::uint8_t, 4> knowledge;
    };
    std::vector<Position> positions;
    for (int i = 0; i < 60; ++i) {
        const int cards = 1 + i % 13;
        const test::Ending e = i % 13 == 12 ? test::randomFullEnding(random)
                                            : test::randomEnding(random, cards);
        SearchState s;
        ASSERT_TRUE(PrepareSearch(s, PlayLevels{}, test::setupOf(e)).ok());
        Position p{s.trick.Holding, {}};
        positions.push_back(p);
        // The same with the top card of a suit given to the next seat round, and with a
        // knowledge flag set.
        for (int suit = 0; suit < 4; ++suit) {
            for (int seat = 0; seat < 4; ++seat) {
                if (!(p.holding[suit][seat] & 1)) continue;
                Position q = p;
                q.holding[suit][seat] &= ~1;
                q.holding[suit][(seat + 1) % 4] |= 1;
                positions.push_back(q);
            }
        }
        Position k = p;
        k.knowledge[i % 4] = 1;
        positions.push_back(k);
    }
    for (std::size_t a = 0; a < positions.size(); ++a) {
        for (std::size_t b = 0; b < positions.size(); ++b) {
            const Position& x = positions[a];
            const Position& y = positions[b];
            const bool same = x.holding == y.holding && x.knowledge == y.knowledge;
            const PackedPosition px = packPosition(x.holding, x.knowledge);
            const PackedPosition py = packPosition(y.holding, y.knowledge);
            ASSERT_EQ(px == py, same) << a << " " << b;
            // The short entries of T11 and T12 keep positions of up to three cards a hand.
            if (cardCount(x.holding) <= 12 && cardCount(y.holding) <= 12) {
                ShortTrickCacheEntry ex;
                ShortTrickCacheEntry ey;
                ex.setPosition(px);
                ey.setPosition(py);
                ASSERT_EQ(ex.sameKey(ey), same) << a << " " << b;
            }
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
