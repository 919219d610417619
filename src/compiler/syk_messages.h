// The message table of the bidding-system manager (also used by the generator): 84
// entries in a fixed order, in English, Japanese, or English overridden line by line from
// the third-language file bin/sorel3syk.txt. Texts are UTF-8 in memory.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace quorvel::compiler {

inline constexpr int kSykMessageEntries = 84;
inline constexpr int kSykTexts = 74;

struct SykMessages {
    // Entries 1-4 the About box lines, 5 eighty blanks, 6 ten blanks, 7-10 the box
    // captions "Error", "Information", "Confirmation", "Warning", 11-84 texts 1-74.
    std::array<std::string, kSykMessageEntries> entries;

    const std::string& entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }
    const std::string& text(int n) const { return entry(10 + n); }
    std::string& text(int n) { return entries[static_cast<std::size_t>(9 + n)]; }
};

SykMessages LoadMessagesEnglish();
SykMessages LoadMessagesJapanese();

// Overrides texts 1-74 from binFolder/sorel3syk.txt (found whatever its case): text n is
// columns 11-127 of line n, decoded from the ANSI code page. A missing file changes
// nothing; reading stops quietly at the end of the file. Entries 1-10 are never read.
void LoadMessagesThird(SykMessages& messages, const std::filesystem::path& binFolder);

}  // namespace quorvel::compiler
