// The search caches' block, its hash and its emptying.
#include "engine/search_caches.h"

#include <sys/mman.h>

#include <new>

namespace quorvel::engine {

PositionKey makePositionKey(const SuitSeatMasks& holding) {
    PositionKey key{};
    for (int suit = 0; suit < 4; ++suit) {
        key[2 * suit] = holding[suit][North] | (std::uint32_t{holding[suit][South]} << 16);
        key[2 * suit + 1] = holding[suit][East] | (std::uint32_t{holding[suit][West]} << 16);
    }
    return key;
}

std::uint32_t knowledgeWord(const std::array<std::uint8_t, 4>& suits) {
    return suits[0] | (std::uint32_t{suits[1]} << 8) | (std::uint32_t{suits[2]} << 16) |
           (std::uint32_t{suits[3]} << 24);
}

PackedPosition packPosition(const SuitSeatMasks& holding,
                            const std::array<std::uint8_t, 4>& knowledge) {
    PackedPosition p;
    int offset = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const auto& m = holding[suit];
        const std::uint64_t low = m[1] | m[3];  // seats 1 and 3
        const std::uint64_t high = m[2] | m[3];
        p.SeatLow |= low << offset;
        p.SeatHigh |= high << offset;
        // The suit's cards fill indices 0 to length - 1.
        const int length = std::bit_width(unsigned(m[0] | m[1] | m[2] | m[3]));
        p.Shape |= std::uint32_t(length) << (4 * suit);
        p.Shape |= std::uint32_t(knowledge[suit] & 0x0F) << (16 + 4 * suit);
        offset += length;
    }
    return p;
}

std::uint32_t positionHash(const PositionKey& key, std::uint32_t knowledge) {
    std::uint32_t h = key[0];
    for (int word : {2, 4, 6, 1, 3, 5, 7}) h = (h << 1) ^ key[word];
    return h ^ knowledge;
}

std::uint16_t foldHash(std::uint32_t h) {
    const std::uint32_t high = h >> 16;
    const std::uint32_t swapped = ((high & 0xFF) << 8) | (high >> 8);
    return static_cast<std::uint16_t>((h & 0xFFFF) ^ swapped);
}

SearchCaches& searchCaches() {
    // Fresh memory from the system reads as zeros, which is a block of empty caches (see
    // cache_scheme.h): the block is never written before use, and pages no search touches
    // are never made resident. The estimator's caches, which every board fills from end to
    // end, ask for large pages: their look-ups land anywhere, and large pages spare the
    // processor most of its address translation misses. The per-trick caches, which only
    // endgames reach, keep small pages so that what they leave untouched stays unmapped.
    // The block stays for the whole run of the program.
    static SearchCaches* const block = [] {
        constexpr std::size_t kLargePage = std::size_t{2} << 20;
        const std::size_t size = sizeof(SearchCaches);
        void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const std::uintptr_t start =
            (reinterpret_cast<std::uintptr_t>(mapped) + kLargePage - 1) / kLargePage * kLargePage;
        auto* caches = reinterpret_cast<SearchCaches*>(start);
        const std::uintptr_t estimatorEnd = reinterpret_cast<std::uintptr_t>(&caches->Trick);
        (void)madvise(caches, (estimatorEnd - start) / kLargePage * kLargePage, MADV_HUGEPAGE);
        return caches;
    }();
    return *block;
}

void EmptySearchCaches(unsigned which) {
    SearchCaches& caches = searchCaches();
    if (which & kSplayCache) caches.Splay.makeEmpty();
    if (which & kHplayCache) caches.Hplay.makeEmpty();
    if (which & kWlTableCache) caches.WlTable.makeEmpty();
    if (which & kTrickCachesT7toT12) {
        for (auto& cache : caches.Trick) cache.makeEmpty();
    }
}

}  // namespace quorvel::engine
