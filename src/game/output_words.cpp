// The output-language words.
#include "game/output_words.h"

namespace quorvel::game {

// The array is built on the first call and returned by reference, so the string views stay valid
// for the whole run. Rows 8 and 9 carry asterisks for seats, pairs and call words, with row 0's
// strain and honour letters.
const OutputWords& outputWords(int outputLanguage) {
    // clang-format off
    static const std::array<OutputWords, 10> words = {{
        {{"N", "S", "E", "W"}, "NS", "EW", {"C ", "D ", "H ", "S ", "N "}, {"A", "K", "Q", "J", "T"}, "Pass ", "Double", "Redouble"},
        {{"N", "S", "E", "O"}, "NS", "EO", {"T ", "K ", "C ", "P ", "SA"}, {"A", "R", "D", "V", "X"}, "Passe", "Contre", "Surcontre"},
        {{"N", "S", "O", "W"}, "NS", "OW", {"T ", "K ", "C ", "P ", "SA"}, {"A", "K", "D", "B", "Z"}, "Passe", "Kontra", "Rekontra"},
        {{"N", "Z", "O", "W"}, "NZ", "OW", {"K ", "R ", "H ", "S ", "SA"}, {"A", "H", "V", "B", "T"}, "Pas  ", "Doublet", "Redoublet"},
        {{"N", "S", "E", "O"}, "NS", "EO", {"F ", "Q ", "C ", "P ", "SA"}, {"A", "K", "Q", "J", "D"}, "Passo", "Contro", "Surcontro"},
        {{"N", "S", "E", "O"}, "NS", "EO", {"T ", "D ", "C ", "P ", "ST"}, {"A", "K", "Q", "J", "D"}, "Paso ", "Doblo", "Redoblo"},
        {{"N", "S", "Ø", "V"}, "NS", "ØV", {"K ", "R ", "H ", "S ", "ut"}, {"E", "K", "D", "B", "T"}, "pas  ", "Doblet", "Redoblet"},
        {{"N", "S", "Ö", "V"}, "NS", "ÖV", {"K ", "R ", "H ", "S ", "NT"}, {"E", "K", "D", "J", "T"}, "Pass ", "Dubbelt", "Redubbelt"},
        {{"*", "*", "*", "*"}, "**", "**", {"C ", "D ", "H ", "S ", "N "}, {"A", "K", "Q", "J", "T"}, "*****", "******", "********"},
        {{"*", "*", "*", "*"}, "**", "**", {"C ", "D ", "H ", "S ", "N "}, {"A", "K", "Q", "J", "T"}, "*****", "******", "********"},
    }};
    // clang-format on
    if (outputLanguage < 0 || outputLanguage > 9) return words[0];
    // Reached only for 0 to 9; any other value, such as -1 or 10, was already given row 0.
    return words[outputLanguage];
}

}  // namespace quorvel::game
