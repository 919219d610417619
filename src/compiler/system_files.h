// The names of a bidding system's files in the system folder, in the one spelling the
// suite writes them (readers find them whatever their case), and the system code that
// becomes their extension.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::compiler {

// A system code as it may reach a path: 1 to 3 letters or digits, trailing blanks
// dropped, letters made upper case. Anything else (a "/", a "..", a blank inside) is
// refused, so a code never names a file outside the system folder.
Result<std::string> NormaliseSystemCode(std::string_view code);

std::string tableFileName(int table, const std::string& code);          // "BIDTBL07.ABC"
std::string alertFileName(const std::string& code);                     // "ALERT.ABC"
std::string conventionFileName(const std::string& code);                // "CONVEN.ABC"
std::string summaryIndexFileName(const std::string& code);              // "SUMMINDX.ABC"
std::string summaryPageFileName(int chapter, const std::string& code);  // "SUMM01.ABC"
std::string optionFileName(const std::string& code);                    // "SYKOPT.ABC"

// True when `name` is one of the files above for `code`, compared without regard to case
// (any "BIDTBLnn" and "SUMMnn" number).
bool isSystemFileOf(std::string_view name, std::string_view code);

// The folder as a message shows it: its text with one trailing "/".
std::string folderText(const std::filesystem::path& folder);

}  // namespace quorvel::compiler
