// The computer's card: time per card choice at play levels 1, 5 and 10 at the opening lead,
// in the middle of the hand (trick 5) and in the endgame (trick 9), over a fixed list of
// deals; and the memory of the engine's blocks. Each position is reached by replaying the
// same given cards, outside the timed part.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/auction_entries.h"
#include "engine/engine_state.h"
#include "engine/play_entries.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "engine/search_caches.h"
#include "support/play_positions.h"

namespace {

using namespace quorvel;
using namespace quorvel::engine;

constexpr int kDeals = 12;
const char* const kContracts[] = {"3N  ", "4S  ", "4H  ", "5D  "};

struct Board {
    SuitSeatMasks deal;
    const char* contract;
    int declarer;
    std::vector<std::string> cards;  // a whole play at level 0, replayed to reach a position
};

void startBoard(const Board& b) {
    Engine.deals.BoardDeal.Deal = b.deal;
    std::int32_t mode = 1, declarer = b.declarer, error = 0, leader = 0;
    std::string contract = b.contract;
    if (!EngineStartAuction(mode, declarer, contract, error) || error != 0) std::abort();
    if (!EngineStartPlay(leader)) std::abort();
}

bool playCard(std::string& text, int mode) {
    HandTexts hands;
    std::int32_t m = mode, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
    if (!EngineChooseCard(hands, text, m, seat, winner, side, other, claim, error)) std::abort();
    return error == 0;
}

void setLevel(int level) {
    const int side = onDeclarerSide(playSeatToPlay()) ? 1 : 0;
    if (!SetPlayParameters(level, side)) std::abort();
}

const std::vector<Board>& boards() {
    static std::vector<Board> list;
    if (!list.empty()) return list;
    for (int i = 0; i < kDeals; ++i) {
        Board b{test::dealerDeal(static_cast<std::uint16_t>(4001 + 37 * i),
                                 static_cast<std::uint16_t>(91 * i)),
                kContracts[i % 4],
                i % 4,
                {}};
        startBoard(b);
        for (int card = 0; card < 52; ++card) {
            setLevel(0);
            std::string text = "   ";
            playCard(text, 1);
            b.cards.push_back(text);
        }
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
        const Board& b = list[next];
        next = (next + 1) % list.size();
        startBoard(b);
        for (int card = 0; card < played; ++card) {
            std::string text = b.cards[card];
            playCard(text, 2);
        }
        setLevel(level);
        state.ResumeTiming();
        std::string text = "   ";
        playCard(text, 1);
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
