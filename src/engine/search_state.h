// The double-dummy search's variables in the engine block: the position at the start of the
// trick in progress, the cards of that trick, one result record per ply, a save frame per
// trick level, the runners-up of the root candidates, the per-card statistics the card-play
// sampler reads, the comparison's inputs and outputs, and the counters.
//
// Inside the search a card is known only by its suit and its relative rank: its index among
// the cards of that suit still unplayed by all four seats at the start of the trick, 0 for the
// highest. A holding is a 13-bit mask of such indices. After each trick the indices close up,
// so a suit with n cards left always occupies indices 0 to n-1. The large caches live apart
// (search_caches.h), so resetting the engine block never copies them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/encodings.h"

namespace quorvel::engine {

// Relative-rank masks: the bit of index k, the indices above k (higher cards) and below k.
constexpr std::uint16_t BitOfRank(int k) {
    return static_cast<std::uint16_t>(1u << k);
}
constexpr std::uint16_t AboveRank(int k) {
    return static_cast<std::uint16_t>((1u << k) - 1);
}
constexpr std::uint16_t BelowRank(int k) {
    return static_cast<std::uint16_t>(0x0FFFu & ~((1u << k) - 1));
}
// `holding` without the card of index k, the cards below it moved up one index.
constexpr std::uint16_t CloseUpRank(std::uint16_t holding, int k) {
    return static_cast<std::uint16_t>((holding & AboveRank(k)) | ((holding >> 1) & BelowRank(k)));
}

// TrickOrderByLeader [leader][ply]: the seat that plays at each ply of a trick.
inline constexpr const std::array<std::array<int, 4>, 4>& TrickOrderByLeader = PlayOrder;

constexpr bool sameSide(int a, int b) {
    return sideOf(a) == sideOf(b);
}

// One side's score of a line: tricks counted for comparison (Value, which a line resting on a
// risk can lose), tricks taken, tricks won with a trump, and four 2-bit chance counts.
struct SideScore {
    std::uint8_t Value = 0;
    std::uint8_t Tricks = 0;
    std::uint8_t TrumpTricks = 0;
    std::uint8_t Chances = 0;  // bits 0-1 Extra, 2-3 Risks, 4-5 Surplus, 6-7 EntryShort

    int Extra() const { return Chances & 3; }
    int Risks() const { return (Chances >> 2) & 3; }
    int Surplus() const { return (Chances >> 4) & 3; }
    int EntryShort() const { return (Chances >> 6) & 3; }
    int Potential() const { return Value + Extra() + Surplus(); }
    int PlainTricks() const { return Tricks - TrumpTricks; }  // tricks won without a trump
    void setRisks(int risks) {
        Chances = static_cast<std::uint8_t>((Chances & ~0x0C) | ((risks & 3) << 2));
    }
    bool operator==(const SideScore&) const = default;
};
static_assert(sizeof(SideScore) == 4);

// Two side scores as one word, the first in the low half.
inline std::uint64_t SidesWord(const SideScore& first, const SideScore& second) {
    return std::bit_cast<std::uint32_t>(first) |
           std::uint64_t{std::bit_cast<std::uint32_t>(second)} << 32;
}

// Bits of SearchResult::Flags.
inline constexpr std::uint8_t kFlagSuitBlocked = 0x01;  // root player's suit left blocked
inline constexpr std::uint8_t kFlagRootRisk = 0x04;     // a risk taken in the root trick
inline constexpr std::uint8_t kFlagLevel2Risk = 0x10;   // a risk taken at trick level 2

// The 16-byte record of one searched line, seen from the trick it belongs to: LeadSide is the
// side that led that trick. 0FFh in the first byte marks an empty record (no line yet).
struct SearchResult {
    SideScore LeadSide;
    SideScore OtherSide;
    std::int8_t BlockEffect = 0;    // led suit left blocked, signed by the leading side
    std::uint8_t TrumpControl = 0;  // bits 0-1 after a trump lead, bits 2-3 from the next trick
    std::uint8_t LeaderWon = 0;     // 1 when the leading side won the trick
    std::uint8_t Winner = 0;        // seat that won the trick
    std::uint8_t Suit = 0;          // the card that produced the record
    std::uint8_t Rank = 0;
    std::uint8_t Ruffed = 0;  // a trump was played to a side-suit lead
    std::uint8_t Flags = 0;

    bool empty() const { return LeadSide.Value == 0xFF; }
    static SearchResult makeEmpty() {
        SearchResult r;
        r.LeadSide.Value = 0xFF;
        return r;
    }
    // The two side scores as one word, LeadSide in the low half. The trick boundary writes a
    // record in two whole words (the sides and the rest), so that reading the record whole
    // just after, as the comparisons do, takes the words straight from the writes.
    std::uint64_t sides() const {
        std::uint64_t word;
        std::memcpy(&word, &LeadSide, sizeof word);
        return word;
    }
    void setSides(std::uint64_t word) {
        std::memcpy(static_cast<void*>(&LeadSide), &word, sizeof word);
    }
    // Bytes 8 to 15 as one word, BlockEffect in the low byte.
    void setRest(std::uint64_t word) {
        std::memcpy(static_cast<void*>(&BlockEffect), &word, sizeof word);
    }
    bool operator==(const SearchResult&) const = default;
};
static_assert(sizeof(SearchResult) == 16 && offsetof(SearchResult, OtherSide) == 4);
static_assert(offsetof(SearchResult, BlockEffect) == 8 && offsetof(SearchResult, Suit) == 12 &&
              offsetof(SearchResult, Flags) == 15);

// Exchanges two records whole, as the comparisons do many times a search: in the two words
// the trick boundary writes them in. The empty asm statement keeps each word in a register of
// its own. Otherwise the compiler reads a record as one 16-byte load, and such a load cannot
// take its bytes from two separate writes still on their way to memory: it waits for them.
inline void ExchangeRecords(SearchResult& a, SearchResult& b) {
    char* const x = reinterpret_cast<char*>(&a);
    char* const y = reinterpret_cast<char*>(&b);
    std::uint64_t x0, x1, y0, y1;
    std::memcpy(&x0, x, 8);
    std::memcpy(&x1, x + 8, 8);
    std::memcpy(&y0, y, 8);
    std::memcpy(&y1, y + 8, 8);
    asm("" : "+r"(x0), "+r"(x1), "+r"(y0), "+r"(y1));
    std::memcpy(x, &y0, 8);
    std::memcpy(x + 8, &y1, 8);
    std::memcpy(y, &x0, 8);
    std::memcpy(y + 8, &x1, 8);
}

// The first 8 bytes of the fourth hand's best line of a trick, handed to the next trick as
// its cut-off bound, with the trump byte (1 after a trump lead, else the trick's Ruffed).
struct TrickBound {
    SideScore LeadSide;
    SideScore OtherSide;
    std::uint8_t TrumpByte = 0;

    bool empty() const { return LeadSide.Value == 0xFF; }
    static TrickBound makeEmpty() {
        TrickBound b;
        b.LeadSide.Value = 0xFF;
        return b;
    }
};

using SuitSeatBytes = std::array<std::array<std::uint8_t, 4>, 4>;   // [suit][seat]
using SuitSeatMasks = std::array<std::array<std::uint16_t, 4>, 4>;  // [suit][seat]

// The state of the trick in progress: what a trick level saves before the next trick is
// searched and restores afterwards (TrickFrame).
struct TrickState {
    std::array<std::uint8_t, 4> SuitCount{};  // cards of each suit still held by all seats
    SuitSeatBytes Length{};
    SuitSeatMasks Holding{};      // relative-rank masks, the trick's cards included
    std::uint8_t TricksLeft = 0;  // tricks after the current one
    std::uint8_t Leader = 0;
    std::uint8_t Strain = 0;                 // 0-3 trumps, 4 notrump
    std::uint8_t StartPly = 0;               // cards in the trick when its search began
    std::array<std::uint8_t, 4> CardSuit{};  // [seat] the card put into the trick
    std::array<std::uint8_t, 4> CardRank{};
    std::uint8_t BothTrumps = 0;  // each side holds a trump (suit contracts)
    std::uint8_t Ply = 0;         // the ply being generated or compared
    // Generator flags of the second- and third-hand plies: whether that hand can know the
    // cards that matter in the led suit and in trumps, and third hand's guess.
    std::uint8_t SecondKnownLed = 0;
    std::uint8_t SecondKnownTrump = 0;
    std::uint8_t ThirdKnownLed = 0;
    std::uint8_t ThirdKnownTrump = 0;
    std::uint8_t ThirdHandGuess = 0;
    std::array<SearchResult, 4> PlyBest{};  // best line so far of each ply's player
    SearchResult BoundaryResult;            // the line after the fourth card
    TrickBound BoundIn;                     // the cut-off bound from the enclosing trick
};

// The position after the trick just completed, ranks closed up.
struct NextPosition {
    std::array<std::uint8_t, 4> SuitCount{};
    SuitSeatBytes Length{};
    SuitSeatMasks Holding{};
    std::uint8_t Leader = 0;  // the winner of the trick
    std::uint8_t TricksLeft = 0;
    std::uint8_t Strain = 0;
};

// What SearchTricks leaves for its caller: the best card and both sides' tricks.
struct SearchOutcome {
    std::uint8_t OutTrumpTricks = 0;
    std::uint8_t SideTricks = 0;  // tricks of the root seat's side
    std::uint8_t OtherSideTricks = 0;
    std::uint8_t OutSuit = 0;
    std::uint8_t OutRank = 0;
};

// Accumulators of one root candidate over the card-play sampler's deals.
struct RootCardStat {
    std::uint16_t Count = 0;
    std::uint16_t RootTricksSum = 0;
    std::uint16_t OtherTricksSum = 0;
    std::uint16_t RootScore = 0;  // half tricks
    std::uint16_t OtherScore = 0;
    std::uint8_t RootCarry = 0;
    std::uint8_t OtherCarry = 0;
    std::uint16_t TrumpTricksSum = 0;
    std::uint16_t Outcome = 0;  // 0 undecided, 1 the root side reaches its goal, 2 it cannot
    std::uint16_t CashCount = 0;
    std::uint16_t Mark = 0;  // the sampler's vote score
};

struct RootCardStats {
    std::array<RootCardStat, 52> Cards{};  // suit x 13 + relative rank
    std::uint8_t Undecided = 0;
    std::uint8_t TricksSumShort = 0;
    std::uint8_t ValueSumShort = 0;
};

// Inputs and outputs of CompareLines. The search's cut-off signal is kept apart (CutOff).
struct CompareState {
    std::uint8_t CompareForOtherSide = 0;  // 0 compare for the leading side, 1 for the other
    std::uint8_t CompareMode = 0;          // 0, 1 compare only; 2 exchange when B is better
    std::uint8_t ThirdHandGuess = 0;       // third hand, the root seat, guesses in the led suit
    std::uint8_t NewIsBetter = 0;
    std::uint8_t Dominates = 0;  // 1 when decided by trick counts, 0 by a tie-break
    std::int8_t LeadDiff = 0;    // A minus B, leading side
    std::int8_t OtherDiff = 0;
    std::uint8_t PenaltyA = 0;
    std::uint8_t PenaltyB = 0;
};

inline constexpr int kCacheCount = 9;  // WLTABLE, HPLAY, SPLAY, T7 .. T12
enum CacheId { kWlTable = 0, kHplay = 1, kSplay = 2, kT7 = 3 };
enum CacheCounter { kFirstWayHits = 0, kSecondWayHits = 1, kMisses = 2 };

inline constexpr int kTrickFrames = 8;  // trick levels 1 to 8 can be saved: DepthLimit <= 9
inline constexpr int kMaxDepthLimit = kTrickFrames + 1;

// The contract as the search reads it; the caller copies it from EngineContract.
struct SearchContract {
    std::uint8_t Declarer = 0;
    std::uint8_t Level = 1;     // 1-7
    std::uint8_t Doubling = 0;  // 0, 1 doubled, 2 redoubled
};

struct SearchState {
    // Position and trick in progress.
    TrickState trick;
    NextPosition next;
    TrickBound BoundOut;
    std::array<TrickState, kTrickFrames> TrickFrames{};

    // Fixed for one search.
    std::uint8_t RootLeader = 0;
    std::uint8_t RootPly = 0;
    std::uint8_t RootTricksLeft = 0;
    std::uint8_t Depth = 1;       // trick level, 1 for the root trick
    std::uint8_t DepthLimit = 1;  // trick level at which the rest is estimated
    std::uint8_t DeclarerTricksWon = 0;
    std::uint8_t Dummy = 0;
    std::uint8_t RootSeat = 0;
    std::uint8_t RootIsDeclarerSide = 0;
    std::uint8_t SecondPass = 0;
    SearchContract Contract;
    std::uint8_t SearchCacheOff = 0;  // copied from the engine options: no lookup hits

    // From the real play and the card-play sampler.
    SuitSeatBytes ShownOut{};                                    // [suit][seat]
    std::array<std::array<std::uint8_t, 4>, 4> SuitKnowledge{};  // [array 0-3][suit]

    bool CutOff = false;  // a reply refuted the card being tried one ply up

    // Results.
    SearchOutcome outcome;
    std::array<SearchResult, 9> RootAlternatives{};  // best runner-up in the last slot
    RootCardStats rootStats;
    CompareState compare;

    // Counters.
    std::uint32_t BRANCH = 0;  // horizon estimates and T12 consultations
    std::uint32_t EXPECT = 0;  // line estimates made by the trick estimator
    std::array<std::array<std::uint32_t, 3>, kCacheCount> CacheCounters{};
    std::uint64_t Nodes = 0;  // cards tried, for the benchmarks
};

}  // namespace quorvel::engine
