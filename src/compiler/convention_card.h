// The convention card CONVEN.<code>: 217 fixed lines, read by line number. Columns 1-20
// hold a label, the value runs from column 21; flag lines carry "0" or "1". Line 5 holds
// the system's title.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/option_translation.h"
#include "platform/result.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

inline constexpr int kConventionLines = 217;
inline constexpr std::size_t kTitleLength = 80;

// The 217 lines for a system; `title` (8-bit text) is cut to 80 characters.
std::vector<std::string> ConventionCardLines(const GeneratorSettings& g, const SystemOptions& o,
                                             const std::string& title);

// Writes folder/CONVEN.<code>; the error holds the errno and the text for the user.
Status WriteConventionCard(const std::filesystem::path& folder, const std::string& code,
                           const GeneratorSettings& g, const SystemOptions& o,
                           const std::string& title);

// The reader's step: the value of the next line (columns 21-254 after tab expansion and
// one appended blank), or a single blank past the end of the file.
std::string ReadConventionLine(state::TextFileReader& file);

// The system's long title: the value of line 5 of folder/CONVEN.<code>, trailing blanks
// removed. A missing card is an error naming the file.
Result<std::string> ReadConventionTitle(const std::filesystem::path& folder,
                                        const std::string& code);

}  // namespace quorvel::compiler
