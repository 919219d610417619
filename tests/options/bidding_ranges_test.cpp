// The bidding-information boxes: how a value is written into a box and read back, the
// checks of the one-seat dialog, and which engine ranges each set stands for.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "options/bidding_ranges.h"

namespace quorvel::options {
namespace {

TEST(BiddingRangesTest, BoxTextsAndTheirReading) {
    struct Row {
        BoxKind kind;
        const char* text;
        BoxValue::Status status;
        int value;
    };
    const Row rows[] = {
        {BoxKind::PointsMin, "", BoxValue::Ok, 0},
        {BoxKind::PointsMin, " 7", BoxValue::Ok, 7},
        {BoxKind::PointsMin, "7 ", BoxValue::Ok, 7},
        {BoxKind::PointsMin, "07", BoxValue::Ok, 7},
        {BoxKind::PointsMax, "  ", BoxValue::Ok, kOpenPoints},
        {BoxKind::PointsMax, "40", BoxValue::Ok, 40},
        {BoxKind::PointsMax, "41", BoxValue::OutOfRange, 41},
        {BoxKind::PointsMin, "-5", BoxValue::OutOfRange, -5},
        {BoxKind::PointsMin, "1x", BoxValue::NotANumber, 0},
        {BoxKind::LengthMax, " ", BoxValue::Ok, 13},
        {BoxKind::LengthMin, "", BoxValue::Ok, 0},
        {BoxKind::LengthMax, "9", BoxValue::Ok, 9},
        {BoxKind::LengthMax, "14", BoxValue::OutOfRange, 14},
        {BoxKind::LengthMin, "a", BoxValue::NotANumber, 0},
    };
    for (const Row& row : rows) {
        // Several rows share a kind, so the trace labels each failure with the box text being
        // read.
        SCOPED_TRACE(row.text);
        const BoxValue v = readBox(row.kind, row.text);
        EXPECT_EQ(v.status, row.status);
        // The value is compared only for Ok rows, so the 0 given for NotANumber rows is never
        // checked. Out-of-range rows still carry the number read, such as 41 or -5.
        if (row.status == BoxValue::Ok) EXPECT_EQ(v.value, row.value);
    }
    // A points minimum of 0 is written as " 0", not as an empty box, whereas a length minimum of 0
    // is written empty.
    EXPECT_EQ(boxText(BoxKind::PointsMin, 0), " 0");
    EXPECT_EQ(boxText(BoxKind::PointsMin, 12), "12");
    // A points maximum of 31 writes an empty box, but 30 writes "30". An empty points-maximum box
    // reads back as kOpenPoints.
    EXPECT_EQ(boxText(BoxKind::PointsMax, 31), "");
    EXPECT_EQ(boxText(BoxKind::PointsMax, 30), "30");
    EXPECT_EQ(boxText(BoxKind::LengthMin, 0), "");
    EXPECT_EQ(boxText(BoxKind::LengthMax, 13), "");
    EXPECT_EQ(boxText(BoxKind::LengthMax, 6), "6");
}

// The order check runs first. The stated range 15..12 also lies partly outside the certain 12..14,
// yet only the order error is reported.
TEST(BiddingRangesTest, OneSeatChecksOrderBeforeContainment) {
    SeatRanges certain;
    certain.hcpMin = 12;
    certain.hcpMax = 14;
    SeatRanges stated;
    stated.hcpMin = 11;
    stated.hcpMax = 14;
    // The stated minimum of 11 lies below the certain minimum of 12, so the stated range is wider
    // even though both maxima are 14.
    EXPECT_EQ(checkOneSeatRanges(certain, stated), "Range error: Probable range is wider than Certain range.");
    stated.hcpMin = 15;
    stated.hcpMax = 12;
    EXPECT_EQ(checkOneSeatRanges(certain, stated), "Range error: Min value is greater than max value.");
    // An open certain maximum admits every probable maximum.
    certain.hcpMax = kOpenPoints;
    stated.hcpMin = 12;
    stated.hcpMax = kOpenPoints;
    // No error is reported as an empty optional, not as an empty string.
    EXPECT_EQ(checkOneSeatRanges(certain, stated), std::nullopt);
    // An open probable length maximum is wider than a certain maximum of 6.
    certain.lengthMax[2] = 6;
    // The stated lengthMax[2] still holds its default here.
    EXPECT_EQ(checkOneSeatRanges(certain, stated), "Range error: Probable range is wider than Certain range.");
    stated.lengthMax[2] = 6;
    // Only the stated TP values are set, so the certain TP defaults play no part in the check.
    stated.tpMin = 30;
    stated.tpMax = 20;  // TP is checked for order only
    EXPECT_EQ(checkOneSeatRanges(certain, stated), "Range error: Min value is greater than max value.");
}

// Each set writes its own engine arrays: Stated to the P arrays, Play to the Floor minima and the
// W maxima, Auction to the W arrays, and Certain to the C arrays. The seat is given by the second
// argument.
TEST(BiddingRangesTest, EachSetWritesItsOwnEngineRanges) {
    // This reset makes the arrays read back below hold only what these writes stored.
    engine::ResetEngineState();
    SeatRanges r;
    r.hcpMin = 6;
    r.hcpMax = 9;
    r.tpMin = 7;
    r.tpMax = 11;
    r.lengthMin = {0, 1, 5, 2};
    r.lengthMax = {4, 5, 6, 3};
    const auto& s = engine::Engine.inference.SeatInference;
    writeSeatRanges(RangeSet::Stated, 1, r);
    EXPECT_EQ(s.PHcpMin[1], 6);
    EXPECT_EQ(s.PTpMax[1], 11);
    // Length arrays are indexed by suit first, then seat, so lengthMin[2] = 5 for seat 1 lands in
    // PLenMin[2][1].
    EXPECT_EQ(s.PLenMin[2][1], 5);
    writeSeatRanges(RangeSet::Play, 2, r);
    EXPECT_EQ(s.HcpFloor[2], 6);
    EXPECT_EQ(s.WHcpMax[2], 9);  // the play maxima are the auction maxima
    EXPECT_EQ(s.TpFloor[2], 7);
    // The play length maxima go to the S arrays: lengthMax[3] = 3 for seat 2.
    EXPECT_EQ(s.SLenMax[3][2], 3);
    writeSeatRanges(RangeSet::Auction, 3, r);
    EXPECT_EQ(s.WTpMin[3], 7);
    EXPECT_EQ(s.WLenMin[2][3], 5);
    SeatRanges certain = r;
    certain.tpMin = 0;
    certain.tpMax = kOpenPoints;
    writeSeatRanges(RangeSet::Certain, 0, certain);
    EXPECT_EQ(s.CHcpMax[0], 9);
    EXPECT_EQ(readSeatRanges(RangeSet::Certain, 0), certain);
    // Only Stated and Auction are read back; Play is not round-tripped here.
    for (const RangeSet set : {RangeSet::Stated, RangeSet::Auction}) {
        EXPECT_EQ(readSeatRanges(set, set == RangeSet::Stated ? 1 : 3), r);
    }
    // With false, seats 0 and 3 map to Auction and seat 2 maps to Stated. With true, seat 1 maps
    // to Play.
    EXPECT_EQ(probableSet(false, 0), RangeSet::Auction);
    EXPECT_EQ(probableSet(false, 3), RangeSet::Auction);
    EXPECT_EQ(probableSet(false, 2), RangeSet::Stated);
    EXPECT_EQ(probableSet(true, 1), RangeSet::Play);
}

}  // namespace
}  // namespace quorvel::options
