// The closed-room exchange as the main program sees it (the command line, result lines and
// files, reading the results of pending boards) and the replay of a closed-room record.
#include "records/closed_room.h"

#include <gtest/gtest.h>

#include "records/closed_room_replay.h"
#include "records/hand_record_writer.h"
#include "records/sheet_header.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

// Each row is checked both ways, so writer and parser must share one 15-character layout: a
// four-character contract, a blank, a one-digit field, the signed trick count right-aligned in
// three columns and the score right-aligned in six. In "7NXX 0-10 -7600" the count -10 fills its
// three columns, leaving no blank before it.
TEST(ClosedRoomResultLines, WrittenAndReadBack) {
    struct Row {
        ClosedRoomResult result;
        const char* line;
    } rows[] = {
        {{"4SX ", 2, -2, 500}, "4SX  2 -2   500"},
        {{"7NXX", 0, -10, -7600}, "7NXX 0-10 -7600"},
        {{"P.O.", 5, 0, 0}, "P.O. 5  0     0"},
        {{"3N  ", 1, 4, 430}, "3N   1  4   430"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(formatResultLine(row.result), row.line);
        EXPECT_EQ(parseResultLine(row.line), row.result);
    }
    // Refused lines are an empty one, a one-digit field of 4 (the rows above accept 0, 1, 2 and
    // 5), a letter in the trick or score field, and a line that stops after the one-digit field.
    for (const char* bad : {"", "4S   4  1   420", "4S   1  x   420", "4S   1  1  4x0", "4S   1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseResultLine(bad));
    }
    // A file starting with "Error:" gives its first line, without the line end, as errorText.
    // Otherwise the result is the line after the leading empty line. A file with only that empty
    // line gives no result, and a "<Hand Record>" line after the result does not disturb it.
    EXPECT_EQ(parseResultFile("Error: x.\r\n").errorText, "Error: x.");
    EXPECT_FALSE(parseResultFile("\r\n").result) << "the board is still being played";
    EXPECT_EQ(parseResultFile("\r\n3N   1  4   430\r\n<Hand Record>\r\n").result->nsScore, 430);
}

class ClosedRoomExchange : public ::testing::Test {
protected:
    // Every test starts from reset globals and English messages, and reads its result files from a
    // fresh temporary folder. It collects message boxes instead of showing them and has three
    // boards, each with closed-room status 4, the value the tests expect to stay on a board that
    // has no result.
    void SetUp() override {
        state::resetGlob();
        state::Config = {};
        state::LoadEnglishMessages();
        state::DataFolders.BidsysFolder = folder.path().string() + "/";
        state::Hooks = state::silentTableHooks();
        // boxes is a static member so that this lambda, which captures nothing, can record each
        // text.
        state::Hooks.messageBox = [](platform::BoxKind, const std::string& text) {
            boxes.push_back(text);
            return true;
        };
        // A static vector keeps the texts of earlier tests, so it is emptied here.
        boxes.clear();
        Glob.BoardCount = 3;
        Glob.AutoPlayerRunning = kAutoPlayerRunning;
        for (auto& status : Glob.BoardScoreTable.ClosedRoomStatus) status = 4;
    }
    // The silent hooks go back in so that no later test reaches this fixture's box recorder.
    void TearDown() override { state::Hooks = state::silentTableHooks(); }

    test::TempFolder folder;
    static inline std::vector<std::string> boxes;
};

// Both lower-case "autorslt.b1" and upper-case "AUTORSLT.B2" are found. Board 1's result sets
// status 1 and fills its contract and score. Board 2's file holds only the empty line, so it keeps
// status 4, the auto player stays running and results are still pending.
TEST_F(ClosedRoomExchange, PendingBoardsTakeTheirResultsWhateverTheFileNameCase) {
    folder.write("autorslt.b1", "\r\n4S   1  1   450\r\n<Hand Record>\r\n");
    folder.write("AUTORSLT.B2", "\r\n");  // being played
    ReadClosedRoomResults();
    const state::BoardScores& t = Glob.BoardScoreTable;
    EXPECT_EQ(t.ClosedRoomStatus[0], 1);
    EXPECT_EQ(t.OtherContract[0], "4S  ");
    EXPECT_EQ(t.OtherNsScore[0], 450);
    EXPECT_EQ(t.ClosedRoomStatus[1], 4);
    EXPECT_EQ(Glob.AutoPlayerRunning, kAutoPlayerRunning);
    EXPECT_TRUE(ClosedRoomResultsPending());

    // ClosedRoomResultsPending reads the folder again by itself. With boards 2 and 3 now answered
    // it returns false, board 2's passed-out line sets status 5, and board 3's trick count comes
    // from its "-1" column.
    folder.write("AUTORSLT.B2", "\r\nP.O. 5  0     0\r\n");
    folder.write("AUTORSLT.B3", "\r\n2H   2 -1   100\r\n");
    EXPECT_FALSE(ClosedRoomResultsPending()) << "the last board's result ends the wait";
    EXPECT_EQ(t.ClosedRoomStatus[1], 5);
    EXPECT_EQ(t.OtherTricks[2], -1);
    EXPECT_TRUE(boxes.empty());
}

// Each reading shows the error text once, so two readings give two boxes. Board 1 stays at status
// 4, and so does board 2, although its file holds a valid result.
TEST_F(ClosedRoomExchange, AnErrorTextIsShownOncePerReadingAndLeavesTheBoardsPending) {
    folder.write("AUTORSLT.B1", "Error: /x/bidsys/ALERT.XYZ file not found.\r\n");
    folder.write("AUTORSLT.B2", "\r\n4S   1  1   450\r\n");
    ReadClosedRoomResults();
    ReadClosedRoomResults();
    EXPECT_EQ(boxes, std::vector<std::string>(2, "Error: /x/bidsys/ALERT.XYZ file not found."));
    EXPECT_EQ(Glob.BoardScoreTable.ClosedRoomStatus[0], 4);
    EXPECT_EQ(Glob.BoardScoreTable.ClosedRoomStatus[1], 4) << "reading stops at the error";
}

// The command line by ClosedRoomOptions: the closed room's own settings, or the open
// room's with the pairs exchanged.
TEST_F(ClosedRoomExchange, TheCommandLineCarriesTheSettingsOfEachPair) {
    state::QvConfig& c = state::Config;
    Glob.SystemCodes = {"ACS", "2/1", "", "", "SAY", "QVS"};
    c.BiddingAggressivenessNS = 1;
    c.BiddingAggressivenessEW = 4;
    c.PlayLevel = 7;
    c.ClosedRoomPlayLevel = 2;
    c.Signals[0].LengthLeadSuit = 2;  // open room North-South
    c.Signals[1].LeadFrom9xxx = 1;    // open room East-West
    c.ClosedRoomSignals[1].LeadFromAKNt = 1;
    c.TrustCount2 = 1;
    Glob.TeamMethod = state::team_method::BoardAMatch2;

    // Option 0 exchanges the open room's pairs. The systems come out as SystemCodes[1] and then
    // [0], and the aggressiveness values 1 (NS) and 4 (EW) come out as "4" and then "1". args[4]
    // carries PlayLevel 7, not ClosedRoomPlayLevel.
    c.ClosedRoomOptions = 0;
    std::vector<std::string> args = ClosedRoomCommandLine();
    ASSERT_EQ(args.size(), 43u);
    EXPECT_EQ(args[0], "2/1") << "the closed room's North-South plays the open East-West system";
    EXPECT_EQ(args[1], "ACS");
    EXPECT_EQ(args[2], "4");
    EXPECT_EQ(args[3], "1");
    EXPECT_EQ(args[4], "7");
    EXPECT_EQ(args[5], "2");
    EXPECT_EQ(args[16], "2") << "argument 17: EW LengthLeadSuit, from the open North-South";
    EXPECT_EQ(args[41], "1") << "argument 42: LeadFrom9xxx of the open East-West";
    EXPECT_EQ(args[24], "0");

    // Option 1 takes the closed room's own settings: SystemCodes[4] and [5], ClosedRoomPlayLevel 2
    // and the LeadFromAKNt set in ClosedRoomSignals[1]. The same TrustCount2 of 1 that gave "0"
    // under option 0 now gives "1".
    c.ClosedRoomOptions = 1;
    args = ClosedRoomCommandLine();
    EXPECT_EQ(args[0], "SAY");
    EXPECT_EQ(args[1], "QVS");
    EXPECT_EQ(args[4], "2");
    EXPECT_EQ(args[15], "1") << "argument 16: EW LeadFromAKNt2";
    EXPECT_EQ(args[24], "1") << "argument 25: TrustCount2";
    EXPECT_EQ(args[42], "1") << "argument 43: LeadFrom9xxxEW";
}

// North holds every spade, South the hearts, East the diamonds, West the clubs; North
// declares 7S and wins every trick: East leads a diamond, North ruffs, then draws trumps.
BoardRecord grandSlam() {
    BoardRecord b;
    b.number = 5;
    b.dealer = 0;
    b.contract = "7S  ";
    b.declarer = 0;
    b.tricks = 7;
    b.nsScore = 1510;
    // 0x1FFF sets the low 13 bits, a whole suit, with the ace at bit 0 and the two at bit 12.
    // Seats are indexed North 0, South 1, East 2, West 3, and suits run from clubs 0 to spades 3.
    b.deal[0][3] = b.deal[1][2] = b.deal[2][1] = b.deal[3][0] = 0x1FFF;
    // Auction rows have the columns S, W, N, E. North deals, so round 1 starts in column N with 7S
    // and East's pass, and South and West pass in round 2.
    b.auction[0] = {"   ", "   ", "7S ", "P  "};
    b.auction[1] = {"P  ", "P  ", "   ", "   "};
    const char* ranks = "AKQJT98765432";
    // Trick t plays the rank ranks[12 - t] in every suit, the two at t = 0 and the ace at t = 12,
    // so North's spade wins each trick.
    for (int t = 0; t < 13; ++t) {
        const std::string r(1, ranks[12 - t]);
        // Columns S, W, N, E; winner North.
        b.play[static_cast<std::size_t>(t)] = {"H" + r + " ", "C" + r + " ", "S" + r + " ",
                                               "D" + r + " ", " N"};
    }
    return b;
}

// Builds a whole closed-room record: the marker line, the sheet header lines in the given
// language, an empty line, and the board block written with tenForm 0, which keeps the cards as
// stored.
std::string recordText(const BoardRecord& board, int language) {
    std::string text = "<Hand Record>\r\n";
    for (const std::string& line :
         autoPlayerHeaderLines("2024/05/14 13:45:07", language, "ACS", "ACS", "BB-1")) {
        text += line + "\r\n";
    }
    text += "\r\n";
    RecordOptions options;
    options.outputLanguage = language;
    options.tenForm = 0;
    WriteHandRecord(text, "", board, options);
    return text;
}

TEST(ClosedRoomReplay, LoadsTheRecordAndStepsCardByCard) {
    Result<ReplayBoard> loaded = replayBoardFromRecord(recordText(grandSlam(), 0));
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const ReplayBoard& b = loaded.value();
    EXPECT_EQ(b.boardLabel, "Board No. 5");
    EXPECT_EQ(b.contractCall, "7S ");
    EXPECT_EQ(b.declarer, 0);
    EXPECT_EQ(b.dealerLabel, "Dealer North ");

    ClosedRoomReplay replay(b);
    EXPECT_EQ(replay.markerSeat(), 2) << "East leads";
    EXPECT_EQ(replay.next(), ClosedRoomReplay::Step::Card);
    EXPECT_EQ(replay.shownCard(2), "D2 ");
    // The two of diamonds is bit 12, so removing it turns 0x1FFF into 0x0FFF.
    EXPECT_EQ(replay.hands()[2][1], 0x0FFF) << "the two has left East's diamonds";
    for (int k = 0; k < 3; ++k) replay.next();
    EXPECT_EQ(replay.shown(), 4);
    EXPECT_EQ(replay.markerSeat(), 0) << "North won the trick";
    EXPECT_EQ(replay.tricksNS(), 1);
    // The step that clears the first trick already shows North's lead to the second trick, the
    // three of spades.
    EXPECT_EQ(replay.next(), ClosedRoomReplay::Step::TrickCleared);
    EXPECT_EQ(replay.shownCard(0), "S3 ") << "the winner leads";

    // One step back undoes the clearing and shows the complete first trick. The second step takes
    // back the trick's fourth card, North's two of spades, and with it North-South's trick.
    replay.previous();
    EXPECT_EQ(replay.trick(), 0);
    EXPECT_EQ(replay.shown(), 4) << "back to the first trick complete";
    replay.previous();
    EXPECT_EQ(replay.shown(), 3);
    EXPECT_EQ(replay.tricksNS(), 0);
    while (replay.next() != ClosedRoomReplay::Step::Finished) {
    }
    EXPECT_EQ(replay.tricksNS(), 13);
    EXPECT_EQ(replay.trick(), 12);
}

TEST(ClosedRoomReplay, AClaimStopsTheReplayAndAPassOutHasNoPlay) {
    BoardRecord claimed = grandSlam();
    claimed.play[9] = {"C l", "a i", "m  ", "   ", " -"};
    for (std::size_t t = 10; t < 13; ++t) claimed.play[t] = {" - ", " - ", " - ", " - ", " -"};
    ClosedRoomReplay replay(replayBoardFromRecord(recordText(claimed, 1)).value());
    EXPECT_EQ(replay.board().language, 1) << "from the Symbol field";
    // claimed.play[9] is trick 10. Each of the nine tricks before it takes four steps: the first
    // trick's four cards, then for each later trick a clearing step that shows the lead plus three
    // cards. So 36 steps pass without Claim, and the 37th, where trick 10 would start, returns
    // Claim.
    for (int k = 0; k < 36; ++k) EXPECT_NE(replay.next(), ClosedRoomReplay::Step::Claim);
    EXPECT_EQ(replay.next(), ClosedRoomReplay::Step::Claim) << "after the ninth trick";
    EXPECT_EQ(replay.trick(), 8);

    // A passed-out record, with declarer 5 and no play, loads with declarer -1 and an empty
    // contract call, and its replay is finished at the first step. A record that stops after its
    // board line fails to load.
    BoardRecord passed = grandSlam();
    passed.contract = "P.O.";
    passed.declarer = 5;
    passed.play = {};
    const ReplayBoard b = replayBoardFromRecord(recordText(passed, 0)).value();
    EXPECT_EQ(b.declarer, -1);
    EXPECT_EQ(b.contractCall, "");
    EXPECT_EQ(ClosedRoomReplay(b).next(), ClosedRoomReplay::Step::Finished);
    EXPECT_FALSE(replayBoardFromRecord("<Hand Record>\r\n Board No. 1\r\n").ok());
}

}  // namespace
}  // namespace quorvel::records
