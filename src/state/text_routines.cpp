/*
 * Provides the text helpers of game control: a wait that keeps the message loop running, string
 * and file-name helpers, and deal seeds taken from the clock. TextFileReader loads a whole file
 * into memory, drops a leading byte order mark and a trailing end-of-file byte, and then hands out
 * lines one at a time. ReadMarkedRecord reads lines through it by fixed columns. CopyTextFile
 * rewrites a text file with CRLF breaks through an atomic write. LoadTableFile reads a binary
 * table into a fixed block.
 */
#include "state/text_routines.h"

#include <sys/time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "platform/message_loop.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::state {

// The loop body runs at least once, even for ms of zero or less. BusyFlag is raised around each
// message pass and lowered after it, so nested waits add up. Time is measured on the monotonic
// clock.
void DelayWithMessages(int ms) {
    const std::int64_t start = platform::monotonicMilliseconds();
    do {
        ++Glob.BusyFlag;
        platform::processMessages();
        --Glob.BusyFlag;
        // A short sleep between the passes, so that a wait does not keep a core busy.
        if (platform::monotonicMilliseconds() - start < ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } while (platform::monotonicMilliseconds() - start < ms);
}

// Only the first 255 characters are used, and tab stops fall every 8 columns from column 1. For
// "ab\tc" the tab is met at column 3, so blanks = 8 - 2 = 6 and c lands in column 9.
std::string ExpandTabs(std::string_view text) {
    std::string out;
    int column = 1;
    for (const char c : text.substr(0, 255)) {
        if (c == '\t') {
            const int blanks = 8 - ((column - 1) % 8);
            out.append(static_cast<std::size_t>(blanks), ' ');
            column += blanks;
        } else {
            out.push_back(c);
            ++column;
        }
    }
    return out;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 boards".
std::string CountedNoun(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Only spaces are trimmed, not tabs; empty or all-blank text gives an empty string.
std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Spaces around the number are allowed, but any other trailing character, an empty text or an
// out-of-range value gives nullopt: " 12 " gives 12 and "12a" gives nothing. A leading '-' is
// accepted and a '+' is not.
std::optional<int> WholeNumber(std::string_view text) {
    const std::string t = TrimBlanks(text);
    int value = 0;
    const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || err != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// The text after the last dot is cut, so "a.b.txt" gives "a.b"; with no dot, result is left
// untouched.
void StripExtension(std::string_view name, std::string& result) {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) result = std::string(name.substr(0, dot));
}

// Trailing blanks are dropped, the folder runs up to and including the last ':', '\' or '/', and
// the extension starts at the name's first dot. Base keeps the folder: "C:\deals\set.old.txt"
// gives folder "C:\deals\", base "C:\deals\set" and extension ".old.txt".
SplitName SplitFileName(std::string_view path) {
    const std::size_t lastText = path.find_last_not_of(' ');
    path = lastText == std::string_view::npos ? std::string_view{} : path.substr(0, lastText + 1);
    SplitName split;
    const std::size_t slash = path.find_last_of(":\\/");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    split.folder = std::string(path.substr(0, nameStart));
    const std::size_t dot = path.find('.', nameStart);
    if (dot == std::string_view::npos) {
        split.base = std::string(path);
    } else {
        split.base = std::string(path.substr(0, dot));
        split.extension = std::string(path.substr(dot));
    }
    return split;
}

// For any valid reading the sum stays below 2^30, so it never overflows. The split gives the bits
// above 15 and the low 15 bits, so c = 40000 gives first 1 and second 7232.
ClockSeeds DealSeedsFromClock(const ClockReading& now) {
    const std::uint32_t c = static_cast<std::uint32_t>(now.day) +
                            320u * static_cast<std::uint32_t>(now.month - 1) +
                            3840u * static_cast<std::uint32_t>(now.hour) +
                            92160u * static_cast<std::uint32_t>(now.second) +
                            16588800u * static_cast<std::uint32_t>(now.minute) +
                            5529600u * static_cast<std::uint32_t>(now.year % 3) +
                            32u * static_cast<std::uint32_t>(now.millisecond % 10);
    ClockSeeds seeds;
    seeds.clock = c;
    seeds.first = static_cast<int>(c >> 15);
    seeds.second = static_cast<int>(c & 32767u);
    // A zero half is replaced by a fixed nonzero value, so neither seed is ever 0.
    if (seeds.first == 0) seeds.first = 4321;
    if (seeds.second == 0) seeds.second = 8765;
    return seeds;
}

ClockSeeds DealSeedsFromClock() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm local{};
    localtime_r(&tv.tv_sec, &local);
    // tm_year and tm_mon are shifted to the calendar year and a 1-based month, the form the
    // overload expects, and milliseconds come from the microseconds.
    return DealSeedsFromClock(ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, local.tm_sec,
                                           static_cast<int>(tv.tv_usec / 1000)});
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// DOS editors and programs end a text file with this byte; it is not part of the text.
constexpr char kEndOfFileByte = '\x1A';

// The end of the line starting at `start` and the start of the next one.
std::pair<std::size_t, std::size_t> lineEnd(std::string_view text, std::size_t start) {
    // A line ends at CR or LF, or at the end of the text for a last line without a break. Next
    // skips one CR, one LF or one CRLF, so "\r\n" is one break but "\n\r" is two.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    return {end, next};
}

}  // namespace

// Only one mark at the start and one end-of-file byte at the very end are removed.
TextFileReader TextFileReader::fromText(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.ends_with(kEndOfFileByte)) text.remove_suffix(1);
    TextFileReader reader;
    reader.m_text = std::string(text);
    return reader;
}

Result<TextFileReader> TextFileReader::open(const std::filesystem::path& path) {
    auto contents = platform::readWholeFile(path);
    if (!contents) return contents.error();
    return fromText(contents.value());
}

// At the end an empty string is returned, the same as for an empty line, so callers must test
// atEnd(). m_linesRead counts the lines handed out.
std::string TextFileReader::readLine() {
    if (atEnd()) return {};
    const auto [end, next] = lineEnd(m_text, m_next);
    std::string line = m_text.substr(m_next, end - m_next);
    m_next = next;
    ++m_linesRead;
    return line;
}

// Gives the length and 1-based number of the longest line, or {0, 0} for empty text; on a tie the
// earlier line is kept because the comparison is strict.
std::pair<std::size_t, int> TextFileReader::longestLine() const {
    std::pair<std::size_t, int> longest{0, 0};
    int number = 0;
    for (std::size_t start = 0; start < m_text.size();) {
        const auto [end, next] = lineEnd(m_text, start);
        ++number;
        if (end - start > longest.first) longest = {end - start, number};
        start = next;
    }
    return longest;
}

// After tab expansion the mark is column 8 (index 7) and the text is at most 119 characters from
// column 9. Lines marked '*' are skipped unless they are the last one, and record.line is the
// number of the line returned.
MarkedRecord ReadMarkedRecord(TextFileReader& file) {
    MarkedRecord record;
    while (true) {
        const std::string line = ExpandTabs(file.readLine());
        record.mark = line.size() >= 8 ? line[7] : ' ';
        record.text = line.size() > 8 ? line.substr(8, 119) : std::string{};
        record.line = file.linesRead();
        if (record.mark != '*' || file.atEnd()) return record;
    }
}

// The whole source is read before the IODelay wait. Every line, the last included, is written back
// with CRLF, so the copy has no mark or end-of-file byte and always ends in a break.
Status CopyTextFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
    auto reader = TextFileReader::open(source);
    if (!reader) return reader.error();
    DelayWithMessages(Config.IODelay);
    std::string copy;
    while (!reader.value().atEnd()) {
        copy += reader.value().readLine();
        copy += "\r\n";
    }
    return platform::writeFileAtomically(destination, copy);
}

Status LoadTableFile(const std::filesystem::path& requested, TableBlock& block) {
    // The message names the requested path, not the one findPath resolved; the codes used are 9
    // for a missing file and 7 for a format error.
    const std::filesystem::path path = platform::findPath(requested);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{9, "Error: " + requested.string() + "  file not found.", 0};
    // One byte more than the block is read, so a larger file shows up as size > kTableBlockSize.
    std::array<std::uint8_t, kTableBlockSize + 1> buffer{};
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const std::size_t size = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return Error{7, "Error: " + requested.string() + "  file format error.", 0};
    if (size > kTableBlockSize) {
        return Error{7,
                     "Error: " + requested.string() + "  file format error. (larger than " +
                         std::to_string(kTableBlockSize) + " bytes)",
                     0};
    }
    // Whole 128-byte records only; the rest of the block is cleared, so that nothing of a
    // table loaded earlier is left behind the new one.
    const std::size_t whole = size - size % kTableRecordSize;
    // With 300 bytes read, whole is 256: two records are copied and the last 44 bytes are dropped.
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(whole), block.begin());
    std::fill(block.begin() + static_cast<std::ptrdiff_t>(whole), block.end(), std::uint8_t{0});
    return success();
}

}  // namespace quorvel::state
