// Reading the session menu files and the first lines of the tournaments' results logs.
#include "game/session_menus.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "state/messages.h"
#include "state/text_routines.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;

// Both index Texts.MessageTexts: menuListLines puts kPlayedOut before the status of a tournament
// whose log mark is " " and kResults before the status of one marked "!".
constexpr int kPlayedOut = 217;
constexpr int kResults = 218;

// Returns the 1-based columns first..last of a record whose text begins at column 9, so
// columns(text, 9, 80) is text.substr(0, 72); a first column past the text's end gives an empty
// string, and a range running past the end is shortened by substr.
std::string columns(const std::string& text, std::size_t first, std::size_t last) {
    // `text` starts at column 9.
    if (first - 9 >= text.size()) return {};
    return text.substr(first - 9, last - first + 1);
}

// Only trailing blanks and carriage returns go; leading blanks stay.
std::string trimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

// A missing record and a '*'-marked record both give nothing, so callers treat a file that ends in
// comment lines as one that ends early.
std::optional<state::MarkedRecord> nextRecord(state::TextFileReader& file) {
    if (file.atEnd()) return std::nullopt;
    state::MarkedRecord record = state::ReadMarkedRecord(file);
    if (record.mark == '*') return std::nullopt;  // only comment lines were left
    return record;
}

// The entry count of record 2: a number of at least 1 from column 9 (a count above 99 is
// taken whole; only 99 entries are read).
std::optional<int> entryCount(const std::string& text) {
    // At most four characters (columns 9-12), trimmed, so "  12" reads as 12.
    const std::string digits = state::TrimBlanks(columns(text, 9, 12));
    // A sign, an inner blank or any other non-digit rejects the count, as does "0" below.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
    const int count = std::stoi(digits);
    if (count < 1) return std::nullopt;
    return count;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Only the title, the count and the first entry's name are read: the first entry's extension is
// what FindMenuFiles matches against the kind. Status 1 when the file cannot be opened, 2 when any
// of the three records is missing or the count is invalid.
MenuHeader ReadMenuHeader(const std::string& path) {
    MenuHeader header;
    Result<state::TextFileReader> opened = state::TextFileReader::open(path);
    if (!opened) {
        header.status = 1;
        return header;
    }
    const auto title = nextRecord(opened.value());
    const auto count = nextRecord(opened.value());
    const auto first = nextRecord(opened.value());
    if (!title || !count || !first || !entryCount(count->text)) {
        header.status = 2;
        return header;
    }
    header.title = trimmedRight(columns(title->text, 9, 80));
    const std::string name = state::TrimBlanks(columns(first->text, 9, 40));
    // From the last dot, so "MATCH1.TRS" gives ".TRS"; a name without a dot gives an empty
    // extension, which matches neither ".TRS" nor ".PRS".
    const std::size_t dot = name.find_last_of('.');
    header.extension = dot == std::string::npos ? std::string() : name.substr(dot);
    return header;
}

// Errors go into `error` and are not checked: a folder that cannot be read contributes no entries.
MenuFileList FindMenuFiles(const std::string& parentFolder, const std::string& kind) {
    MenuFileList list;
    std::error_code error;
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(parentFolder, error)) {
        // The first kMaxMenuFolders subfolders in directory order are kept, and only then sorted.
        if (folders.size() >= kMaxMenuFolders) break;
        if (entry.is_directory(error)) folders.push_back(entry.path().filename().string());
    }
    // Directory order differs between file systems; sorted, the groups keep one order.
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(parentFolder) / folder, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(error) && upper(entry.path().extension().string()) == ".MNU") {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // The limit counts accepted menus and returns at once, ending both loops.
            if (static_cast<int>(list.files.size()) >= kMaxMenuFiles) return list;
            const MenuHeader header = ReadMenuHeader((fs::path(parentFolder) / folder / name).string());
            // A menu that cannot be read, or whose first entry is of another kind, is skipped; the
            // comparison ignores case.
            if (header.status != 0 || upper(header.extension) != upper(kind)) continue;
            list.files.push_back(folder + "/" + name);
            list.titles.push_back(header.title);
        }
    }
    return list;
}

std::string tournamentLogName(const std::string& tournamentFile, const std::string& kind) {
    // Any kind other than ".TRS", in any case, gives ".PLG".
    const std::string logExtension = upper(kind) == ".TRS" ? ".TLG" : ".PLG";
    const state::SplitName split = state::SplitFileName(tournamentFile);
    return split.base + logExtension;
}

// Entries come in pairs of records, file name first, then title.
MenuContents ReadMenuFile(const std::string& path, const std::string& kind) {
    MenuContents menu;
    Result<state::TextFileReader> opened = state::TextFileReader::open(path);
    if (!opened) {
        menu.status = 1;
        return menu;
    }
    state::TextFileReader& file = opened.value();
    const auto title = nextRecord(file);
    const auto countRecord = nextRecord(file);
    const std::optional<int> count = countRecord ? entryCount(countRecord->text) : std::nullopt;
    if (!title || !count) {
        menu.status = 2;
        return menu;
    }
    // A count above kMaxMenuEntries reads only the first 99 pairs; the rest of the file is
    // ignored.
    for (int i = 0; i < std::min(*count, kMaxMenuEntries); ++i) {
        const auto name = nextRecord(file);
        const auto entryTitle = nextRecord(file);
        if (!name || !entryTitle) {
            menu.status = 2;
            // A missing record in any pair drops every entry, so a menu is either whole or empty
            // with status 2.
            menu.entries.clear();
            return menu;
        }
        menu.entries.push_back({trimmedRight(columns(entryTitle->text, 9, 80)),
                                state::TrimBlanks(columns(name->text, 9, 40)), ""});
    }
    // Keeps the trailing slash, so folder + fname forms the path; a path without a slash leaves
    // the name relative.
    const std::string folder = folderOf(path);
    for (menutype& entry : menu.entries) {
        std::string status;
        Result<state::TextFileReader> log =
            state::TextFileReader::open(tournamentLogName(folder + entry.fname, kind));
        // A log that cannot be opened or is empty leaves the flag empty and pushes an empty
        // status, so entryStatus keeps one item per entry.
        if (log && !log.value().atEnd()) {
            const std::string line = state::ExpandTabs(log.value().readLine());
            // After tab expansion, index 7 (column 8) is the mark and indexes 8-57 (columns 9-58)
            // the status; a line of 7 characters or fewer gives the mark " ".
            entry.flag = std::string(1, line.size() >= 8 ? line[7] : ' ');
            status = line.size() > 8 ? line.substr(8, 50) : std::string();
        }
        menu.entryStatus.push_back(status);
    }
    return menu;
}

// Two lines for every entry: an empty or unknown mark still gets a blank second line, so the
// chooser's rows stay paired. entryStatus[i] relies on ReadMenuFile pushing one status per entry.
std::vector<std::string> menuListLines(const MenuContents& menu) {
    std::vector<std::string> lines;
    const std::string indent(10, ' ');
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const menutype& entry = menu.entries[i];
        lines.push_back(entry.title);
        if (entry.flag == " ") {
            lines.push_back(indent + Texts.MessageTexts[kPlayedOut] +
                            state::TrimBlanks(menu.entryStatus[i]));
        } else if (entry.flag == "!") {
            lines.push_back(indent + Texts.MessageTexts[kResults] + menu.entryStatus[i]);
        } else {
            lines.push_back(" ");
        }
    }
    return lines;
}

}  // namespace quorvel::game
