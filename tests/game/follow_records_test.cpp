// Follow Hand Records: the user's call and card are held against the record first.
#include "game_fixture.h"
#include "state/code_tables.h"
#include "table/game_step.h"

namespace quorvel::game::test {
using namespace state::seat_kind;

namespace {

// Puts a dealt session into the play of board 1 at trick 3 with South to play and following of
// hand records switched on, so each test only writes the recorded card or call and the user's
// answers.
class FollowRecordsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        dealSession();
        Glob.FollowHandRecords = 1;
        Glob.PlayerMode = state::player_mode::Normal;
        Glob.YourSeat = engine::South;
        Glob.SeatKinds = {Computer, User, Computer, Computer};
        Glob.BoardNumber = 1;
        Glob.Dealer = engine::South;
        Glob.CallNumber = 1;
        Glob.GamePhase = state::Phase::Play;
        Glob.TrickNumber = 3;
        Glob.SeatToPlay = engine::South;
    }
    // The first board's play record; the tests write the recorded card of trick 3, the current
    // trick, into row 2.
    state::PlayGrid& record() { return Glob.SessionPlayRecords[0]; }
};

TEST_F(FollowRecordsTest, ATenWrittenEitherWayMatchesTheRecord) {
    // "HT " in the record and "H10" as played are the same card, so no question is asked and the
    // board stays on the record.
    record()[2][state::recordedColumn(engine::South)] = "HT ";
    Glob.CurrentCard = "H10";
    table::CheckPlayAgainstRecord();
    EXPECT_TRUE(Log.boxes.empty());
    EXPECT_EQ(Glob.PlayOffRecord, 0);
}

TEST_F(FollowRecordsTest, ADifferentCardAsksAndNoLeavesTheRecord) {
    record()[2][state::recordedColumn(engine::South)] = "SQ ";
    Glob.CurrentCard = "S2 ";
    // The first answer is yes, so the recorded card replaces the one played; the question joins
    // its two parts with a carriage return.
    Log.answers = {true};
    table::CheckPlayAgainstRecord();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Recorded play is SQ \rDo you follow the recorded play?");
    EXPECT_EQ(Glob.CurrentCard, "SQ ");

    Glob.CurrentCard = "S2 ";
    // Answering no keeps the user's card and marks the play as off the record with PlayOffRecord
    // 1.
    Log.answers = {false};
    table::CheckPlayAgainstRecord();
    EXPECT_EQ(Glob.CurrentCard, "S2 ");
    EXPECT_EQ(Glob.PlayOffRecord, 1);
}

TEST_F(FollowRecordsTest, AClaimInTheRecordIsOfferedToTheUser) {
    // " - " in South's column and "C l" opening the next row are how a record marks a claim, the
    // word running across the cells of the following trick.
    record()[2][state::recordedColumn(engine::South)] = " - ";
    record()[3][0] = "C l";
    Glob.CurrentCard = "S2 ";
    Log.answers = {true};
    table::CheckPlayAgainstRecord();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Declarer claims in recorded play. Will you claim?");
    EXPECT_EQ(Glob.ClaimKind, state::claim_kind::Claim);
}

TEST_F(FollowRecordsTest, ADifferentCallIsQuestionedBeforeItIsChecked) {
    Glob.GamePhase = state::Phase::Auction;
    Glob.NextCallerKind = User;
    Glob.SessionAuctionRecords[0][0][0] = "1S ";
    Log.answers = {false};
    // The user clicks pass while the record holds 1S; the no answer puts the auction off the
    // record.
    table::BidClick(state::kPassIndex);
    ASSERT_FALSE(Log.boxes.empty());
    EXPECT_EQ(Log.boxes[0].second, "Recorded call is 1S \rDo you follow the recorded call?");
    EXPECT_EQ(Glob.AuctionOffRecord, 1);
}

// The question names the recorded call in the output language's words and asks in the
// user-interface language.
TEST_F(FollowRecordsTest, TheCallQuestionSpeaksTheChosenLanguages) {
    Glob.GamePhase = state::Phase::Auction;
    Glob.NextCallerKind = User;
    const struct {
        bool japanese;
        int outputLanguage;
        const char* recorded;
        std::string question;
    } rows[] = {
        {false, 0, "X  ", "Recorded call is Double\rDo you follow the recorded call?"},
        {false, 0, "XX ", "Recorded call is Redouble\rDo you follow the recorded call?"},
        {false, 2, "X  ", "Recorded call is Kontra\rDo you follow the recorded call?"},
        {false, 1, "XX ", "Recorded call is Surcontre\rDo you follow the recorded call?"},
        {false, 2, "P  ", "Recorded call is Passe\rDo you follow the recorded call?"},
        {true, 2, "X  ", "記録のコール: Kontra\r記録のコールに従いますか?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        row.japanese ? state::LoadJapaneseMessages() : state::LoadEnglishMessages();
        Config.OutputLanguage = row.outputLanguage;
        // Each row resets what the previous row's click changed, so every row starts as the first
        // call of a user's turn in the auction.
        Glob.AuctionOffRecord = 0;
        Glob.CallNumber = 1;
        Glob.GamePhase = state::Phase::Auction;
        Glob.NextCallerKind = User;
        Log.timer1 = -1;  // the last row's call is not waited for
        Glob.SessionAuctionRecords[0][0][0] = row.recorded;
        Log.boxes.clear();
        Log.answers = {false};
        // The click must differ from the recorded call for the question to be asked: a recorded
        // double or redouble is met with pass, a recorded pass with the call three places after
        // it.
        table::BidClick(row.recorded == std::string("P  ") ? state::kPassIndex + 3
                                                           : state::kPassIndex);
        ASSERT_FALSE(Log.boxes.empty());
        EXPECT_EQ(Log.boxes[0].second, row.question);
    }
    // Later tests expect English texts and output language 0, as the fixture's set-up leaves them.
    state::LoadEnglishMessages();
    Config.OutputLanguage = 0;
}

}  // namespace
}  // namespace quorvel::game::test
