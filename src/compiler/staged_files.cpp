// Staging, the commit, and the recovery of a killed generation. Every file step goes
// through the fault hook, so that tests can fail or kill a generation at any one of them.
#include "compiler/staged_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "compiler/output_file.h"
#include "compiler/system_files.h"
#include "platform/file_paths.h"

namespace quorvel::compiler {

namespace {

constexpr const char* kManifest = ".manifest";

// One file step each: 0 or the errno.
int renameFile(const fs::path& from, const fs::path& to) {
    if (const int err = injectedFault(FileOp::Rename, to)) return err;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int removeFile(const fs::path& path) {
    if (const int err = injectedFault(FileOp::Remove, path)) return err;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int removeFolder(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return 0;
    if (const int err = injectedFault(FileOp::Remove, path)) return err;
    fs::remove_all(path, ec);
    return ec ? ec.value() : 0;
}

int makeFolder(const fs::path& path) {
    if (const int err = injectedFault(FileOp::MakeFolder, path)) return err;
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST ? 0 : errno;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The regular files of a folder, sorted, the manifest left out.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != kManifest && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names the manifest of a commit or undo folder lists; nothing when it has none.
std::optional<std::vector<std::string>> readManifest(const fs::path& folder) {
    std::ifstream in(folder / kManifest, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct Failure {
    int err = 0;
    std::string name;
};

// After the commit: the old files go to the backup, the new ones in, then the work
// folders. Each step can be repeated, so a kill anywhere is finished by running it again:
// a file the manifest lists that the commit folder no longer holds is already in place.
std::optional<Failure> finishCommit(const StagedSet& set, const std::vector<std::string>& names) {
    const fs::path commit = set.stage("commit");
    const fs::path backup = set.stage("old");
    if (const int err = makeFolder(backup)) return Failure{err, backup.filename().string()};
    std::error_code ec;
    std::vector<std::string> old;
    for (const auto& entry : fs::directory_iterator(set.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !set.replaces(name)) continue;
        if (listed(names, name) && !present(commit / name)) continue;  // new, in place
        old.push_back(name);
    }
    for (const std::string& name : old) {
        if (const int err = renameFile(set.folder / name, backup / name)) return Failure{err, name};
    }
    for (const std::string& name : names) {
        if (!present(commit / name)) continue;
        if (const int err = renameFile(commit / name, set.folder / name)) return Failure{err, name};
    }
    if (const int err = removeFolder(backup)) return Failure{err, backup.filename().string()};
    if (const int err = removeFile(commit / kManifest)) return Failure{err, kManifest};
    if (const int err = removeFolder(commit)) return Failure{err, commit.filename().string()};
    return std::nullopt;
}

// A commit given up: the new files go back to the undo folder, the old ones back from the
// backup. A file the manifest lists that is in the folder but not in the undo folder is a
// new one put in place (the old one of that name went to the backup first).
std::optional<Failure> undoCommit(const StagedSet& set, const std::vector<std::string>& names) {
    const fs::path undo = set.stage("undo");
    const fs::path backup = set.stage("old");
    for (const std::string& name : names) {
        if (!present(set.folder / name) || present(undo / name)) continue;
        if (const int err = renameFile(set.folder / name, undo / name)) return Failure{err, name};
    }
    for (const std::string& name : filesIn(backup)) {
        if (const int err = renameFile(backup / name, set.folder / name)) return Failure{err, name};
    }
    if (const int err = removeFolder(backup)) return Failure{err, backup.filename().string()};
    if (const int err = removeFile(undo / kManifest)) return Failure{err, kManifest};
    if (const int err = removeFolder(undo)) return Failure{err, undo.filename().string()};
    return std::nullopt;
}

// The set a work folder's name belongs to, and its step: ".syk-<code>-<step>" or
// ".rimo-<step>".
struct WorkFolder {
    StagedSet set;
    std::string step;
};
std::optional<WorkFolder> workFolder(const fs::path& folder, const std::string& name) {
    const auto dash = name.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    WorkFolder w;
    w.step = name.substr(dash + 1);
    if (w.step != "new" && w.step != "commit" && w.step != "undo" && w.step != "old") {
        return std::nullopt;
    }
    w.set.folder = folder;
    if (name == ".rimo-" + w.step) {
        w.set.kind = StagedKind::Tables;
        w.set.code = "USR";
        return w;
    }
    if (name.rfind(".syk-", 0) != 0 || dash <= 5) return std::nullopt;
    auto code = NormaliseSystemCode(name.substr(5, dash - 5));
    if (!code || code.value() != name.substr(5, dash - 5)) return std::nullopt;
    w.set.kind = StagedKind::System;
    w.set.code = code.value();
    return w;
}

std::string setName(const StagedSet& set) {
    return set.kind == StagedKind::Tables ? "the user tables" : "system " + set.code;
}

// One set's leftovers; a line saying what was done, or nothing. A commit or undo folder
// without its manifest has reached its last step: it only goes.
std::string recoverSet(const StagedSet& set) {
    struct Leftover {
        const char* step;
        std::optional<Failure> (*finish)(const StagedSet&, const std::vector<std::string>&);
        const char* whose;
        const char* done;
    };
    static constexpr Leftover kLeftovers[] = {
        {"commit", finishCommit, "The new files of ", " were moved in."},
        {"undo", undoCommit, "The earlier files of ", " were put back."},
    };
    std::string done;
    for (const Leftover& l : kLeftovers) {
        const fs::path work = set.stage(l.step);
        if (!present(work)) continue;
        const auto names = readManifest(work);
        std::optional<Failure> failed;
        if (names) {
            failed = l.finish(set, *names);
        } else {
            removeFolder(set.stage("old"));
            removeFolder(work);
        }
        done = l.whose + setName(set) +
               (failed ? " could not all be moved (" + failed->name + ": " +
                             std::strerror(failed->err) + ")."
                       : std::string(l.done));
        break;
    }
    const fs::path staging = set.stage("new");
    if (present(staging) && removeFolder(staging) == 0 && done.empty()) {
        done = "The unfinished files of " + setName(set) + " were thrown away.";
    }
    return done;
}

}  // namespace

bool StagedSet::replaces(std::string_view name) const {
    if (!isSystemFileOf(name, code)) return false;
    return kind == StagedKind::System ||
           (name.size() == 12 && platform::sameNameIgnoringCase(name.substr(0, 6), "BIDTBL"));
}

fs::path StagedSet::stage(std::string_view step) const {
    const std::string prefix = kind == StagedKind::Tables ? ".rimo-" : ".syk-" + code + "-";
    return folder / (prefix + std::string(step));
}

Result<fs::path> MakeStagingFolder(const StagedSet& set) {
    const fs::path staging = set.stage("new");
    int err = removeFolder(staging);
    if (err == 0) err = makeFolder(staging);
    if (err != 0) return Error{err, "Could not create the folder " + staging.string(), 0};
    return staging;
}

Status CommitStagedFiles(const StagedSet& set) {
    const fs::path staging = set.stage("new");
    const fs::path commit = set.stage("commit");
    const std::vector<std::string> names = filesIn(staging);
    std::string manifest;
    for (const std::string& name : names) manifest += name + "\r\n";
    if (const auto failure = writeCanonicalFile(staging, kManifest, manifest)) {
        return Error{failure->err, "Could not write the file " + (staging / kManifest).string(), 0};
    }
    // The commit: from here the new system counts as whole.
    if (const int err = renameFile(staging, commit)) {
        return Error{err, "Could not move the folder " + staging.string(), 0};
    }
    const auto failed = finishCommit(set, names);
    if (!failed) return success();
    const std::string text = "Could not move the file " + failed->name + " into " +
                             set.folder.string() + ": " + std::strerror(failed->err);
    if (renameFile(commit, set.stage("undo")) != 0) {
        return Error{failed->err, text + " (the move is finished at the next start)", 0};
    }
    if (const auto back = undoCommit(set, names)) {
        return Error{failed->err, text + " (the earlier files are put back at the next start)", 0};
    }
    return Error{failed->err, text, 0};
}

std::string NotKeptLine(const StagedSet& set) {
    if (present(set.stage("commit"))) return {};
    if (set.kind == StagedKind::Tables) {
        return "None of these tables was kept: " + folderText(set.folder) +
               " keeps its earlier tables.";
    }
    return "None of these files was kept: " + folderText(set.folder) +
           " keeps the earlier files of system " + set.code + ".";
}

std::string RecoverStagedFiles(const fs::path& folder) {
    std::map<std::string, StagedSet> sets;  // by the prefix of their work folders
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_directory(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (const auto w = workFolder(folder, name)) {
            sets.emplace(w->set.stage("").filename().string(), w->set);
        }
    }
    std::string done;
    for (const auto& [prefix, set] : sets) {
        const std::string line = recoverSet(set);
        if (!line.empty()) done += line + "\n";
    }
    return done;
}

std::optional<GenerationLock> GenerationLock::take(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return GenerationLock(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return std::nullopt;
    }
    return GenerationLock(fd);
}

GenerationLock::~GenerationLock() {
    if (m_fd >= 0) ::close(m_fd);
}

std::string RecoverStagedFilesIfIdle(const fs::path& folder) {
    const auto lock = GenerationLock::take(folder);
    if (!lock) return {};
    return RecoverStagedFiles(folder);
}

bool RecoverStagedFilesWhenIdle(const fs::path& folder, std::chrono::milliseconds limit,
                                const std::function<void()>& whileWaiting) {
    constexpr auto kLook = std::chrono::milliseconds(50);
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const auto lock = GenerationLock::take(folder)) {
            (void)RecoverStagedFiles(folder);
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(kLook);
    }
}

}  // namespace quorvel::compiler
