// Builders for module-file fixtures: rule lines placed column by column (columns are
// 1-based, as the module format counts them) and module files written into a folder.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "compiler/system_options.h"
#include "support/test_support.h"

namespace quorvel::test {

// A line with `text` placed at each 1-based column; the rest blank, trailing blanks cut.
inline std::string columns(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line(100, ' ');
    for (const auto& [col, text] : parts)
        line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// "       ## 1C-P -1H": a sequence line of the given calls ("" for the opening).
inline std::string sequenceLine(const std::string& calls) {
    return calls.empty() ? "       ##" : "       ## " + calls;
}
inline std::string linkLine(const std::string& calls) {
    return "        > " + calls;
}

// A rule line with the call in columns 8-9 and EOT in column 73.
inline std::string ruleLine(const std::string& call, char eot, int alert = 0) {
    std::string alt = alert == 0 ? "" : std::to_string(alert);
    alt.insert(0, 3 - alt.size(), ' ');
    return columns({{8, call}, {13, alt}, {73, std::string(1, eot)}});
}

// The options SetDefaultOptions gives.
inline compiler::SystemOptions defaultOptions() {
    compiler::SystemOptions o;
    compiler::RaisesByApproach r;
    compiler::SetDefaultOptions(o, r);
    return o;
}

inline std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& l : all) text += l + "\r\n";
    return text;
}

}  // namespace quorvel::test
