// The responses to 1NT for every notrump range and every choice of the 1NT page: each
// section of tests/data/library/nt_range_families.txt names one set of 1NT options on top
// of the defaults; its system generates, passes the library's lint, bids its hand-made
// deals as written (by the engine's tables, both sides on the same system) and a hundred
// fixed random deals legally to the end. Together the sections compile every 1NT response
// module the option form can choose.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "compiler/module_list.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "library/library_fixture.h"
#include "library/library_lint.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::test {
namespace {

// One section: "[range 3 stayman 2 two 5 minor 3 major 3 texas 0]" and its deals.
struct Section {
    int line = 0;
    std::string heading;
    compiler::SystemOptions options;
    std::vector<AuctionCase> deals;
};

// The 1NT fields a heading may set, by the heading's words.
const std::pair<const char*, int compiler::SystemOptions::*> kFields[] = {
    {"range", &compiler::SystemOptions::OneNTRange},
    {"stayman", &compiler::SystemOptions::OneNTStayman},
    {"two", &compiler::SystemOptions::OneNTTwoLevel},
    {"minor", &compiler::SystemOptions::OneNTThreeMinor},
    {"major", &compiler::SystemOptions::OneNTThreeMajor},
    {"texas", &compiler::SystemOptions::OneNTTexas},
};

bool readHeading(const std::string& line, compiler::SystemOptions& options) {
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    std::stringstream words(line.substr(1, line.find(']') - 1));
    int value = 0;
    for (std::string word; words >> word;) {
        if (!(words >> value)) return false;
        bool known = false;
        for (const auto& [name, field] : kFields) {
            if (word == name) {
                options.*field = value;
                known = true;
            }
        }
        if (!known) return false;
    }
    return line.back() == ']';
}

std::vector<Section> readSections(std::vector<std::string>& faults) {
    std::vector<Section> sections;
    auto file = state::TextFileReader::open(testData("library/nt_range_families.txt"));
    if (!file) {
        faults.push_back(file.error().message);
        return sections;
    }
    for (int number = 1; !file.value().atEnd(); ++number) {
        const std::string line = state::TrimBlanks(file.value().readLine());
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            sections.push_back({number, line, {}, {}});
            if (!readHeading(line, sections.back().options))
                faults.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        AuctionCase c;
        c.line = number;
        if (sections.empty() || !detail::readLine(line, c)) {
            faults.push_back("line " + std::to_string(number) + ": " + line);
        } else {
            sections.back().deals.push_back(std::move(c));
        }
    }
    return sections;
}

TEST(NotrumpRangeFamilies, EachOptionSetGeneratesAndBidsItsAuctions) {
    std::vector<std::string> faults;
    const auto sections = readSections(faults);
    ASSERT_TRUE(faults.empty()) << faults.front();
    std::set<std::string> compiled;
    int deals = 0;
    for (const Section& s : sections) {
        SCOPED_TRACE("nt_range_families.txt line " + std::to_string(s.line) + ": " + s.heading);
        engine::ResetEngineState();
        engine::resetEngineOptions();
        const DefaultSystem d = systemOf(s.heading, s.options);
        const auto lint = lintFaults(d);
        EXPECT_TRUE(lint.empty()) << lint.size() << " faults, the first: " << lint.front();
        const auto g = generate(d, "NTR");
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        EXPECT_EQ(g->log.find("arning"), std::string::npos) << g->log;
        auto tables = loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        TableBidding bidding(tables.value(), tables.value());
        for (const AuctionCase& c : s.deals) {
            SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.name);
            EXPECT_EQ(walkAuction(bidding, c), "");
            ++deals;
        }
        EXPECT_EQ(bidRandomDeals(bidding, 100, 1517, [](auto&&...) {}), "");
        compiled.insert(d.modules.begin(), d.modules.end());
    }
    std::string uncompiled;
    for (const std::string& name : compiler::AllModuleNames()) {
        if (name.rfind("1N3", 0) == 0 && !compiled.count(name)) uncompiled += " " + name;
    }
    EXPECT_EQ(uncompiled, "") << "1NT response modules no section compiles";
    EXPECT_GE(deals, 40);
}

}  // namespace
}  // namespace quorvel::test
