/*
 * Reads a bidding system's summary from the bidsys directory: an index file of chapter titles and
 * one file per chapter. Both are read the same way, as marked records with trailing spaces
 * trimmed, stopping at the first record marked '*'. It also builds chapter file names and list
 * entries with two-character chapter numbers.
 */
#include "options/summary_files.h"

#include "state/text_routines.h"

namespace quorvel::options {

namespace {

Result<std::vector<std::string>> readMarkedLines(const std::filesystem::path& path) {
    auto reader = state::TextFileReader::open(path);
    // A file that cannot be opened gives error code 9 instead of an empty list.
    if (!reader) return Error{9, "Error: " + path.string() + "  file not found."};
    std::vector<std::string> lines;
    while (!reader.value().atEnd()) {
        const state::MarkedRecord record = state::ReadMarkedRecord(reader.value());
        if (record.mark == '*') break;  // the file ended on comment lines
        std::string text = record.text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

std::string summaryChapterName(int chapter, const std::string& code) {
    std::string number = std::to_string(chapter);
    // Zero-pads to two digits: chapter 3 with code "X" gives "SUMM03.X"; chapter 123 keeps three
    // digits.
    if (number.size() < 2) number = "0" + number;
    return "SUMM" + number + "." + code;
}

Result<std::vector<std::string>> ReadSummaryIndex(const std::filesystem::path& bidsys,
                                                  const std::string& code) {
    return readMarkedLines(bidsys / ("SUMMINDX." + code));
}

Result<std::vector<std::string>> ReadSummaryChapter(const std::filesystem::path& bidsys,
                                                    const std::string& code, int chapter) {
    return readMarkedLines(bidsys / summaryChapterName(chapter, code));
}

std::string summaryEntry(int chapter, const std::string& title) {
    std::string number = std::to_string(chapter);
    // Pads with a space instead of a zero: 3 gives " 3. " followed by the title.
    if (number.size() < 2) number = " " + number;
    return number + ". " + title;
}

}  // namespace quorvel::options
