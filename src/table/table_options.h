// The configuration values that the table display reads, fixed for the run unless an
// option dialog changes them. Game control fills them from QV.INI at start-up; until the
// shared configuration block carries every one of them, the table keeps its own copy here
// with the configuration's defaults.
#pragma once

#include <array>
#include <string>

namespace quorvel::table {

struct FontSlot {
    std::string name;
    bool bold = false;
    int size = 13;  // font height in pixels
};

struct TableOptions {
    // [Options]
    int ScreenSizeMax = 3;
    int Language = 0;        // user-interface language: 0 English, 1 Japanese, 2 third
    int OutputLanguage = 0;  // key SymbolNo, 0..9
    int Sound = 1;
    int Alert = 1;
    int KeyboardPlay = 0;
    int HandDisplayMode = 0;
    int CardDisplayType = 0;
    std::string CardFaceType;
    std::string CardBackType = "1";
    int ShowCardBack = 1;
    int BitmapBidBtn = 0;
    int TableTopColor = 1;
    int TableTopUserColor = 32768;
    int StayAtBottom = 0;
    int PlayLevel = 3;
    int BiddingAggressivenessNS = 2;
    int BiddingAggressivenessEW = 2;
    int DoubleDummyDefense = 0;
    int DoubleDummyPartner = 0;
    int FixRandom = 0;
    int ShowActionButtons = 1;
    int ShowInfoQV = 1;
    // [Development Options]
    int MonotoneColor = 0;
    int CardSelectMark = 0;
    // [OneHand/Table Manager]
    int OneHandPlay = 0;
    int HideAllHands = 0;
    // Fonts of the user-interface language (slots 0 to 3).
    std::array<FontSlot, 4> FontSlots = {{
        {"Courier New", true, 17},
        {"Verdana", false, 13},
        {"Verdana", false, 18},
        {"Verdana", false, 17},
    }};
    // Data folders, each ending in a separator.
    std::string CardFolder;
    std::string WaveFolder;
    std::string MyHandsFolder;
};

extern TableOptions Options;

}  // namespace quorvel::table
