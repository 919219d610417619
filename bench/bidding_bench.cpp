// Bidding by the tables of the default system "ACS" as the build installs it: the time of
// one call chosen by the tables, a whole auction of four computer seats, and the time of
// loading both sides' systems at start-up. BM_DefaultSystemDeals bids 2000 deals from a
// pinned seed once and reports the first-seat opening rate of 12-21 HCP hands and every
// illegal call, unfinished auction and opening whose rule does not fit the hand.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/bidding_systems.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

const std::filesystem::path kBidsys = std::filesystem::path(QUORVEL_INSTALL_ROOT) / "bidsys";

// The bidding of both sides with ACS; stops the benchmark when the system is not installed.
std::unique_ptr<test::TableBidding> defaultBidding(benchmark::State& state) {
    ResetEngineState();
    resetEngineOptions();
    auto tables = test::loadSystemTables(kBidsys, "ACS");
    if (!tables) {
        state.SkipWithError(tables.error().message.c_str());
        return nullptr;
    }
    return std::make_unique<test::TableBidding>(tables.value(), tables.value());
}

std::vector<test::Deal> pinnedDeals(int count) {
    std::mt19937 random(20240612);
    std::vector<test::Deal> deals;
    for (int n = 0; n < count; ++n) deals.push_back(test::randomDeal(random));
    return deals;
}

// One call of the dealer, chosen by the opening group of the tables.
void BM_OpeningCallByTables(benchmark::State& state) {
    auto bidding = defaultBidding(state);
    if (!bidding) return;
    const auto deals = pinnedDeals(64);
    std::size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::setBoard(deals[n++ % deals.size()], North, 0);
        bidding->newAuction();
        state.ResumeTiming();
        benchmark::DoNotOptimize(bidding->call());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpeningCallByTables);

// Whole auctions; items are calls, so the rate is calls per second.
void BM_AuctionByTables(benchmark::State& state) {
    auto bidding = defaultBidding(state);
    if (!bidding) return;
    const auto deals = pinnedDeals(64);
    std::size_t n = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        test::setBoard(deals[n % deals.size()], DealerCycle[n % 4], VulnerabilityCycle[n % 16]);
        ++n;
        bidding->newAuction();
        calls += static_cast<std::int64_t>(bidding->bidOut().size());
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_AuctionByTables);

void BM_DefaultSystemDeals(benchmark::State& state) {
    auto bidding = defaultBidding(state);
    if (!bidding) return;
    const auto deals = pinnedDeals(2000);
    int openingHands = 0, opened = 0, illegal = 0, unfinished = 0, misfits = 0, exact = 0;
    for (auto _ : state) {
        for (std::size_t n = 0; n < deals.size(); ++n) {
            const int dealer = DealerCycle[n % 4];
            test::setBoard(deals[n], dealer, VulnerabilityCycle[n % 16]);
            bidding->newAuction();
            const auto steps = bidding->bidOut();
            unfinished += !bidding->over() || bidding->declarer() < 0;
            test::LegalityCheck laws;
            int seat = dealer;
            bool opening = true;
            for (const auto& step : steps) {
                const auto call = parseCallText(step.call);
                illegal += !call || !laws.accept(seat, *call);
                if (call && opening && call->kind != KindPass) {
                    opening = false;
                    if (step.rule && step.distance == 0) {
                        ++exact;
                        misfits += !test::misfit(*step.rule, deals[n], seat).empty();
                    }
                }
                seat = NextSeat[seat];
            }
            const int hcp = test::handHcp(deals[n], dealer);
            if (hcp >= 12 && hcp <= 21) {
                ++openingHands;
                opened += steps.front().call != "P  ";
            }
        }
    }
    state.counters["opening_rate_pct"] = 100.0 * opened / std::max(openingHands, 1);
    state.counters["opening_hands"] = openingHands;
    state.counters["illegal_calls"] = illegal;
    state.counters["unfinished"] = unfinished;
    state.counters["exact_openings"] = exact;
    state.counters["misfit_openings"] = misfits;
}
BENCHMARK(BM_DefaultSystemDeals)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up: AllocBiddingTables and LoadBiddingSystems with ACS for both sides.
void BM_LoadBothDefaultSystems(benchmark::State& state) {
    state::resetGlob();
    state::DataFolders.BidsysFolder = kBidsys.string() + "/";
    state::Glob.SystemCodes = {"ACS", "ACS", "", "", "ACS", "ACS"};
    for (auto _ : state) {
        game::AllocBiddingTables();
        game::LoadBiddingSystems();
        if (state::Glob.StartupError != 0) {
            state.SkipWithError(state::Glob.StartupErrorText.c_str());
            break;
        }
    }
    game::FreeBiddingTables();
}
BENCHMARK(BM_LoadBothDefaultSystems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::engine
