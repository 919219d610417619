// Two small helpers of the builders that turn option codes into names and texts.
#pragma once

#include <initializer_list>
#include <string>

namespace quorvel::compiler {

inline bool in(int value, std::initializer_list<int> set) {
    for (const int v : set) {
        if (v == value) return true;
    }
    return false;
}

// The text for `value` among `texts` numbered from `first`; empty when out of range.
inline std::string pick(int value, int first, std::initializer_list<const char*> texts) {
    const int at = value - first;
    return at >= 0 && at < static_cast<int>(texts.size()) ? texts.begin()[at] : "";
}

}  // namespace quorvel::compiler
