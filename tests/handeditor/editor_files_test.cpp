// The editor's hand-file and PBN readers and writers over the board store: round trips,
// the editor's own rules (board 0, 33 boards, folded PBN repeats, "?" numbers) and each
// format error with its message.
#include <gtest/gtest.h>

#include "handeditor/board_store.h"
#include "state/text_routines.h"
#include "support/test_support.h"

namespace quorvel::handeditor {
namespace {

const EditorLanguage& english() {
    static const EditorLanguage l = LoadEditorLanguage(0, "/nonexistent/", {});
    return l;
}

// A suit line: the holdings of South, West, North and East in their columns.
std::string suitLine(std::string s, std::string w, std::string n, const std::string& e) {
    for (std::string* t : {&s, &w, &n}) t->resize(16, ' ');
    return "        " + s + w + n + e + "\n";
}

const std::string kSuit = "AKQJT98765432";

// A hand-file board: South holds the spades, West the hearts, North the diamonds, East
// the clubs.
std::string handBoard(const std::string& number, const std::string& vul, char dealer,
                      int suitLines = 4) {
    std::string text = "        " + number + "      " + vul + "    " + dealer + "\n";
    const std::string lines[4] = {suitLine(kSuit, "-", "-", "-"), suitLine("-", kSuit, "-", "-"),
                                  suitLine("-", "-", kSuit, "-"), suitLine("-", "-", "-", kSuit)};
    for (int i = 0; i < suitLines; ++i) text += lines[i];
    return text;
}

records::DealMasks sampleDeal(int shift) {
    // Each seat holds one whole suit, rotated by `shift`.
    records::DealMasks d{};
    for (int seat = 0; seat < 4; ++seat) {
        d[static_cast<std::size_t>(seat)][static_cast<std::size_t>((seat + shift) % 4)] = 0x1FFF;
    }
    return d;
}

TEST(EditorFiles, FormatFollowsTheExtension) {
    struct Case {
        const char* name;
        bool pbn;
    } cases[] = {{"deal.pbn", true}, {"DEAL.Pbn", true}, {"x.b.pbn", false},
                 {"deal.hnd", false}, {"deal", false},   {"dir.pbn/deal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPbnName(c.name), c.pbn);
    }
}

TEST(EditorFiles, StoreRoundTripsThroughBothFormats) {
    test::TempFolder folder;
    BoardStore store;
    store.comments = {"Club night", "S\xE9"
                                    "ance"};
    store.slot(1) = {7, 3, 2, sampleDeal(1)};
    store.slot(4) = {12, 1, kNoDealer, sampleDeal(2)};  // no dealer: a blank column
    store.slot(9) = {12, 1, 0, sampleDeal(3)};          // a copy keeps its number
    for (const char* name : {"boards.hnd", "boards.pbn"}) {
        SCOPED_TRACE(name);
        const auto path = folder.path() / name;
        const bool pbn = isPbnName(name);
        BoardStore written = store;
        if (pbn) written.slot(4).dealer = 1;  // PBN has no blank dealer the reader takes
        ASSERT_TRUE((pbn ? WritePBNFile(path, written, english())
                         : WriteHandFile(path, written, english()))
                        .ok());
        BoardStore read;
        read.slot(20).number = 5;  // everything the store held before goes
        const FileOutcome outcome =
            pbn ? ReadPBNFile(path, read, english()) : ReadHandFile(path, read, english());
        ASSERT_TRUE(outcome.ok()) << outcome.boxText;
        EXPECT_EQ(read.usedSlots(), 3);
        const int from[3] = {1, 4, 9};
        for (int i = 0; i < 3; ++i) {
            const StoredBoard& want = written.slot(from[i]);
            const StoredBoard& got = read.slot(i + 1);
            EXPECT_EQ(got.number, want.number);
            EXPECT_EQ(got.vulnerability, want.vulnerability);
            EXPECT_EQ(got.dealer, want.dealer);
            EXPECT_EQ(got.deal, want.deal);
        }
        // The separator before the first board reads back as an empty comment line.
        ASSERT_EQ(read.comments.size(), 3u);
        EXPECT_EQ(read.comments[1], store.comments[1]);
        EXPECT_EQ(read.comments[2], "");
    }
}

TEST(EditorFiles, HandFileRules) {
    test::TempFolder folder;
    // Blank number columns read as board 0, which leaves its slot empty; "1" alone reads 1.
    const auto path = folder.write("numbers.hnd", handBoard("  ", "NONE", 'N') +
                                                      handBoard(" 1", "    ", 'E') +
                                                      handBoard("1 ", "BOTH", ' '));
    BoardStore store;
    ASSERT_TRUE(ReadHandFile(path, store, english()).ok());
    EXPECT_EQ(store.slot(1).number, 0);
    EXPECT_EQ(store.slot(2).number, 1);
    EXPECT_EQ(store.slot(2).vulnerability, 1) << "the second board's default";
    EXPECT_EQ(store.slot(3).number, 1);
    EXPECT_EQ(store.slot(3).dealer, kNoDealer);

    // A 33rd board is not read, and the reader says so.
    std::string many;
    for (int n = 1; n <= 33; ++n) many += handBoard(std::to_string(n + 10), "NONE", 'S');
    const FileOutcome outcome = ReadHandFile(folder.write("many.hnd", many), store, english());
    EXPECT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.boardsDropped);
    EXPECT_EQ(store.usedSlots(), 32);
    EXPECT_EQ(loadedBoardsText(english(), 32), "32 boards have been loaded.");
}

TEST(EditorFiles, HandFileErrorsNameTheLineAndTheFault) {
    test::TempFolder folder;
    struct Case {
        std::string text;
        std::string detail;
    } cases[] = {
        {handBoard(" 1", "XX  ", 'N'), "Vulnerability error."},
        {handBoard(" 1", "NONE", 'Q'), "Dealer error."},
        {handBoard("1A", "NONE", 'N'), "Board no. error."},
        {handBoard(" 1", "NONE", 'N', 2), "Unsuspected end of file."},
        {handBoard(" 1", "NONE", 'N', 0) + "        AK1X\n", "Illegal character."},
        {handBoard(" 1", "NONE", 'N', 0) + "        AKQ10\n", "Not enough cards."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        BoardStore store;
        const FileOutcome outcome = ReadHandFile(folder.write("bad.hnd", c.text), store, english());
        EXPECT_EQ(outcome.status, records::kStatusFormatError);
        EXPECT_EQ(outcome.boxText.substr(0, 24), "Hand file format error.\n");
        EXPECT_EQ(outcome.boxText.substr(outcome.boxText.size() - c.detail.size()), c.detail);
    }
    BoardStore store;
    EXPECT_EQ(ReadHandFile(folder.path() / "missing.hnd", store, english()).boxText,
              "Could not open the file.");
    // A hand file saved as UTF-16 holds NUL bytes: refused whole, and its box shows none
    // of them.
    const FileOutcome saved16 = ReadHandFile(
        folder.write("utf16.hnd", test::utf16(handBoard(" 1", "NONE", 'N'))), store, english());
    EXPECT_EQ(saved16.status, records::kStatusFormatError);
    EXPECT_EQ(saved16.boxText, "Hand file format error.\n" + std::string(state::kNotTextFileReason));
    const auto nowhere = folder.path() / "no" / "such" / "x.hnd";
    const FileOutcome write = WriteHandFile(nowhere, store, english());
    EXPECT_EQ(write.status, records::kStatusCannotWrite);
    EXPECT_EQ(write.boxText, "Cannot write " + nowhere.string() + ": No such file or directory");
}

TEST(EditorFiles, PbnReaderRules) {
    const std::string deal = "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";
    const auto game = [&](const std::string& board, const std::string& d = {}) {
        return "[Event \"Club\"]\n[Board \"" + board + "\"]\n[Dealer \"E\"]\n[Vulnerable \"All\"]\n"
               "[Deal \"" + (d.empty() ? deal : d) + "\"]\n\n";
    };
    BoardStore store;
    // Two results of one board fold into one; "?" numbers by position.
    FileOutcome outcome = parseEditorPbn("% PBN 1.0\n;first\n;\n" + game("4") + game("4") +
                                             game("?") + game("#"),
                                         store, english());
    ASSERT_TRUE(outcome.ok()) << outcome.boxText;
    EXPECT_EQ(store.usedSlots(), 2);
    EXPECT_EQ(store.slot(1).number, 4);
    EXPECT_EQ(store.slot(2).number, 2);
    EXPECT_EQ(store.slot(2).dealer, 2);
    EXPECT_EQ(store.slot(2).vulnerability, 3);
    const std::vector<std::string> comments = {"first", "", " Event: Club", ""};
    EXPECT_EQ(store.comments, comments);

    struct Case {
        std::string text;
        std::string detail;
    } cases[] = {
        {game("4", "N:akqjt98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"),
         "Illegal character."},
        {game("4", "N:AKQJT98765432.... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"),
         "Illegal character."},
        {game("4", "N:AA... .KQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"),
         "Duplicate cards."},
        {game("4", "N:AKQJT9876543... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"),
         "Not enough cards."},
        {game("100"), "Board no. error."},
        {"[Board \"1\"]\n[Dealer \" \"]\n", "Dealer error."},
        {"[Board \"1\"]\n[Vulnerable \"Some\"]\n", "Vulnerability error."},
        {"[Board \"1\"]\n[Board \"2\"]\n", "Not enough cards."},  // a board without a deal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        outcome = parseEditorPbn(c.text, store, english());
        EXPECT_EQ(outcome.status, records::kStatusFormatError);
        EXPECT_EQ(outcome.boxText.substr(outcome.boxText.size() - c.detail.size()), c.detail);
    }
}

}  // namespace
}  // namespace quorvel::handeditor
