// The bridge words that the pictures show, by output language (0 English .. 7 Swedish,
// 8 and 9 spare rows): the honour letters on the faces, the notrump word of the call
// pictures and the pass word of the pass glyph.
#pragma once

#include <QString>
#include <array>

namespace quorvel::tools {

struct PictureWords {
    QString honours;  // letters of A, K, Q, J
    QString notrump;  // shown after the level of a notrump call
    QString pass;     // the pass glyph
};

inline const std::array<PictureWords, 10>& pictureWords() {
    static const std::array<PictureWords, 10> words = {{
        {"AKQJ", "NT", "Pass"},
        {"ARDV", "SA", "Passe"},
        {"AKDB", "SA", "Passe"},
        {"AHVB", "SA", "Pas"},
        {"AKQJ", "SA", "Passo"},
        {"AKQJ", "ST", "Paso"},
        {"EKDB", "ut", "pas"},
        {"EKDJ", "NT", "Pass"},
        {"AKQJ", "NT", "*****"},
        {"AKQJ", "NT", "*****"},
    }};
    return words;
}

}  // namespace quorvel::tools
