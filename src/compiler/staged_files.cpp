#include "compiler/staged_files.h"

#include <cerrno>
#include <vector>

#include "compiler/output_file.h"

namespace quorvel::compiler {

namespace {

// Renames `from` to `to` unless the fault hook fails it; returns 0 or the errno.
int moveFile(const fs::path& from, const fs::path& to) {
    if (const int err = injectedFault(FileOp::Rename, to)) return err;
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? ec.value() : 0;
}

}  // namespace

Result<fs::path> MakeStagingFolder(const fs::path& folder, const std::string& name) {
    const fs::path staging = folder / name;
    std::error_code ec;
    fs::remove_all(staging, ec);
    ec.clear();
    if (injectedFault(FileOp::MakeFolder, staging) != 0 || !fs::create_directory(staging, ec)) {
        return Error{ec ? ec.value() : EACCES, "Could not create the folder " + staging.string(),
                     0};
    }
    return staging;
}

Status CommitStagedFiles(const fs::path& staging, const fs::path& folder,
                         const std::function<bool(std::string_view)>& replaced,
                         const std::string& backupName) {
    std::error_code ec;
    auto backup = MakeStagingFolder(folder, backupName);
    if (!backup) return backup.error();
    std::vector<std::string> moved;   // old files now in the backup
    std::vector<std::string> placed;  // new files now in the folder
    int err = 0;
    std::string failedName;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !replaced(name)) continue;
        if ((err = moveFile(entry.path(), backup.value() / name)) != 0) {
            failedName = name;
            break;
        }
        moved.push_back(name);
    }
    if (err == 0) {
        for (const auto& entry : fs::directory_iterator(staging, ec)) {
            const std::string name = entry.path().filename().string();
            if ((err = moveFile(entry.path(), folder / name)) != 0) {
                failedName = name;
                break;
            }
            placed.push_back(name);
        }
    }
    if (err != 0) {
        for (const std::string& name : placed) fs::rename(folder / name, staging / name, ec);
        for (const std::string& name : moved) fs::rename(backup.value() / name, folder / name, ec);
    }
    fs::remove_all(backup.value(), ec);
    if (err != 0) {
        return Error{err, "Could not move the file " + failedName + " into " + folder.string(), 0};
    }
    return success();
}

}  // namespace quorvel::compiler
