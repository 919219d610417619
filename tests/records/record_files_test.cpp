/*
 * Tests the session-level record files: hand files, hand-record files and PBN files are written
 * from and read back into the shared session state in Glob, Engine.deals.SessionDeals, FileDeals
 * and HandFileStatus. The fixture resets all of that state, builds an eight-board session, and
 * record() stores a played board in the score table and auction and play records. Adding to a file
 * takes a fixed order: a read first fills `numbers` and FileDeals.count with the file's boards,
 * then the write gets both and adds the selected session boards. Failure cases check the status
 * code, the exact message text, which names the file and often the system's reason, and that the
 * session deals stay byte for byte as they were.
 */
#include "records/record_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "record_fixtures.h"
#include "records/hand_record_reader.h"
#include "records/hand_record_writer.h"
#include "records/pbn_game_reader.h"
#include "records/pbn_reader.h"
#include "records/record_saves.h"
#include "records/sheet_header.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

using engine::Engine;

// A session of `boards` dealt boards numbered 11, 12, ..., with two comment lines.
class RecordFiles : public ::testing::Test {
protected:
    // The functions under test work on global state, so each test starts from reset Glob, engine
    // state, FileDeals and a default config with IODelay 0.
    void SetUp() override {
        state::resetGlob();
        engine::ResetEngineState();
        FileDeals = DealSet{};
        state::Config = state::QvConfig{};
        state::Config.IODelay = 0;
        startSession(8);
    }

    // Fills the first `boards` slots. Board b gets deal shuffledDeal(500 + b), vulnerability b %
    // 4, dealer (b + 1) % 4 and number 11 + b; for example b = 2 gives vulnerability 2, dealer 3
    // and number 13. The first comment line has a non-ASCII letter, for the Windows-1252 round
    // trips checked below. The second comment line is empty but still counted.
    void startSession(int boards) {
        Glob.BoardCount = boards;
        Glob.resetBoardScoreTable();
        auto& set = Engine.deals.SessionDeals;
        set.SessionDealCount = static_cast<std::uint8_t>(boards);
        for (int b = 0; b < boards; ++b) {
            const auto i = static_cast<std::size_t>(b);
            set.Deals[i] = fixtures::shuffledDeal(500u + i);
            set.Vulnerability[i] = static_cast<std::uint8_t>(b % 4);
            set.Dealer[i] = static_cast<std::uint8_t>((b + 1) % 4);
            Glob.BoardScoreTable.BoardNumbers[i] = 11 + b;
        }
        Glob.CommentLines[0] = "Séance du mardi";
        Glob.CommentLines[1] = "";
        Glob.CommentLineCount = 2;
    }

    // Plays session board b (from 1) as `board` says.
    void record(int b, const BoardRecord& board) {
        // Session boards are counted from 1, so board b lives in slot b - 1.
        const auto i = static_cast<std::size_t>(b - 1);
        auto& t = Glob.BoardScoreTable;
        Engine.deals.SessionDeals.Deals[i] = board.deal;
        Engine.deals.SessionDeals.Dealer[i] = static_cast<std::uint8_t>(board.dealer);
        Engine.deals.SessionDeals.Vulnerability[i] = static_cast<std::uint8_t>(board.vulnerability);
        t.BoardNumbers[i] = board.number;
        t.OwnContract[i] = board.contract;
        t.OwnDeclarer[i] = board.declarer;
        t.OwnTricks[i] = board.tricks;
        t.OwnNsScore[i] = board.nsScore;
        t.BoardPlayed[i] = 1;
        Glob.SessionAuctionRecords[i] = board.auction;
        Glob.SessionPlayRecords[i] = board.play;
    }

    // Builds the 32 selection flags, with a 1 at slot b - 1 for each board b; {1, 3, 5} sets slots
    // 0, 2 and 4.
    static std::array<int, 32> selection(std::initializer_list<int> boards) {
        std::array<int, 32> selected{};
        for (const int b : boards) selected[static_cast<std::size_t>(b - 1)] = 1;
        return selected;
    }
    const std::array<int, 32>& sessionNumbers() const { return Glob.BoardScoreTable.BoardNumbers; }

    test::TempFolder folder;
    // Filled by the reads with the board numbers of a file's boards, then passed back to the
    // writes that add to that file.
    BoardNumbers numbers{};
    // All zero: nothing selected, and no numbers read from a file.
    const std::array<int, 32> none{};
};

TEST_F(RecordFiles, HandFileWrittenAndAddedTo) {
    const auto path = folder.path() / "club.hnd";
    // Writes session boards 1, 3 and 5 to a new file, so FileDeals holds 3 deals.
    ASSERT_TRUE(WriteHandFile(path, selection({1, 3, 5}), sessionNumbers(), none, 0, false));
    EXPECT_EQ(HandFileStatus, 0);
    EXPECT_EQ(FileDeals.count, 3);

    // Adding two boards: read the file's boards, then write them all with the new ones.
    ASSERT_TRUE(ReadHandFile(path, numbers, false, 1));
    EXPECT_EQ(numbers[2], 15);
    // With the file's numbers, its count of 3 and true, the two selected boards are written after
    // the three already in the file.
    ASSERT_TRUE(
        WriteHandFile(path, selection({2, 4}), sessionNumbers(), numbers, FileDeals.count, true));

    Glob.CommentLineCount = 0;
    // This read loads the file into the session: 3 + 2 = 5 deals, in file order, renumbered from
    // 1.
    ASSERT_TRUE(ReadHandFile(path, numbers, true, 0));
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 5);
    const int order[5] = {0, 2, 4, 1, 3};  // the file's boards, then the new ones
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(numbers[k], static_cast<int>(k) + 1);  // renumbered
        EXPECT_EQ(Engine.deals.SessionDeals.Deals[k], fixtures::shuffledDeal(500u + order[k]));
    }
    // The session's comments, in UTF-8 again after a Windows-1252 file.
    EXPECT_EQ(Glob.CommentLineCount, 2);
    EXPECT_EQ(Glob.CommentLines[0], "Séance du mardi");
    // On disk the comment is in its Windows-1252 form, not UTF-8.
    EXPECT_NE(folder.read("club.hnd")
                  .find("S\xE9"
                        "ance"),
              std::string::npos);
}

TEST_F(RecordFiles, HandFileWriteFailures) {
    // Thirty boards in the file and three selected: the file stays as it was.
    const auto path = folder.path() / "full.hnd";
    // All 30 boards of the new session are selected, so the first write fills the file with 30.
    std::array<int, 32> all{};
    all.fill(1);
    startSession(30);
    ASSERT_TRUE(WriteHandFile(path, all, sessionNumbers(), none, 0, false));
    const std::string before = folder.read("full.hnd");
    ASSERT_TRUE(ReadHandFile(path, numbers, false, 1));
    // 30 boards read from the file plus 3 selected make 33, over the limit of 32. The write is
    // refused and the file bytes are unchanged.
    const Status full =
        WriteHandFile(path, selection({1, 2, 3}), sessionNumbers(), numbers, 30, false);
    ASSERT_FALSE(full);
    EXPECT_EQ(HandFileStatus, kStatusTooManyBoards);
    EXPECT_EQ(full.error().message, "The number of boards in the hand file exceeds 32.");
    EXPECT_EQ(folder.read("full.hnd"), before);

    // Nothing selected and nothing read: no file, no message.
    EXPECT_TRUE(WriteHandFile(folder.path() / "none.hnd", none, sessionNumbers(), none, 0, false));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.hnd"));

    // The parent folder does not exist, so the message carries the system's reason. An empty path
    // fails the same way.
    const auto nowhere = folder.path() / "missing" / "x.hnd";
    const Status cannot = WriteHandFile(nowhere, selection({1}), sessionNumbers(), none, 0, false);
    ASSERT_FALSE(cannot);
    EXPECT_EQ(cannot.error().code, kStatusCannotWrite);
    EXPECT_EQ(cannot.error().message,
              "Cannot write " + nowhere.string() + ": No such file or directory");
    EXPECT_FALSE(WriteHandFile("", selection({1}), sessionNumbers(), none, 0, false));
    EXPECT_EQ(HandFileStatus, kStatusCannotWrite);
}

TEST_F(RecordFiles, HandFileReadFailuresKeepTheSession) {
    const auto before = Engine.deals.SessionDeals;
    // `numbers` is filled with 7 so the test can see whether a failed read writes to it.
    numbers.fill(7);
    const Status missing = ReadHandFile(folder.path() / "nothing.hnd", numbers, true, 0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(HandFileStatus, kStatusCannotOpen);
    EXPECT_EQ(missing.error().message, "Could not open the file.\nCannot open " +
                                           (folder.path() / "nothing.hnd").string() +
                                           ": No such file or directory");

    const auto faulty =
        folder.write("faulty.hnd", "       *kept comment\n         1      NONE    N\n");
    ASSERT_FALSE(ReadHandFile(faulty, numbers, true, 0));
    EXPECT_EQ(HandFileStatus, kStatusFormatError);
    // The comments are replaced before the board line fails, but `numbers` and the session deals
    // keep their values.
    EXPECT_EQ(Glob.CommentLineCount, 1);  // the comments are replaced all the same
    EXPECT_EQ(Glob.CommentLines[0], "kept comment");
    EXPECT_EQ(numbers[0], 7);
    // memcmp compares the whole session deal set byte for byte, so any change made by the failed
    // read shows.
    EXPECT_EQ(std::memcmp(&before, &Engine.deals.SessionDeals, sizeof before), 0);
}

TEST_F(RecordFiles, EmptyAndBinaryFiles) {
    std::string binary;
    // 4096 bytes of generated noise.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
    const auto empty = folder.write("empty", "");
    const auto noise = folder.write("noise", binary);
    const auto deals = Engine.deals.SessionDeals;
    struct Row {
        std::string name;
        Status status;
        int code;
    } rows[] = {
        {"empty hand file", ReadHandFile(empty, numbers, true, 0), kStatusNoBoard},
        {"binary hand file", ReadHandFile(noise, numbers, true, 0), kStatusFormatError},
        {"empty record file", ReadHandRecordFile(empty), kStatusNoBoard},
        {"binary record file", ReadHandRecordFile(noise), kStatusNoBoard},
        {"empty PBN file", ReadPBNFile(empty, numbers, 1, 0), kStatusNoBoard},
        {"binary PBN file", ReadPBNFile(noise, numbers, 1, 0), kStatusNoBoard},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.status);
        EXPECT_EQ(row.status.error().code, row.code);
    }
    // Each message names the file.
    EXPECT_EQ(rows[0].status.error().message, "Hand file is empty.\n" + empty.string());
    EXPECT_EQ(rows[2].status.error().message, "Hand record file is empty.\n" + empty.string());
    EXPECT_EQ(rows[5].status.error().message,
              "This is not a PBN file: it holds no PBN tag such as [Board \"1\"].\n" +
                  noise.string());
    // A hand file loaded as PBN is said to be no PBN file, not an empty one.
    const auto hands = folder.write("deals.pbn", "         1      NONE    N\r\n        AKQ\r\n");
    EXPECT_EQ(CheckRecordFile(hands, RecordFileKind::Pbn).error().message,
              "This is not a PBN file: it holds no PBN tag such as [Board \"1\"].\n" +
                  hands.string());
    EXPECT_EQ(std::memcmp(&deals, &Engine.deals.SessionDeals, sizeof deals), 0);
}

TEST_F(RecordFiles, HandRecordsReadBackIntoTheSession) {
    state::Config.OutputLanguage = 2;
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    record(2, fixtures::passedOutBoard(22, 32));
    // An alert note on board 1 with a non-ASCII letter. It is expected in the written record in
    // its Windows-1252 form.
    Glob.SessionAlertNotes[0][0] = {"1S:  Fünferoberfarbe", ""};
    Glob.SessionAlertNoteCounts[0] = 1;
    std::string text = "*comment\r\n\r\n";
    for (int b = 1; b <= 2; ++b) {
        text += "<Hand Record>\r\n Quorvel\r\n" + std::string(71, ' ') + "Symbol: 2\r\n\r\n";
        // WriteHandRecord appends session board b to the text after its header lines.
        WriteHandRecord(text, "", b);
    }
    EXPECT_NE(text.find("* 1S:  F\xFCnferoberfarbe"), std::string::npos);  // Windows-1252
    const auto path = folder.write("session.rec", text);

    const auto expected = Glob.BoardScoreTable;
    const auto auctions = Glob.SessionAuctionRecords;
    // The globals are reset before the read, so every field compared below must come from the
    // file.
    state::resetGlob();
    engine::ResetEngineState();
    ASSERT_TRUE(ReadHandRecordFile(path));
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 2);
    EXPECT_EQ(Engine.deals.SessionDeals.Deals[0], fixtures::shuffledDeal(31));
    for (std::size_t b = 0; b < 2; ++b) {
        EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[b], expected.BoardNumbers[b]);
        EXPECT_EQ(Glob.BoardScoreTable.OwnContract[b], expected.OwnContract[b]);
        EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[b], expected.OwnDeclarer[b]);
        EXPECT_EQ(Glob.BoardScoreTable.OwnTricks[b], expected.OwnTricks[b]);
        EXPECT_EQ(Glob.BoardScoreTable.OwnNsScore[b], expected.OwnNsScore[b]);
        EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[b], 1);
        EXPECT_EQ(Glob.SessionAuctionRecords[b], auctions[b]);
    }
    // The file's comment line "*comment" comes back without its leading star.
    EXPECT_EQ(Glob.CommentLines[0], "comment");
}

TEST_F(RecordFiles, FaultyHandRecordFileChangesNoBoard) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    std::string text;
    for (int b = 1; b <= 2; ++b) {
        text += "<Hand Record>\r\n\r\n";
        WriteHandRecord(text, "", 1);
    }
    // rfind finds " vul" in the second record. The two characters before it become "XX", so that
    // record's vulnerability cannot be read.
    text.replace(text.rfind(" vul") - 2, 2, "XX");  // the second record is faulty: "XX vul"
    const auto path = folder.write("faulty.rec", text);
    // The score table and board 1's auction are cleared, so any store made from the valid first
    // record would show.
    Glob.resetBoardScoreTable();
    Glob.SessionAuctionRecords[0] = {};
    const auto deals = Engine.deals.SessionDeals;
    const Status read = ReadHandRecordFile(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(HandFileStatus, kStatusFormatError);
    EXPECT_NE(read.error().message.find("Vulnerability error."), std::string::npos);
    // The first record, read before the fault, is not stored over the session's board.
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], 4);
    EXPECT_EQ(Glob.BoardScoreTable.OwnContract[0], "    ");
    EXPECT_EQ(Glob.SessionAuctionRecords[0][0][0], "");
    EXPECT_EQ(std::memcmp(&deals, &Engine.deals.SessionDeals, sizeof deals), 0);
}

TEST_F(RecordFiles, PbnSessionWithResults) {
    const auto path = test::testData("records/two_results.pbn");
    ASSERT_TRUE(ReadPBNFile(path, numbers, 1, 0));
    EXPECT_EQ(HandFileStatus, 0);
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 2);
    EXPECT_EQ(numbers[1], 2);
    // Two results per board put the session in TablesAB mode and fill the other and third
    // contract, tricks and score fields.
    EXPECT_EQ(Glob.RecordResultsMode, state::record_results::TablesAB);
    const auto& t = Glob.BoardScoreTable;
    EXPECT_EQ(t.ClosedRoomStatus[0], engine::North);
    EXPECT_EQ(t.OtherContract[0], "4S  ");
    EXPECT_EQ(t.OtherTricks[0], 4);
    EXPECT_EQ(t.OtherNsScore[0], 420);
    EXPECT_EQ(t.ThirdNsScore[0], -50);
    EXPECT_EQ(t.ThirdDeclarer[1], engine::East);
    EXPECT_EQ(t.ClosedRoomStatus[2], 4);
    EXPECT_EQ(PBNScoreTableSeen, 1);
    EXPECT_EQ(PBNSecondResultSeen, 1);
    EXPECT_EQ(PBNBoardsDropped, 0);
    EXPECT_EQ(PBNCommentCount, 0);
    // The tag information lines become the comments, twelve of them including one empty line.
    EXPECT_EQ(Glob.CommentLineCount, 12);  // the information lines and one empty line
    EXPECT_EQ(Glob.CommentLines[0], " Event: Teams of four");
    EXPECT_EQ(Glob.CommentLines[8], " [Team B]");
    EXPECT_EQ(Glob.CommentLines[10], " South: Dee");

    // Mode 0 reads the deals only.
    Glob.RecordResultsMode = state::record_results::None;
    Glob.CommentLineCount = 0;
    // With 0 and 1 the read only fills FileDeals: 2 deals. The results mode and the comments are
    // left alone.
    ASSERT_TRUE(ReadPBNFile(path, numbers, 0, 1));
    EXPECT_EQ(FileDeals.count, 2);
    EXPECT_EQ(Glob.RecordResultsMode, state::record_results::None);
    EXPECT_EQ(Glob.CommentLineCount, 0);
}

TEST_F(RecordFiles, PbnReadFailures) {
    const auto deals = Engine.deals.SessionDeals;
    // A file that cannot be opened changes nothing, not even the comments.
    EXPECT_EQ(ReadPBNFile(folder.path() / "none.pbn", numbers, 1, 0).error().code,
              kStatusCannotOpen);
    EXPECT_EQ(Glob.CommentLineCount, 2);  // nothing changes when the file cannot be opened

    const auto faulty =
        folder.write("faulty.pbn", ";head\n[Event \"Cup\"]\n[Board \"1\"]\n[Deal \"N:AK\"]\n");
    const Status read = ReadPBNFile(faulty, numbers, 1, 0);
    ASSERT_FALSE(read);
    EXPECT_EQ(HandFileStatus, kStatusFormatError);
    EXPECT_EQ(read.error().message, "Hand file format error.\n" + faulty.string() +
                                        ", line 4:\n[[Deal \"N:AK\"]]\nNot enough cards.");
    // The ";head" comment and the 13 information lines replace the session comments, although the
    // read fails.
    EXPECT_EQ(Glob.CommentLineCount, 14);  // the comment and the 13 information lines
    EXPECT_EQ(Glob.CommentLines[1], " Event: Cup");
    EXPECT_EQ(std::memcmp(&deals, &Engine.deals.SessionDeals, sizeof deals), 0);

    // Only a version line and a comment: no board, but the comments are still replaced.
    const auto empty = folder.write("empty.pbn", "% PBN 1.0\n;only a comment\n");
    const Status none = ReadPBNFile(empty, numbers, 1, 0);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code, kStatusNoBoard);
    EXPECT_EQ(none.error().message,
              "Hand file is empty.\n" + empty.string() + ":\nNo [Board] tag was found in the file.");
    EXPECT_EQ(Glob.CommentLineCount, 2);
    EXPECT_EQ(Glob.CommentLines[0], "only a comment");
}

// A file far larger than any record file, or with a line past any sane length, is refused
// before it is read into memory, by every reader, with the reason in the box; the session
// keeps its boards.
TEST_F(RecordFiles, OversizedFilesAreRefusedWithTheirReason) {
    const auto deals = Engine.deals.SessionDeals;
    // 8 << 20 is 8388608, so this file of newlines is one byte over 8 MB. The wide file's second
    // line is 20001 characters, over 16384.
    const auto huge = folder.write("huge.pbn", std::string((8u << 20) + 1, '\n'));
    const auto wide = folder.write("wide.hnd", "* comment\n*" + std::string(20000, 'x') + "\n");
    struct Row {
        std::filesystem::path path;
        std::string reason;
    } rows[] = {{huge, "The file is larger than 8 MB"}, {wide, "Line 2 is longer than 16384"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.filename().string());
        // CheckRecordFile refuses both files for every kind, and each reader below refuses them
        // too.
        for (const RecordFileKind kind :
             {RecordFileKind::Hands, RecordFileKind::HandRecords, RecordFileKind::Pbn}) {
            const Status checked = CheckRecordFile(row.path, kind);
            ASSERT_FALSE(checked);
            EXPECT_EQ(checked.error().code, kStatusFormatError);
            EXPECT_NE(checked.error().message.find(row.reason), std::string::npos)
                << checked.error().message;
        }
        EXPECT_FALSE(ReadPBNFile(row.path, numbers, 1, 0));
        EXPECT_FALSE(ReadHandFile(row.path, numbers, true, 0));
        EXPECT_FALSE(ReadHandRecordFile(row.path));
    }
    EXPECT_EQ(std::memcmp(&deals, &Engine.deals.SessionDeals, sizeof deals), 0);
}

TEST_F(RecordFiles, SavedHandsAddedToAPbnFileKeepItsGames) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    record(2, fixtures::playedBoard(22, 32, "3NX ", 2, -2, 500));
    // A PBN head with an old comment, then two written boards with their play.
    std::string text = "% PBN 1.0\r\n% EXPORT\r\n%\r\n;old comment\r\n;\r\n";
    WritePBNHandRecord(text, 1);
    WritePBNHandRecord(text, 2);
    const auto path = folder.write("games.pbn", text);

    // The read fills FileDeals.count (2) and `numbers` for the write that adds to the file.
    ASSERT_TRUE(ReadPBNFile(path, numbers, 0, 1));
    ASSERT_EQ(FileDeals.count, 2);
    ASSERT_TRUE(
        WritePBNHands(path, selection({3, 4}), sessionNumbers(), false, FileDeals.count, numbers));
    const std::string added = folder.read("games.pbn");
    EXPECT_NE(added.find(text.substr(text.find("[Event"))), std::string::npos);  // kept whole
    EXPECT_EQ(added.find("old comment"), std::string::npos);
    EXPECT_NE(added.find(";S\xE9"
                         "ance du mardi\r\n"),
              std::string::npos);

    ASSERT_TRUE(ReadPBNFile(path, numbers, 1, 0));
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 4);
    // After reading back, the file's first board keeps number 21 and the fourth is session board
    // 4, number 14.
    EXPECT_EQ(numbers[0], 21);
    EXPECT_EQ(numbers[3], 14);
    state::TextFileReader file = state::TextFileReader::open(path).value();
    PbnGameRecord game;
    // Board 22 on table 1 still has all 13 tricks of its play after the file was rewritten.
    ASSERT_TRUE(readPbnGame(file, 22, 1, game));
    EXPECT_EQ(game.tricks.size(), 13u);

    // Too many boards: the file is not touched.
    std::array<int, 32> all{};
    all.fill(1);
    startSession(30);
    const auto full = folder.path() / "full.pbn";
    // 30 boards are written, then 3 more are refused because 33 is over 32, and the file bytes
    // stay the same.
    ASSERT_TRUE(WritePBNHands(full, all, sessionNumbers(), false, 0, none));
    const std::string before = folder.read("full.pbn");
    ASSERT_TRUE(ReadPBNFile(full, numbers, 0, 1));
    const Status over =
        WritePBNHands(full, selection({1, 2, 3}), sessionNumbers(), false, 30, numbers);
    ASSERT_FALSE(over);
    EXPECT_EQ(HandFileStatus, kStatusTooManyBoards);
    EXPECT_EQ(folder.read("full.pbn"), before);
}

// A hand-record file of `records` records of session board 1, after a comment line.
std::string recordFile(int records) {
    // The file's own comment comes first, so the tests can see whether a save keeps it or replaces
    // it.
    std::string text = "*the file's own comment\r\n\r\n";
    for (int i = 0; i < records; ++i) text += sessionRecordText(1);
    return text;
}

// Counts the CRLF record markers. Each search starts one past the last match, so each marker
// counts once.
int countRecords(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("<Hand Record>\r\n"); at != std::string::npos;
         at = text.find("<Hand Record>\r\n", at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(RecordFiles, HandRecordsSavedNewAndAddedToAFileOfThirtyOrMore) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    record(2, fixtures::passedOutBoard(22, 32));
    record(3, fixtures::playedBoard(23, 33, "3NX ", 2, -2, 500));
    const auto bak = folder.path() / "SAVEHREC.BAK";

    const auto fresh = folder.path() / "new.rec";
    const std::vector<int> two{1, 3};
    // A new file (false) with session boards 1 and 3. It starts with the session comments, the
    // empty one written as a lone star.
    ASSERT_TRUE(SaveHandRecords(fresh, false, two, bak));
    EXPECT_TRUE(
        folder.read("new.rec").starts_with("*S\xE9"
                                           "ance du mardi\r\n*\r\n\r\n<Hand Record>"));
    EXPECT_FALSE(std::filesystem::exists(bak)) << "a new file needs no backup";
    state::TextFileReader file = state::TextFileReader::open(fresh).value();
    const HandRecordParse parse = parseHandRecordFile(file);
    ASSERT_TRUE(parse.records);
    ASSERT_EQ(parse.records.value().size(), 2u);
    EXPECT_EQ(parse.records.value()[1].number, 23);
    EXPECT_EQ(parse.records.value()[1].nsScore, 500);

    // 30 records and three more are too many: the file stays as it was; two fit, and the
    // file then starts with the session's comments in place of its own.
    const auto old = folder.write("old.rec", recordFile(30));
    const std::string before = folder.read("old.rec");
    const std::vector<int> three{1, 2, 3};
    const Status over = SaveHandRecords(old, true, three, bak);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().code, kStatusTooManyBoards);
    EXPECT_EQ(over.error().message, "The number of boards in the hand record file exceeds 32.");
    EXPECT_EQ(folder.read("old.rec"), before);
    ASSERT_TRUE(SaveHandRecords(old, true, two, bak));
    const std::string after = folder.read("old.rec");
    EXPECT_EQ(countRecords(after), 32);
    EXPECT_EQ(after.find("the file's own comment"), std::string::npos);
    EXPECT_TRUE(
        after.starts_with("*S\xE9"
                          "ance du mardi\r\n"));
    // The backup holds the file as it was: its 30 records.
    EXPECT_EQ(countRecords(folder.read("SAVEHREC.BAK")), 30) << "comments and old records";
}

// A save that fails says why, in the system's words: a full disk is no file that could
// not be opened. The file saved before stays whole.
TEST_F(RecordFiles, FailedSavesNameTheFileAndTheReason) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    const std::vector<int> one{1};
    const auto sessionPath = [&](const char* name) { return folder.path() / name; };
    struct Case {
        const char* name;
        std::function<Status()> save;
    };
    const Case cases[] = {
        {"deals.hnd",
         [&] { return WriteHandFile(sessionPath("deals.hnd"), selection({1}), sessionNumbers(), none, 0, false); }},
        {"deals.pbn",
         [&] { return WritePBNHands(sessionPath("deals.pbn"), selection({1}), sessionNumbers(), false, 0, none); }},
        {"play.rec", [&] { return SaveHandRecords(sessionPath("play.rec"), false, one, sessionPath("B")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, "earlier contents\r\n");
        // The file sync hook fails with ENOSPC. It is cleared right after the save, so later saves
        // use the real sync.
        platform::setFileSyncForTesting([](int) {
            errno = ENOSPC;
            return -1;
        });
        const Status full = c.save();
        platform::setFileSyncForTesting(nullptr);
        ASSERT_FALSE(full);
        EXPECT_EQ(full.error().code, kStatusCannotWrite);
        EXPECT_EQ(HandFileStatus, kStatusCannotWrite);
        EXPECT_EQ(full.error().message,
                  "Cannot write " + sessionPath(c.name).string() + ": No space left on device");
        // The failed save leaves the earlier contents in place.
        EXPECT_EQ(folder.read(c.name), "earlier contents\r\n");
    }

    // Records added to a file go through the backup: when it cannot be written, the file
    // is left as it was and the box says so.
    const auto old = folder.write("old.rec", recordFile(2));
    const std::string before = folder.read("old.rec");
    // The backup path is in a missing folder. The save of new records to an existing file fails
    // there, and the file is unchanged.
    const auto nowhere = folder.path() / "missing" / "SAVEHREC.BAK";
    const Status backup = SaveHandRecords(old, true, one, nowhere);
    ASSERT_FALSE(backup);
    EXPECT_EQ(backup.error().code, kStatusCannotWrite);
    EXPECT_EQ(backup.error().message,
              "Cannot write " + nowhere.string() + ": No such file or directory");
    EXPECT_EQ(folder.read("old.rec"), before);
}

TEST_F(RecordFiles, HandRecordsAddedToAPbnFileKeepItsGamesAndNotes) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    record(2, fixtures::playedBoard(22, 32, "2HX ", 3, 1, -670));
    const std::string games =
        platform::readWholeFile(test::testData("records/club_results.pbn")).value();
    const auto path = folder.write("club.pbn", games);
    const std::vector<int> both{1, 2};
    // Saves two hand records into an existing PBN file. Its head and comment are replaced by the
    // session's, and its games from "[Event" on are kept.
    ASSERT_TRUE(SaveHandRecords(path, true, both, folder.path() / "SAVEHREC.BAK"));
    const std::string saved = folder.read("club.pbn");
    EXPECT_TRUE(
        saved.starts_with("% PBN 1.0\r\n% EXPORT\r\n%\r\n;S\xE9"
                          "ance du mardi\r\n;\r\n;\r\n[Event \"Tuesday Pairs\"]"));
    EXPECT_NE(saved.find(games.substr(games.find("[Event"))), std::string::npos);
    EXPECT_EQ(saved.find("%Creator"), std::string::npos) << "the old head is replaced";
    state::TextFileReader file = state::TextFileReader::open(path).value();
    const PbnParse parse = parsePbnFile(file);
    ASSERT_FALSE(parse.error);
    // The file's three boards come first, then the two saved ones: board 21 at index 3, and the
    // 2HX result at index 4.
    ASSERT_EQ(parse.boards.size(), 5u);
    EXPECT_EQ(parse.boards[3].number, 21);
    EXPECT_EQ(parse.boards[4].results[0].contract, "2HX ");
}

TEST_F(RecordFiles, RecordsOfAFileAndTheirViewedLines) {
    const std::vector<std::string> lines{"*comment",
                                         "<Hand Record>",
                                         "one",
                                         "<Hand Record> x",
                                         "two",
                                         "",
                                         "<Enregistrement de donne>",
                                         "three"};
    // A record runs from its marker up to the next marker, and keeps any blank line before it.
    EXPECT_EQ(nthRecord(lines, 1, false), (std::vector<std::string>{"<Hand Record>", "one"}));
    EXPECT_EQ(nthRecord(lines, 2, false), (std::vector<std::string>{"<Hand Record> x", "two", ""}));
    // With true, "<Hand Record> x" is not a marker, so the second record starts at the French
    // marker.
    EXPECT_EQ(nthRecord(lines, 2, true),
              (std::vector<std::string>{"<Enregistrement de donne>", "three"}))
        << "a marker with more on its line does not count when appending";
    // The lines hold no fourth record, so the result is empty.
    EXPECT_TRUE(nthRecord(lines, 4, false).empty());

    struct Case {
        // The cases show tab stops every 8 columns. A run of blanks becomes a tab only when it
        // reaches a stop, and trailing blanks short of a stop are dropped.
        const char* line;
        const char* shown;
    } cases[] = {
        {"Board  1", "Board  1"},              // blanks before column 8 end nowhere
        {"ab     cd", "ab     cd"},            // blanks 3-7 end short of the stop
        {"ab      cd", "ab\tcd"},              // blanks 3-8 reach the stop at 8
        {"abcdefgh        x", "abcdefgh\tx"},  // columns 9-16 become one tab
        {"abcdefghij  ", "abcdefghij"},        // trailing blanks short of a stop
        {"                ", "\t\t"},          // a line of blanks
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tabbedLine(c.line), c.shown);
    }
}

TEST_F(RecordFiles, ViewedRecordsOfAReviewedFileAreTheFilesOwn) {
    record(1, fixtures::playedBoard(21, 31, "4S  ", 1, 4, 620));
    const auto path =
        folder.write("review.rec", "<Hand Record>\r\nfirst\r\n<Hand Record>\r\nsecond\r\n");
    // In review mode the viewed records are read from the file named in SessionFileName, not from
    // the session: board 2 gives that file's second record.
    Glob.ReviewHandRecords = 1;
    Glob.SessionFileName = path.string();
    const std::vector<int> second{2};
    EXPECT_EQ(viewedRecordsText(second), "<Hand Record>\r\nsecond\r\n");
    Glob.ReviewHandRecords = 0;
    // Both texts carry the time they were made: one fixed time, so that a second that
    // passes between them changes nothing.
    const DateTimeSource clock = setDateTimeSource([] { return std::string("2026/12/13 06:13:06"); });
    const std::vector<int> first{1};
    EXPECT_EQ(viewedRecordsText(first), sessionRecordText(1));
    setDateTimeSource(clock);
}

}  // namespace
}  // namespace quorvel::records
