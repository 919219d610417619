// The bridge words of the ten output languages (key SymbolNo): seat names and letters,
// strain texts, honour letters, vulnerability words, side words and the passed-out text.
// The words are 8-bit text in the Windows-1252 code page, as the record files hold them,
// so that one byte is one column; decode them before showing them in a window. The seat
// names and vulnerability words are those of the game's code tables.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvel::records {

struct SymbolWords {
    std::array<std::string, 4> seatNames;           // 5 characters each: N, S, E, W
    std::array<char, 4> seatLetters;                // N, S, E, W
    std::array<std::string_view, 5> strainTexts;    // 2 characters each: C, D, H, S, notrump
    std::array<char, 5> rankLetters;                // A, K, Q, J, T
    std::array<std::string, 4> vulnerabilityWords;  // 15 characters each, by code 0-3
    std::array<std::string, 4> shortVulnerabilityNames;  // 5 characters each, by code 0-3
    std::string northSouthWord;                     // 2 characters
    std::string eastWestWord;                       // 2 characters
    std::string_view passedOutText;                 // 5 characters
};

inline constexpr int kOutputLanguages = 10;

// The words of output language 0-9; any other value gives English.
const SymbolWords& SymbolLanguage(int outputLanguage);

// The 5-character display text of a ContractText: "P.O." as "P.O. " in English and as
// the language's passed-out text otherwise; else level, strain text, "X"/"XX" and
// blanks to 5 characters ("4SX  ", "3SAXX" in French). A text that is neither gives an
// empty text.
std::string FormatContractText(std::string_view contract, int outputLanguage);

// The strain text as written after a level: one letter ("S") or two characters ("SA").
std::string_view strainTextAfterLevel(const SymbolWords& words, int strain);

}  // namespace quorvel::records
