// SuitAnalysis: one suit combination judged for one side, by playing the suit out round by
// round on a copy of the holdings with a few fixed card choices and a tree of cases on the
// runs of the suit. It tells how many tricks the side takes without losing the lead, how
// many more after losing it once or twice, the ruffs of the short hand, which hand wins them,
// the entries used, whether a finesse or break is needed and when the opponents ruff.
//
// Seats here are those of the analysis: 0 and 1 the side's hands, 2 the opponent who plays
// after hand 0, 3 the opponent who plays after hand 1. Masks are relative ranks (bit 0 the
// highest card still out in the suit).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/cache_scheme.h"

namespace quorvel::engine {

inline constexpr std::uint8_t kNoEntryCode = 7;         // LeadTowardNeed, LengthEntryNeed: none
inline constexpr std::uint8_t kOpponentsLead = 7;       // LeadCode: neither hand of the side
inline constexpr std::uint8_t kUnlimitedTrumps = 0x7F;  // SeatTrumps of an opponent
inline constexpr std::int8_t kTempoNone = 7;
inline constexpr std::int8_t kTempoNoLoss = -1;  // 0FFh: the length comes without losing the lead
inline constexpr std::uint8_t kNoSeat = 7;       // LeadAfter: not determined

struct SuitInput {
    std::uint16_t SuitLength = 0;               // cards of the suit left in the four hands
    std::array<std::uint8_t, 4> SuitCount{};    // lengths
    std::array<std::uint16_t, 4> SuitMask{};    // holdings
    std::array<std::uint8_t, 4> SeatTrumps{};   // trumps for ruffing this suit (0 in trumps)
    std::array<std::uint8_t, 4> TrumpCounts{};  // lengths in the trump suit (0 in notrump)
    std::array<std::uint8_t, 2> Entries{};      // entries the side's hands may use
    std::uint8_t LeadCode = kOpponentsLead;     // 0 or 1: that hand leads; 7 neither
    std::uint8_t IsTrump = 0;
    std::array<std::uint8_t, 2> RiskMark{};
    std::array<std::uint8_t, 2> RuffAllowance{};  // high trumps that ruff safely
    std::uint8_t OppTopTrumpOnly = 0;
};

// The result, fields in their stored order. Counts are signed: some steps take one back.
struct SuitOutput {
    std::uint8_t LeadTowardNeed = kNoEntryCode;  // entry code of the Tricks
    std::int8_t Tricks = 0;                      // without losing the lead
    std::array<std::int8_t, 2> Ruffs{};
    std::array<std::int8_t, 2> EntriesUsed{};
    std::array<std::int8_t, 2> Winners{};  // tricks won in each hand
    std::int8_t SharedWinners = 0;         // tricks either hand can win
    std::int8_t LengthReady = 0;
    std::int8_t LengthNeedsLead = 0;
    std::int8_t LengthTricks = 0;  // after losing the lead once
    std::array<std::int8_t, 2> RuffChances{};
    std::int8_t DelayedTricks = 0;  // after losing the lead twice
    std::int8_t Tempo = kTempoNone;
    std::uint8_t LengthEntryNeed = kNoEntryCode;  // low bits the code, high bits the tricks kept
    std::int8_t Chance = 0;
    std::array<std::int8_t, 2> EntryFlags{};
    std::array<std::int8_t, 2> BlockFlags{};
    std::array<std::int8_t, 2> ShortUnblock{};
    std::array<std::int8_t, 2> HighRuffs{};
    std::int8_t Risky = 0;
    std::int8_t TopTricks = 0;
    std::uint8_t LeadAfter = kNoSeat;
    std::uint8_t OpponentRuffs = 0;  // 0 none, else the seat (2 or 3) that ruffs first

    bool operator==(const SuitOutput&) const = default;
};

// The run decomposition of a suit: runs of the side's cards and of the opponents' cards
// alternate from the top; up to three of each are kept.
struct SuitRuns {
    std::array<int, 3> OurRun{};
    std::array<int, 3> TheirRun{};
    std::array<int, 3> OurStart{};  // first index of each run (SuitLength when absent)
    std::array<int, 3> TheirStart{};
    std::array<std::uint16_t, 3> OurRunMask{};
    std::array<std::uint16_t, 3> TheirRunMask{};
};

// SuitTopTricks on the side's two holdings (SuitMask [0] and [1]).
SuitRuns SuitTopTricks(const SuitInput& in);

// Removes the cards of `cards` (relative ranks) from the four holdings of a suit, the cards
// below each moving up.
void RemoveCards(SuitInput& suit, std::uint16_t cards);

// WLTABLE entry: the key (with the entries the result used), then the result.
struct alignas(64) SuitCacheEntry {
    std::array<std::uint16_t, 4> SuitMask{0xFFFF, 0, 0, 0};  // first word 0FFFFh: empty
    std::array<std::uint8_t, 4> SeatTrumps{};
    std::array<std::uint8_t, 2> StoredEntries{};
    std::uint8_t LeadCode = 0;
    std::uint8_t IsTrump = 0;
    std::array<std::uint8_t, 2> RiskMark{};
    std::array<std::uint8_t, 2> RuffAllowance{};
    std::array<std::uint8_t, 4> TrumpCounts{};
    std::uint8_t OppTopTrumpOnly = 0;
    std::uint8_t Generation = 0;
    SuitOutput Output;

    bool isEmpty() const { return SuitMask[0] == 0xFFFF; }
    void makeEmpty() { SuitMask[0] = 0xFFFF; }
    // The stored result serves any call with at least the entries it used.
    // The arrays are compared as whole words: this runs for every suit of every estimate.
    bool sameKey(const SuitCacheEntry& k) const {
        using std::bit_cast;
        using U16 = std::uint16_t;
        using U32 = std::uint32_t;
        return bit_cast<std::uint64_t>(SuitMask) == bit_cast<std::uint64_t>(k.SuitMask) &&
               bit_cast<U32>(SeatTrumps) == bit_cast<U32>(k.SeatTrumps) &&
               k.StoredEntries[0] >= StoredEntries[0] && k.StoredEntries[1] >= StoredEntries[1] &&
               LeadCode == k.LeadCode && IsTrump == k.IsTrump &&
               bit_cast<U16>(RiskMark) == bit_cast<U16>(k.RiskMark) &&
               bit_cast<U16>(RuffAllowance) == bit_cast<U16>(k.RuffAllowance) &&
               bit_cast<U32>(TrumpCounts) == bit_cast<U32>(k.TrumpCounts) &&
               OppTopTrumpOnly == k.OppTopTrumpOnly;
    }
};
static_assert(sizeof(SuitCacheEntry) == 64);

// The WLTABLE index of an input. Inline: the position analysis makes one for every suit
// of every pass.
inline std::uint16_t suitCacheIndex(const SuitInput& in) {
    const auto swapBytes = [](std::uint16_t w) {
        return static_cast<std::uint16_t>((w << 8) | (w >> 8));
    };
    std::uint16_t a = swapBytes(in.SuitMask[0]);
    a = static_cast<std::uint16_t>((a & 0xFF00) | ((a << 3) & 0x00FF));
    a ^= in.SuitMask[1] ^ swapBytes(in.SuitMask[2]);
    const unsigned lead = std::min<unsigned>(in.LeadCode, 2);
    const unsigned e0 = std::min<unsigned>(in.Entries[0], 7);
    const unsigned e1 = std::min<unsigned>(in.Entries[1], 7);
    const unsigned d = ((e1 << 8) | ((e0 << 5) & 0xFF)) | (lead << 11);
    a ^= static_cast<std::uint16_t>(d << 3);
    // The low three bits of each seat's trumps, seat 0 lowest.
    const std::uint32_t w = std::bit_cast<std::uint32_t>(in.SeatTrumps) & 0x07070707u;
    const unsigned t = (w & 0x7) | ((w >> 5) & 0x38) | ((w >> 10) & 0x1C0) | ((w >> 15) & 0xE00);
    a ^= static_cast<std::uint16_t>(t);
    const unsigned allowance = in.RuffAllowance[0] | (unsigned{in.RuffAllowance[1]} << 8);
    a ^= static_cast<std::uint16_t>((allowance & 0x0707) << 5);
    return a;
}

// Analyses the suit of `in` (which it changes while it plays rounds, unless the answer comes
// from WLTABLE at `index`, which is suitCacheIndex (in)). `counters` are the cache's
// first-way hits, second-way hits and misses.
SuitOutput SuitAnalysis(SuitInput& in, std::uint16_t index, TwoWayCache<SuitCacheEntry>& cache,
                        bool lookupsOff, std::array<std::uint32_t, 3>& counters);

// The same without the cache.
SuitOutput AnalyseSuitUncached(SuitInput& in);

}  // namespace quorvel::engine
