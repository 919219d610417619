// The library's pre-defined systems bid by the engine's tables on all four seats.
//
//   check_presets reach <preset> [deals] [module...]
//       generates the system (0 the default options, 1-14 the manager's pre-defined
//       settings, or an option file DIR/SYKOPT.<code> of any other options), bids `deals` random deals (2000) and prints every rule line of its
//       modules (of the named modules only, when given) that no call chose.
//   check_presets table [deals] [level] [preset...]
//       for each preset (all 14 by default): the first-seat opening rate of hands inside
//       the system's opening range, and the mean IMPs per board of the final contracts
//       against the double-dummy par, over `deals` fixed deals (500) at play level
//       `level` (1), the calls the tables leave to judgement chosen by the simulation.
// Exits 1 when a system does not generate or an auction breaks the laws, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "compiler/call_codes.h"
#include "compiler/condition_symbols.h"
#include "compiler/module_line.h"
#include "compiler/module_list.h"
#include "compiler/option_translation.h"
#include "compiler/rule_line_parser.h"
#include "compiler/system_generation.h"
#include "compiler/system_options.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "manager/pre_defined_settings.h"
#include "support/bidding_yardstick.h"
#include "support/table_bidding.h"
#include "support/test_support.h"

namespace {

using namespace quorvel;

const std::filesystem::path kLibrary = QUORVEL_LIBRARY_DIR;

struct System {
    int preset = 0;
    std::filesystem::path optionFile;  // SYKOPT.<code> in place of a preset, when not empty
    std::string name;
    compiler::SystemOptions options;
    std::filesystem::path folder;
    std::string code;
    std::vector<state::TableBlock> tables;
};

compiler::SystemOptions optionsOf(int preset) {
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    if (preset > 0) manager::ApplyPreset(preset - 1, options);
    return options;
}

// Generates the system into a folder of its own under the temporary folder.
bool generate(System& s) {
    s.options = optionsOf(s.preset);
    s.name = s.preset == 0 ? "default options"
                           : std::string(manager::PresetTable()[std::size_t(s.preset - 1)].name);
    if (!s.optionFile.empty()) {
        const std::string file = s.optionFile.filename().string();
        compiler::RaisesByApproach raises;
        const Status loaded = compiler::LoadSystemOptions(
            s.optionFile.parent_path(), file.substr(file.find('.') + 1), s.options, raises);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error().message.c_str());
            return false;
        }
        s.name = s.optionFile.string();
    }
    s.code = "P" + std::to_string(s.preset);
    s.folder = std::filesystem::temp_directory_path() /
               ("check_presets_" + std::to_string(getpid()) + "_" + s.code);
    std::filesystem::create_directories(s.folder);
    compiler::GenerationInputs in;
    in.CurrentSystemCode = s.code;
    in.SystemFolder = s.folder;
    in.ModuleFolder = kLibrary / "bidfiles";
    in.SummaryFolder = kLibrary / "summary";
    in.options = s.options;
    in.title = s.name.substr(0, 80);
    compiler::ModuleCompiler compiler;
    const auto outcome = compiler::GenerateSystem(in, compiler);
    if (outcome.CompileErrorCount != 0) {
        std::fprintf(stderr, "%s does not generate: %s\n", s.name.c_str(),
                     outcome.CompileFailureText.c_str());
        return false;
    }
    auto tables = test::loadSystemTables(s.folder, s.code);
    if (!tables) {
        std::fprintf(stderr, "%s: %s\n", s.name.c_str(), tables.error().message.c_str());
        return false;
    }
    s.tables = std::move(tables.value());
    return true;
}

void removeFolder(const System& s) {
    std::error_code ignored;
    std::filesystem::remove_all(s.folder, ignored);
}

// A rule as the tables hold it, without the fields the compiler adds (last of its group,
// the link to the next group).
rules::BiddingRuleRecord bare(rules::BiddingRuleRecord r) {
    r.setLastOfGroup(false);
    r.setContinuation(0, 0);
    return r;
}

std::string joined(const std::vector<std::string>& calls, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < calls.size(); ++i) text += (i > from ? "-" : "") + calls[i];
    return text;
}



// Every (sequence, rule) a call of the deals was chosen by. An opening after passes may be
// served by the first seat's groups (the link modules), so each sequence is also kept
// without its leading passes.
std::set<std::pair<std::string, std::array<std::uint16_t, 10>>> reachedRules(System& s, int deals) {
    std::set<std::pair<std::string, std::array<std::uint16_t, 10>>> hits;
    test::TableBidding bidding(s.tables, s.tables);
    std::mt19937 random(20261213);
    for (int n = 0; n < deals; ++n) {
        const test::Deal deal = test::randomDeal(random);
        test::setBoard(deal, engine::DealerCycle[n % 4], engine::VulnerabilityCycle[n % 16]);
        if (!bidding.newAuction()) continue;
        std::vector<std::string> calls;
        while (!bidding.over() && calls.size() < 60) {
            const test::BidStep step = bidding.call();
            if (step.error != 0) break;
            if (step.rule) {
                const auto words = bare(*step.rule).words;
                hits.insert({joined(calls), words});
                std::size_t passes = 0;
                while (passes < calls.size() && calls[passes] == "P") ++passes;
                if (passes > 0 && passes < calls.size()) hits.insert({joined(calls, passes), words});
            }
            calls.push_back(test::trimmedCall(step.call));
        }
    }
    return hits;
}

int reach(int preset, const std::string& optionFile, int deals,
          const std::set<std::string>& only) {
    System s;
    s.preset = preset;
    s.optionFile = optionFile;
    if (!generate(s)) return 1;
    engine::ResetEngineState();
    engine::resetEngineOptions();
    const auto hits = reachedRules(s, deals);

    const compiler::GeneratorSettings settings = compiler::TranslateOptions(s.options);
    auto symbols = compiler::BuildSymbolList(settings, s.options);
    const auto modules = compiler::BuildModuleList(settings, s.options, symbols);
    // The modules in list order, the current sequence running on from one file to the next
    // as in the compiler; a module listed again is read again but reported once.
    std::set<std::string> reported;
    std::string sequence;
    std::vector<compiler::CallByte> calls;
    compiler::CallRunState runs;
    int total = 0, unreached = 0;
    for (const std::string& name : modules) {
        const bool report = (only.empty() || only.count(name)) && reported.insert(name).second;
        int number = 0;
        for (const std::string& raw : test::fileLines(kLibrary / "bidfiles" / name)) {
            ++number;
            const compiler::ModuleLine line = compiler::readModuleLine(raw);
            const compiler::LineKind kind = compiler::classifyLine(line, symbols);
            if (kind == compiler::LineKind::Sequence) {
                calls = compiler::ReadSequenceCalls(line.columns).calls;
                sequence.clear();
                for (std::size_t i = 0; i < calls.size(); ++i) {
                    sequence += (i ? "-" : "") + test::trimmedCall(compiler::CallTokenText(calls[i]));
                }
                runs.reset();
                continue;
            }
            if (kind != compiler::LineKind::Rule) continue;
            const compiler::ParsedRule parsed =
                compiler::ParseRuleLine(line, compiler::analyseSequence(calls), runs, false);
            if (!report) continue;
            ++total;
            const auto words = bare(rules::packRule(parsed.fields)).words;
            if (hits.count({sequence, words})) continue;
            ++unreached;
            std::printf("%-12s %4d  ## %-24s %s\n", name.c_str(), number, sequence.c_str(),
                        line.asRead.substr(0, 80).c_str());
        }
    }
    std::printf("%s: %d of %d rule lines reached over %d deals\n", s.name.c_str(),
                total - unreached, total, deals);
    removeFolder(s);
    return 0;
}

// The first-seat opening rate of the hands inside the system's opening range: 13-21 HCP
// balanced (12 with a weak notrump of 12-14) and 11-21 unbalanced, at the options'
// opening minimum.
struct OpeningRange {
    int balanced = 13, unbalanced = 11;
};

OpeningRange openingRange(const compiler::SystemOptions& o) {
    const compiler::GeneratorSettings g = compiler::TranslateOptions(o);
    const int strength = g.OpeningStrengthCode;
    const int band = (strength - 1) % 4;  // 0 13, 1 good 12, 2 12, 3 good 11
    const int unbalancedChoice = (strength - 1) / 4;  // 0 11, 1 10, 2 9
    return {band == 0 ? 13 : band == 3 ? 11 : 12, 11 - unbalancedChoice};
}

bool balancedHand(const test::Deal& deal, int seat) {
    int doubletons = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const int length = __builtin_popcount(deal[suit][seat]);
        if (length < 2) return false;
        doubletons += length == 2;
    }
    return doubletons <= 1;
}

int table(int deals, int level, const std::vector<int>& presets) {
    std::printf("%-3s %-68s %8s %8s %8s\n", "P", "system", "in range", "opened", "IMPs/bd");
    int faults = 0;
    for (const int preset : presets) {
        System s;
        s.preset = preset;
        if (!generate(s)) {
            ++faults;
            continue;
        }
        engine::ResetEngineState();
        engine::resetEngineOptions();
        SetMaxThreads(1);
        const OpeningRange range = openingRange(s.options);
        int inRange = 0, opened = 0;
        test::TableBidding bidding(s.tables, s.tables);
        for (int n = 0; n < deals; ++n) {
            const test::Deal deal = test::yardstickDeal(n);
            const int dealer = engine::DealerCycle[n % 4];
            const int hcp = test::handHcp(deal, dealer);
            const int minimum = balancedHand(deal, dealer) ? range.balanced : range.unbalanced;
            if (hcp < minimum || hcp > 21) continue;
            test::setBoard(deal, dealer, engine::VulnerabilityCycle[n % 16]);
            if (!bidding.newAuction()) continue;
            ++inRange;
            opened += test::trimmedCall(bidding.call().call) != "P";
        }
        const test::YardstickRun run = test::bidYardstick(s.tables, 0, deals, level);
        faults += run.judged.illegal;
        std::printf("%-3d %-68s %8d %7.1f%% %8.2f\n", preset, s.name.substr(0, 68).c_str(), inRange,
                    inRange ? 100.0 * opened / inRange : 0.0, run.judged.impsPerBoard());
        std::fflush(stdout);
        removeFolder(s);
    }
    return faults == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: check_presets reach <preset | DIR/SYKOPT.XYZ> [deals] [module...]\n"
                 "       check_presets table [deals] [level] [preset...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "reach" && argc >= 3) {
        const std::string system = argv[2];
        const bool file = system.find("SYKOPT.") != std::string::npos;
        const int preset = file ? 0 : std::atoi(argv[2]);
        if (preset < 0 || preset > manager::kPresetCount) return usage();
        const int deals = argc > 3 ? std::atoi(argv[3]) : 2000;
        std::set<std::string> only;
        for (int i = 4; i < argc; ++i) only.insert(argv[i]);
        return reach(preset, file ? system : "", deals, only);
    }
    if (command == "table") {
        const int deals = argc > 2 ? std::atoi(argv[2]) : 500;
        const int level = argc > 3 ? std::atoi(argv[3]) : 1;
        std::vector<int> presets;
        for (int i = 4; i < argc; ++i) presets.push_back(std::atoi(argv[i]));
        if (presets.empty()) {
            for (int p = 1; p <= manager::kPresetCount; ++p) presets.push_back(p);
        }
        return table(deals, level, presets);
    }
    return usage();
}
