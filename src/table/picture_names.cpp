// File names of the card folder's pictures.
#include "table/picture_names.h"

namespace quorvel::table {

namespace {

// Suit letters in card order, clubs to spades; indexed by card / 13.
constexpr const char* kSuitLetters = "cdhs";
// Rank letters with the ace at index 0, indexed by card % 13, so the first four indices are the
// honours A, K, Q and J.
constexpr const char* kRankLetters = "akqjt98765432";
constexpr const char* kStrainUpper[] = {"C", "D", "H", "S"};

bool isHonour(int rank) {
    return rank < 4;
}

// Yields a single character, so it only serves values 0 to 9.
char digit(int n) {
    return static_cast<char>('0' + n);
}

}  // namespace

const std::string& BitmapSuffix(int outputLanguage) {
    static const std::array<std::string, kOutputLanguages> suffixes = {
        "", "_fr", "_ge", "_du", "_it", "_sp", "_dk", "_se", "***", "***"};
    // Any language outside 0..9 falls back to the entry at index 0.
    if (outputLanguage < 0 || outputLanguage >= kOutputLanguages) return suffixes[0];
    return suffixes[outputLanguage];
}

char faceSet(const PictureChoice& choice) {
    // The compact display wins over any face type.
    if (choice.cardDisplayType == 1) return 'c';
    return choice.cardFaceType.empty() ? 's' : 'j';
}

char faceSizeDigit(const PictureChoice& choice) {
    // Compact faces come in one size per class; the other face sets share the back sizes, where
    // classes 0 and 1 both use '0'.
    if (choice.cardDisplayType == 1) return digit(choice.screenClass);
    return backSizeDigit(choice.screenClass);
}

char backSizeDigit(int screenClass) {
    return screenClass <= 1 ? '0' : digit(screenClass);
}

char callSizeDigit(int screenClass) {
    // Call pictures come in two sizes only: '0' for classes 0 and 1, and '2' for classes 2 and 3.
    return screenClass <= 1 ? '0' : '2';
}

std::string faceFileName(const PictureChoice& choice, int card) {
    const int suit = card / 13;
    const int rank = card % 13;
    const char set = faceSet(choice);
    // The compact faces are rank characters in the suit's colour.
    const char suitLetter =
        set == 'c' ? ((suit == 0 || suit == 3) ? 'b' : 'r') : kSuitLetters[suit];
    std::string name = "Card";
    name += faceSizeDigit(choice);
    name += set;
    name += suitLetter;
    name += kRankLetters[rank];
    // Only the four honours carry the language suffix; standard faces, class 2, card 13, language
    // 1 give "Card2sda_fr.bmp".
    if (isHonour(rank)) name += BitmapSuffix(choice.outputLanguage);
    return name + ".bmp";
}

std::vector<std::string> cardImageFiles(const PictureChoice& choice) {
    std::vector<std::string> files;
    for (int card = 0; card < 52; ++card) files.push_back(faceFileName(choice, card));
    if (choice.cardDisplayType == 1) {
        for (int suit = 0; suit < 4; ++suit) {
            // The suit marks follow the 52 faces and use the face size digit.
            files.push_back(std::string("Mark") + faceSizeDigit(choice) + kSuitLetters[suit] +
                            ".bmp");
        }
    }
    return files;
}

std::string cursorFileName(const PictureChoice& choice) {
    return std::string("Cursor") + faceSizeDigit(choice) + ".bmp";
}

std::string panelFileName(const PictureChoice& choice) {
    return std::string("Panel") + faceSizeDigit(choice) + ".bmp";
}

std::array<std::string, 8> backFiles(const PictureChoice& choice) {
    std::array<std::string, 8> files;
    const std::string stem =
        std::string("Back") + backSizeDigit(choice.screenClass) + choice.cardBackType;
    for (int n = 1; n <= 4; ++n) {
        // Each design has a vertical and a horizontal file per number; class 3 with back type "1"
        // gives "Back31v1.bmp" at index 0 and "Back31h1.bmp" at index 1.
        files[2 * (n - 1)] = stem + "v" + digit(n) + ".bmp";
        files[2 * (n - 1) + 1] = stem + "h" + digit(n) + ".bmp";
    }
    return files;
}

std::array<std::string, 38> callPictureFiles(const PictureChoice& choice) {
    std::array<std::string, 38> files;
    const std::string stem = std::string("Bid") + callSizeDigit(choice.screenClass);
    for (int level = 1; level <= 7; ++level) {
        for (int strain = 0; strain < 5; ++strain) {
            std::string name = stem + digit(level);
            if (strain < 4) {
                name += kSuitLetters[strain];
            } else {
                // Only notrump carries the language suffix; 3NT lands at index (3 - 1) * 5 + 4 =
                // 14.
                name += "nt" + BitmapSuffix(choice.outputLanguage);
            }
            files[(level - 1) * 5 + strain] = name + ".bmp";
        }
    }
    files[35] = stem + "pass.bmp";
    files[36] = stem + "x.bmp";
    files[37] = stem + "xx.bmp";
    return files;
}

std::array<std::string, 40> bidGlyphFiles(int outputLanguage) {
    std::array<std::string, 40> files;
    const std::string& suffix = BitmapSuffix(outputLanguage);
    for (int level = 1; level <= 7; ++level) {
        for (int strain = 0; strain < 5; ++strain) {
            std::string name = std::string("Btn") + digit(level);
            // Suit glyphs use uppercase letters and no suffix; the notrump glyph and the pass
            // glyph below are the only ones that vary by language.
            name += strain < 4 ? std::string(kStrainUpper[strain]) : "NT" + suffix;
            files[(level - 1) * 5 + strain] = name + ".bmp";
        }
    }
    files[35] = "BtnPass" + suffix + ".bmp";
    files[36] = "BtnX.bmp";
    files[37] = "BtnXX.bmp";
    files[38] = "BtnAlert.bmp";
    files[39] = "BtnStop.bmp";
    return files;
}

}  // namespace quorvel::table
