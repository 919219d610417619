// The conventions of the module library (data/bidfiles/README.md) checked over the
// module lists of the default system, the generating presets and strong-club bases: what
// each module declares, non-empty groups, the alert registry and the summary modules.
#include <regex>

#include <gtest/gtest.h>

#include "library/library_lint.h"

namespace quorvel::test {
namespace {

TEST(LibraryLint, ModulesDeclareWhatTheyHoldAndContinue) {
    EXPECT_EQ(defaultSystem().modules.size(), 140u);
    for (const DefaultSystem& d : librarySystems()) {
        SCOPED_TRACE(d.name);
        const auto faults = lintFaults(d);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    }
}

// The lint must notice a fault, not only agree: a list that starts with a continuation
// module, and a header whose group is left empty.
TEST(LibraryLint, ReportsUndeclaredContinuationAndEmptyGroup) {
    DefaultSystem d = defaultSystem();
    d.modules = {"OP1LST5M.001"};
    auto faults = lintFaults(d);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "OP1LST5M.001: continues  undeclared");
    d.modules = {"OP.001", "OP.002"};
    faults = lintFaults(d);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "OP.002: empty group ##");
}

// The alert numbers of every rule line of the folder, whatever symbol it is compiled for:
// the option families beside the presets have entries of their own.
std::set<int> alertNumbersOfEveryRule() {
    std::set<int> used;
    for (const auto& entry : std::filesystem::directory_iterator(moduleFolder())) {
        const std::string name = entry.path().filename().string();
        if (name == "alert.001" || name == "README.md") continue;
        for (const std::string& raw : fileLines(entry.path())) {
            const compiler::ModuleLine line = compiler::readModuleLine(raw);
            if (line.columns.size() < 15 || line.col(8) == '*') continue;
            if ((line.col(8) == '#' && line.col(9) == '#') || line.col(9) == '>') continue;
            const std::string alt = state::TrimBlanks(line.columns.substr(12, 3));
            if (!alt.empty() && alt != "0") used.insert(std::stoi(alt));
        }
    }
    return used;
}

// The alert numbers of the rules, the entries of alert.001 and the registry table of the
// README are the same set; every explanation fits its 25 columns.
TEST(LibraryLint, AlertRegistryMatchesTheRulesAndTheReadme) {
    const std::set<int> used = alertNumbersOfEveryRule();
    std::set<int> inFile;
    for (const auto& [number, lines] : alertFileEntries()) {
        SCOPED_TRACE("entry " + std::to_string(number));
        inFile.insert(number);
        EXPECT_LE(lines.size(), 4u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 38u) << "text beyond column 38 is lost";
            EXPECT_EQ(lines[i][11] - '0', static_cast<int>(i)) << "lines 0-3 in order";
        }
    }
    EXPECT_EQ(used, inFile);

    std::set<int> inReadme;
    const std::regex row(R"(^\| (\d+) \| .+ \| .+ \|$)");
    for (const std::string& line : fileLines(moduleFolder() / "README.md")) {
        std::smatch match;
        if (std::regex_match(line, match, row)) inReadme.insert(std::stoi(match[1]));
    }
    EXPECT_EQ(inReadme, inFile);
}

// Summary modules are prose copied line by line: no tabs, lines short enough to print,
// eleven chapter titles in the index.
TEST(LibraryLint, SummaryModulesArePlainShortLines) {
    int titles = 0;
    for (const std::string& line : fileLines(summaryFolder() / "SUMMINDX.001")) {
        if (!state::TrimBlanks(line).empty()) ++titles;
    }
    EXPECT_EQ(titles, 11);
    for (const auto& entry : std::filesystem::directory_iterator(summaryFolder())) {
        SCOPED_TRACE(entry.path().filename().string());
        for (const std::string& line : fileLines(entry.path())) {
            EXPECT_EQ(line.find('\t'), std::string::npos);
            EXPECT_LE(line.size(), 86u) << line;
        }
    }
}

}  // namespace
}  // namespace quorvel::test
