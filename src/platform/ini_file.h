// IniFile: the suite's configuration files ("[Section]" headers, "Key=Value" lines), read
// and written the way every program of the suite shares QV.INI:
// - section and key names compare without regard to ASCII case; a section name may hold
//   "/" ("OneHand/Table Manager"); the first matching section and key win;
// - a string value is returned as written: everything after the first "=" up to the line
//   end (blanks included); only the key name is trimmed;
// - an integer value is decimal, with an optional sign, blanks and tabs around it allowed:
//   " 7" reads 7; anything else ("12abc", "", "0x10", a number beyond 32 bits) gives the
//   caller's default;
// - lines that are neither a header nor a key (comments, blank lines, junk) are kept, as
//   are unknown sections and keys, a UTF-8 byte-order mark and each line's own ending;
//   writing a key changes only that key's value, or inserts one line;
// - a missing file reads as empty; a file that exists but cannot be read is an error, so
//   that a later save never replaces a file nobody could read;
// - save() writes the whole text atomically back to the file it came from.
// Values are bytes: the caller decides their encoding.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quorvel::platform {

class IniFile {
public:
    IniFile() = default;

    // Reads `path` (found case-insensitively); a missing file gives an empty IniFile that
    // saves under the given spelling.
    static Result<IniFile> load(const std::filesystem::path& path);
    static IniFile fromText(std::string_view text);

    // The value as written, or nothing when the section or key is missing.
    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key's value (an LF in the value becomes a blank; a CR is kept and reads
    // back as written). An existing key keeps
    // its spelling and everything before its "="; a new key goes after the last key of its
    // section; a new section goes at the end of the file.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);

    // The whole file as save() writes it.
    std::string text() const;
    Status save() const;

    const std::filesystem::path& path() const { return m_path; }
    void setPath(const std::filesystem::path& path) { m_path = path; }

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n" or "" (the last line of a file without one)
    };
    struct Found {
        std::size_t header = 0;   // index of the section's header line
        std::size_t end = 0;      // one past the section's last line
        std::size_t key = 0;      // index of the key's line, or `end`
        bool hasSection = false;  // the section exists
    };

    Found find(std::string_view section, std::string_view key) const;
    std::string newline() const;

    std::string m_byteOrderMark;
    std::vector<Line> m_lines;
    std::filesystem::path m_path;
};

}  // namespace quorvel::platform
