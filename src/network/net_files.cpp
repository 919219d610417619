// Message files in the shared folder: names, atomic writes, exclusive creation, reading.
#include "network/net_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "state/config.h"
#include "state/data_folders.h"

namespace quorvel::network {

namespace fs = std::filesystem;

// The seat is masked to 0-3 before indexing, so seat 6 gives the letter of seat 2.
char seatLetter(int seat) {
    return kSeatLetters[static_cast<std::size_t>(seat & 3)];
}

// A lower-case letter finds the same seat as its upper-case one; any letter not in the table gives
// -1.
int seatOfLetter(char letter) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
    const auto at = kSeatLetters.find(upper);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string hostFileName(int seat) {
    return std::string("DAD_HOST.") + seatLetter(seat);
}
std::string guestFileName(int seat) {
    return std::string("DAD_GUES.") + seatLetter(seat);
}
std::string commandFileName(int seat) {
    return std::string("DAD_CMD.") + seatLetter(seat);
}
// The sender's letter comes before the dot and the receiver's after it, so each direction between
// two seats has a file of its own.
std::string callFileName(int from, int to) {
    return std::string("DAD_BID") + seatLetter(from) + "." + seatLetter(to);
}
std::string cardFileName(int from, int to) {
    return std::string("DAD_PLY") + seatLetter(from) + "." + seatLetter(to);
}
std::string boardMessageFileName(int from, int to) {
    return std::string("DAD_MES") + seatLetter(from) + "." + seatLetter(to);
}
// Flag names carry the seat's number, masked to 0-3, where the other names carry its letter.
std::string alertFlagName(int seat) {
    return "DAD_ALT." + std::to_string(seat & 3);
}
std::string stopFlagName(int seat) {
    return "DAD_STOP." + std::to_string(seat & 3);
}
std::string sessionFileName(int seat, std::string_view extension) {
    return std::string("DAD_") + seatLetter(seat) + std::string(extension);
}

// The configured folder gets the platform's separators before the name is joined to it.
fs::path netPath(std::string_view name) {
    return fs::path(platform::toNativeSeparators(state::Config.NetworkDirectory)) /
           fs::path(std::string(name));
}

// Errors go into ec, so an unreachable folder reads as no file instead of throwing.
bool netFileExists(std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(netPath(name), ec);
}

namespace {
// The unlink used by netDeleteFile, replaceable through setNetUnlinkForTesting.
int (*unlinkNetFile)(const char*) = ::unlink;
}  // namespace

// The unlink result is ignored: success means the file is gone afterwards, so a file that was
// already absent counts as deleted.
bool netDeleteFile(std::string_view name) {
    const fs::path path = netPath(name);
    unlinkNetFile(path.c_str());
    std::error_code ec;
    return !fs::exists(path, ec);
}

// A null pointer puts ::unlink back.
void setNetUnlinkForTesting(int (*unlinkFile)(const char*)) {
    unlinkNetFile = unlinkFile != nullptr ? unlinkFile : ::unlink;
}

namespace {

// Every line, the last included, ends in CR LF, so the text ends in LF as readNetFile requires; no
// lines give empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The whole text in a temporary file of its own beside `target` (no other copy, on this
// computer or another, writes into it); its path, or nothing when it failed.
std::optional<fs::path> writeTemporary(const fs::path& target, const std::string& text) {
    auto created = platform::createSaveTemporary(target);
    if (!created) return std::nullopt;
    const auto [path, fd] = created.value();
    const int err = platform::writeAllTo(fd, text);
    // The close is checked as well as the write, and on either failure the temporary is removed so
    // nothing partial stays in the shared folder.
    if (::close(fd) != 0 || err != 0) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return path;
}

}  // namespace

// rename replaces any existing target in one step, so a reader finds the old whole file or the new
// one, never part of either.
bool writeNetFileAtomically(std::string_view name, const std::vector<std::string>& lines) {
    const fs::path target = netPath(name);
    const std::optional<fs::path> temporary = writeTemporary(target, joinLines(lines));
    if (!temporary) return false;
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return false;
    }
    return true;
}

CreateResult createNetFileExclusively(std::string_view name,
                                      const std::vector<std::string>& lines) {
    const fs::path target = netPath(name);
    const std::string text = joinLines(lines);
    if (const std::optional<fs::path> temporary = writeTemporary(target, text)) {
        // link() is atomic and refuses an existing target: the whole file or none.
        const int linked = ::link(temporary->c_str(), target.c_str());
        // errno is saved at once, as the unlink below may change it.
        const int error = errno;
        ::unlink(temporary->c_str());
        if (linked == 0) return CreateResult::Created;
        // Any other link failure falls through to the O_EXCL path.
        if (error == EEXIST) return CreateResult::Exists;
    }
    // Folders without hard links: O_EXCL still keeps a second creator out.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    // A short write counts as failure and the file is removed.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) {
        ::unlink(target.c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

// Lines end at LF with one trailing CR dropped, so CR LF and bare LF both split; text after the
// last LF is kept only with keepUnterminated. Example: "A\r\nB" gives {"A"}, or {"A", "B"} when
// kept.
std::vector<std::string> splitLines(std::string_view text, bool keepUnterminated) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (keepUnterminated) lines.emplace_back(text.substr(start));
            break;
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

NetFileText readNetFile(std::string_view name) {
    NetFileText result;
    const fs::path path = netPath(name);
    std::error_code ec;
    // A missing file returns the result with its status as constructed.
    if (!fs::exists(path, ec)) return result;
    Result<std::string> read = platform::readWholeFile(path, kMaxNetMessageBytes);
    if (!read) {
        // Reading stops at kMaxNetMessageBytes; EFBIG is reported as TooLarge, any other error as
        // Unreadable.
        result.status = read.error().code == EFBIG ? ReadStatus::TooLarge : ReadStatus::Unreadable;
        return result;
    }
    const std::string& text = read.value();
    // An empty file or one not ending in LF is taken as not yet whole and reported Incomplete,
    // with no lines.
    if (text.empty() || text.back() != '\n') {
        result.status = ReadStatus::Incomplete;
        return result;
    }
    result.status = ReadStatus::Read;
    result.lines = splitLines(text, false);
    return result;
}

// Appends one stamped line per call; binary mode writes the CR LF as is, and a log that cannot be
// opened drops the line without an error.
void logNetProblem(std::string_view text) {
    const fs::path log = fs::path(state::DataFolders.ProgramFolder) / "QVNet.Log";
    std::ofstream out(log, std::ios::app | std::ios::binary);
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32] = {};
    // The stamp is local time, seconds included.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    out << stamp << "  " << text << "\r\n";
}

}  // namespace quorvel::network
