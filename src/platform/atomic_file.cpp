#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <unistd.h>

#include "platform/file_paths.h"

namespace quorvel::platform {

namespace {

Error ioError(const std::filesystem::path& path, const char* what, int err) {
    return fileError(path, what, err);
}

int (*syncFile)(int) = ::fsync;

// The file a save replaces: a symbolic link is written through to its target, so that a
// linked settings file stays a link.
std::filesystem::path saveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) {
        // A dangling link: its target is created where the link points.
        std::filesystem::path pointed = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        return pointed.is_absolute() ? pointed : path.parent_path() / pointed;
    }
    return target;
}

// Flushes the folder so that the rename itself survives a crash.
void flushFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

Error fileError(const std::filesystem::path& path, std::string_view what, int err) {
    return Error{err, "Cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(err),
                 0};
}

Status writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    const std::filesystem::path shown = findPath(requested);
    const std::filesystem::path path = saveTarget(shown);
    const std::filesystem::path temp = path.string() + ".tmp";
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ioError(shown, "write", errno);
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return ioError(shown, what, err);
    };
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("write", errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (syncFile(fd) != 0) return fail("write", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return ioError(shown, "write", err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return ioError(shown, "replace", err);
    }
    flushFolder(path);
    return success();
}

void setFileSyncForTesting(int (*sync)(int)) {
    syncFile = sync != nullptr ? sync : ::fsync;
}

Result<std::string> readWholeFile(const std::filesystem::path& requested,
                                  std::uintmax_t maxBytes) {
    const std::filesystem::path path = findPath(requested);
    // A folder opens like a file and reads as empty: refuse it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return ioError(path, "read", EISDIR);
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioError(path, "open", errno ? errno : ENOENT);
    // The size is checked on what is read, not on what the folder says: a pipe or a
    // growing file has no size worth trusting.
    std::string contents;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (contents.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
            return ioError(path, "read", EFBIG);
        }
        contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return ioError(path, "read", EIO);
    return contents;
}

}  // namespace quorvel::platform
