#include "records/symbol_language.h"

#include "game/code_tables.h"
#include "platform/text_codec.h"

namespace quorvel::records {

namespace {

// The words of each language besides its seat names and vulnerability words.
struct OtherWords {
    std::array<char, 4> seatLetters;
    std::array<std::string_view, 5> strainTexts;
    std::array<char, 5> rankLetters;
    std::string_view northSouthWord, eastWestWord, passedOutText;
};

constexpr OtherWords kEnglishRows = {{'N', 'S', 'E', 'W'},
                                     {"C ", "D ", "H ", "S ", "N "},
                                     {'A', 'K', 'Q', 'J', 'T'},
                                     "NS",
                                     "EW",
                                     "Pass "};

// Languages 8 and 9 are spare rows of asterisks with the English strains and honours.
constexpr std::array<OtherWords, kOutputLanguages> kOtherWords = {{
    kEnglishRows,
    {{'N', 'S', 'E', 'O'},
     {"T ", "K ", "C ", "P ", "SA"},
     {'A', 'R', 'D', 'V', 'X'},
     "NS",
     "EO",
     "Passe"},
    {{'N', 'S', 'O', 'W'},
     {"T ", "K ", "C ", "P ", "SA"},
     {'A', 'K', 'D', 'B', 'Z'},
     "NS",
     "OW",
     "Passe"},
    {{'N', 'Z', 'O', 'W'},
     {"K ", "R ", "H ", "S ", "SA"},
     {'A', 'H', 'V', 'B', 'T'},
     "NZ",
     "OW",
     "Pas  "},
    {{'N', 'S', 'E', 'O'},
     {"F ", "Q ", "C ", "P ", "SA"},
     {'A', 'K', 'Q', 'J', 'D'},
     "NS",
     "EO",
     "Passo"},
    {{'N', 'S', 'E', 'O'},
     {"T ", "D ", "C ", "P ", "ST"},
     {'A', 'K', 'Q', 'J', 'D'},
     "NS",
     "EO",
     "Paso "},
    {{'N', 'S', '\xD8', 'V'},
     {"K ", "R ", "H ", "S ", "ut"},
     {'E', 'K', 'D', 'B', 'T'},
     "NS",
     "\xD8V",
     "pas  "},
    {{'N', 'S', '\xD6', 'V'},
     {"K ", "R ", "H ", "S ", "NT"},
     {'E', 'K', 'D', 'J', 'T'},
     "NS",
     "\xD6V",
     "Pass "},
    {{'*', '*', '*', '*'}, kEnglishRows.strainTexts, kEnglishRows.rankLetters, "**", "**", "*****"},
    {{'*', '*', '*', '*'}, kEnglishRows.strainTexts, kEnglishRows.rankLetters, "**", "**", "*****"},
}};

std::string cp1252(std::string_view utf8) {
    return platform::encodeText(utf8, platform::Codepage::Windows1252);
}

std::array<SymbolWords, kOutputLanguages> buildWords() {
    std::array<SymbolWords, kOutputLanguages> all;
    for (std::size_t language = 0; language < all.size(); ++language) {
        const OtherWords& other = kOtherWords[language];
        SymbolWords& words = all[language];
        for (std::size_t i = 0; i < 4; ++i) {
            words.seatNames[i] = cp1252(game::SeatNames[language][i]);
            words.vulnerabilityWords[i] = cp1252(game::VulnerabilityNames[language][i]);
        }
        words.seatLetters = other.seatLetters;
        words.strainTexts = other.strainTexts;
        words.rankLetters = other.rankLetters;
        words.northSouthWord = other.northSouthWord;
        words.eastWestWord = other.eastWestWord;
        words.passedOutText = other.passedOutText;
    }
    return all;
}

int strainIndex(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 1;
        case 'H':
            return 2;
        case 'S':
            return 3;
        case 'N':
            return 4;
        default:
            return -1;
    }
}

}  // namespace

const SymbolWords& SymbolLanguage(int outputLanguage) {
    static const std::array<SymbolWords, kOutputLanguages> words = buildWords();
    if (outputLanguage < 0 || outputLanguage >= kOutputLanguages) return words[0];
    return words[static_cast<std::size_t>(outputLanguage)];
}

std::string_view strainTextAfterLevel(const SymbolWords& words, int strain) {
    const std::string_view text = words.strainTexts[static_cast<std::size_t>(strain)];
    return text[1] == ' ' ? text.substr(0, 1) : text;
}

std::string FormatContractText(std::string_view contract, int outputLanguage) {
    const SymbolWords& words = SymbolLanguage(outputLanguage);
    if (contract.substr(0, 4) == "P.O.") {
        return outputLanguage == 0 ? std::string("P.O. ") : std::string(words.passedOutText);
    }
    if (contract.size() < 2 || contract[0] < '1' || contract[0] > '7') return {};
    const int strain = strainIndex(contract[1]);
    if (strain < 0) return {};
    std::string text(1, contract[0]);
    text += strainTextAfterLevel(words, strain);
    text += contract.substr(2, 2);
    text.resize(5, ' ');
    return text;
}

}  // namespace quorvel::records
