// The conventions of the module library (data/bidfiles/README.md) as checks over one
// system's module list: what each module declares, the groups it continues, the first
// sequence, groups without rules and the alert numbers of its rules.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiler/call_codes.h"
#include "compiler/module_line.h"
#include "library/library_fixture.h"
#include "state/text_routines.h"
#include "support/test_support.h"

namespace quorvel::test {

// One module as the lint reads it.
struct ModuleFacts {
    std::string firstComment;
    std::vector<std::string> continues;  // "## ..." texts of the "Continues:" lines
    std::vector<compiler::ModuleLine> kept;
    std::vector<compiler::LineKind> kinds;
};

inline ModuleFacts readModule(const std::string& name, const std::vector<std::string>& symbols) {
    ModuleFacts m;
    for (const std::string& raw : fileLines(moduleFolder() / name)) {
        compiler::ModuleLine line = compiler::readModuleLine(raw);
        if (line.col(8) == '*') {
            const std::string text =
                state::TrimBlanks(line.asRead.size() > 8 ? line.asRead.substr(8) : "");
            if (m.firstComment.empty()) m.firstComment = text;
            if (text.rfind("Continues: ", 0) == 0) m.continues.push_back(text.substr(11));
            continue;
        }
        const compiler::LineKind kind = compiler::classifyLine(line, symbols);
        if (kind == compiler::LineKind::Skipped) continue;
        m.kinds.push_back(kind);
        m.kept.push_back(std::move(line));
    }
    return m;
}

// "## 1C-P-1D" for a sequence line.
inline std::string callsText(const compiler::ModuleLine& line) {
    const auto calls = compiler::ReadSequenceCalls(line.columns).calls;
    std::string text = "##";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        text += (i == 0 ? " " : "-") + state::TrimBlanks(compiler::CallTokenText(calls[i]));
    }
    return text;
}

// The alert numbers the rules of one module name.
inline void addAlertNumbers(const ModuleFacts& m, std::set<int>& used) {
    for (std::size_t i = 0; i < m.kept.size(); ++i) {
        if (m.kinds[i] != compiler::LineKind::Rule) continue;
        const std::string alt = state::TrimBlanks(m.kept[i].columns.substr(12, 3));
        if (!alt.empty() && alt != "0") used.insert(std::stoi(alt));
    }
}

// The entries of alert.001: number -> lines.
inline std::map<int, std::vector<std::string>> alertFileEntries() {
    std::map<int, std::vector<std::string>> entries;
    for (const std::string& raw : fileLines(moduleFolder() / "alert.001")) {
        const std::string line = state::ExpandTabs(raw);
        if (line.size() < 14 || line[7] == '*') continue;
        entries[std::stoi(line.substr(7, 3))].push_back(line);
    }
    return entries;
}

// The faults of a system's module list, each naming the module: every module names
// itself and says what it holds; a module without a sequence line of its own declares the
// groups it continues, and the group in progress is one of them; the first sequence is
// the empty one; no group is left without rules or a forward link; every alert number of
// a rule has its entry in alert.001.
inline std::vector<std::string> lintFaults(const DefaultSystem& d) {
    std::vector<std::string> faults;
    std::string current;  // the group in progress, "##" text
    int contents = 1;
    bool first = true;
    std::set<int> alertsUsed;
    for (const std::string& name : d.modules) {
        if (!std::filesystem::exists(moduleFolder() / name)) {
            faults.push_back(name + ": missing");
            continue;
        }
        const ModuleFacts m = readModule(name, d.symbols);
        addAlertNumbers(m, alertsUsed);
        if (m.firstComment.rfind(name + ": ", 0) != 0)
            faults.push_back(name + ": first comment " + m.firstComment);
        if (m.kept.empty()) {
            if (m.firstComment.find("(comments only)") == std::string::npos)
                faults.push_back(name + ": nothing compiled yet not marked comments only");
            continue;
        }
        if (m.kinds.front() == compiler::LineKind::Rule) {
            if (std::find(m.continues.begin(), m.continues.end(), current) == m.continues.end())
                faults.push_back(name + ": continues " + current + " undeclared");
        } else if (!m.continues.empty()) {
            faults.push_back(name + ": starts a sequence yet declares a continuation");
        }
        for (std::size_t i = 0; i < m.kept.size(); ++i) {
            if (m.kinds[i] != compiler::LineKind::Sequence) {
                ++contents;
                continue;
            }
            if (first && callsText(m.kept[i]) != "##")
                faults.push_back(name + ": the first sequence is not the empty one");
            if (!first && contents == 0) faults.push_back(name + ": empty group " + current);
            first = false;
            current = callsText(m.kept[i]);
            contents = 0;
        }
    }
    if (first) faults.push_back("no sequence line in the whole list");
    if (contents == 0) faults.push_back("empty group " + current);
    // The library does not change while the tests run: alert.001 is read once.
    static const auto entries = alertFileEntries();
    for (const int number : alertsUsed) {
        if (!entries.count(number))
            faults.push_back("alert " + std::to_string(number) + " not in alert.001");
    }
    return faults;
}

}  // namespace quorvel::test
