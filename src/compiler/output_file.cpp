/*
 * Implements the output layer: a process-wide fault hook that is consulted before each file
 * operation, the whole-file writer and LogFile. writeCanonicalFile creates a temporary beside the
 * target, then writes, fsyncs, closes and renames it over the target. After that it deletes case
 * variants of the name in the folder, and on any failure it unlinks the temporary. LogFile keeps
 * every line in memory even when it has no file, and remembers the first write error so that close
 * can report it.
 */
#include "compiler/output_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/file_paths.h"

namespace quorvel::compiler {

namespace {

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

void removeOtherSpellings(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // Errors opening the folder go into ec, and the folder is then simply not cleaned. An injected
    // Remove fault skips just that one entry.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string other = entry.path().filename().string();
        if (other != name && platform::sameNameIgnoringCase(other, name) &&
            injectedFault(FileOp::Remove, entry.path()) == 0) {
            fs::remove(entry.path(), ec);
        }
    }
}

}  // namespace

FaultHook setFaultHook(FaultHook hook) {
    // The current hook is moved out before the new one is installed, so the caller can restore it
    // later.
    FaultHook previous = std::move(faultHook());
    faultHook() = std::move(hook);
    return previous;
}

int injectedFault(FileOp op, const fs::path& path) {
    const FaultHook& hook = faultHook();
    return hook ? hook(op, path) : 0;
}

std::string writeFailureText(int err) {
    return err == ENOSPC || err == EDQUOT ? "Disk is full." : "File write error.";
}

Error writeError(const WriteFailure& failure, const std::string& name) {
    return Error{failure.err,
                 failure.atOpen ? "Could not open the file " + name : writeFailureText(failure.err),
                 0};
}

std::optional<WriteFailure> writeCanonicalFile(const fs::path& folder, const std::string& name,
                                               std::string_view bytes) {
    const fs::path target = folder / name;
    if (const int err = injectedFault(FileOp::Create, target)) return WriteFailure{true, err};
    auto created = platform::createSaveTemporary(target);
    if (!created) return WriteFailure{true, created.error().code};
    const fs::path temp = created.value().path;
    const int fd = created.value().fd;

    int err = injectedFault(FileOp::Write, target);
    if (err == 0) err = platform::writeAllTo(fd, bytes);
    // Each step runs only while err is still 0, so the first failure is the one reported. close
    // runs even after a failed write, so the descriptor is always released.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) err = injectedFault(FileOp::Rename, target);
    // On POSIX, rename replaces an existing target in a single step, so readers see either the old
    // file or the complete new one.
    if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return WriteFailure{false, err};
    }
    // Other spellings are removed only after a successful rename, so a failed write leaves them in
    // place.
    removeOtherSpellings(folder, name);
    return std::nullopt;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

Result<LogFile> LogFile::open(const fs::path& path, const char* mode, const char* what) {
    if (const int err = injectedFault(FileOp::Create, path)) {
        return platform::fileError(path, what, err);
    }
    LogFile log;
    log.m_file.reset(std::fopen(path.c_str(), mode));
    if (!log.m_file) {
        const int err = errno;
        return platform::fileError(path, what, err);
    }
    log.m_path = path;
    return log;
}

Result<LogFile> LogFile::create(const fs::path& path) {
    return open(path, "wb", "create");
}

Result<LogFile> LogFile::append(const fs::path& path) {
    return open(path, "ab", "write");
}

LogFile LogFile::inMemory() {
    return LogFile{};
}

void LogFile::line(std::string_view text) {
    m_text.append(text);
    m_text.append("\r\n");
    // The line is stored in m_text before this check, so in-memory logs and logs that have already
    // failed still collect every line. After the first error, nothing more goes to the file.
    if (!m_file || m_err != 0) return;
    if (const int err = injectedFault(FileOp::Write, m_path)) {
        m_err = err;
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), m_file.get()) != text.size() ||
        std::fwrite("\r\n", 1, 2, m_file.get()) != 2) {
        m_err = errno != 0 ? errno : EIO;
    }
}

Status LogFile::close() {
    if (m_file) {
        // release hands the FILE to fclose directly, so the Closer does not close it a second
        // time. A close error is recorded only when no earlier write failed.
        if (std::fclose(m_file.release()) != 0 && m_err == 0) m_err = errno != 0 ? errno : EIO;
    }
    if (m_err != 0) {
        return platform::fileError(m_path, "write", m_err);
    }
    return success();
}

}  // namespace quorvel::compiler
