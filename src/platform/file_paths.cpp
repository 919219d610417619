/*
 * Finds files whose names differ in case from the suite's spelling. findPath walks a path
 * component by component, matchInFolder lists each folder and compares names with
 * sameNameIgnoringCase, and pathExists tests the result.
 */
#include "platform/file_paths.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace quorvel::platform {

std::string toNativeSeparators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

namespace {

// The entry of `folder` named `name` without regard to case, or an empty path.
fs::path matchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const fs::path exact = folder / name;
    if (fs::exists(exact, ec)) return exact;
    // An empty folder is listed as the current one, while the returned path stays relative; the
    // first case-insensitive match in listing order wins.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (sameNameIgnoringCase(candidate, name)) return folder / candidate;
    }
    return {};
}

}  // namespace

fs::path findPath(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) return path;
    fs::path resolved = path.root_path();
    for (const auto& part : path.relative_path()) {
        const std::string name = part.string();
        // Dot and empty components are appended unchanged, not looked up.
        if (name.empty() || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        const fs::path match = matchInFolder(resolved, name);
        // One unmatched component returns the caller's whole path, not a partly resolved one:
        // "qv/QV.INI" with no folder "qv" in any case stays as given.
        if (match.empty()) return path;
        resolved = match;
    }
    return resolved;
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(findPath(path), ec);
}

}  // namespace quorvel::platform
