// Random option vectors as the manager's option form can set them (fixed seed, the form's
// enable rules respected) and the two strong-club bases: the library holds every module each
// names, and each generates without error, passes the library's lint and bids fixed deals
// legally on all four seats. Between them the systems compile every module name the rules
// can produce.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "compiler/module_list.h"
#include "compiler/summary_files.h"
#include "engine_test_support.h"
#include "library/library_lint.h"
#include "manager/option_rules.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

constexpr int kVectors = 200;
constexpr int kDeals = 200;

// Each option uniform over its values, then the raise buttons the form enables for the
// approach and for the major raise; the base stays natural (the bases are added apart).
compiler::SystemOptions randomOptions(std::mt19937& random) {
    compiler::SystemOptions o;
    for (const compiler::OptionField& f : compiler::optionFields()) {
        o.*(f.field) = std::uniform_int_distribution<int>(f.min, f.max)(random);
    }
    o.BaseSystem = 0;
    const auto pick = [&](const auto& enabled) {
        std::vector<int> values;
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            if (enabled[i]) values.push_back(static_cast<int>(i) + 1);
        }
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    o.MajorRaises = pick(manager::enableRules(o).majorRaise);
    o.MinorRaises = pick(manager::enableRules(o).minorRaise);
    return o;
}

// The library holds every bidding and summary module the system names.
bool libraryHolds(const test::DefaultSystem& d) {
    for (const std::string& name : d.modules) {
        if (name.empty() || !std::filesystem::exists(test::moduleFolder() / name)) return false;
    }
    const auto settings = compiler::TranslateOptions(d.options);
    for (const auto& step : compiler::SummarySteps(settings, d.options)) {
        if (!std::filesystem::exists(test::summaryFolder() / step.module)) return false;
    }
    return true;
}

class OptionVectorTest : public testing::EngineTest {};

TEST_F(OptionVectorTest, HeldSystemsGenerateLintCleanAndBidLegally) {
    std::vector<test::DefaultSystem> systems;
    std::mt19937 random(738);
    for (int n = 0; n < kVectors; ++n) {
        systems.push_back(test::systemOf("vector " + std::to_string(n), randomOptions(random)));
    }
    for (const int base : {1, 2}) systems.push_back(test::strongClubSystem(base));

    std::set<std::string> compiled;
    int generating = 0;
    for (const test::DefaultSystem& d : systems) {
        SCOPED_TRACE(d.name);
        const bool holds = libraryHolds(d);
        EXPECT_TRUE(holds);
        if (!holds) continue;
        ++generating;
        const auto faults = test::lintFaults(d);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
        const auto g = test::generate(d, "RV");
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = test::loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        test::TableBidding bidding(tables.value(), tables.value());
        EXPECT_EQ(test::bidRandomDeals(bidding, kDeals, 20261212, [](auto&&...) {}), "");
        compiled.insert(d.modules.begin(), d.modules.end());
    }

    int covered = 0, held = 0;
    std::string missing;
    for (const std::string& name : compiler::AllModuleNames()) {
        covered += compiled.count(name) ? 1 : 0;
        if (std::filesystem::exists(test::moduleFolder() / name)) {
            ++held;
        } else {
            missing += " " + name;
        }
    }
    RecordProperty("GeneratingSystems", generating);
    RecordProperty("ModuleNamesCompiled", covered);
    RecordProperty("ModuleNamesHeld", held);
    std::printf("systems that generate: %d of %d; module names compiled: %d, held: %d, of %zu\n"
                "names the library lacks:%s\n",
                generating, static_cast<int>(systems.size()), covered, held,
                compiler::AllModuleNames().size(), missing.c_str());
    EXPECT_EQ(generating, static_cast<int>(systems.size()));
    EXPECT_EQ(held, static_cast<int>(compiler::AllModuleNames().size())) << "missing:" << missing;
    EXPECT_EQ(covered, static_cast<int>(compiler::AllModuleNames().size()));
}

}  // namespace
}  // namespace quorvel::engine
