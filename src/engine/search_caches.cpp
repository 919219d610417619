// The search caches' block, its hash and its emptying.
#include "engine/search_caches.h"

#include <sys/mman.h>

#include <bit>
#include <new>

namespace quorvel::engine {

PackedPosition packPosition(const SuitSeatMasks& holding,
                            const std::array<std::uint8_t, 4>& knowledge) {
    PackedPosition p;
    int offset = 0;
    const auto suit = [&](int index) {
        const auto& m = holding[index];
        p.SeatLow |= std::uint64_t(m[1] | m[3]) << offset;  // seats 1 and 3
        p.SeatHigh |= std::uint64_t(m[2] | m[3]) << offset;
        // The suit's cards fill indices 0 to length - 1.
        const int length = std::bit_width(unsigned(m[0] | m[1] | m[2] | m[3]));
        p.Shape |= std::uint32_t(length) << (4 * index);
        offset += length;
    };
    suit(0);
    suit(1);
    suit(2);
    suit(3);
    // The knowledge bytes' low nibbles side by side.
    std::uint32_t flags = knowledgeWord(knowledge) & 0x0F0F0F0F;
    flags = (flags | (flags >> 4)) & 0x00FF00FF;
    flags = (flags | (flags >> 8)) & 0x0000FFFF;
    p.Shape |= flags << 16;
    return p;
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
