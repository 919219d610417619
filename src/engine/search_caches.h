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
// T7 to T10 also key on the cut-off bound the next trick was searched under. Their positions
// have at most 6 cards a hand, so the seats of their cards fit one word: bit 0 of each seat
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

// T11 and T12 hold positions of at most three cards a hand, searched without a bound, so
// their entries keep only the position and the tag: 16 bytes, and an index's two ways share
// half a line, which halves the memory their many look-ups reach.
struct alignas(16) ShortTrickCacheEntry {
    // The seats of the position's 12 cards at most (bit 0 of each seat number in bits 0-11,
    // bit 1 in bits 12-23) and the four knowledge flags, which are 0 or 1, in bits 24-27.
    std::uint32_t Seats = 0;
    std::uint16_t Lengths = 0;  // the suit lengths, a nibble each, clubs lowest
    std::uint8_t Tag = 0xFF;    // NextLeader in the high nibble, Strain in the low
    std::uint8_t Generation = 0;
    std::array<SideScore, 2> Result{};

    bool isEmpty() const { return Tag == 0xFF; }
    void makeEmpty() { Tag = 0xFF; }
    void setTag(int nextLeader, int strain) {
        Tag = static_cast<std::uint8_t>(nextLeader << 4 | strain);
    }
    void setPosition(const PackedPosition& p) {
        const std::uint32_t flags = p.Shape >> 16;  // a nibble a suit
        const std::uint32_t bits =
            (flags & 1) | (flags >> 3 & 2) | (flags >> 6 & 4) | (flags >> 9 & 8);
        Seats = static_cast<std::uint32_t>(p.SeatLow | p.SeatHigh << 12) | bits << 24;
        Lengths = static_cast<std::uint16_t>(p.Shape);
    }
    bool sameKey(const ShortTrickCacheEntry& k) const {
        return Seats == k.Seats && Lengths == k.Lengths && Tag == k.Tag;
    }
};
static_assert(sizeof(ShortTrickCacheEntry) == 16);

inline constexpr int kTrickCaches = 6;       // T7 .. T12
inline constexpr int kBoundTrickCaches = 4;  // T7 .. T10, keyed on the bound

struct SearchCaches {
    TwoWayCache<SuitCacheEntry> WlTable;
    TwoWayCache<HplayEntry> Hplay;
    TwoWayCache<SplayEntry> Splay;
    std::array<TwoWayCache<TrickCacheEntry>, kBoundTrickCaches> Trick;  // [0] = T7 .. [3] = T10
    std::array<TwoWayCache<ShortTrickCacheEntry>, kTrickCaches - kBoundTrickCaches>
        ShortTrick;  // [0] = T11, [1] = T12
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
