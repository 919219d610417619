// The fixed places of the main window's controls for each screen class (0 to 3): the
// regions around the table, the bid box and auction grid, the marker positions that the
// display routines read, and the places chosen here for the smaller controls. Pure data:
// the window applies it once at start-up.
#pragma once

#include <array>

namespace quorvel::table {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

struct Spot {
    int left = 0;
    int top = 0;
    bool operator==(const Spot&) const = default;
};

// Indexed by screen position: 0 bottom, 1 left, 2 top, 3 right.
using BySeatPosition = std::array<Spot, 4>;

inline constexpr int kActionColumnWidth = 134;
inline constexpr int kStatusBarHeight = 18;

struct ClassLayout {
    int tableWidth;
    int tableHeight;
    int columnWidth;  // the right column of panels
    Box infoPanel;
    Box auctionPanel;  // the play panel takes the same place
    Box scrollBox;     // inside the auction panel
    Box bidBtnPanel;
    Box bigButtons;  // Start Auction, Start Play, Continue and their border
    Box guideBtn;
    Spot sessionStartNormal;
    Spot sessionStartCompact;
    Spot centerPanel;
    int centerWidth;  // 80, or 58 in class 0; always 80 high
    BySeatPosition handPanels;
    BySeatPosition playedCards;
    BySeatPosition bubblesNormal;
    BySeatPosition bubblesCompact;
    BySeatPosition seatPictures;
    Spot bubbleSizeNormal;  // width, height as left, top
    Spot bubbleSizeCompact;
    Spot altBtnSizeNormal;
    Spot altBtnSizeCompact;
    int bidButtonWidth;
    int bidButtonHeight;
    // Auction grid: image of round r, column c at (c * columnStep + 4, r * rowStep + top).
    int gridColumnStep;
    int gridRowStep;
    int gridTop;
    std::array<int, 5> infoLabelTops;  // board, vulnerability, dealer, contract, declarer
    Box contractPanel;
    std::array<int, 2> contractImageLefts;
    BySeatPosition seatLetters;  // inside the centre panel, 25 x 21
    std::array<int, 12> actionButtonTops;
    std::array<int, 12> actionButtonHeights;
    int noticeFontScale;  // 0: slot size - 1, 1: slot size, 2: slot size x 23 / 20
};

const ClassLayout& classLayout(int screenClass);

// Top and left of the turn marker inside the centre panel, by screen position.
std::array<int, 4> turnMarkerTops(int screenClass);
std::array<int, 4> turnMarkerLefts(int screenClass);
// Top and left of the dummy marker, by screen position.
std::array<int, 4> dummyMarkerTops(int screenClass, bool compact);
std::array<int, 4> dummyMarkerLefts(int screenClass, bool compact);

// The bid box: button strain * 7 + level - 1, and pass (35), double (36), redouble (37),
// network alert (38) and stop (39), inside BidBtnPanel.
Box bidBoxButton(int screenClass, int index);

// The auction grid image of round * 4 + column inside ScrollBox1.
Spot auctionGridSpot(int screenClass, int index);

// The alert button of a screen position: right of the bubble at the bottom and the top,
// below it at the left and the right.
Box alertButtonBox(int screenClass, bool compact, int position);

// The width of the four status panels before the notice panel.
inline constexpr std::array<int, 4> kStatusPanelWidths = {85, 63, 93, 123};

// The keyboard card mark: a 9 x 9 circle unless the option or the compact display makes it
// a bar (width, height).
Spot cardSelectMarkSize(int screenClass, bool compact, int cardSelectMarkOption);

}  // namespace quorvel::table
