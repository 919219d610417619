#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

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

// A temporary name starts with "." + the target's name (cut, so that long names stay
// within the file system's limit) + ".", then holds "<computer>.<pid>.<random>.tmp".
std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string().substr(0, 128) + ".";
}

// This computer's name as temporary names carry it: no dots, only what names take.
const std::string& computerName() {
    static const std::string name = [] {
        char buffer[256] = {};
        std::string text = ::gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
        text = text.substr(0, 64);
        for (char& c : text) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '-';
            if (!plain) c = '_';
        }
        return text.empty() ? std::string("localhost") : text;
    }();
    return name;
}

std::string temporaryName(const std::filesystem::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
    return temporaryPrefix(target) + computerName() + "." + std::to_string(::getpid()) + "." +
           part + ".tmp";
}

// Whether `rest` (a temporary name after its prefix) is the file of a save of this computer
// whose process has ended. Saves of other computers sharing the folder are never judged.
bool leftByEndedSave(std::string_view rest) {
    constexpr std::string_view kEnd = ".tmp";
    if (rest.size() <= kEnd.size() || rest.substr(rest.size() - kEnd.size()) != kEnd) return false;
    rest.remove_suffix(kEnd.size());
    const std::size_t hostEnd = rest.find('.');
    const std::size_t pidEnd = rest.find('.', hostEnd == std::string_view::npos ? 0 : hostEnd + 1);
    if (pidEnd == std::string_view::npos || rest.substr(0, hostEnd) != computerName()) return false;
    const std::string_view pidText = rest.substr(hostEnd + 1, pidEnd - hostEnd - 1);
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes what killed saves of `target` left beside it.
void removeLeftTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporaryPrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            leftByEndedSave(std::string_view(name).substr(prefix.size()))) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace

Result<SaveTemporary> createSaveTemporary(const std::filesystem::path& target) {
    removeLeftTemporaries(target);
    // The random part makes a clash all but impossible; O_EXCL makes it harmless.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::filesystem::path path = target.parent_path() / temporaryName(target);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return SaveTemporary{path, fd};
        if (errno != EEXIST) return ioError(target, "write", errno);
    }
    return ioError(target, "write", EEXIST);
}

int writeAllTo(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

Error fileError(const std::filesystem::path& path, std::string_view what, int err) {
    return Error{err, "Cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(err),
                 0};
}

Status writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    const std::filesystem::path shown = findPath(requested);
    const std::filesystem::path path = saveTarget(shown);
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    auto created = createSaveTemporary(path);
    if (!created) return ioError(shown, "write", created.error().code);
    const std::filesystem::path temp = created.value().path;
    const int fd = created.value().fd;
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return ioError(shown, what, err);
    };
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("write", errno);
    if (const int err = writeAllTo(fd, bytes)) return fail("write", err);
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
