/*
 * Parses a configuration file into lines, each keeping its own ending, and writes it back byte for
 * byte. fromText splits the text and load adds the path. find locates a section's range and a key
 * within it, and readValue, the typed readers and writeString all build on it. text() joins the
 * lines again for save(), which hands them to writeFileAtomically.
 */
#include "platform/ini_file.h"

#include <charconv>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_paths.h"

namespace quorvel::platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The name of a "[Section]" header line.
std::optional<std::string_view> headerName(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after "]" is ignored: "[Main] ; note" names "Main", and "[]" names an empty section.
    return trimmed(t.substr(1, close - 1));
}

// The key of a "Key=Value" line; comments (";" or "#" first) and lines without "=" have
// none.
std::optional<std::string_view> keyName(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') {
        return std::nullopt;
    }
    // The "=" is sought in the untrimmed line, and only the part before it is trimmed: " Size = 7"
    // has the key "Size" and the value " 7".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(0, equals));
}

// Lines end at LF only, so a CR inside a value is kept as it is; an LF cannot be, and
// becomes a blank.
std::string withoutLineBreaks(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n') c = ' ';
    }
    return out;
}

// A line whose text ends in CR needs CR LF after it: the reader takes one CR before the
// LF as the line's ending, and the value's own CR before it stays.
std::string endingAfter(std::string_view text, std::string ending) {
    if (ending == "\n" && !text.empty() && text.back() == '\r') return "\r\n";
    return ending;
}

}  // namespace

IniFile IniFile::fromText(std::string_view text) {
    IniFile ini;
    // A leading byte-order mark is stored apart, so text() puts it back and no line starts with
    // it.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        ini.m_byteOrderMark = std::string(kByteOrderMark);
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t start = 0;
    // An empty text gives no lines, and a final LF gives no empty last line: "a\r\nb" becomes "a"
    // with the ending CR LF and "b" with none.
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        Line line;
        if (lf == std::string_view::npos) {
            line.text = std::string(text.substr(start));
            start = text.size();
        } else {
            std::size_t end = lf;
            // Only one CR before the LF goes to the ending: "x\r\r\n" keeps "x\r" as the line's
            // text.
            if (end > start && text[end - 1] == '\r') --end;
            line.text = std::string(text.substr(start, end - start));
            line.ending = std::string(text.substr(end, lf + 1 - end));
            start = lf + 1;
        }
        ini.m_lines.push_back(std::move(line));
    }
    return ini;
}

Result<IniFile> IniFile::load(const std::filesystem::path& requested) {
    const std::filesystem::path path = findPath(requested);
    std::error_code ec;
    // When nothing matches, findPath has returned the requested spelling, so the empty file is
    // later saved under that name; an error while testing existence also counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        IniFile empty;
        empty.m_path = path;
        return empty;
    }
    auto contents = readWholeFile(path);
    if (!contents) return contents.error();
    IniFile ini = fromText(contents.value());
    ini.m_path = path;
    return ini;
}

IniFile::Found IniFile::find(std::string_view section, std::string_view key) const {
    Found found;
    std::size_t i = 0;
    for (; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i].text);
        if (name && sameNameIgnoringCase(*name, section)) break;
    }
    if (i == m_lines.size()) {
        // No section: all three indices equal the line count, so key == end reports the key as
        // missing.
        found.header = found.end = found.key = m_lines.size();
        return found;
    }
    found.hasSection = true;
    found.header = i;
    found.end = i + 1;
    while (found.end < m_lines.size() && !headerName(m_lines[found.end].text)) ++found.end;
    found.key = found.end;
    for (std::size_t k = i + 1; k < found.end; ++k) {
        const auto name = keyName(m_lines[k].text);
        if (name && sameNameIgnoringCase(*name, key)) {
            found.key = k;
            break;
        }
    }
    return found;
}

std::optional<std::string> IniFile::readValue(std::string_view section,
                                              std::string_view key) const {
    const Found found = find(section, key);
    if (found.key == found.end) return std::nullopt;
    const std::string& line = m_lines[found.key].text;
    // keyName required an "=", so the find here succeeds; the value keeps its leading blanks.
    return line.substr(line.find('=') + 1);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = readValue(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = readValue(section, key);
    if (!value) return defaultValue;
    std::string_view text = trimmed(*value);
    // std::from_chars rejects a leading "+", so one is removed first, and "+-5" still fails; an
    // overflow reports result_out_of_range and gives the default, as does "12abc" through the
    // end-pointer check.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size()) return defaultValue;
    return number;
}

// The first line ending found in the file is reused; a file with none, or with no lines, gets CR
// LF.
std::string IniFile::newline() const {
    for (const Line& line : m_lines) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\r\n";
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string clean = withoutLineBreaks(value);
    const Found found = find(section, key);
    if (found.key != found.end) {
        std::string& line = m_lines[found.key].text;
        // find only reports lines holding "=", so `equals` lands just past the first one;
        // everything before it, the key's spelling and blanks included, is kept.
        const std::size_t equals = line.find('=') + 1;
        // A value written back as it was read leaves its line byte for byte, bare CR and all.
        if (std::string_view(line).substr(equals) == value) return;
        line = line.substr(0, equals) + clean;
        // A new value ending in CR turns an LF ending into CR LF so that the CR reads back; an
        // empty ending stays empty.
        m_lines[found.key].ending = endingAfter(line, m_lines[found.key].ending);
        return;
    }
    const std::string eol = newline();
    const std::string keyText = std::string(key) + "=" + clean;
    const Line keyLine{keyText, endingAfter(keyText, eol)};
    // The last line gets an ending before anything is appended, so the new lines do not run on
    // from it; this also gives the line at `at - 1` below an ending when it is the file's last.
    if (!m_lines.empty() && m_lines.back().ending.empty()) {
        m_lines.back().ending = endingAfter(m_lines.back().text, eol);
    }
    if (!found.hasSection) {
        if (!m_lines.empty() && !trimmed(m_lines.back().text).empty()) {
            m_lines.push_back({"", eol});
        }
        m_lines.push_back({"[" + std::string(section) + "]", eol});
        m_lines.push_back(keyLine);
        return;
    }
    // After the section's last key, or right after its header, with that line's ending.
    std::size_t at = found.header + 1;
    for (std::size_t k = found.header + 1; k < found.end; ++k) {
        // Comments and blank lines after the section's last key stay after the inserted key.
        if (keyName(m_lines[k].text)) at = k + 1;
    }
    const Line insert{keyLine.text, endingAfter(keyLine.text, m_lines[at - 1].ending)};
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), insert);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

std::string IniFile::text() const {
    std::string out = m_byteOrderMark;
    for (const Line& line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

Status IniFile::save() const {
    // An IniFile made by fromText has no path until setPath gives it one.
    if (m_path.empty()) return Error{EINVAL, "The settings have no file to be saved to.", 0};
    return writeFileAtomically(m_path, text());
}

}  // namespace quorvel::platform
