#include "manager/system_list.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "compiler/system_files.h"
#include "platform/file_paths.h"
#include "state/text_routines.h"

namespace quorvel::manager {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCardTitleColumn = 21;  // 1-based, in line 5 of the card

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool alnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Line 5 of the convention card, or the error line when the file cannot be read to it.
std::string titleLine(const fs::path& card) {
    // Twenty blanks come before the marker so that the column-21 cut in ListSystems yields " ***
    // Error ***" as the title, the same way it yields a real title.
    const std::string errorLine = std::string(20, ' ') + " *** Error ***";
    auto file = state::TextFileReader::open(card);
    if (!file) return errorLine;
    for (int line = 1; line < 5; ++line) {
        if (file.value().atEnd()) return errorLine;
        file.value().readLine();
    }
    if (file.value().atEnd()) return errorLine;
    // The column-21 cut in ListSystems is taken from this expanded text, not from the raw line.
    return state::ExpandTabs(file.value().readLine());
}

bool exists(const fs::path& folder, const std::string& name) {
    return platform::pathExists(folder / name);
}

}  // namespace

std::vector<std::string> ListSystems(const fs::path& bidsys, SystemListKind kind,
                                     platform::Codepage codepage) {
    std::vector<std::string> entries;
    std::error_code ec;
    // Passing ec means a folder that cannot be opened gives an empty list instead of an exception.
    const fs::path folder = platform::findPath(bidsys);
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // The split is at the first dot, so "conven.a.b" gives the extension "a.b", and the
        // letter-or-digit check below rejects it.
        const std::size_t dot = name.find('.');
        if (name.empty() || name[0] == '.' || dot == std::string::npos ||
            !platform::sameNameIgnoringCase(name.substr(0, dot), "conven") ||
            !item.is_regular_file(ec)) {
            continue;
        }
        const std::string extension = name.substr(dot + 1);
        // Only 1 to 3 letters or digits can be a system code, e.g. "ACS" or "7"; "ABCD" and "" are
        // skipped.
        if (extension.empty() || extension.size() > 3 ||
            !std::all_of(extension.begin(), extension.end(), alnum)) {
            continue;
        }
        // paddedCode upper-cases the code and pads it to 3; cutting back to the extension's length
        // drops the padding, e.g. "ac" -> "AC " -> "AC", which is the form the file-name helpers
        // get.
        const std::string code = paddedCode(extension).substr(0, extension.size());
        if (!exists(folder, compiler::tableFileName(0, code))) continue;
        if (kind == SystemListKind::Creating && !exists(folder, compiler::optionFileName(code)))
            continue;
        const std::string line = titleLine(item.path());
        const std::string title =
            line.size() < kCardTitleColumn
                ? std::string{}
                : platform::decodeText(line.substr(kCardTitleColumn - 1, kTitleLength), codepage);
        // The code is padded to 4 and followed by 3 blanks, so the title starts at column 8
        // (kEntryTitleColumn), e.g. "AC" -> "AC     title".
        std::string codeArea = code;
        codeArea.resize(4, ' ');
        entries.push_back(codeArea + "   " + title);
    }
    // The whole text is compared and the code leads, so entries sort by code; a blank sorts before
    // letters and digits, so "A" comes before "AB".
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The blanks after a short code are kept ("AC "), which matches paddedCode, so the two can be
// compared directly.
std::string entryCode(std::string_view entry) {
    return std::string(entry.substr(0, 3));
}

std::string entryTitle(std::string_view entry) {
    if (entry.size() < kEntryTitleColumn) return {};
    return std::string(entry.substr(kEntryTitleColumn - 1, kTitleLength));
}

std::string generatedEntry(std::string_view code, std::string_view title) {
    // 3 code characters plus 4 blanks put the title at column 8, the same as the 4 + 3 layout that
    // ListSystems builds.
    return paddedCode(code) + "    " + std::string(title);
}

std::string paddedCode(std::string_view code) {
    std::string out(code.substr(0, std::min<std::size_t>(code.size(), 3)));
    for (char& c : out) c = upper(c);
    out.resize(3, ' ');
    return out;
}

bool isPrebuiltSystem(const fs::path& bidsys, std::string_view code) {
    // A code that NormaliseSystemCode rejects is never counted as pre-built.
    auto normal = compiler::NormaliseSystemCode(code);
    if (!normal) return false;
    const fs::path folder = platform::findPath(bidsys);
    const std::string& c = normal.value();
    return exists(folder, compiler::conventionFileName(c)) &&
           exists(folder, compiler::tableFileName(0, c)) &&
           !exists(folder, compiler::optionFileName(c));
}

void DeleteSystemFiles(const fs::path& bidsys, std::string_view code) {
    auto normal = compiler::NormaliseSystemCode(code);
    if (!normal) return;
    std::error_code ec;
    const fs::path folder = platform::findPath(bidsys);
    std::vector<fs::path> doomed;
    // The matching paths are collected first and removed afterwards, so the folder is not changed
    // while it is being iterated; every error is left in ec and ignored.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        if (item.is_regular_file(ec) &&
            compiler::isSystemFileOf(item.path().filename().string(), normal.value())) {
            doomed.push_back(item.path());
        }
    }
    for (const fs::path& path : doomed) fs::remove(path, ec);
}

std::string typedCode(std::string_view text) {
    // Only a-z are upper-cased; digits, blanks and other characters stay as typed, e.g. "ab" ->
    // "AB ", "a-" -> "A- ".
    std::string code(text.substr(0, std::min<std::size_t>(text.size(), 3)));
    code.resize(3, ' ');
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = upper(c);
    }
    return code;
}

bool acceptableCode(std::string_view code) {
    // Cases: "   " true; "AB " true; "A  " true; "A B" false, because a blank in the middle needs
    // a blank after it; " AB" false, because the first character must be a letter or digit.
    if (code == "   ") return true;
    if (code.size() != 3 || !alnum(code[0])) return false;
    if (!alnum(code[1]) && !(code[1] == ' ' && code[2] == ' ')) return false;
    return alnum(code[2]) || code[2] == ' ';
}

}  // namespace quorvel::manager
