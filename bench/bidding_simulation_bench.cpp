// The time of one call chosen by the bidding simulation at play levels 1, 3, 5 and 10: the
// default system bids pinned deals until the tables leave a computer call to judgement, and
// that call is timed. Reports the median and the 90th percentile over the fixed positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/play_levels.h"
#include "support/bidding_yardstick.h"

namespace quorvel::engine {
namespace {

const std::filesystem::path kBidsys = std::filesystem::path(QUORVEL_INSTALL_ROOT) / "bidsys";

// A board and the calls before the first call the tables leave to judgement.
struct Position {
    int board = 0;
    std::vector<std::string> calls;
};

void setBoardOf(int board) {
    test::setBoard(test::yardstickDeal(board), DealerCycle[board % 4], VulnerabilityCycle[board % 16]);
}

std::vector<Position> findPositions(test::TableBidding& bidding, int wanted) {
    std::vector<Position> positions;
    for (int board = 0; static_cast<int>(positions.size()) < wanted && board < 400; ++board) {
        setBoardOf(board);
        bidding.newAuction();
        Position p{board, {}};
        while (!bidding.over()) {
            (void)SetPlayParameters(1, 0);
            if (bidding.ruleMode() != 0) {
                positions.push_back(p);
                break;
            }
            Engine.levels.Parameters.BidSimCount = 0;
            const test::BidStep step = bidding.call();
            if (!step.rule) {
                positions.push_back(p);
                break;
            }
            p.calls.push_back(step.call);
        }
    }
    return positions;
}

void BM_SimulatedCall(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    ResetEngineState();
    resetEngineOptions();
    auto tables = test::loadSystemTables(kBidsys, "ACS");
    if (!tables) {
        state.SkipWithError(tables.error().message.c_str());
        return;
    }
    test::TableBidding bidding(tables.value(), tables.value());
    const std::vector<Position> positions = findPositions(bidding, 24);
    std::vector<double> ms;
    for (auto _ : state) {
        for (const Position& p : positions) {
            setBoardOf(p.board);
            bidding.newAuction();
            for (const std::string& call : p.calls) bidding.call(call);
            (void)SetPlayParameters(level, 0);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(bidding.call());
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
}
BENCHMARK(BM_SimulatedCall)->Arg(1)->Arg(3)->Arg(5)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::engine
