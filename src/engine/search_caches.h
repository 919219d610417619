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
struct alignas(32) SplayEntry {
    std::uint64_t SeatLow = 0;  // the position, packed (PackedPosition)
    std::uint64_t SeatHigh = 0;
    std::uint32_t Shape = 0;
    std::uint8_t NextLeader = 0xFF;  // with Leader, the tag
    std::uint8_t Leader = 0xFF;
    std::uint8_t Strain = 0;
    std::uint8_t Generation = 0;
    std::array<SideScore, 2> Result{};

    bool isEmpty() const { return NextLeader == 0xFF && Leader == 0xFF; }
    void makeEmpty() { NextLeader = Leader = 0xFF; }
    void setPosition(const PackedPosition& p) {
        SeatLow = p.SeatLow;
        SeatHigh = p.SeatHigh;
        Shape = p.Shape;
    }
    bool sameKey(const SplayEntry& k) const {
        return SeatLow == k.SeatLow && SeatHigh == k.SeatHigh && Shape == k.Shape &&
               NextLeader == k.NextLeader && Leader == k.Leader && Strain == k.Strain;
    }
};
static_assert(sizeof(SplayEntry) == 32);

// T7 to T12: the value of the next trick's best line, seen from the next leader's side.
// T7 to T10 also key on the cut-off bound the next trick was searched under; T11 and T12
// are given an empty bound, so it never tells two of their entries apart. The positions have
// at most 7 cards a hand, so the seats of their 28 cards fit one word: bit 0 of each seat
// number in the low half, bit 1 in the high half.
struct alignas(32) TrickCacheEntry {
    std::uint64_t Seats = 0;
    std::uint32_t Shape = 0;
    std::uint8_t NextLeader = 0xFF;  // with Strain, the tag
    std::uint8_t Strain = 0xFF;
    std::uint8_t BoundTrumpByte = 0;
    std::uint8_t Generation = 0;
    std::array<SideScore, 2> Bound{};
    std::array<SideScore, 2> Result{};

    bool isEmpty() const { return NextLeader == 0xFF && Strain == 0xFF; }
    void makeEmpty() { NextLeader = Strain = 0xFF; }
    void setPosition(const PackedPosition& p) {
        Seats = p.SeatLow | (p.SeatHigh << 32);
        Shape = p.Shape;
    }
    bool sameKey(const TrickCacheEntry& k) const {
        return Seats == k.Seats && Shape == k.Shape && NextLeader == k.NextLeader &&
               Strain == k.Strain && Bound == k.Bound && BoundTrumpByte == k.BoundTrumpByte;
    }
};
static_assert(sizeof(TrickCacheEntry) == 32);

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
