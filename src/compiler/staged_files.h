// A generation writes the files of a new system into a staging folder beside the old
// system's files and moves them in only when every step succeeded: a failed generation
// leaves the folder as it was. The manager and the user generator stage this way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::compiler {

// A fresh empty folder `folder`/`name` (an old one of that name is removed first). The
// error holds the errno and the text "Could not create the folder <path>".
Result<std::filesystem::path> MakeStagingFolder(const std::filesystem::path& folder,
                                                const std::string& name);

// Moves every file of `staging` into `folder`, after moving the files of `folder` that
// `replaced` selects out of the way (into `folder`/`backupName`, removed afterwards). On
// any failure everything goes back as it was and the error names the file that could not
// be moved. `staging` is left in place for the caller to remove.
Status CommitStagedFiles(const std::filesystem::path& staging, const std::filesystem::path& folder,
                         const std::function<bool(std::string_view name)>& replaced,
                         const std::string& backupName);

}  // namespace quorvel::compiler
