// The search caches: SPLAY (the horizon estimate of a position) and T7 to T12 (the value of
// the rest of the hand from the start of trick 7 .. 12, kept for the endgame). Each cache has
// two ways of 65536 entries; a 16-bit index selects one entry in each way. The first way
// holds the newest entry of an index, the second the one before it. A miss moves the first
// way's entry into the second (losing what the second held) and enters the new key; the
// result part is written when the caller knows it.
//
// The block is allocated once, on first use, and never copied. Emptying a cache is one step:
// every entry carries the generation of the cache it was entered under, and an entry of an
// older generation counts as empty. Only when the 8-bit generation wraps are the tags of
// every entry rewritten.
#pragma once

#include <array>
#include <cstdint>

#include "engine/search_state.h"

namespace quorvel::engine {

inline constexpr int kCacheWaySize = 65536;
inline constexpr std::uint16_t kEmptyTag = 0xFFFF;

// NextHolding read as eight 32-bit words: suit 0 North-South, suit 0 East-West, suit 1
// North-South ... (North or East in the low half, South or West in the high half).
using PositionKey = std::array<std::uint32_t, 8>;
PositionKey makePositionKey(const SuitSeatMasks& holding);

// SuitKnowledge [3] as one word, clubs in the low byte.
std::uint32_t knowledgeWord(const std::array<std::uint8_t, 4>& suits);

// The 32-bit hash of a position and its 16-bit fold.
std::uint32_t positionHash(const PositionKey& key, std::uint32_t knowledge);
std::uint16_t foldHash(std::uint32_t h);

// SPLAY: the horizon value of the position after a trick at the depth limit, seen from the
// side of the trick's leader.
struct SplayEntry {
    std::uint8_t NextLeader = 0xFF;  // with Leader, the tag
    std::uint8_t Leader = 0xFF;
    std::uint8_t Strain = 0;
    std::uint8_t Generation = 0;
    PositionKey Key{};
    std::uint32_t Knowledge = 0;
    std::array<SideScore, 2> Result{};

    bool isEmpty() const { return NextLeader == 0xFF && Leader == 0xFF; }
    void makeEmpty() { NextLeader = Leader = 0xFF; }
    bool sameKey(const SplayEntry& k) const {
        return NextLeader == k.NextLeader && Leader == k.Leader && Strain == k.Strain &&
               Key == k.Key && Knowledge == k.Knowledge;
    }
};
static_assert(sizeof(SplayEntry) == 48);

// T7 to T12: the value of the next trick's best line, seen from the next leader's side.
// T7 to T10 also key on the cut-off bound the next trick was searched under; T11 and T12
// are given an empty bound, so it never tells two of their entries apart.
struct alignas(64) TrickCacheEntry {
    std::uint8_t NextLeader = 0xFF;  // with Strain, the tag
    std::uint8_t Strain = 0xFF;
    std::uint8_t BoundTrumpByte = 0;
    std::uint8_t Generation = 0;
    PositionKey Key{};
    std::uint32_t Knowledge = 0;
    std::array<SideScore, 2> Bound{};
    std::array<SideScore, 2> Result{};

    bool isEmpty() const { return NextLeader == 0xFF && Strain == 0xFF; }
    void makeEmpty() { NextLeader = Strain = 0xFF; }
    bool sameKey(const TrickCacheEntry& k) const {
        return NextLeader == k.NextLeader && Strain == k.Strain && Key == k.Key &&
               Knowledge == k.Knowledge && Bound == k.Bound && BoundTrumpByte == k.BoundTrumpByte;
    }
};
static_assert(sizeof(TrickCacheEntry) == 64);

template <typename Entry>
struct TwoWayCache {
    std::array<Entry, kCacheWaySize> first;
    std::array<Entry, kCacheWaySize> second;
    std::uint8_t generation = 1;  // entries of other generations are empty

    bool holds(const Entry& e) const { return !e.isEmpty() && e.Generation == generation; }

    void makeEmpty() {
        if (++generation != 0) return;
        generation = 1;
        for (int i = 0; i < kCacheWaySize; ++i) {
            first[i].makeEmpty();
            second[i].makeEmpty();
        }
    }

    // The entry holding `key` at `index`, counted as a first- or second-way hit; null on a
    // miss (counted), after `key` has been entered into the first way at `*entered`. With
    // `lookupsOff` no lookup hits, but the miss path still runs.
    const Entry* lookup(std::uint16_t index, const Entry& key, bool lookupsOff,
                        std::array<std::uint32_t, 3>& counters, Entry** entered) {
        Entry& a = first[index];
        Entry& b = second[index];
        if (!lookupsOff) {
            if (holds(a) && a.sameKey(key)) {
                ++counters[kFirstWayHits];
                return &a;
            }
            if (holds(b) && b.sameKey(key)) {
                ++counters[kSecondWayHits];
                return &b;
            }
        }
        ++counters[kMisses];
        if (holds(a)) b = a;
        a = key;
        a.Generation = generation;
        *entered = &a;
        return nullptr;
    }
};

inline constexpr int kTrickCaches = 6;  // T7 .. T12

struct SearchCaches {
    TwoWayCache<SplayEntry> Splay;
    std::array<TwoWayCache<TrickCacheEntry>, kTrickCaches> Trick;  // [0] = T7 .. [5] = T12
};

// The engine's one cache block, allocated and emptied on first use.
SearchCaches& searchCaches();

// Which caches an emptying call empties (the estimator's caches are added with them).
enum CacheSet : unsigned {
    kSplayCache = 1u << 0,
    kTrickCachesT7toT12 = 1u << 1,
    kAllSearchCaches = kSplayCache | kTrickCachesT7toT12,
};
void EmptySearchCaches(unsigned which);

}  // namespace quorvel::engine
