// The development test-mode table SYKTEST.LOG: which module files, with which condition
// symbol, the generated systems used.
#include <algorithm>
#include <cctype>

#include "compiler/module_list.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

// Pads with blanks or cuts to exactly width, so columns and name comparisons always have a fixed
// size.
std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string upper(std::string text) {
    // The char goes through unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Rows: the mark in column 1, the name in columns 3-14, the symbol in columns 17-21.
Result<TestModeTable> LoadTestModeTable(const std::filesystem::path& path) {
    auto file = state::TextFileReader::open(path);
    if (!file) return file.error();
    TestModeTable table;
    while (!file.value().atEnd()) {
        // Tabs are expanded and the line is padded to 21 characters, so the column substrings
        // below never run past a short line.
        const std::string line = fitted(state::ExpandTabs(file.value().readLine()), 21);
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        // Names are stored in upper case, so module names match regardless of case.
        table.push_back({line[0], upper(line.substr(2, 12)), line.substr(16, 5)});
    }
    return table;
}

// Writes the same columns that LoadTestModeTable reads: mark, blank, 12-character name, two
// blanks, 5-character symbol.
std::string testModeTableText(const TestModeTable& table) {
    std::string text;
    for (const TestModeRow& row : table) {
        text += std::string(1, row.mark) + " " + fitted(row.name, 12) + "  " +
                fitted(row.symbol, 5) + "\r\n";
    }
    return text;
}

// Every row with a matching name is marked when its symbol is blank or appears in symbols. Entries
// of symbols must therefore be exactly five characters to match. Marks are never cleared here, and
// each unknown module yields one message.
std::vector<std::string> MarkTestModeTable(TestModeTable& table,
                                           const std::vector<std::string>& modules,
                                           const std::vector<std::string>& symbols) {
    std::vector<std::string> missing;
    for (const std::string& module : modules) {
        const std::string name = fitted(upper(module), 12);
        bool known = false;
        for (TestModeRow& row : table) {
            if (fitted(row.name, 12) != name) continue;
            known = true;
            const std::string symbol = fitted(row.symbol, 5);
            if (symbol == "     " ||
                std::find(symbols.begin(), symbols.end(), symbol) != symbols.end()) {
                row.mark = '*';
            }
        }
        if (!known) missing.push_back(module + " not found in SYKTEST.LOG (Test Mode)");
    }
    return missing;
}

}  // namespace quorvel::compiler
