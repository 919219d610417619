// The default system "ACS" on all four seats over a fixed set of deals.
//
//   bid_check <boards> [level] [first] [calls]
//       bids boards first .. first + boards - 1 (first 0) at play level `level` (1), once
//       with every call the tables leave to judgement a pass and once with the simulation
//       choosing it. Prints both sets of figures and exits 1 when a call was illegal or an
//       auction did not end. With "calls", also prints each board's auction of the second
//       run, one line a board ("12: 1S 2H* P ... = 4SS  (par 620, 0 IMPs away)"; '*' marks a
//       call no rule chose).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "support/bidding_yardstick.h"
#include "support/test_support.h"

int main(int argc, char** argv) {
    using namespace quorvel;
    if (argc < 2) {
        std::fprintf(stderr, "usage: bid_check <boards> [level] [first] [calls]\n");
        return 2;
    }
    const int boards = std::atoi(argv[1]);
    const int level = argc > 2 ? std::atoi(argv[2]) : 1;
    const int first = argc > 3 ? std::atoi(argv[3]) : 0;
    const bool calls = argc > 4 && std::strcmp(argv[4], "calls") == 0;
    engine::ResetEngineState();
    engine::resetEngineOptions();
    auto tables = test::loadSystemTables(test::installRoot() / "bidsys", "ACS");
    if (!tables) {
        std::fprintf(stderr, "%s\n", tables.error().message.c_str());
        return 2;
    }
    SetMaxThreads(1);
    const test::YardstickRun run = test::bidYardstick(tables.value(), first, boards, level);
    auto print = [&](const char* title, const test::BiddingFigures& f) {
        std::printf("%s: %d boards at level %d\n", title, f.boards, level);
        std::printf("  illegal or unended auctions: %d\n", f.illegal);
        std::printf("  IMPs per board from double-dummy par: %.3f\n", f.impsPerBoard());
        std::printf("  sides with 26+ HCP reaching game: %d of %d (%.1f%%)\n", f.bigSidesGame,
                    f.bigSides, 100 * f.gameShare());
        std::printf("  games reached when par is a game: %d of %d\n", f.parGamesReached,
                    f.parGames);
        std::printf("  slams bid when par is a slam: %d of %d\n", f.parSlamsBid, f.parSlams);
        std::printf("  passes while the side's auction is forcing: %d\n", f.forcingPasses);
        std::printf("  passed-out deals: %d (%.1f%%)\n", f.passedOut, 100 * f.passedOutShare());
        std::printf("  calls not chosen by a rule: %d\n", f.simulatedCalls);
    };
    print("pass seam", run.seam);
    print("simulation", run.judged);
    if (calls) {
        for (std::size_t i = 0; i < run.auctions.size(); ++i) {
            std::printf("%d: %s\n", first + static_cast<int>(i), run.auctions[i].c_str());
        }
    }
    return run.seam.illegal == 0 && run.judged.illegal == 0 ? 0 : 1;
}
