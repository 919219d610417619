/*
 * Reads a module line into its tab-expanded text and a 240-column copy, then sorts it by the marks
 * in columns 1, 8 and 9, testing blank and comment lines first.
 */
#include "compiler/module_line.h"

#include <algorithm>

#include "state/text_routines.h"

namespace quorvel::compiler {

std::string paddedSymbol(std::string_view symbol) {
    std::string out(symbol.substr(0, 5));
    out.resize(5, ' ');
    return out;
}

ModuleLine readModuleLine(std::string_view raw) {
    ModuleLine line;
    line.asRead = state::ExpandTabs(raw);
    line.columns = line.asRead;
    // Padding or cutting to 240 columns keeps col(1) through col(240) in range.
    line.columns.resize(kModuleColumns, ' ');
    return line;
}

LineKind classifyLine(const ModuleLine& line, const std::vector<std::string>& symbols) {
    if (line.columns.find_first_not_of(' ') == std::string::npos) return LineKind::Skipped;
    if (line.col(8) == '*') return LineKind::Skipped;
    if (line.col(1) == '!') {
        // Columns 2-6 are compared whole, so `symbols` entries must be padded to five characters.
        const std::string symbol = line.columns.substr(1, 5);
        if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
            return LineKind::Skipped;
        }
    }
    if (line.col(8) == '#' && line.col(9) == '#') return LineKind::Sequence;
    if (line.col(8) == ' ' && line.col(9) == '>') return LineKind::ForwardLink;
    return LineKind::Rule;
}

}  // namespace quorvel::compiler
