// The default system "ACS" on all four seats over a fixed set of deals.
//
//   bid_check <boards> [level] [first]
//       bids boards first .. first + boards - 1 (first 0) at play level `level` (1), once
//       with every call the tables leave to judgement a pass and once with the simulation
//       choosing it. Prints both sets of figures and exits 1 when a call was illegal or an
//       auction did not end.
#include <cstdio>
#include <cstdlib>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "support/bidding_yardstick.h"
#include "support/test_support.h"

int main(int argc, char** argv) {
    using namespace quorvel;
    if (argc < 2) {
        std::fprintf(stderr, "usage: bid_check <boards> [level] [first]\n");
        return 2;
    }
    const int boards = std::atoi(argv[1]);
    const int level = argc > 2 ? std::atoi(argv[2]) : 1;
    const int first = argc > 3 ? std::atoi(argv[3]) : 0;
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
        std::printf("  passes while the side's auction is forcing: %d\n", f.forcingPasses);
        std::printf("  passed-out deals: %d (%.1f%%)\n", f.passedOut, 100 * f.passedOutShare());
        std::printf("  calls not chosen by a rule: %d\n", f.simulatedCalls);
    };
    print("pass seam", run.seam);
    print("simulation", run.judged);
    return run.seam.illegal == 0 && run.judged.illegal == 0 ? 0 : 1;
}
