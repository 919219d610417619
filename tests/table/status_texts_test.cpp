// Status-line texts, board panel, seat-letter colours and seat pictures.
#include "table/status_texts.h"

#include <gtest/gtest.h>

namespace quorvel::table {
namespace {

// Each flag set is checked against its expected caption, all padded to 13 characters. A
// hand-record flag wins over twoTeamMatch, which is also set in those rows. A link value of 2
// turns the Butler pairs setting into "TableManager", and a link of 3 gives "Robot" with no flags
// set.
TEST(StatusTexts, SessionCaptionTakesTheFirstMatchingKind) {
    struct Row {
        SessionFlags flags;
        int link;
        const char* caption;
    };
    SessionFlags review{};
    review.reviewHandRecords = 1;
    review.twoTeamMatch = 1;
    SessionFlags playRecords{};
    playRecords.twoTeamMatch = 1;
    playRecords.playHandRecords = 1;
    SessionFlags pbnTwo{};
    pbnTwo.recordResultsMode = 2;
    SessionFlags pbnThree{};
    pbnThree.recordResultsMode = 3;
    SessionFlags butler{};
    butler.pairsTournament = 1;
    butler.pairsMethod = 2;
    const Row rows[] = {
        {{}, 0, "Practice     "},          {review, 0, "Review H.R.  "},
        {playRecords, 0, "Play H.R.    "}, {pbnTwo, 0, "2-Team Match "},
        {pbnThree, 0, "3-Team Match "},    {butler, 0, "Pairs(Butler)"},
        {butler, 2, "TableManager"},       {{}, 3, "Robot"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(sessionCaption(row.flags, row.link), row.caption);
    }
}

TEST(StatusTexts, CountsLevelAndSystems) {
    // Zero boards gives an empty text, one gives the singular "board", and more give the plural.
    EXPECT_EQ(boardCountText(0), "");
    EXPECT_EQ(boardCountText(1), "1 board");
    EXPECT_EQ(boardCountText(32), "32 boards");
    // The level line is padded to 16 characters; default settings give "BB-3".
    EXPECT_EQ(levelLine({}), "Level BB-3      ");
    LevelSettings strong{4, 1, 10, 1, 1, 1};
    EXPECT_EQ(levelLine(strong), "Level DA-Xd Fix ");
    // Each system name is cut to three characters ("5CMX" becomes "5CM") and padded so that the
    // line is 16 characters long. A first argument of 1 writes "EO" in place of "EW".
    EXPECT_EQ(systemsLine(0, "2/1", "5CMX"), "NS: 2/1  EW: 5CM");
    EXPECT_EQ(systemsLine(1, "AB", "SAY"), "NS: AB   EO: SAY");
}

TEST(StatusTexts, BoardPanelBeforeAndDuringABoard) {
    // Before a board starts, the panel shows "New Session" and the session's board count, singular
    // or plural, and leaves the dealer empty.
    const auto ready = boardPanelTexts(state::Phase::Ready, 0, 0, 0, 0, 1);
    EXPECT_EQ(ready.boardNo, "New Session");
    EXPECT_EQ(ready.vulnerability, "1  Board");
    EXPECT_EQ(ready.dealer, "");
    EXPECT_EQ(boardPanelTexts(state::Phase::Ready, 0, 0, 0, 0, 8).vulnerability, "8  Boards");
    // During the auction, the board number comes from the third argument. A fourth argument of 3
    // gives "Both vul", and a fifth argument of 1 gives dealer South.
    const auto board = boardPanelTexts(state::Phase::Auction, 0, 7, 3, 1, 8);
    EXPECT_EQ(board.boardNo, "Board No. 7");
    EXPECT_EQ(board.vulnerability, "Both vul       ");
    EXPECT_EQ(board.dealer, "Dealer:    South");
}

TEST(StatusTexts, SeatLettersRedForTheVulnerableSide) {
    // Outside a board nothing is red, even when both sides are vulnerable. Within a board, 0 reds
    // neither letter pair and 3 reds both. For 1, the second number decides the side: with 1 the
    // first pair is red, with 2 the second pair is.
    EXPECT_EQ(seatLetterColours(state::Phase::Ready, 3, 1), (SeatLetterColours{false, false}));
    EXPECT_EQ(seatLetterColours(state::Phase::Auction, 0, 1), (SeatLetterColours{false, false}));
    EXPECT_EQ(seatLetterColours(state::Phase::Auction, 3, 1), (SeatLetterColours{true, true}));
    EXPECT_EQ(seatLetterColours(state::Phase::Auction, 1, 1), (SeatLetterColours{true, false}));
    EXPECT_EQ(seatLetterColours(state::Phase::Auction, 1, 2), (SeatLetterColours{false, true}));
    EXPECT_EQ(seatLetterColours(state::Phase::Play, 2, 3), (SeatLetterColours{true, false}));
}

TEST(StatusTexts, SeatPicturesByPlayerMode) {
    // Each result lists four picture numbers, one for each place at the table. In Normal mode only
    // the first place, the user's, has picture 1.
    SeatPictureState normal;
    normal.playerMode = state::player_mode::Normal;
    normal.yourSeat = 1;
    EXPECT_EQ(seatPictures(normal), (std::array<int, 4>{1, 0, 0, 0}));

    SeatPictureState beginner = normal;
    beginner.playerMode = state::player_mode::Beginner;
    beginner.gamePhase = state::Phase::Auction;
    // A Beginner gets no user picture during the auction, only during the play.
    EXPECT_EQ(seatPictures(beginner), (std::array<int, 4>{0, 0, 0, 0}));
    beginner.gamePhase = state::Phase::Play;
    EXPECT_EQ(seatPictures(beginner), (std::array<int, 4>{1, 0, 0, 0}));

    SeatPictureState network = normal;
    network.playerMode = state::player_mode::Network;
    network.yourSeat = 0;              // North at the bottom
    network.seatKinds = {1, 2, 3, 0};  // N user, S remote, E unknown, W computer
    // The seat kinds are given from North, and the network user's seat North is at the bottom, so
    // the pictures come out in screen order, not seat order. A host whose guest has joined at the
    // last place shows picture 4 there instead of 0.
    EXPECT_EQ(seatPictures(network), (std::array<int, 4>{1, 3, 2, 0}));
    network.host = true;
    network.guestJoined = {false, false, false, true};
    EXPECT_EQ(seatPictures(network), (std::array<int, 4>{1, 3, 2, 4}));

    SeatPictureState multi = normal;
    multi.playerMode = state::player_mode::MultiControl;
    multi.seatKinds = {1, 0, 0, 1};  // North and West ticked; South at the bottom
    EXPECT_EQ(seatPictures(multi), (std::array<int, 4>{0, 1, 1, 0}));
}

}  // namespace
}  // namespace quorvel::table
