// The double-dummy search: time per search and nodes per second on random endings of 4, 6
// and 8 cards a hand and on full deals at each play level, with the double-dummy library
// solving the same endings as a yardstick. The caches are emptied before every search, as
// the card choice does before each card.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/search.h"
#include "engine/search_setup.h"
#include "support/dds_yardstick.h"

namespace {

using namespace quorvel;
using namespace quorvel::engine;

constexpr int kPositions = 200;

// A fixed list of random endings (or full deals) per size.
const std::vector<test::Ending>& endings(int cards) {
    static std::vector<std::vector<test::Ending>> lists(14);
    auto& list = lists[cards];
    if (list.empty()) {
        std::mt19937 random(1000 + cards);
        for (int i = 0; i < kPositions; ++i) list.push_back(test::randomEnding(random, cards));
    }
    return list;
}

// The search state lives outside the timed loop: a reset of it is not part of a search.
SearchState& state() {
    static SearchState s;
    return s;
}

std::uint64_t searchOnce(const PlayLevels& levels, const test::Ending& e) {
    SearchState& s = state();
    EmptySearchCaches(kAllSearchCaches);
    s.Nodes = 0;
    if (!PrepareSearch(s, levels, test::setupOf(e)).ok()) std::abort();
    SearchTricks(s, levels, searchCaches());
    // A scalar: this library's DoNotOptimize can clobber a 5-byte struct passed by reference.
    int tricks = s.outcome.SideTricks;
    benchmark::DoNotOptimize(tricks);
    return s.Nodes;
}

// Searches the positions of `list` in turn, one per iteration.
void searchInTurn(benchmark::State& bench, const PlayLevels& levels,
                  const std::vector<test::Ending>& list) {
    std::size_t next = 0;
    std::uint64_t nodes = 0;
    for (auto _ : bench) {
        nodes += searchOnce(levels, list[next]);
        next = (next + 1) % list.size();
    }
    bench.counters["nodes_per_s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

void BM_SearchEnding(benchmark::State& bench) {
    PlayLevels levels;
    (void)SetPlayParameters(levels, 0, kDeclarerSide);
    searchInTurn(bench, levels, endings(static_cast<int>(bench.range(0))));
}
BENCHMARK(BM_SearchEnding)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_DdsEnding(benchmark::State& bench) {
    const auto& list = endings(static_cast<int>(bench.range(0)));
    std::size_t next = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(test::ddsLeaderTricks(list[next]));
        next = (next + 1) % list.size();
    }
}
BENCHMARK(BM_DdsEnding)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

// Median and 90th percentile per search over the whole list, ours beside the library's.
double percentile(std::vector<double> times, double q) {
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(q * (times.size() - 1))];
}

void BM_EndingPercentiles(benchmark::State& bench) {
    const int cards = static_cast<int>(bench.range(0));
    PlayLevels levels;
    (void)SetPlayParameters(levels, 0, kDeclarerSide);
    const auto& list = endings(cards);
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    std::vector<double> ours;
    std::vector<double> theirs;
    int agreed = 0;
    for (auto _ : bench) {
        ours.clear();
        theirs.clear();
        agreed = 0;
        for (const test::Ending& e : list) {
            const auto t0 = Clock::now();
            searchOnce(levels, e);
            const auto t1 = Clock::now();
            const int dds = test::ddsLeaderTricks(e);
            const auto t2 = Clock::now();
            ours.push_back(micros(t0, t1));
            theirs.push_back(micros(t1, t2));
            if (dds == state().outcome.SideTricks) ++agreed;
        }
    }
    bench.counters["ours_p50_us"] = percentile(ours, 0.5);
    bench.counters["ours_p90_us"] = percentile(ours, 0.9);
    bench.counters["dds_p50_us"] = percentile(theirs, 0.5);
    bench.counters["dds_p90_us"] = percentile(theirs, 0.9);
    bench.counters["agreement"] = double(agreed) / double(list.size());
}
BENCHMARK(BM_EndingPercentiles)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A full deal at the opening lead, with the depth of the level's play method table.
// Full deals at the opening lead (declarer's left-hand opponent on lead).
const std::vector<test::Ending>& fullDeals() {
    static std::vector<test::Ending> list;
    if (list.empty()) {
        std::mt19937 random(2024);
        for (int i = 0; i < kPositions; ++i) list.push_back(test::randomDeal(random));
    }
    return list;
}

void BM_SearchFullDeal(benchmark::State& bench) {
    PlayLevels levels;
    (void)SetPlayParameters(levels, static_cast<int>(bench.range(0)), 0);
    searchInTurn(bench, levels, fullDeals());
}
BENCHMARK(BM_SearchFullDeal)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

// The trick estimator's value of a full deal, caches emptied before each.
void BM_HorizonEstimate(benchmark::State& bench) {
    const auto& list = fullDeals();
    std::size_t next = 0;
    for (auto _ : bench) {
        int tricks = test::estimateLeaderTricks(list[next], state());
        benchmark::DoNotOptimize(tricks);
        next = (next + 1) % list.size();
    }
}
BENCHMARK(BM_HorizonEstimate)->Unit(benchmark::kMicrosecond);

}  // namespace
