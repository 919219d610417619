// The cache scheme shared by the search and estimator caches: two ways of 65536 entries; a
// 16-bit index selects one entry in each way. The first way holds the newest entry of an
// index, the second the one before it. A miss moves the first way's entry into the second
// (losing what the second held) and enters the new key; the result part is written when the
// caller knows it. Each entry carries the generation of the cache it was entered under: an
// entry of an older generation counts as empty, so emptying a cache is one step, and only
// when the 8-bit generation wraps are the tags of every entry rewritten. The two ways of an
// index lie side by side, so a look-up touches one block of memory; memory of all zeros is
// a cache of empty entries (generation 0 is never current, and a cache's own count of
// emptyings starts at zero), so a cache needs no writing before its first use.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/search_state.h"

namespace quorvel::engine {

inline constexpr int kCacheWaySize = 65536;

// NextHolding read as eight 32-bit words: suit 0 North-South, suit 0 East-West, suit 1
// North-South ... (North or East in the low half, South or West in the high half).
using PositionKey = std::array<std::uint32_t, 8>;

inline PositionKey makePositionKey(const SuitSeatMasks& holding) {
    PositionKey key{};
    for (int suit = 0; suit < 4; ++suit) {
        key[2 * suit] = holding[suit][North] | (std::uint32_t{holding[suit][South]} << 16);
        key[2 * suit + 1] = holding[suit][East] | (std::uint32_t{holding[suit][West]} << 16);
    }
    return key;
}

// SuitKnowledge [3] as one word, clubs in the low byte.
inline std::uint32_t knowledgeWord(const std::array<std::uint8_t, 4>& suits) {
    return suits[0] | (std::uint32_t{suits[1]} << 8) | (std::uint32_t{suits[2]} << 16) |
           (std::uint32_t{suits[3]} << 24);
}

// The 32-bit hash of a position and its 16-bit fold.
inline std::uint32_t positionHash(const PositionKey& key, std::uint32_t knowledge) {
    std::uint32_t h = key[0];
    for (int word : {2, 4, 6, 1, 3, 5, 7}) h = (h << 1) ^ key[word];
    return h ^ knowledge;
}

inline std::uint16_t foldHash(std::uint32_t h) {
    const std::uint32_t high = h >> 16;
    const std::uint32_t swapped = ((high & 0xFF) << 8) | (high >> 8);
    return static_cast<std::uint16_t>((h & 0xFFFF) ^ swapped);
}

// A position of the search as a cache stores it: in every suit the cards lie at indices 0 to
// n-1, each held by one seat, so a card is its seat's two bits, the suits' cards one after the
// other from clubs (SeatLow holds bit 0 of every seat number, SeatHigh bit 1), and the four
// suit lengths, a nibble each, tell where each suit's cards begin. The SuitKnowledge [3] flags
// (0 or 1) take a nibble each above the lengths.
struct PackedPosition {
    std::uint64_t SeatLow = 0;
    std::uint64_t SeatHigh = 0;
    std::uint32_t Shape = 0;  // lengths in bits 0-15, knowledge in bits 16-31

    bool operator==(const PackedPosition&) const = default;
};
// SuitKnowledge [3] as the caches key it: the word the hash takes in, and the flags' nibbles
// side by side in the high half of the packed Shape. A search's knowledge stays the same
// throughout, so the search makes this once.
struct KnowledgeKey {
    std::uint32_t word = 0;
    std::uint32_t shape = 0;
};
inline KnowledgeKey knowledgeKey(const std::array<std::uint8_t, 4>& knowledge) {
    const std::uint32_t word = knowledgeWord(knowledge);
    std::uint32_t flags = word & 0x0F0F0F0F;
    flags = (flags | (flags >> 4)) & 0x00FF00FF;
    flags = (flags | (flags >> 8)) & 0x0000FFFF;
    return {word, flags << 16};
}

// The packed position of `holding`, whose suits hold `suitCount` cards each.
inline PackedPosition packPosition(const SuitSeatMasks& holding,
                                   const std::array<std::uint8_t, 4>& suitCount,
                                   const KnowledgeKey& knowledge) {
    PackedPosition p;
    int offset = 0;
    const auto suit = [&](int index) {
        const auto& m = holding[index];
        p.SeatLow |= std::uint64_t(m[1] | m[3]) << offset;  // seats 1 and 3
        p.SeatHigh |= std::uint64_t(m[2] | m[3]) << offset;
        p.Shape |= std::uint32_t(suitCount[index]) << (4 * index);
        offset += suitCount[index];
    };
    suit(0);
    suit(1);
    suit(2);
    suit(3);
    p.Shape |= knowledge.shape;
    return p;
}

// The cards of each suit of `holding`: they fill indices 0 to length - 1.
inline std::array<std::uint8_t, 4> suitCounts(const SuitSeatMasks& holding) {
    std::array<std::uint8_t, 4> counts;
    for (int suit = 0; suit < 4; ++suit) {
        const auto& m = holding[suit];
        counts[suit] = static_cast<std::uint8_t>(std::bit_width(unsigned(m[0] | m[1] | m[2] | m[3])));
    }
    return counts;
}

// The same, counting each suit's cards.
inline PackedPosition packPosition(const SuitSeatMasks& holding,
                                   const std::array<std::uint8_t, 4>& knowledge) {
    return packPosition(holding, suitCounts(holding), knowledgeKey(knowledge));
}

// A position as the caches key it: packed, and its hash with the knowledge word.
struct HashedPosition {
    PackedPosition packed;
    std::uint32_t hash = 0;  // positionHash of the holdings and the knowledge word
};
inline HashedPosition hashedPosition(const SuitSeatMasks& holding,
                                     const std::array<std::uint8_t, 4>& suitCount,
                                     const KnowledgeKey& knowledge) {
    return {packPosition(holding, suitCount, knowledge),
            positionHash(makePositionKey(holding), knowledge.word)};
}
inline HashedPosition hashedPosition(const SuitSeatMasks& holding,
                                     const std::array<std::uint8_t, 4>& knowledge) {
    return hashedPosition(holding, suitCounts(holding), knowledgeKey(knowledge));
}

template <typename Entry>
struct TwoWayCache {
    // The two ways of one index.
    struct alignas(2 * alignof(Entry) < 128 ? 2 * alignof(Entry) : 128) Slot {
        Entry first;
        Entry second;
    };
    std::array<Slot, kCacheWaySize> slots;
    std::uint8_t emptied = 0;  // emptyings since the last wrap: zeroed memory is generation 1

    // Entries of other generations are empty.
    std::uint8_t generation() const { return static_cast<std::uint8_t>(emptied + 1); }
    bool holds(const Entry& e) const { return !e.isEmpty() && e.Generation == generation(); }

    // Asks the processor to bring the slot of `index` in ahead of a look-up; no effect on
    // what the cache holds.
    void prefetch(std::uint16_t index) const {
        const char* slot = reinterpret_cast<const char*>(&slots[index]);
        for (std::size_t offset = 0; offset < sizeof(Slot); offset += 64) {
            __builtin_prefetch(slot + offset);
        }
    }

    void makeEmpty() {
        if (++emptied != 0xFF) return;
        emptied = 0;
        for (Slot& slot : slots) {
            slot.first.makeEmpty();
            slot.first.Generation = 0;
            slot.second.makeEmpty();
            slot.second.Generation = 0;
        }
    }

    // The entry holding `key` at `index`, counted as a first- or second-way hit; null on a
    // miss (counted), after `key` has been entered into the first way at `*entered`. With
    // `lookupsOff` no lookup hits, but the miss path still runs.
    const Entry* lookup(std::uint16_t index, const Entry& key, bool lookupsOff,
                        std::array<std::uint32_t, 3>& counters, Entry** entered) {
        Slot& slot = slots[index];
        Entry& a = slot.first;
        Entry& b = slot.second;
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
        a.Generation = generation();
        *entered = &a;
        return nullptr;
    }
};

}  // namespace quorvel::engine
