// The main program's pace: the time from start to the table waiting for the user (the
// whole start-up sequence with the default systems, offscreen), and the time the computer
// takes per call and per card at the default level over a few fixed boards, with every seat
// the computer's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/restricted_deals.h"
#include "game/auction_driver.h"
#include "game/bidding_systems.h"
#include "game/play_driver.h"
#include "game/session_flow.h"
#include "qv13/ui/program_start.h"
#include "platform/ui/qt_message_loop.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "table/game_step.h"
#include "table/ui/form_main.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;

const fs::path kBuiltTree = QUORVEL_INSTALL_ROOT;

QApplication& application() {
    static int argc = 1;
    static char name[] = "quorvel_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A copy of the installation with quiet settings: prog/, bidsys/, and the pictures.
fs::path installation() {
    static const fs::path root = [] {
        const fs::path r = fs::temp_directory_path() / "quorvel_bench_tree";
        fs::remove_all(r);
        fs::create_directories(r / "prog");
        fs::create_directories(r / "bin");
        fs::copy(kBuiltTree / "bidsys", r / "bidsys", fs::copy_options::recursive);
        for (const char* folder : {"card", "wave"})
            fs::create_directory_symlink(kBuiltTree / folder, r / folder);
        std::ofstream(r / "prog" / "QV.INI") << "[Options]\r\nSound=0\r\nShowInfoQV=0\r\n";
        return r;
    }();
    return root;
}

void BM_StartToWaitingTable(benchmark::State& state) {
    application();
    platform::installQtYieldHook();
    const std::string program = (installation() / "prog" / "Qv13").string();
    for (auto _ : state) {
        state::resetGlob();
        const bool started = qv13::RunStartupSequence(program);
        if (!started) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        qv13::Windows.main->close();
        qv13::ReleaseProgramWindows();
        game::FreeBiddingTables();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToWaitingTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// Headless drivers: the computer on every seat, the default level, ACS for both sides.
bool timerArmed = false;

void prepareHeadless() {
    state::resetGlob();
    state::Config = state::QvConfig{};
    state::Config.Claim = 0;
    state::Config.Concede = 0;
    state::LoadEnglishMessages();
    state::Hooks = state::silentTableHooks();
    state::Hooks.armTimer1 = [](int) { timerArmed = true; };
    state::Hooks.stopTimer1 = [] { timerArmed = false; };
    state::Hooks.timer1Enabled = [] { return timerArmed; };
    state::DataFolders.BidsysFolder = (kBuiltTree / "bidsys").string() + "/";
    state::Glob.SystemCodes = {"ACS", "ACS", "", "", "ACS", "ACS"};
    game::AllocBiddingTables();
    game::LoadBiddingSystems();
    state::Glob.PlayerMode = state::player_mode::ComputerOnly;
    state::Glob.SeatKinds.fill(state::seat_kind::Computer);
    game::StartAutomaticDeal();
    std::int32_t count = 8, seed1 = 101, seed2 = 202, tries = 1;
    (void)engine::GenerateRestrictedDeals(count, seed1, seed2, tries);
}

// Steps the board until nothing is pending or `phase` is left.
void runPhase(state::Phase phase) {
    while (state::Glob.GamePhase == phase &&
           state::Glob.BoardScoreTable.BoardPlayed[state::Glob.BoardNumber - 1] == 0) {
        if (timerArmed) {
            table::GameStep();
        } else if (state::stepVisible(state::StepControl::ContinueBtn)) {
            table::ContinueBtnClick();
        } else {
            return;
        }
    }
}

void BM_ComputerCallsAndCards(benchmark::State& state) {
    prepareHeadless();
    double auctionSeconds = 0, playSeconds = 0;
    int calls = 0, cards = 0;
    for (auto _ : state) {
        if (state::Glob.BoardNumber == 8) {
            state.PauseTiming();
            prepareHeadless();
            state.ResumeTiming();
        }
        table::AuctionStartBtnClick();
        const int callStart = state::Glob.CallNumber;
        auto t0 = std::chrono::steady_clock::now();
        runPhase(state::Phase::Auction);
        auto t1 = std::chrono::steady_clock::now();
        calls += state::Glob.CallNumber - callStart + 1;
        auctionSeconds += std::chrono::duration<double>(t1 - t0).count();
        if (state::Glob.Declarer > 3) {
            // A passed-out board is played in 3NT by South all the same: cards are timed too.
            state::Glob.ContractGiven = 1;
            state::Glob.Declarer = 1;
            state::Glob.ContractText = "3N  ";
            state::Glob.BoardScoreTable.BoardPlayed[state::Glob.BoardNumber - 1] = 0;
            game::NewAuction();
            game::AuctionDriver();
        }
        table::PlayStartBtnClick();
        t0 = std::chrono::steady_clock::now();
        runPhase(state::Phase::Play);
        t1 = std::chrono::steady_clock::now();
        cards += 4 * (state::Glob.TrickNumber - 1);
        playSeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["ms_per_call"] = calls ? 1000 * auctionSeconds / calls : 0;
    state.counters["ms_per_card"] = cards ? 1000 * playSeconds / cards : 0;
    state.counters["calls"] = calls;
    state.counters["cards"] = cards;
    game::FreeBiddingTables();
}
BENCHMARK(BM_ComputerCallsAndCards)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
