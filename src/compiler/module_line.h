// One line of a module file as the compiler sees it: tab-expanded, padded or cut to 240
// columns, and sorted into blank, comment, conditional, sequence, forward-link and rule
// lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::compiler {

inline constexpr std::size_t kModuleColumns = 240;

// A symbol padded or cut to its five characters.
std::string paddedSymbol(std::string_view symbol);

struct ModuleLine {
    std::string asRead;   // tab-expanded, as error messages print it
    std::string columns;  // exactly 240 columns; column n is columns[n - 1]

    char col(int n) const { return columns[static_cast<std::size_t>(n - 1)]; }
};

ModuleLine readModuleLine(std::string_view raw);

enum class LineKind { Skipped, Sequence, ForwardLink, Rule };

// Blank lines, comments ("*" in column 8) and conditional lines ("!" in column 1) whose
// symbol in columns 2-6 is not in `symbols` are skipped; a kept conditional line is then
// sorted like any other.
// `symbols` holds five-character symbols, padded with blanks.
LineKind classifyLine(const ModuleLine& line, const std::vector<std::string>& symbols);

}  // namespace quorvel::compiler
