/*
 * Keeps the five-entry recent-file list newest first, without gaps, and builds the File menu
 * captions for it.
 */
#include "handeditor/recent_files.h"

#include <algorithm>

namespace quorvel::handeditor {

void AddRecentFile(RecentFiles& files, const std::string& path) {
    if (!path.empty()) {
        // An equal entry is cleared first so that the shift stops at its gap: adding c to a, b, c,
        // d, e gives c, a, b, d, e. With no gap, the fifth entry is overwritten.
        for (std::string& f : files) {
            if (f == path) f.clear();
        }
        const auto firstEmpty = std::find(files.begin(), files.end(), std::string());
        std::size_t n = firstEmpty == files.end() ? 4 : static_cast<std::size_t>(firstEmpty - files.begin());
        for (; n > 0; --n) files[n] = files[n - 1];
        files[0] = path;
    }
    // Packing closes any gaps, which is all an empty path does.
    RecentFiles packed;
    std::size_t next = 0;
    for (const std::string& f : files) {
        if (!f.empty()) packed[next++] = f;
    }
    files = packed;
}

int visibleRecentItems(const RecentFiles& files) {
    int shown = 0;
    while (shown < 5 && !files[static_cast<std::size_t>(shown)].empty()) ++shown;
    return shown;
}

std::string recentItemCaption(const RecentFiles& files, int item) {
    // The name as it is on disk; an "&" in it is doubled so that it shows and is no
    // mnemonic.
    std::string name;
    for (const char c : files[static_cast<std::size_t>(item)]) {
        name += c;
        if (c == '&') name += '&';
    }
    return "&" + std::to_string(item + 1) + " " + name;
}

}  // namespace quorvel::handeditor
