/*
 * Builds, once per run, a table of bridge words for each of the ten output languages, in the
 * Windows-1252 code page so that one byte fills one record column, and formats contract texts with
 * it. buildWords takes each language's words from the game's code tables and output words, adding
 * the short vulnerability column kept here. SymbolLanguage hands out one language's row and falls
 * back to language 0. FormatContractText joins level, strain text and doubling into a fixed
 * five-column field.
 */
#include "records/symbol_language.h"

#include "engine/encodings.h"
#include "platform/text_codec.h"
#include "state/code_tables.h"
#include "state/output_words.h"

namespace quorvel::records {

namespace {

std::string cp1252(std::string_view utf8) {
    return platform::encodeText(utf8, platform::Codepage::Windows1252);
}

// One 8-bit character: the records keep one byte per column.
char cp1252Letter(std::string_view utf8) {
    // Keeps only the first byte of the encoded text, since the seat and honour letters fill one
    // column each.
    return cp1252(utf8).front();
}

// The score sheets' vulnerability column, by output language and vulnerability code.
constexpr std::array<std::array<std::string_view, 4>, kOutputLanguages> kShortVulnerability = {{
    {"None ", "N-S  ", "E-W  ", "Both "},
    {"Pers ", "N-S  ", "E-O  ", "Tous "},
    {"Kein ", "N-S  ", "O-W  ", "Alle "},
    {"Niem ", "N-Z  ", "O-W  ", "Allen"},
    {"Ness ", "N-S  ", "E-O  ", "Tutti"},
    {"Nadie", "N-S  ", "E-O  ", "Todos"},
    {"Ingen", "N-S  ", "Ø-V  ", "Alle "},
    {"Ingen", "N-S  ", "Ö-V  ", "Alla "},
    {"*****", "*****", "*****", "*****"},
    {"*****", "*****", "*****", "*****"},
}};

std::array<SymbolWords, kOutputLanguages> buildWords() {
    std::array<SymbolWords, kOutputLanguages> all;
    for (std::size_t language = 0; language < all.size(); ++language) {
        const state::OutputWords& other = state::outputWords(static_cast<int>(language));
        SymbolWords& words = all[language];
        for (std::size_t i = 0; i < 4; ++i) {
            words.seatNames[i] = cp1252(state::SeatNames[language][i]);
            words.vulnerabilityWords[i] = cp1252(state::VulnerabilityNames[language][i]);
            words.shortVulnerabilityNames[i] = cp1252(kShortVulnerability[language][i]);
            words.seatLetters[i] = cp1252Letter(other.seatLetters[i]);
        }
        for (std::size_t i = 0; i < 5; ++i) {
            // The strain texts and the passed-out text are taken as they stand, without the
            // code-page conversion the other words get.
            words.strainTexts[i] = other.strains[i];
            words.rankLetters[i] = cp1252Letter(other.honours[i]);
        }
        words.northSouthWord = cp1252(other.northSouth);
        words.eastWestWord = cp1252(other.eastWest);
        words.passedOutText = other.pass;
    }
    return all;
}

}  // namespace

const SymbolWords& SymbolLanguage(int outputLanguage) {
    // The table is built on the first call and kept for the run; every later call shares it.
    static const std::array<SymbolWords, kOutputLanguages> words = buildWords();
    if (outputLanguage < 0 || outputLanguage >= kOutputLanguages) return words[0];
    return words[static_cast<std::size_t>(outputLanguage)];
}

std::string_view strainTextAfterLevel(const SymbolWords& words, int strain) {
    const std::string_view text = words.strainTexts[static_cast<std::size_t>(strain)];
    // A blank second character marks a one-letter strain, so "S " gives "S" while a two-character
    // text such as "SA" stays whole.
    return text[1] == ' ' ? text.substr(0, 1) : text;
}

std::string FormatContractText(std::string_view contract, int outputLanguage) {
    const SymbolWords& words = SymbolLanguage(outputLanguage);
    if (contract.substr(0, 4) == "P.O.") {
        return outputLanguage == 0 ? std::string("P.O. ") : std::string(words.passedOutText);
    }
    if (contract.size() < 2 || contract[0] < '1' || contract[0] > '7') return {};
    const int strain = engine::strainOfLetter(contract[1]);
    if (strain < 0) return {};
    std::string text(1, contract[0]);
    text += strainTextAfterLevel(words, strain);
    // Up to two doubling characters follow. For "4SX" in English this gives "4" + "S" + "X", which
    // resize pads to "4SX  ". A level, at most two strain characters and two doublings make at
    // most five, so resize only pads.
    text += contract.substr(2, 2);
    text.resize(5, ' ');
    return text;
}

}  // namespace quorvel::records
