// The search caches' block and its emptying.
#include "engine/search_caches.h"

#include <sys/mman.h>

#include <new>

namespace quorvel::engine {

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
        for (auto& cache : caches.ShortTrick) cache.makeEmpty();
    }
}

}  // namespace quorvel::engine
