// PositionAnalysis: one position judged for one side, suit by suit with SuitAnalysis, with
// the entries each suit needs reconciled over several passes against those the other suits
// give, and summed into quick tricks, long-suit plans, ruffs, trump tricks by the times the
// lead is lost, chances and entry shortages. Results are kept in the HPLAY cache.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cache_scheme.h"
#include "engine/search_state.h"
#include "engine/suit_analysis.h"

namespace quorvel::engine {

struct SearchCaches;

inline constexpr std::uint8_t kNoSuit = 4;
inline constexpr std::uint8_t kNoLimits = 0xFF;  // PaLimits [0]: no trump pre-pass

struct PositionInput {
    std::array<std::uint8_t, 4> PaSuitCount{};
    SuitSeatBytes PaLength{};
    SuitSeatMasks PaHolding{};
    std::uint8_t PaTricksLeft = 0;
    std::uint8_t PaLeader = 0;
    std::uint8_t PaStrain = 4;
    std::uint8_t PaSide = 0;                 // the analysed side
    std::array<std::uint8_t, 4> PaTrumps{};  // trumps each seat is taken to hold (7Fh: any)
    std::uint8_t PaDiscardWinner = kNoSuit;
    std::uint8_t PaDiscardSuit = kNoSuit;
    std::array<std::uint8_t, 4> PaLimits{};  // minimum high ruffs of the side's hands
};

struct LongSuitPlan {
    std::int8_t PlanTricks = 0;
    std::uint8_t PlanSuit = kNoSuit;
    std::int8_t PlanTempo = kTempoNone;

    bool operator==(const LongSuitPlan&) const = default;
};

struct PositionSummary {
    std::int8_t QuickTricks = 0;
    std::int8_t ExtraTricks = 0;
    std::array<std::int8_t, 2> RuffTrumps{};
    std::array<LongSuitPlan, 2> Plan{};
    std::array<std::int8_t, 4> QuickBySuit{};
    std::array<std::int8_t, 4> LengthBySuit{};
    std::array<std::int8_t, 4> RuffsInSuit{};
    std::array<std::array<std::int8_t, 2>, 4> RuffsByHand{};
    std::array<std::int8_t, 4> TrumpKept{};
    std::int8_t TrumpLosses = 0;
    std::array<std::int8_t, 4> TrumpByLoss{};
    std::int8_t EntryShort = 0;
    std::array<std::int8_t, 2> HighRuffs{};
    std::array<std::uint8_t, 2> ChanceSuit{kNoSuit, kNoSuit};
    std::array<std::int8_t, 2> ChanceTricks{};
    std::int8_t TrumpWinners = 0;
    std::int8_t DependentTricks = 0;
    std::int8_t GivenUpPlanTricks = 0;
    std::int8_t DelayedTricks = 0;

    bool operator==(const PositionSummary&) const = default;
};

// HPLAY entry: the key, then the summary. The position is packed (PackedPosition).
struct alignas(32) HplayEntry {
    std::uint64_t SeatLow = 0;
    std::uint64_t SeatHigh = 0;
    std::uint32_t Shape = 0;
    std::uint8_t Leader = 0xFF;  // with Strain, the tag (0FFFFh: empty)
    std::uint8_t Strain = 0xFF;
    std::uint8_t Side = 0;
    std::uint8_t ViewRotated = 0;
    std::array<std::uint8_t, 4> Trumps{};
    std::array<std::uint8_t, 4> Limits{};
    std::uint8_t DiscardWinner = 0;
    std::uint8_t DiscardSuit = 0;
    std::uint8_t Declarer = 0;
    std::uint8_t Generation = 0;
    PositionSummary Summary;

    bool isEmpty() const { return Leader == 0xFF && Strain == 0xFF; }
    void makeEmpty() { Leader = Strain = 0xFF; }
    void setPosition(const PackedPosition& p) {
        SeatLow = p.SeatLow;
        SeatHigh = p.SeatHigh;
        Shape = p.Shape;
    }
    // The byte arrays are compared as whole words: this runs for every analysis.
    bool sameKey(const HplayEntry& k) const {
        using U32 = std::uint32_t;
        return SeatLow == k.SeatLow && SeatHigh == k.SeatHigh && Shape == k.Shape &&
               Leader == k.Leader && Strain == k.Strain && Side == k.Side &&
               ViewRotated == k.ViewRotated &&
               std::bit_cast<U32>(Trumps) == std::bit_cast<U32>(k.Trumps) &&
               std::bit_cast<U32>(Limits) == std::bit_cast<U32>(k.Limits) &&
               DiscardWinner == k.DiscardWinner && DiscardSuit == k.DiscardSuit &&
               Declarer == k.Declarer;
    }
};
static_assert(sizeof(HplayEntry) == 96);

// What an analysis reads besides its input: the search state (root seat and leader, the
// contract, SuitKnowledge, ShownOut, SearchCacheOff and the counters), the caches, whether the
// estimator turned the position, and the real seat of each seat of the estimator's view.
struct AnalysisContext {
    SearchState& s;
    SearchCaches& caches;
    std::uint8_t viewRotated = 0;
    std::array<std::uint8_t, 4> realSeat{0, 1, 2, 3};
};

// Turning a position to the other side's chair: new seat i takes old seat kTurn [i].
inline constexpr std::array<int, 4> kTurn = {2, 3, 1, 0};

// The position's part of an HPLAY key and of its index: the same for both sides' analyses
// of one position, so a caller analysing both makes it once.
using HplayPosition = HashedPosition;
HplayPosition hplayPositionOf(const SuitSeatMasks& holding, const AnalysisContext& context);

// Analyses `in` for its side. When PaSide is 1 the input is turned first and stays turned.
// `position` is hplayPositionOf (in.PaHolding).
PositionSummary PositionAnalysis(PositionInput& in, const HplayPosition& position,
                                 const AnalysisContext& context);
PositionSummary PositionAnalysis(PositionInput& in, const AnalysisContext& context);

// Brings the HPLAY slot of `in` towards the processor ahead of its look-up.
void PrefetchPositionAnalysis(const PositionInput& in, const HplayPosition& position,
                              const AnalysisContext& context);

// The same without the HPLAY cache.
PositionSummary AnalysePositionUncached(PositionInput& in, const AnalysisContext& context);

}  // namespace quorvel::engine
