/*
 * Derives the names of a system's files from its code, checks the code itself, and tells whether a
 * folder entry belongs to a given system. Each name builder puts a fixed upper-case stem before
 * the code used as extension, with a two-digit number for tables and chapters. isSystemFileOf
 * matches the same stems and numbered forms.
 */
#include "compiler/system_files.h"

#include <cctype>

#include "platform/file_paths.h"

namespace quorvel::compiler {

namespace {

std::string twoDigits(int n) {
    // Only the last two digits are kept: 7 gives "07" and 123 gives "23".
    return std::string(1, static_cast<char>('0' + (n / 10) % 10)) + static_cast<char>('0' + n % 10);
}

bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

Result<std::string> NormaliseSystemCode(std::string_view code) {
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    std::string out;
    // Only trailing blanks are dropped before this check, so " AB" is refused while "ab1  "
    // becomes "AB1".
    for (const char c : code) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return Error{
                1,
                "The system code \"" + std::string(code) + "\" must be 1 to 3 letters or digits.",
                0};
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Length is checked after the characters, so "ABCD" is refused here, and so is an all-blank
    // code trimmed to nothing.
    if (out.empty() || out.size() > 3) {
        return Error{
            1, "The system code \"" + std::string(code) + "\" must be 1 to 3 letters or digits.",
            0};
    }
    return out;
}

std::string tableFileName(int table, const std::string& code) {
    return "BIDTBL" + twoDigits(table) + "." + code;
}
std::string alertFileName(const std::string& code) {
    return "ALERT." + code;
}
std::string conventionFileName(const std::string& code) {
    return "CONVEN." + code;
}
std::string summaryIndexFileName(const std::string& code) {
    return "SUMMINDX." + code;
}
std::string summaryPageFileName(int chapter, const std::string& code) {
    return "SUMM" + twoDigits(chapter) + "." + code;
}
std::string optionFileName(const std::string& code) {
    return "SYKOPT." + code;
}

bool isSystemFileOf(std::string_view name, std::string_view code) {
    // The extension is everything after the first dot. "summ03.abc" matches code "ABC", while
    // "SUMM3.ABC" fails the six-character stem test.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos ||
        !platform::sameNameIgnoringCase(name.substr(dot + 1), code)) {
        return false;
    }
    std::string stem;
    for (const char c : name.substr(0, dot)) {
        stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (stem == "ALERT" || stem == "CONVEN" || stem == "SUMMINDX" || stem == "SYKOPT") return true;
    if (stem.size() == 8 && stem.compare(0, 6, "BIDTBL") == 0) return isDigits(stem.substr(6));
    if (stem.size() == 6 && stem.compare(0, 4, "SUMM") == 0) return isDigits(stem.substr(4));
    return false;
}

std::string folderText(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // An empty path stays empty rather than becoming "/".
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

}  // namespace quorvel::compiler
