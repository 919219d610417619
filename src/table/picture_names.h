// The names of the picture files in the card folder: faces, backs, call pictures and
// bid-box glyphs. The names encode the screen class, the face set, the card-back design
// and the output language; they are the contract between the program and the pictures
// installed with it (the build's picture tool writes exactly these files).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quorvel::table {

// What decides which pictures are loaded; fixed for the run.
struct PictureChoice {
    int screenClass = 0;       // 0..3
    int cardDisplayType = 0;   // 1 = compact display (cards as characters)
    std::string cardFaceType;  // any non-empty value selects the alternative faces
    std::string cardBackType = "1";
    int outputLanguage = 0;  // 0..9
};

inline constexpr int kOutputLanguages = 10;

// "" (English), "_fr", "_ge", "_du", "_it", "_sp", "_dk", "_se", "***", "***".
const std::string& BitmapSuffix(int outputLanguage);

// 'c' compact, 'j' alternative faces, 's' standard faces.
char faceSet(const PictureChoice& choice);
// The size digit of faces (and, in the compact display, marks, cursor and panels).
char faceSizeDigit(const PictureChoice& choice);
// The size digit of the card backs and of the call pictures.
char backSizeDigit(int screenClass);
char callSizeDigit(int screenClass);

// Face file of card suit*13 + rank (suits C, D, H, S; ranks A, K, Q, J, T, 9..2).
std::string faceFileName(const PictureChoice& choice, int card);

// The pictures of CardImageListV in load order: 52 faces, then in the compact display
// the four suit marks (clubs, diamonds, hearts, spades).
std::vector<std::string> cardImageFiles(const PictureChoice& choice);
std::string cursorFileName(const PictureChoice& choice);  // compact display only
std::string panelFileName(const PictureChoice& choice);   // compact display only

// The eight back files in load order v1, h1, v2, h2, v3, h3, v4, h4.
std::array<std::string, 8> backFiles(const PictureChoice& choice);

// The 38 call pictures of BidImageList: index (level - 1) * 5 + strain, 35 pass,
// 36 double, 37 redouble.
std::array<std::string, 38> callPictureFiles(const PictureChoice& choice);

// The 40 glyph files of the bid box in load order: for each level 1..7 clubs, diamonds,
// hearts, spades, notrump; then pass, double, redouble, network alert, network stop.
std::array<std::string, 40> bidGlyphFiles(int outputLanguage);

// BidButtons index (strain * 7 + level - 1) of load-order entry i < 35 of bidGlyphFiles.
constexpr int bidButtonOfGlyph(int i) {
    return (i % 5) * 7 + i / 5;
}

}  // namespace quorvel::table
