// The engine's cache block: SPLAY (the horizon estimate of a position), T7 to T12 (the value
// of the rest of the hand from the start of trick 7 .. 12, kept for the endgame), HPLAY (the
// position analyses) and WLTABLE (the suit analyses), all of the scheme of cache_scheme.h.
// The block is allocated once, on first use, and never copied.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/cache_scheme.h"
#include "engine/position_analysis.h"
#include "engine/search_state.h"
#include "engine/suit_analysis.h"

namespace quorvel::engine {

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

inline constexpr int kTrickCaches = 6;  // T7 .. T12

struct SearchCaches {
    TwoWayCache<SuitCacheEntry> WlTable;
    TwoWayCache<HplayEntry> Hplay;
    TwoWayCache<SplayEntry> Splay;
    std::array<TwoWayCache<TrickCacheEntry>, kTrickCaches> Trick;  // [0] = T7 .. [5] = T12
};

// The block is made from zeroed memory without running a constructor.
static_assert(std::is_aggregate_v<SearchCaches> && std::is_trivially_destructible_v<SearchCaches>);

// The engine's one cache block, allocated on first use.
SearchCaches& searchCaches();

// Which caches an emptying call empties.
enum CacheSet : unsigned {
    kSplayCache = 1u << 0,
    kTrickCachesT7toT12 = 1u << 1,
    kHplayCache = 1u << 2,
    kWlTableCache = 1u << 3,
    kAllSearchCaches = kSplayCache | kTrickCachesT7toT12 | kHplayCache | kWlTableCache,
};
void EmptySearchCaches(unsigned which);

}  // namespace quorvel::engine
