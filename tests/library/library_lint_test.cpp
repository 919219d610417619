// The conventions of the module library (data/bidfiles/README.md) checked over the
// module lists of the default system and the generating presets: what each module
// declares, non-empty groups, the alert registry and the summary modules.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "compiler/call_codes.h"
#include "compiler/module_line.h"
#include "game/text_routines.h"
#include "library/library_fixture.h"

namespace quorvel::test {
namespace {

using compiler::LineKind;

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string commentText(const compiler::ModuleLine& line) {
    return game::TrimBlanks(line.asRead.size() > 8 ? line.asRead.substr(8) : "");
}

bool isComment(const compiler::ModuleLine& line) { return line.col(8) == '*'; }

std::string sequenceText(const std::vector<compiler::CallByte>& calls) {
    std::string text = "##";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        text += (i == 0 ? " " : "-") + game::TrimBlanks(compiler::CallTokenText(calls[i]));
    }
    return text;
}

// One module as the lint reads it.
struct ModuleFacts {
    std::string firstComment;
    std::vector<std::string> continues;  // "## ..." texts of the "Continues:" lines
    std::vector<compiler::ModuleLine> kept;
    std::vector<LineKind> kinds;
};

ModuleFacts readModule(const std::string& name, const std::vector<std::string>& symbols) {
    ModuleFacts m;
    for (const std::string& raw : fileLines(moduleFolder() / name)) {
        compiler::ModuleLine line = compiler::readModuleLine(raw);
        if (isComment(line)) {
            const std::string text = commentText(line);
            if (m.firstComment.empty()) m.firstComment = text;
            if (text.rfind("Continues: ", 0) == 0) m.continues.push_back(text.substr(11));
            continue;
        }
        const LineKind kind = compiler::classifyLine(line, symbols);
        if (kind == LineKind::Skipped) continue;
        m.kinds.push_back(kind);
        m.kept.push_back(std::move(line));
    }
    return m;
}

std::string callsText(const compiler::ModuleLine& line) {
    return sequenceText(compiler::ReadSequenceCalls(line.columns).calls);
}

// Every module names itself and says what it holds; a module without a sequence line of
// its own declares the groups it continues, and the group in progress is one of them.
TEST(LibraryLint, ModulesDeclareWhatTheyHoldAndContinue) {
    EXPECT_EQ(defaultSystem().modules.size(), 140u);
    for (const DefaultSystem& d : librarySystems()) {
        SCOPED_TRACE(d.name);
        std::string current;  // the group in progress, "##" text
        for (const std::string& name : d.modules) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(std::filesystem::exists(moduleFolder() / name));
            const ModuleFacts m = readModule(name, d.symbols);
            EXPECT_EQ(m.firstComment.rfind(name + ": ", 0), 0u) << m.firstComment;
            if (m.kept.empty()) {
                EXPECT_NE(m.firstComment.find("(comments only)"), std::string::npos);
                continue;
            }
            if (m.kinds.front() == LineKind::Rule) {
                ASSERT_FALSE(m.continues.empty()) << "rules before any sequence line";
                EXPECT_NE(std::find(m.continues.begin(), m.continues.end(), current),
                          m.continues.end())
                    << "continues " << current;
            } else {
                EXPECT_TRUE(m.continues.empty()) << "starts a sequence yet declares a continuation";
            }
            for (std::size_t i = 0; i < m.kept.size(); ++i) {
                if (m.kinds[i] == LineKind::Sequence) current = callsText(m.kept[i]);
            }
        }
    }
}

// The first sequence compiled is the empty one, and no sequence is left without rules
// or a forward link (groups may span a header and its continuation modules).
TEST(LibraryLint, FirstSequenceIsEmptyAndNoGroupIsEmpty) {
    for (const DefaultSystem& d : librarySystems()) {
        SCOPED_TRACE(d.name);
        std::string current;
        int contents = 1;
        bool first = true;
        std::vector<std::string> empty;
        for (const std::string& name : d.modules) {
            const ModuleFacts m = readModule(name, d.symbols);
            for (std::size_t i = 0; i < m.kept.size(); ++i) {
                if (m.kinds[i] == LineKind::Sequence) {
                    if (first) {
                        EXPECT_EQ(callsText(m.kept[i]), "##") << name;
                    }
                    first = false;
                    if (contents == 0) empty.push_back(current);
                    current = callsText(m.kept[i]);
                    contents = 0;
                } else {
                    ++contents;
                }
            }
        }
        if (contents == 0) empty.push_back(current);
        EXPECT_FALSE(first) << "no sequence line in the whole list";
        EXPECT_TRUE(empty.empty()) << "first empty group: " << empty.front();
    }
}

// The alert numbers of the rules, the entries of alert.001 and the registry table of the
// README are the same set; every explanation fits its 25 columns.
TEST(LibraryLint, AlertRegistryMatchesTheRulesAndTheReadme) {
    std::set<int> used;
    for (const DefaultSystem& d : librarySystems()) {
        std::set<std::string> seen;
        for (const std::string& name : d.modules) {
            if (!seen.insert(name).second) continue;
            const ModuleFacts m = readModule(name, d.symbols);
            for (std::size_t i = 0; i < m.kept.size(); ++i) {
                if (m.kinds[i] != LineKind::Rule) continue;
                const std::string alt = game::TrimBlanks(m.kept[i].columns.substr(12, 3));
                if (!alt.empty() && alt != "0") used.insert(std::stoi(alt));
            }
        }
    }
    std::map<int, int> entries;  // number -> lines
    for (const std::string& raw : fileLines(moduleFolder() / "alert.001")) {
        const std::string line = game::ExpandTabs(raw);
        if (line.size() < 8 || line[7] == '*') continue;
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 38u) << "text beyond column 38 is lost";
        ASSERT_GE(line.size(), 14u);
        const int number = std::stoi(line.substr(7, 3));
        EXPECT_EQ(line[11] - '0', entries[number]) << "lines 0-3 in order";
        ++entries[number];
    }
    std::set<int> inFile;
    for (const auto& [number, lines] : entries) {
        inFile.insert(number);
        EXPECT_LE(lines, 4) << "entry " << number;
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
        if (!game::TrimBlanks(line).empty()) ++titles;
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
