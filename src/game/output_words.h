// The bridge words of the output language (key SymbolNo) beyond the seat and vulnerability
// names of the code tables: seat letters, pair words, strain texts, honour letters and the
// words for pass, double and redouble, by OutputLanguage 0..9, in UTF-8. The record files take them in Windows-1252.
#pragma once

#include <array>
#include <string_view>

namespace quorvel::game {

struct OutputWords {
    std::array<std::string_view, 4> seatLetters;  // N, S, E, W
    std::string_view northSouth;                  // two letters
    std::string_view eastWest;
    std::array<std::string_view, 5> strains;  // C, D, H, S, notrump; 2 characters
    std::array<std::string_view, 5> honours;  // A, K, Q, J, T
    std::string_view pass;                    // 5 characters
    std::string_view doubleWord;              // as a recorded call is named to the user
    std::string_view redoubleWord;
};

const OutputWords& outputWords(int outputLanguage);

}  // namespace quorvel::game
