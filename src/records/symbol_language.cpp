#include "records/symbol_language.h"

namespace quorvel::records {

namespace {

// Language 8 and 9 are spare rows of asterisks with the English strains and honours.
constexpr SymbolWords kSpare = {
    {"**   ", "**   ", "**   ", "**   "},
    {'*', '*', '*', '*'},
    {"C ", "D ", "H ", "S ", "N "},
    {'A', 'K', 'Q', 'J', 'T'},
    {"**             ", "**             ", "**             ", "**             "},
    "**",
    "**",
    "*****"};

constexpr std::array<SymbolWords, kOutputLanguages> kWords = {{
    {{"North", "South", "East ", "West "},
     {'N', 'S', 'E', 'W'},
     {"C ", "D ", "H ", "S ", "N "},
     {'A', 'K', 'Q', 'J', 'T'},
     {"Neither vul    ", "NS vul         ", "EW vul         ", "Both vul       "},
     "NS",
     "EW",
     "Pass "},
    {{"Nord ", "Sud  ", "Est  ", "Ouest"},
     {'N', 'S', 'E', 'O'},
     {"T ", "K ", "C ", "P ", "SA"},
     {'A', 'R', 'D', 'V', 'X'},
     {"Vuln: Personne ", "Vuln: Nord-Sud ", "Vuln: Est-Ouest", "Vuln: Tous     "},
     "NS",
     "EO",
     "Passe"},
    {{"Nord ",
      "S\xFC"
      "d  ",
      "Ost  ", "West "},
     {'N', 'S', 'O', 'W'},
     {"T ", "K ", "C ", "P ", "SA"},
     {'A', 'K', 'D', 'B', 'Z'},
     {"Vul: Keiner    ",
      "Vul: Nord-S\xFC"
      "d  ",
      "Vul: Ost-West  ", "Vul: Alle      "},
     "NS",
     "OW",
     "Passe"},
    {{"Noord", "Zuid ", "Oost ", "West "},
     {'N', 'Z', 'O', 'W'},
     {"K ", "R ", "H ", "S ", "SA"},
     {'A', 'H', 'V', 'B', 'T'},
     {"Vul: Niemand   ", "Vul: Noord-Zuid", "Vul: Oost-West ", "Vul: Allen     "},
     "NZ",
     "OW",
     "Pas  "},
    {{"Nord ", "Sud  ", "Est  ", "Ovest"},
     {'N', 'S', 'E', 'O'},
     {"F ", "Q ", "C ", "P ", "SA"},
     {'A', 'K', 'Q', 'J', 'D'},
     {"Vul: Nessuno   ", "Vul: Nord-Sud  ", "Vul: Est-Ovest ", "Vul: Tutti     "},
     "NS",
     "EO",
     "Passo"},
    {{"Norte", "Sur  ", "Este ", "Oeste"},
     {'N', 'S', 'E', 'O'},
     {"T ", "D ", "C ", "P ", "ST"},
     {'A', 'K', 'Q', 'J', 'D'},
     {"Vul: Nadie     ", "Vul: Norte-Sur ", "Vul: Este-Oeste", "Vul: Todos     "},
     "NS",
     "EO",
     "Paso "},
    {{"Nord ", "Syd  ", "\xD8st  ", "Vest "},
     {'N', 'S', '\xD8', 'V'},
     {"K ", "R ", "H ", "S ", "ut"},
     {'E', 'K', 'D', 'B', 'T'},
     {"Vul: Ingen     ", "Vul: Nord-Syd  ", "Vul: \xD8st-Vest  ", "Vul: Alle      "},
     "NS",
     "\xD8V",
     "pas  "},
    {{"Nord ", "Syd  ", "\xD6st  ", "V\xE4st "},
     {'N', 'S', '\xD6', 'V'},
     {"K ", "R ", "H ", "S ", "NT"},
     {'E', 'K', 'D', 'J', 'T'},
     {"Vul: Ingen     ", "Vul: Nord-Syd  ", "Vul: \xD6st-V\xE4st  ", "Vul: Alla      "},
     "NS",
     "\xD6V",
     "Pass "},
    kSpare,
    kSpare,
}};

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
    if (outputLanguage < 0 || outputLanguage >= kOutputLanguages) return kWords[0];
    return kWords[static_cast<std::size_t>(outputLanguage)];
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
