// The dealer and the hand features: one deal with open ranges, one restricted deal (North
// 15-17 balanced, with the tries it took as a counter), and the features of one deal.
#include <benchmark/benchmark.h>

#include "engine/encodings.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/hand_features.h"
#include "engine/random_dealer.h"
#include "engine/restricted_deals.h"
#include "engine/seat_inference.h"

namespace quorvel::engine {
namespace {

void openRequest() {
    auto& request = Engine.dealer.DealRequest;
    request = DealRequestRecord{};
    request.HandSize = 13;
    for (auto& row : request.LenMax) row.fill(13);
    request.HCPMax.fill(37);
}

void BM_UnrestrictedDeal(benchmark::State& state) {
    ResetEngineState();
    resetEngineOptions();
    openRequest();
    ResetSeeds();
    for (auto _ : state) {
        RandomDealer();
        benchmark::DoNotOptimize(Engine.dealer.DealtHands);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnrestrictedDeal);

// Deals one board under North 15-17 high-card points, balanced (no singleton or void, at
// most one doubleton, no suit longer than five).
void BM_RestrictedDeal(benchmark::State& state) {
    ResetEngineState();
    resetEngineOptions();
    auto& conditions = Engine.deals.DealConditions;
    conditions = openDealConditions();
    conditions.MinHCP[North] = 15;
    conditions.MaxHCP[North] = 17;
    conditions.MaxDP[North] = 0;
    for (int suit = 0; suit < 4; ++suit) conditions.MaxLen[suit * 4 + North] = 5;

    std::uint32_t seeds = 12345u << 16 | 4321u;
    std::int64_t tries = 0;
    for (auto _ : state) {
        std::int32_t boards = 1, seed1 = seeds & 0x7FFF, seed2 = seeds >> 16 & 0x7FFF;
        std::int32_t accuracy = 1000000;
        const Status status = GenerateRestrictedDeals(boards, seed1, seed2, accuracy);
        if (!status || Engine.deals.DealSatisfied[0] != kConditionsMet) {
            state.SkipWithError("no deal met the conditions");
            break;
        }
        // The tries: every deal moves the seeds 104 steps on.
        state.PauseTiming();
        std::uint32_t x =
            static_cast<std::uint32_t>(seed2) << 16 | static_cast<std::uint32_t>(seed1);
        const std::uint32_t end =
            static_cast<std::uint32_t>(Engine.dealer.RSEED2) << 16 | Engine.dealer.RSEED1;
        for (int counted = 0; x != end && counted < accuracy; ++counted) {
            for (int i = 0; i < 104; ++i) x = nextRandom(x);
            ++tries;
        }
        seeds = nextRandom(seeds);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["tries"] =
        benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RestrictedDeal);

void BM_HandFeatures(benchmark::State& state) {
    ResetEngineState();
    resetEngineOptions();
    ResetSeatInference();
    openRequest();
    ResetSeeds();
    RandomDealer();
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < 13; ++i) {
            const std::uint8_t card = Engine.dealer.DealtHands[seat][i];
            Engine.deals.WorkDeal.Deal[cardSuit(card)][seat] |= rankBit(cardRank(card));
        }
    }
    for (auto _ : state) {
        HandFeatures();
        benchmark::DoNotOptimize(Engine.features);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandFeatures);

}  // namespace
}  // namespace quorvel::engine
