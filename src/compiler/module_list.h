// `BuildModuleList`: which module files of the library make up a system, in the order
// the compiler reads them. An entry may be empty when no alternative of a choice holds
// (the compiler then reports the module folder as not found). For a strong-club base
// system the list is the short one and the condition symbols are replaced too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/option_translation.h"
#include "platform/result.h"

namespace quorvel::compiler {

inline constexpr std::size_t kMaxModules = 300;

// `symbols` is the list BuildSymbolList made; a strong-club system replaces it.
std::vector<std::string> BuildModuleList(const GeneratorSettings& g, const SystemOptions& o,
                                         std::vector<std::string>& symbols);

// The 738 names the rules above can produce.
const std::vector<std::string>& AllModuleNames();

// The development test-mode table (SYKTEST.LOG in the module folder): per row a mark, a
// 12-character upper-case module name and a 5-character symbol.
struct TestModeRow {
    char mark = ' ';
    std::string name;    // 12 characters
    std::string symbol;  // 5 characters; blanks: used whatever the symbols
};
using TestModeTable = std::vector<TestModeRow>;

Result<TestModeTable> LoadTestModeTable(const std::filesystem::path& path);
std::string testModeTableText(const TestModeTable& table);

// Marks "*" every row whose module a natural system uses (with its symbol selected, or
// with no symbol). Returns the texts for the modules the table does not know:
// name + " not found in SYKTEST.LOG (Test Mode)".
std::vector<std::string> MarkTestModeTable(TestModeTable& table,
                                           const std::vector<std::string>& modules,
                                           const std::vector<std::string>& symbols);

}  // namespace quorvel::compiler
