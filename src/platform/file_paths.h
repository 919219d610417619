// File names as the suite spells them ("QV.INI", "bidsys\ALERT.ACS") on a file system that
// cares about case: found on disk whatever their case, created with the given spelling.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvel::platform {

namespace fs = std::filesystem;

// A Windows-style path with "\" separators, in this system's form with "/".
std::string toNativeSeparators(std::string_view path);

// The existing file or folder whose name matches `path` component by component without
// regard to case; the exact match is preferred. When nothing matches, `path` itself is
// returned, so that a file created under that name gets the spelling the caller gave.
fs::path findPath(const fs::path& path);

// True when findPath finds an existing file or folder.
bool pathExists(const fs::path& path);

// Case-insensitive comparison of two names (ASCII letters only, as file names are).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quorvel::platform
