// search_yardstick: random full deals (fixed seed) solved by the double-dummy library, then
// the trick estimator's count for the side on lead and the search at chosen play levels,
// with the agreement (exact, within one trick, mean absolute error) and the time per search.
//   search_yardstick [--deals N] [--seed S] [--levels 1,5,10] [--searches M] [--write FILE]
// --write saves the deals with their double-dummy counts (the estimator test's data file).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/search.h"
#include "support/dds_yardstick.h"

namespace {

using namespace quorvel;
using Clock = std::chrono::steady_clock;

// Writes one seat's hand as four suit groups from suit 3 down to 0, joined by '.'. Bit r of a suit
// mask is the r-th letter of "AKQJT98765432", so bits 0 and 4 give "AT". A void gives an empty
// group.
std::string handText(const test::Ending& e, int seat) {
    std::string text;
    for (int suit = 3; suit >= 0; --suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (e.hands[suit][seat] & (1u << rank)) text += "AKQJT98765432"[rank];
        }
        if (suit > 0) text += '.';
    }
    return text;
}

// Tallies how far one trick count lies from the double-dummy count over many deals; times is
// filled separately by the caller.
struct Agreement {
    int exact = 0;
    int within = 0;
    double absolute = 0;
    int count = 0;
    std::vector<double> times;

    // For example, ours 9 and theirs 8 gives d = 1: it counts as within one but not exact, and
    // adds 1 to the absolute error.
    void add(int ours, int theirs) {
        const int d = ours - theirs;
        exact += d == 0;
        within += std::abs(d) <= 1;
        absolute += std::abs(d);
        ++count;
    }
    // The percentiles come from a sorted copy; with 500 times the median is element 250 and p90 is
    // element 450.
    void print(const char* name) const {
        std::vector<double> t = times;
        std::sort(t.begin(), t.end());
        std::printf("%-12s exact %5.1f%%  within one %5.1f%%  mean abs error %.3f", name,
                    100.0 * exact / count, 100.0 * within / count, absolute / count);
        if (!t.empty()) {
            std::printf("  median %.2f ms  p90 %.2f ms", t[t.size() / 2], t[t.size() * 9 / 10]);
        }
        std::printf("\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    int deals = 500;
    unsigned seed = 2024;
    int searches = -1;
    std::vector<int> levels{1, 5, 10};
    const char* write = nullptr;
    // Options are read in name-value pairs; an unknown name is skipped, and a last argument with
    // no value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--deals")) deals = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--searches")) searches = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--write")) write = argv[i + 1];
        if (!std::strcmp(argv[i], "--levels")) {
            levels.clear();
            // strtok splits the argument in place, so "1,5,10" gives the levels 1, 5 and 10.
            for (char* token = std::strtok(argv[i + 1], ","); token;
                 token = std::strtok(nullptr, ",")) {
                levels.push_back(std::atoi(token));
            }
        }
    }
    if (deals < 1) {
        std::fprintf(stderr, "at least one deal\n");
        return 1;
    }
    // Without --searches, every deal is also searched at each level.
    if (searches < 0) searches = deals;
    // A fixed seed gives the same deals on every run, so results can be compared from run to run.
    std::mt19937 random(seed);
    std::vector<test::Ending> list;
    std::vector<int> dds;
    Agreement library;
    for (int i = 0; i < deals; ++i) {
        list.push_back(test::randomDeal(random));
        const auto t0 = Clock::now();
        dds.push_back(test::ddsLeaderTricks(list.back()));
        library.times.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // A negative count is the library's failure signal; the run stops rather than compare
        // against it.
        if (dds.back() < 0) {
            std::fprintf(stderr, "the double-dummy library failed on deal %d\n", i);
            return 1;
        }
    }
    if (write) {
        std::ofstream out(write);
        out << "# " << deals << " random full deals (search_yardstick, seed " << seed
            << ") with the double-dummy tricks of the side on lead.\n"
               "# index strain declarer leader, the hands N E S W as spades.hearts.diamonds.clubs, "
               "dds tricks\n";
        for (int i = 0; i < deals; ++i) {
            const test::Ending& e = list[i];
            // Strain indexes "CDHSN" and seats index "NSEW", so the seat order {0, 2, 1, 3} prints
            // the hands as N E S W.
            out << i << ' ' << "CDHSN"[e.strain] << ' ' << "NSEW"[e.declarer] << ' '
                << "NSEW"[e.leader];
            for (int seat : {0, 2, 1, 3}) out << ' ' << "NSEW"[seat] << ' ' << handText(e, seat);
            out << " dds " << dds[i] << '\n';
        }
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", write);
            return 1;
        }
    }
    // One search state is shared by the estimator and every level's search; each search starts by
    // resetting it.
    static engine::SearchState s;
    Agreement estimate;
    for (int i = 0; i < deals; ++i) {
        const auto t0 = Clock::now();
        const int ours = test::estimateLeaderTricks(list[i], s);
        estimate.times.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        estimate.add(ours, dds[i]);
    }
    std::printf("%d deals, seed %u\n", deals, seed);
    // The library's Agreement only collects times, so its times are sorted and printed here
    // without the agreement figures.
    std::vector<double> libraryTimes = library.times;
    std::sort(libraryTimes.begin(), libraryTimes.end());
    std::printf("%-12s median %.2f ms  p90 %.2f ms\n", "library",
                libraryTimes[libraryTimes.size() / 2], libraryTimes[libraryTimes.size() * 9 / 10]);
    estimate.print("estimator");
    for (int level : levels) {
        engine::PlayLevels play;
        // A play level that SetPlayParameters rejects ends the run with exit code 1.
        if (!engine::SetPlayParameters(play, level, 0).ok()) return 1;
        Agreement search;
        for (int i = 0; i < searches && i < deals; ++i) {
            // Caches and state are emptied before each deal, so no search reuses results from the
            // deal before and the timings stay comparable.
            engine::EmptySearchCaches(engine::kAllSearchCaches);
            s = engine::SearchState{};
            if (!engine::PrepareSearch(s, play, test::setupOf(list[i])).ok()) return 1;
            const auto t0 = Clock::now();
            engine::SearchTricks(s, play, engine::searchCaches());
            search.times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            // The search's trick count for the side is scored against the same double-dummy count
            // as the estimator.
            search.add(s.outcome.SideTricks, dds[i]);
        }
        const std::string name = "level " + std::to_string(level);
        search.print(name.c_str());
    }
    return 0;
}
