// Saving a file so that a failed or interrupted write leaves the old file whole: the new
// contents go to a temporary file of this save's own beside the target, are flushed and
// checked, then renamed over the target and the folder flushed. Programs saving one file
// at once (all of them write QV.INI) each rename a whole file of their own, so the last
// rename wins whole. The new file keeps the old one's permissions, and a symbolic link is
// written through to its target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/result.h"

namespace quorvel::platform {

// The error of a failed operation on a file: "Cannot <what> <file>: <the system's reason>",
// with the error number as its code. Every save and open reports in this one form.
Error fileError(const std::filesystem::path& path, std::string_view what, int err);

// Writes `bytes` as the whole new contents of `path` (found case-insensitively when it
// exists). The error message names the file and the reason.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A temporary file of one save beside `target`: a name no other save uses (this computer's
// name, the process id and a random part), created exclusively. The temporary files of
// `target` that killed saves of this computer left behind are removed first; those of
// saves still running, here or on another computer, are left alone. The error names
// `target`.
struct SaveTemporary {
    std::filesystem::path path;
    int fd = -1;
};
Result<SaveTemporary> createSaveTemporary(const std::filesystem::path& target);

// Writes all of `bytes` to `fd`, again after an interrupted write: 0, or the errno of the
// write that failed (EIO for one that wrote nothing).
int writeAllTo(int fd, std::string_view bytes);

// Tests put a failing flush in place of fsync (nullptr restores it).
void setFileSyncForTesting(int (*sync)(int));

// Reads a whole file (found case-insensitively). The error message names the file. A file
// of more than `maxBytes` is not read: the error's code is then EFBIG.
Result<std::string> readWholeFile(const std::filesystem::path& path,
                                  std::uintmax_t maxBytes = UINTMAX_MAX);

}  // namespace quorvel::platform
