// A generation writes the files of a new system into a staging folder beside the old
// system's files and moves them in only when every step succeeded. The move itself is
// made safe against a kill at any point by one atomic step, the commit: the staging
// folder, with a manifest of the new files written last, is renamed to its commit name.
// - Killed before the commit: the old system is whole; the staging folder is thrown away.
// - Killed after it: the commit folder says the new system is whole and which files it
//   has; whoever comes next (any program that reads the folder, the next generation)
//   finishes moving it in.
// - A move that fails (not a kill) renames the commit folder to its undo name, and the
//   old files go back; a kill during that is finished the same way.
// The manager stages a whole system in bidsys/, the user generator its tables in the
// target folder. A generation holds the folder's lock for its whole run, so that another
// program starting meanwhile leaves its staging folders alone.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::compiler {

// The files a generation replaces in its folder: every file of a system code, or only
// its bidding tables (the user generator's folder holds the user's other files).
enum class StagedKind { System, Tables };

struct StagedSet {
    std::filesystem::path folder;  // where the system's files live
    StagedKind kind = StagedKind::System;
    std::string code;  // the system code, the files' extension

    // Whether `name` (a file of `folder`) is one of the files the set replaces.
    bool replaces(std::string_view name) const;
    // The set's work folders: ".syk-<code>-new" and so on, ".rimo-new" for the tables.
    std::filesystem::path stage(std::string_view step) const;
};

// A fresh empty staging folder (an old one of that name is removed first). The error
// holds the errno and the text "Could not create the folder <path>".
Result<std::filesystem::path> MakeStagingFolder(const StagedSet& set);

// Moves every file of the staging folder into the folder in place of the files the set
// replaces. On a failure everything goes back as it was and the error names the file
// that could not be moved.
Status CommitStagedFiles(const StagedSet& set);

// The generation log's last line when the new files it named as created were thrown away:
// the folder keeps its earlier ones. Empty when a commit that failed is left for the next
// start to finish: its files are kept.
std::string NotKeptLine(const StagedSet& set);

// Finishes or undoes what killed generations left in `folder`: a commit is finished, an
// undo completed, staging folders thrown away. Returns what was done, one line a set
// (empty when there was nothing); a step that fails leaves the rest for the next time.
std::string RecoverStagedFiles(const std::filesystem::path& folder);

// The lock a generation holds on its folder (released when the object goes, or when the
// process ends however it ends).
class GenerationLock {
public:
    // Takes the lock without waiting; nothing when another process holds it. A folder
    // that cannot be locked at all (a file system without locks) is taken as free.
    static std::optional<GenerationLock> take(const std::filesystem::path& folder);
    GenerationLock(GenerationLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    GenerationLock& operator=(GenerationLock&&) = delete;
    ~GenerationLock();

private:
    explicit GenerationLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// At a program's start: recovers `folder` (RecoverStagedFiles) unless a generation is
// running there.
std::string RecoverStagedFilesIfIdle(const std::filesystem::path& folder);

// Before a program reads a system from `folder`: waits until no generation holds the
// folder's lock, for at most `limit`, then recovers the folder (RecoverStagedFiles), so
// that the system is read whole. `whileWaiting` runs before each new look at the lock
// (about every 50 ms; never when the lock is free at once): it shows why the program waits
// and lets the window messages run. False when the limit passed with the lock still held
// (nothing recovered).
bool RecoverStagedFilesWhenIdle(const std::filesystem::path& folder,
                                std::chrono::milliseconds limit,
                                const std::function<void()>& whileWaiting);

}  // namespace quorvel::compiler
