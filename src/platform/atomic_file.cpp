#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/file_paths.h"

namespace quorvel::platform {

namespace {

Error ioError(const std::filesystem::path& path, const char* what, int err) {
    return Error{err, "Cannot " + std::string(what) + " " + path.string() + ": " +
                          std::strerror(err), 0};
}

}  // namespace

Status writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    const std::filesystem::path path = findPath(requested);
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ioError(path, "write", errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return ioError(path, "write", err);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return ioError(path, "write", err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return ioError(path, "replace", err);
    }
    return success();
}

Result<std::string> readWholeFile(const std::filesystem::path& requested) {
    const std::filesystem::path path = findPath(requested);
    // A folder opens like a file and reads as empty: refuse it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return ioError(path, "read", EISDIR);
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioError(path, "open", errno ? errno : ENOENT);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return ioError(path, "read", EIO);
    return buffer.str();
}

}  // namespace quorvel::platform
