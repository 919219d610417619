// The computer's card: time per card choice at play levels 1, 5 and 10 at the opening lead,
// in the middle of the hand (trick 5) and in the endgame (trick 9), over a fixed list of
// deals; and the memory of the engine's blocks. Each position is reached by replaying the
// same given cards, outside the timed part.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/search_caches.h"
#include "signature.h"
#include "support/play_positions.h"

namespace {

using namespace quorvel;
using namespace quorvel::engine;

constexpr int kDeals = 12;
const char* const kContracts[] = {"3N  ", "4S  ", "4H  ", "5D  "};

const std::vector<tools::PlayBoard>& boards() {
    static std::vector<tools::PlayBoard> list;
    if (!list.empty()) return list;
    for (int i = 0; i < kDeals; ++i) {
        tools::PlayBoard b{test::dealerDeal(static_cast<std::uint16_t>(4001 + 37 * i),
                                            static_cast<std::uint16_t>(91 * i)),
                           kContracts[i % 4], i % 4, {}};
        if (!tools::PlayOut(b)) std::abort();
        list.push_back(b);
    }
    return list;
}

// The choice of the card after `played` cards of each board in turn, at `level`.
void BM_CardChoice(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int played = static_cast<int>(state.range(1));
    const auto& list = boards();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const tools::PlayBoard& b = list[next];
        next = (next + 1) % list.size();
        if (!tools::ReachPosition(b, played) || !tools::SetLevel(level)) std::abort();
        state.ResumeTiming();
        std::string text = "   ";
        if (!tools::PlayCard(text, 1)) std::abort();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["samples"] = Engine.play.Choice.SampleTarget;
}
// Opening lead, trick 5 second hand, trick 9 lead.
BENCHMARK(BM_CardChoice)
    ->ArgsProduct({{1, 5, 10}, {0, 17, 32}})
    ->ArgNames({"level", "played"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kDeals);

// The memory the engine holds: its state block and the search caches.
void BM_EngineMemory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(&Engine);
    state.counters["EngineState_bytes"] = sizeof(EngineState);
    state.counters["PlayState_bytes"] = sizeof(PlayState);
    state.counters["SearchState_bytes"] = sizeof(SearchState);
    state.counters["SearchCaches_bytes"] = sizeof(SearchCaches);
}
BENCHMARK(BM_EngineMemory)->Iterations(1);

}  // namespace
