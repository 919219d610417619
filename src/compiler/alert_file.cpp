/*
 * Reads and checks ALERT files line by line after tab expansion. Any line with '*' in column 8 is
 * skipped, the first other line is the header, and every later line is an explanation entry.
 * Fixed-column fields are read with 1-based columns through column(), which returns a blank past
 * the end of a line, so short lines read as blanks instead of running over. readEntryLine serves
 * both ReadAlertFile, which stores the texts, and CheckAlertEntries, which passes a null target
 * and only validates. Faults carry code 9 for a file that will not open and 7 for format faults,
 * with the line number.
 */
#include "compiler/alert_file.h"

#include "rules/bidding_rule_record.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Columns count from 1, so col 1 is line[0]; a line of length n gives ' ' for any col above n.
char column(const std::string& line, int col) {
    return line.size() >= static_cast<std::size_t>(col) ? line[static_cast<std::size_t>(col - 1)]
                                                        : ' ';
}

// A right-aligned number in [first, last]: leading blanks read as 0; -1 when a blank
// follows a digit or a character is neither.
int fieldNumber(const std::string& line, int first, int last) {
    int value = 0;
    bool digitSeen = false;
    for (int col = first; col <= last; ++col) {
        const char c = column(line, col);
        // Worked cases for columns 8-10: "  5" gives 5; " 5 " gives -1, because a blank follows
        // the digit; "   " gives 0.
        if (c == ' ' && !digitSeen) continue;
        if (!isDigit(c)) return -1;
        digitSeen = true;
        value = value * 10 + (c - '0');
    }
    return value;
}

Error formatError(const std::filesystem::path& path, int line, const std::string& what) {
    return Error{7,
                 path.filename().string() + ": file format error in line " + std::to_string(line) +
                     " (" + what + ").",
                 line};
}

// One explanation line (tab-expanded, after the header) into `alert` when it is given:
// false when a field is no number. Short and blank lines, and entries or line numbers
// beyond the table, are passed over.
bool readEntryLine(const std::string& line, AlertFile* alert) {
    // A line of 8 characters or fewer, or an all-blank line, is accepted and stores nothing.
    if (line.size() <= 8 || line.find_first_not_of(' ') == std::string::npos) return true;
    // Layout: entry number right-aligned in columns 8-10, line number in column 12, text from
    // column 14. Requiring a digit in column 10 refuses a left-aligned entry such as "12 ".
    const int entry = fieldNumber(line, 8, 10);
    const int lineNumber = fieldNumber(line, 12, 12);
    if (entry < 0 || lineNumber < 0 || column(line, 10) == ' ') return false;
    if (alert == nullptr || entry >= kAlertEntries || lineNumber >= kAlertLines) return true;
    // Takes columns 14-38; longer text is cut and shorter text is blank-padded to exactly 25
    // characters.
    std::string text = line.size() > 13 ? line.substr(13, kAlertTextWidth) : std::string{};
    text.resize(kAlertTextWidth, ' ');
    alert->texts[static_cast<std::size_t>(entry)][static_cast<std::size_t>(lineNumber)] = text;
    return true;
}

}  // namespace

std::string alertHeaderLine(int tableCount, int fourNTConvention, int keyCardResponses) {
    std::string count = std::to_string(tableCount);
    // Pads to two digits (5 becomes "05"), so the reader finds the count in columns 8-9, the 4NT
    // digit in column 12 and the key-card digit in column 14.
    if (count.size() < 2) count = "0" + count;
    return "      '" + count + "  " + std::to_string(fourNTConvention) + " " +
           std::to_string(keyCardResponses);
}

Result<AlertFile> ReadAlertFile(const std::filesystem::path& path) {
    auto opened = state::TextFileReader::open(path);
    if (!opened) {
        return Error{9, "Error: " + path.filename().string() + "  file not found.", 0};
    }
    state::TextFileReader& file = opened.value();
    AlertFile alert;
    // Every entry starts as four blank 25-character texts, so entries the file omits read as
    // blanks.
    alert.texts.assign(kAlertEntries, {});
    for (auto& entry : alert.texts) entry.fill(std::string(kAlertTextWidth, ' '));

    bool headerSeen = false;
    for (int lineNo = 1; !file.atEnd(); ++lineNo) {
        const std::string line = state::ExpandTabs(file.readLine());
        if (column(line, 8) == '*') continue;
        if (!headerSeen) {
            headerSeen = true;
            // A blank column 9 means a one-digit count in column 8, so both "5 " and "05" read as
            // 5.
            const int count =
                column(line, 9) == ' ' ? fieldNumber(line, 8, 8) : fieldNumber(line, 8, 9);
            const int fourNT = fieldNumber(line, 12, 12);
            const int keyCard = fieldNumber(line, 14, 14);
            if (count < 0 || fourNT < 0 || keyCard < 0) {
                return formatError(path, lineNo, "header");
            }
            // A count of 0 passes fieldNumber and is refused only here.
            if (count < 1 || count > rules::kMaxTables) {
                return Error{7,
                             path.filename().string() + ": the table count " +
                                 std::to_string(count) + " is outside 1 to 64.",
                             lineNo};
            }
            alert.tableCount = count;
            alert.fourNTConvention = fourNT;
            alert.keyCardResponses = keyCard;
            continue;
        }
        if (!readEntryLine(line, &alert)) return formatError(path, lineNo, "entry");
    }
    if (!headerSeen) return formatError(path, 1, "no header line");
    return alert;
}

Status CheckAlertEntries(const std::vector<std::string>& lines,
                         const std::filesystem::path& source) {
    // The reported line is the 1-based index in `lines`, so the caller's `lines` must match the
    // numbering of `source`.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = state::ExpandTabs(lines[i]);
        if (column(line, 8) == '*') continue;
        if (!readEntryLine(line, nullptr)) {
            return formatError(source, static_cast<int>(i) + 1, "entry");
        }
    }
    return success();
}

}  // namespace quorvel::compiler
