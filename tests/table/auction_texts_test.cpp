// Auction display rules: call pictures, double and redouble buttons, alert notes and the
// rows of the Bidding Information grid.
#include "table/auction_texts.h"

#include <gtest/gtest.h>

namespace quorvel::table {
namespace {

TEST(AuctionTexts, CallPicturesAndTexts) {
    EXPECT_EQ(callPictureIndex("1C "), 0);
    EXPECT_EQ(callPictureIndex("1N "), 4);
    EXPECT_EQ(callPictureIndex("7N "), 34);
    EXPECT_EQ(callPictureIndex("2D "), 6);
    EXPECT_EQ(callPictureIndex("P  "), 35);
    EXPECT_EQ(callPictureIndex("XX "), 37);
    EXPECT_EQ(callPictureIndex("8C "), std::nullopt);
    EXPECT_EQ(callDisplayText("1N ", 1), "1SA");
    EXPECT_EQ(callDisplayText("3C ", 1), "3T ");
    EXPECT_EQ(callDisplayText("X  ", 1), "X  ");
}

TEST(AuctionTexts, DoubleAndRedoubleForTheNextCaller) {
    using DB = DoubleButtons;
    // Caller at the bottom (0); the next caller is at the left (1).
    EXPECT_EQ(doubleButtonsAfter("1S ", 0, "", -1), (DB{true, false}));
    EXPECT_EQ(doubleButtonsAfter("X  ", 0, "1S ", 3), (DB{false, true}));
    EXPECT_EQ(doubleButtonsAfter("XX ", 0, "X  ", 3), (DB{false, false}));
    EXPECT_EQ(doubleButtonsAfter("P  ", 0, "", -1), std::nullopt);
    // A pass after the left seat's bid: the next caller (left) is on the bidder's side.
    EXPECT_EQ(doubleButtonsAfter("P  ", 0, "1S ", 1), (DB{false, false}));
    // A pass after the top seat's bid: the left seat may double.
    EXPECT_EQ(doubleButtonsAfter("P  ", 0, "1S ", 2), (DB{true, false}));
    // A pass after the opponents' redouble leaves both off.
    EXPECT_EQ(doubleButtonsAfter("P  ", 0, "XX ", 2), (DB{false, false}));
}

TEST(AuctionTexts, AlertNotesJoinTheExplanationLines) {
    const std::array<std::string, 4> lines = {"15-17 HCP  ", "balanced   ", "", "   "};
    const auto note = alertNote("1N ", 0, lines);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->first, "1N : 15-17 HCP balanced");
    EXPECT_EQ(note->second, "");
    const auto french = alertNote("1N ", 1, {"a", "b", "c", "d"});
    EXPECT_EQ(french->first, "1SA: a b");
    EXPECT_EQ(french->second, "     c d");
    EXPECT_EQ(alertNote("2C ", 0, {"   ", "", " ", ""}), std::nullopt);
}

TEST(AuctionTexts, BiddingInfoRowCells) {
    InferenceRow row;
    row.hcpMin = 15;
    row.hcpMax = 17;
    row.hcpMin2 = 15;
    row.totalMin = 15;
    row.totalMax = 40;
    row.totalMin2 = 16;
    row.dpMin = 0;
    row.dpMax = 2;
    row.lengthMin = {2, 2, 2, 2};
    row.lengthMax = {5, 5, 5, 5};
    row.lengthMin2 = {2, 2, 2, 3};
    row.lengthMax2 = {5, 5, 5, 5};
    CallMatch match;
    match.matchedRule = true;
    match.alerted = true;
    match.forcingKind = 2;
    const auto cells = biddingInfoRow("N", "1N ", match, row);
    EXPECT_EQ(cells[0], "N");
    EXPECT_EQ(cells[1], "1N ");
    EXPECT_EQ(cells[2], "!FG");
    EXPECT_EQ(cells[3], "    15-17");
    EXPECT_EQ(cells[4], " -2");
    EXPECT_EQ(cells[5], "(16)15-  ");
    EXPECT_EQ(cells[6], "2-5");
    EXPECT_EQ(cells[9], "2-5(3-5)");
    EXPECT_EQ(cells[10], " ");

    CallMatch unmatched;
    unmatched.sideForcingState = 1;
    row.aces = 255;
    row.keyCards = {1, 4};
    const auto other = biddingInfoRow("E", "P  ", unmatched, row);
    EXPECT_EQ(other[1], "P  .");
    EXPECT_EQ(other[2], " F ");
    EXPECT_EQ(other[10], "1,4");
    CallMatch manual;
    manual.stopAutoSetting = true;
    EXPECT_EQ(biddingInfoRow("S", "2H ", manual, row)[1], "2H *");
}

}  // namespace
}  // namespace quorvel::table
