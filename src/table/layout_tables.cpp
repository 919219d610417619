// The layout data of the four screen classes.
#include "table/layout_tables.h"

#include <cassert>

namespace quorvel::table {

namespace {

// clang-format off
const ClassLayout kLayouts[4] = {
    {626, 422, 172,
     {454, 0, 172, 94}, {454, 89, 172, 134}, {4, 37, 164, 93}, {454, 222, 172, 182},
     {454, 223, 172, 91}, {367, 3, 85, 85},
     {400, 258}, {400, 258},
     {198, 163}, 58,
     {{{147, 278}, {0, 149}, {147, 20}, {294, 149}}},
     {{{185, 233}, {118, 161}, {185, 114}, {278, 161}}},
     {{{207, 252}, {159, 191}, {207, 128}, {256, 191}}},
     {{{207, 252}, {159, 191}, {207, 128}, {256, 191}}},
     {{{30, 376}, {2, 348}, {30, 320}, {58, 348}}},
     {38, 24}, {38, 24}, {39, 25}, {39, 25},
     35, 21,
     36, 18, 3,
     {1, 16, 31, 50, 69}, {93, 51, 64, 20}, {4, 31},
     {{{17, 51}, {5, 28}, {17, 4}, {28, 28}}},
     {0, 34, 68, 102, 136, 170, 204, 238, 271, 304, 337, 370},
     {35, 35, 35, 35, 35, 35, 35, 34, 34, 34, 34, 34},
     0},
    {773, 534, 172,
     {601, 0, 172, 95}, {601, 92, 172, 189}, {4, 39, 164, 145}, {601, 280, 172, 236},
     {601, 281, 172, 142}, {514, 3, 85, 85},
     {183, 95}, {510, 340},
     {260, 218}, 80,
     {{{200, 365}, {3, 199}, {200, 32}, {396, 199}}},
     {{{271, 307}, {190, 215}, {271, 124}, {350, 215}}},
     {{{278, 332}, {200, 246}, {278, 160}, {354, 246}}},
     {{{278, 332}, {209, 246}, {278, 160}, {345, 246}}},
     {{{31, 487}, {3, 459}, {31, 431}, {59, 459}}},
     {44, 24}, {44, 24}, {45, 25}, {45, 25},
     35, 27,
     36, 20, 5,
     {1, 17, 33, 52, 71}, {93, 53, 64, 20}, {4, 31},
     {{{28, 51}, {5, 28}, {28, 4}, {50, 28}}},
     {0, 43, 86, 129, 172, 215, 258, 301, 344, 387, 430, 473},
     {44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 43},
     1},
    {901, 666, 192,
     {709, 0, 192, 119}, {709, 116, 192, 207}, {4, 40, 184, 162}, {709, 322, 192, 326},
     {709, 323, 192, 171}, {604, 4, 102, 102},
     {219, 115}, {219, 187},
     {314, 284}, 80,
     {{{233, 467}, {3, 256}, {233, 46}, {464, 256}}},
     {{{321, 381}, {230, 272}, {321, 164}, {410, 272}}},
     {{{330, 404}, {237, 310}, {330, 218}, {424, 310}}},
     {{{330, 404}, {254, 310}, {330, 218}, {407, 310}}},
     {{{38, 612}, {10, 584}, {38, 556}, {66, 584}}},
     {47, 27}, {47, 27}, {48, 25}, {48, 25},
     39, 37,
     41, 23, 6,
     {5, 25, 45, 68, 91}, {96, 66, 71, 24}, {4, 36},
     {{{28, 51}, {5, 28}, {28, 4}, {50, 28}}},
     {0, 54, 108, 162, 216, 270, 324, 378, 432, 486, 540, 594},
     {55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 54},
     2},
    {1157, 922, 192,
     {965, 0, 192, 119}, {965, 116, 192, 300}, {4, 40, 184, 254}, {965, 415, 192, 326},
     {965, 416, 192, 171}, {860, 4, 102, 102},
     {347, 180}, {347, 250},
     {442, 412}, 80,
     {{{316, 675}, {5, 369}, {316, 66}, {627, 369}}},
     {{{435, 509}, {333, 379}, {435, 250}, {537, 379}}},
     {{{458, 532}, {365, 438}, {458, 346}, {552, 438}}},
     {{{454, 532}, {357, 436}, {454, 341}, {552, 436}}},
     {{{38, 868}, {10, 840}, {38, 812}, {66, 840}}},
     {47, 27}, {55, 32}, {48, 25}, {56, 29},
     39, 37,
     41, 23, 6,
     {5, 25, 45, 68, 91}, {96, 66, 71, 24}, {4, 36},
     {{{28, 51}, {5, 28}, {28, 4}, {50, 28}}},
     {0, 76, 152, 228, 303, 378, 453, 528, 603, 678, 753, 828},
     {76, 76, 76, 75, 75, 75, 75, 75, 75, 75, 75, 75},
     2},
};

// Dummy-marker tops indexed as [screen class][0 normal, 1 compact][screen position 0 bottom, 1
// left, 2 top, 3 right]; in class 0 the normal and compact rows are the same.
const int kDummyTops[4][2][4] = {
    {{259, 130, 1, 130}, {259, 130, 1, 130}},
    {{397, 190, 99, 190}, {346, 180, 13, 180}},
    {{508, 240, 121, 240}, {448, 237, 27, 237}},
    {{673, 347, 212, 347}, {656, 350, 47, 350}},
};
// Dummy-marker lefts, indexed the same way as kDummyTops, so the two tables together give one
// marker corner per position.
const int kDummyLefts[4][2][4] = {
    {{147, 0, 147, 294}, {147, 0, 147, 294}},
    {{271, 190, 271, 350}, {200, 3, 200, 396}},
    {{327, 236, 327, 416}, {233, 3, 233, 464}},
    {{455, 352, 455, 556}, {316, 5, 316, 627}},
};
// clang-format on

int checkedClass(int screenClass) {
    assert(screenClass >= 0 && screenClass <= 3);
    // When asserts are compiled out, an out-of-range class is clamped instead: -1 reads class 0,
    // and 7 reads class 3, so every table lookup below stays inside its array.
    return screenClass < 0 ? 0 : (screenClass > 3 ? 3 : screenClass);
}

}  // namespace

const ClassLayout& classLayout(int screenClass) {
    // The reference points into a static table, so it stays valid for the whole run.
    return kLayouts[checkedClass(screenClass)];
}

// The turn marker's tops are the same for every screen class, so the class is ignored.
std::array<int, 4> turnMarkerTops(int) {
    return {50, 27, 3, 27};
}

std::array<int, 4> turnMarkerLefts(int screenClass) {
    // Class 0 has a narrower centre panel (58 instead of 80), so its left and right markers sit
    // closer in.
    if (screenClass == 0) return {16, 4, 16, 27};
    return {27, 4, 27, 49};
}

std::array<int, 4> dummyMarkerTops(int screenClass, bool compact) {
    // Compact display selects the second row; the four values are copied out so the caller gets no
    // pointer into the table.
    const int* row = kDummyTops[checkedClass(screenClass)][compact ? 1 : 0];
    return {row[0], row[1], row[2], row[3]};
}

std::array<int, 4> dummyMarkerLefts(int screenClass, bool compact) {
    const int* row = kDummyLefts[checkedClass(screenClass)][compact ? 1 : 0];
    return {row[0], row[1], row[2], row[3]};
}

// Neighbouring buttons overlap by one pixel, so each step is width - 1 or height - 1; class 0 (35
// x 21), index 10 gives strain 1, level 4, box {34, 60, 35, 21}.
Box bidBoxButton(int screenClass, int index) {
    const ClassLayout& layout = classLayout(screenClass);
    const int w = layout.bidButtonWidth;
    const int h = layout.bidButtonHeight;
    if (index < 35) {
        const int strain = index / 7;
        const int level = index % 7 + 1;
        return {(w - 1) * strain, (h - 1) * (level - 1), w, h};
    }
    // The five extra calls sit under the seven level rows; in class 0 pass is {0, 140, 69, 41},
    // double {68, 140}, redouble {68, 160}, alert {102, 140, 69, 21} and stop {102, 160, 69, 21}.
    switch (index) {
        case 35:
            // Pass spans two columns and two rows, one pixel less each way to keep the shared
            // borders.
            return {0, 7 * (h - 1), 2 * w - 1, 2 * h - 1};
        case 36:
            return {2 * w - 2, 7 * (h - 1), w, h};
        case 37:
            return {2 * w - 2, 8 * (h - 1), w, h};
        case 38:
            return {3 * w - 3, 7 * (h - 1), 2 * w - 1, h};
        default:
            // Stop, and every index above 38, lands in this last slot.
            return {3 * w - 3, 8 * (h - 1), 2 * w - 1, h};
    }
}

Spot auctionGridSpot(int screenClass, int index) {
    const ClassLayout& layout = classLayout(screenClass);
    const int round = index / 4;
    const int column = index % 4;
    // Class 0, index 9 is round 2, column 1, at left 1 * 36 + 4 = 40 and top 2 * 18 + 3 = 39.
    return {column * layout.gridColumnStep + 4, round * layout.gridRowStep + layout.gridTop};
}

Box alertButtonBox(int screenClass, bool compact, int position) {
    const ClassLayout& layout = classLayout(screenClass);
    // The position is not range-checked here; it must be 0 to 3.
    const Spot bubble = (compact ? layout.bubblesCompact : layout.bubblesNormal)[position];
    const Spot bubbleSize = compact ? layout.bubbleSizeCompact : layout.bubbleSizeNormal;
    const Spot size = compact ? layout.altBtnSizeCompact : layout.altBtnSizeNormal;
    // Bottom and top place the button 2 pixels right of the bubble; class 0 normal, position 0
    // gives {207 + 38 + 2, 252, 39, 25} = {247, 252, 39, 25}.
    if (position == 0 || position == 2) {
        return {bubble.left + bubbleSize.left + 2, bubble.top, size.left, size.top};
    }
    // Left and right place it 2 pixels below the bubble; class 0 normal, position 1 gives {159,
    // 191 + 24 + 2, 39, 25} = {159, 217, 39, 25}.
    return {bubble.left, bubble.top + bubbleSize.top + 2, size.left, size.top};
}

Spot cardSelectMarkSize(int screenClass, bool compact, int cardSelectMarkOption) {
    static const int compactWidths[] = {14, 16, 19, 23};
    // The compact display overrides the option and draws a 3-pixel bar whose width grows with the
    // class, 14 in class 0 up to 23 in class 3.
    if (compact) return {compactWidths[checkedClass(screenClass)], 3};
    if (cardSelectMarkOption == 1) return {16, 7};
    return {9, 9};
}

}  // namespace quorvel::table
