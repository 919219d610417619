// Small routines shared by every program of the suite: waiting while the window stays
// alive, reading the column-oriented text files (tabs to 8-column stops, "*" in column 8
// marks a comment, text from column 9), cutting file names apart, copying text files and
// seeding the dealer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace quorvel::state {

// Waits `ms` milliseconds on a monotonic clock while window messages run; BusyFlag is
// raised meanwhile so that game handlers return at once. Messages run at least once.
void DelayWithMessages(int ms);

// Tabs to 8-column stops; only the first 255 characters of the input are kept.
std::string ExpandTabs(std::string_view text);

// The text without leading and trailing blanks (code 32 only; tabs count as text).
std::string TrimBlanks(std::string_view text);

// A count with its noun, singular for one: "1 board", "8 boards".
std::string CountedNoun(int count, std::string_view one, std::string_view many);

// The whole number the text holds, blanks around it allowed; nothing for any other text.
std::optional<int> WholeNumber(std::string_view text);

// The name before its last "."; `result` is left as it was when the name holds no ".".
void StripExtension(std::string_view name, std::string& result);

struct SplitName {
    std::string base;       // the path without its extension, folder included
    std::string folder;     // up to and including the last ":" or "\" (or "/")
    std::string extension;  // from the first "." after the folder, dot included
};
SplitName SplitFileName(std::string_view path);

struct ClockSeeds {
    int first = 0;            // 1-32767
    int second = 0;           // 1-32767
    std::uint32_t clock = 0;  // the clock number they come from
};
struct ClockReading {
    int year, month, day, hour, minute, second, millisecond;
};
ClockSeeds DealSeedsFromClock();
ClockSeeds DealSeedsFromClock(const ClockReading& now);

// An 8-bit text file holds no NUL byte. A tournament or deal file that does is no such text
// (a file saved as UTF-16 holds one in every other byte): it is refused whole, with this
// reason, before any of its lines is read or shown in a box.
inline constexpr std::string_view kNotTextFileReason =
    "The file is not a text file of this format: it holds NUL bytes (it may have been saved "
    "as UTF-16).";

// The lines of an 8-bit text file, read one at a time. A line ends at LF, CR LF or a lone
// CR. A UTF-8 byte-order mark at the start of the file is not part of its first line, nor
// a DOS end-of-file byte (0x1A) at its very end part of its last. The file is kept as one
// text, so a file of many short lines costs no more than its size.
class TextFileReader {
public:
    // Reads the whole file (found case-insensitively); fails when it cannot be opened.
    static Result<TextFileReader> open(const std::filesystem::path& path);
    static TextFileReader fromText(std::string_view text);

    bool atEnd() const { return m_next >= m_text.size(); }
    // The last line has no line end: the file may have been cut short.
    bool cutShort() const {
        return !m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r';
    }
    // The text holds a NUL byte: it is no 8-bit text (kNotTextFileReason).
    bool holdsNulBytes() const { return m_text.find('\0') != std::string::npos; }
    // The next line, or an empty text after the end of the file.
    std::string readLine();
    // The length of the longest line and its number (from 1); 0 and 0 for an empty file.
    std::pair<std::size_t, int> longestLine() const;
    // The lines read so far: the number (from 1) of the line read last.
    int linesRead() const { return m_linesRead; }

private:
    std::string m_text;
    std::size_t m_next = 0;
    int m_linesRead = 0;
};

// The next record of a marked file: mark = column 8 (blank when the line is shorter),
// text = columns 9-127 after tab expansion. Comment lines ("*") are skipped unless the
// file ends, so a trailing comment line comes back with its mark "*".
struct MarkedRecord {
    char mark = ' ';
    std::string text;
    int line = 0;  // its line in the file, from 1
};
MarkedRecord ReadMarkedRecord(TextFileReader& file);

// Copies a text file line by line, each line ended by CR LF, after waiting `IODelay`
// milliseconds (the network peers need the pause); the copy is written atomically. Fails,
// writing nothing, when the source cannot be read or the destination written.
Status CopyTextFile(const std::filesystem::path& source, const std::filesystem::path& destination);

// A bidding-table block: one compiled table of at most 2048 rules of 20 bytes.
inline constexpr std::size_t kTableBlockSize = 40960;
using TableBlock = std::array<std::uint8_t, kTableBlockSize>;

// Table files are read in whole records of 128 bytes; a partial last record is not read.
inline constexpr std::size_t kTableRecordSize = 128;

// Reads a whole table file into `block` and clears the rest of the block. A missing file
// or one larger than the block is refused and the block left unchanged; the error text
// names the file.
Status LoadTableFile(const std::filesystem::path& path, TableBlock& block);

}  // namespace quorvel::state
