// The search caches' block, its hash and its emptying.
#include "engine/search_caches.h"

#include <cstdlib>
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
    // Zeroed memory from the system is a block of empty caches (see cache_scheme.h), so the
    // block is never written before use and its untouched pages are never made resident.
    // It stays for the whole run of the program.
    static SearchCaches* const block = [] {
        void* memory = std::calloc(1, sizeof(SearchCaches));
        if (!memory) throw std::bad_alloc();
        auto* caches = static_cast<SearchCaches*>(memory);
        for (auto* cache : {&caches->Splay.generation, &caches->Hplay.generation,
                            &caches->WlTable.generation}) {
            *cache = 1;
        }
        for (auto& trick : caches->Trick) trick.generation = 1;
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
