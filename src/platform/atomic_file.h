// Saving a file so that a failed or interrupted write leaves the old file whole: the new
// contents go to "<name>.tmp" beside the target, are flushed and checked, then renamed
// over the target.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/result.h"

namespace quorvel::platform {

// Writes `bytes` as the whole new contents of `path` (found case-insensitively when it
// exists). The error message names the file and the reason.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file (found case-insensitively). The error message names the file.
Result<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace quorvel::platform
