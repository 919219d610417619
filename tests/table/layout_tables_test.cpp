// Layout data: the bid box, the auction grid and the marker tables by screen class.
#include "table/layout_tables.h"

#include <gtest/gtest.h>

namespace quorvel::table {
namespace {

TEST(LayoutTables, BidBoxButtonsShareOnePixel) {
    // Class 0: W 35, H 21. 1C at the top left, 1NT in the fifth column, 7NT at the bottom.
    EXPECT_EQ(bidBoxButton(0, 0), (Box{0, 0, 35, 21}));
    EXPECT_EQ(bidBoxButton(0, 4 * 7), (Box{136, 0, 35, 21}));
    EXPECT_EQ(bidBoxButton(0, 34), (Box{136, 120, 35, 21}));
    EXPECT_EQ(bidBoxButton(0, 35), (Box{0, 140, 69, 41}));
    EXPECT_EQ(bidBoxButton(2, 36), (Box{76, 252, 39, 37}));
    EXPECT_EQ(bidBoxButton(2, 37), (Box{76, 288, 39, 37}));
    EXPECT_EQ(bidBoxButton(1, 39), (Box{102, 208, 69, 27}));
    // The whole box fits its panel in every class.
    for (int c = 0; c < 4; ++c) {
        const Box stop = bidBoxButton(c, 39);
        EXPECT_LE(stop.left + stop.width, classLayout(c).bidBtnPanel.width);
        EXPECT_LE(stop.top + stop.height, classLayout(c).bidBtnPanel.height);
    }
}

TEST(LayoutTables, AuctionGridAndMarkers) {
    EXPECT_EQ(auctionGridSpot(0, 0), (Spot{4, 3}));
    EXPECT_EQ(auctionGridSpot(1, 4 * 2 + 3), (Spot{3 * 36 + 4, 2 * 20 + 5}));
    EXPECT_EQ(auctionGridSpot(3, 59), (Spot{3 * 41 + 4, 14 * 23 + 6}));
    EXPECT_EQ(turnMarkerLefts(0), (std::array<int, 4>{16, 4, 16, 27}));
    EXPECT_EQ(turnMarkerLefts(2), (std::array<int, 4>{27, 4, 27, 49}));
    EXPECT_EQ(dummyMarkerTops(1, false)[0], 397);
    EXPECT_EQ(dummyMarkerTops(1, true)[2], 13);
    EXPECT_EQ(dummyMarkerLefts(3, true)[3], 627);
    EXPECT_EQ(classLayout(3).bubblesCompact[0], (Spot{454, 532}));
    EXPECT_EQ(classLayout(3).bubbleSizeCompact, (Spot{55, 32}));
}

TEST(LayoutTables, RegionsStayInsideTheTable) {
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const ClassLayout& layout = classLayout(c);
        EXPECT_EQ(layout.infoPanel.left, layout.tableWidth - layout.columnWidth);
        EXPECT_LE(layout.bidBtnPanel.top + layout.bidBtnPanel.height,
                  layout.tableHeight - kStatusBarHeight);
        EXPECT_LE(layout.actionButtonTops[11] + layout.actionButtonHeights[11],
                  layout.tableHeight - kStatusBarHeight + 1);
    }
}

}  // namespace
}  // namespace quorvel::table
