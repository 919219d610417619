/*
 * Covers the text helpers: tab expansion, blank trimming, file-name splitting, deal seeds from the
 * clock, reading marked records in fixed columns, loading table files into a fixed-size block,
 * waits that keep messages flowing, and copying text files. The wait and copy tests install a
 * counting yield hook with platform::setYieldHook and put the previous hook back, and they also
 * change Glob.BusyFlag or Config.IODelay and set them back.
 */
#include "state/text_routines.h"

#include <gtest/gtest.h>

#include "platform/message_loop.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "support/test_support.h"

namespace quorvel::state {
namespace {

// Tab stops fall every 8 columns: "ab" is padded to column 8, seven characters get one blank, and
// a tab after exactly eight characters adds a full 8; the result is cut to 255 characters.
TEST(ExpandTabs, EdgeCases) {
    struct Row {
        std::string input, expected;
    } rows[] = {
        {"\tX", std::string(8, ' ') + "X"},
        {"ab\tc", "ab" + std::string(6, ' ') + "c"},
        {"1234567\t9", "1234567 9"},
        {"12345678\tX", "12345678" + std::string(8, ' ') + "X"},
        {"", ""},
        {std::string(300, 'a'), std::string(255, 'a')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(ExpandTabs(row.input), row.expected);
    }
}

TEST(TrimBlanks, EdgeCases) {
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimBlanks(" a b "), "a b");
    // Only blanks are trimmed; tabs at either end stay.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
}

// Without a dot, the output is left as it was; with several dots, only the last extension is
// removed.
TEST(StripExtension, KeepsOutputWithoutDot) {
    std::string out = "unchanged";
    StripExtension("NAME", out);
    EXPECT_EQ(out, "unchanged");
    StripExtension("A.B.C", out);
    EXPECT_EQ(out, "A.B");
}

TEST(SplitFileName, EdgeCases) {
    struct Row {
        std::string path, base, folder, extension;
    } rows[] = {
        {"C:\\HANDS\\GAME.ONE.HND  ", "C:\\HANDS\\GAME", "C:\\HANDS\\", ".ONE.HND"},
        {"NAME", "NAME", "", ""},
        {"   ", "", "", ""},
        {"/home/u/my.hands/deal.pbn", "/home/u/my.hands/deal", "/home/u/my.hands/", ".pbn"},
        {"C:FILE.REC", "C:FILE", "C:", ".REC"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const SplitName split = SplitFileName(row.path);
        EXPECT_EQ(split.base, row.base);
        EXPECT_EQ(split.folder, row.folder);
        EXPECT_EQ(split.extension, row.extension);
    }
}

TEST(DealSeedsFromClock, FormulaAndZeroSeeds) {
    // 1 January, 00:00:00.000 of a year divisible by 3: c = 1.
    ClockSeeds seeds = DealSeedsFromClock({2019, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(seeds.clock, 1u);
    EXPECT_EQ(seeds.first, 4321);
    // A first seed that would be zero becomes 4321, and the clock of 1 gives the second seed 1.
    EXPECT_EQ(seeds.second, 1);
    // A clock number that is a multiple of 32768: first seed 1, second seed 0 becomes 8765.
    // 32768 = 8 (day) + 320 * 6 (July) + 3840 * 8 (hour) + 32 * 4 (ms) - 8; take day 0.
    seeds = DealSeedsFromClock({2019, 7, 0, 8, 0, 0, 4});
    EXPECT_EQ(seeds.clock, 32768u);
    EXPECT_EQ(seeds.first, 1);
    EXPECT_EQ(seeds.second, 8765);
    // Every term of the formula counts.
    seeds = DealSeedsFromClock({2021, 12, 31, 23, 59, 59, 999});
    // The month term uses 12 - 1, the year term uses 2021 mod 3 = 2, and 999 ms contributes 32 ×
    // 9.
    EXPECT_EQ(seeds.clock,
              31u + 320u * 11 + 3840u * 23 + 92160u * 59 + 16588800u * 59 + 5529600u * 2 + 32u * 9);
}

// Column 8 holds the mark and the text starts at column 9; lines marked '*' are skipped as
// comments, except a final one, which is returned.
TEST(ReadMarkedRecord, SkipsCommentsButReturnsATrailingOne) {
    auto file = TextFileReader::fromText("1234567*comment\r\n1234567X12 AB\r\n       *last\n");
    MarkedRecord record = ReadMarkedRecord(file);
    EXPECT_EQ(record.mark, 'X');
    EXPECT_EQ(record.text, "12 AB");
    record = ReadMarkedRecord(file);
    EXPECT_EQ(record.mark, '*');
    EXPECT_EQ(record.text, "last");
    EXPECT_TRUE(file.atEnd());
}

TEST(ReadMarkedRecord, ShortLinesTabsAndLongLines) {
    const std::string longLine = "1234567 " + std::string(200, 'z');
    // A line shorter than 8 columns gives a blank mark and no text, and tabs are expanded before
    // the columns are taken.
    auto file = TextFileReader::fromText("abc\n\tX\tdata\n" + longLine + "\n");
    MarkedRecord record = ReadMarkedRecord(file);
    EXPECT_EQ(record.mark, ' ');
    EXPECT_EQ(record.text, "");
    record = ReadMarkedRecord(file);  // tab to column 9: column 8 is a blank, X in column 9
    EXPECT_EQ(record.mark, ' ');
    EXPECT_EQ(record.text, "X       data");
    record = ReadMarkedRecord(file);
    // The text is cut at column 127, which leaves 119 characters from column 9.
    EXPECT_EQ(record.text, std::string(119, 'z'));  // columns 9-127
}

TEST(LoadTableFile, ReadsWholeRecordsAndRefusesOversizeOrMissing) {
    quorvel::test::TempFolder folder;
    TableBlock block{};
    // The 0xEE filler shows whether a load clears the rest of the block.
    block.fill(0xEE);
    const auto small = folder.write("BIDTBL00.ACS", std::string(512, '\x01'));
    ASSERT_TRUE(LoadTableFile(small, block).ok());
    EXPECT_EQ(block[0], 0x01);
    EXPECT_EQ(block[511], 0x01);
    EXPECT_EQ(block[512], 0x00);  // nothing of an earlier table is left behind

    // A partial last record of 128 bytes is not read.
    block.fill(0xEE);
    // 300 bytes hold two whole 128-byte records; the 44 bytes left over are dropped, and their
    // place is zeroed.
    const auto partial = folder.write("BIDTBL03.ACS", std::string(300, '\x04'));
    ASSERT_TRUE(LoadTableFile(partial, block).ok());
    EXPECT_EQ(block[255], 0x04);
    EXPECT_EQ(block[256], 0x00);

    // Found whatever the case on disk.
    ASSERT_TRUE(LoadTableFile(folder.path() / "bidtbl00.acs", block).ok());

    // A file of exactly kTableBlockSize bytes still loads.
    const auto exact = folder.write("BIDTBL01.ACS", std::string(kTableBlockSize, '\x02'));
    ASSERT_TRUE(LoadTableFile(exact, block).ok());
    EXPECT_EQ(block[kTableBlockSize - 1], 0x02);

    block.fill(0xEE);
    // One byte over the block size is refused with a message naming the file, and the block is not
    // written.
    const auto big = folder.write("BIDTBL02.ACS", std::string(kTableBlockSize + 1, '\x03'));
    const Status tooBig = LoadTableFile(big, block);
    ASSERT_FALSE(tooBig.ok());
    EXPECT_NE(tooBig.error().message.find("BIDTBL02.ACS"), std::string::npos);
    EXPECT_EQ(block[0], 0xEE);  // left unchanged

    const Status missing = LoadTableFile(folder.path() / "BIDTBL09.ACS", block);
    ASSERT_FALSE(missing.ok());
    // The message is the English "Error: " text, the path and the "  file not found." text.
    EXPECT_EQ(missing.error().message,
              "Error: " + (folder.path() / "BIDTBL09.ACS").string() + "  file not found.");
}

// The yield hooks are lambdas without captures, so they count through globals or statics.
int g_yields = 0;

TEST(DelayWithMessages, ProcessesMessagesAtLeastOnceWithBusyRaised) {
    g_yields = 0;
    Glob.BusyFlag = 0;
    auto previous = platform::setYieldHook([] {
        ++g_yields;
        EXPECT_GE(Glob.BusyFlag, 1);
    });
    // Even a zero delay yields once; BusyFlag is raised during the wait and lowered afterwards.
    DelayWithMessages(0);
    EXPECT_EQ(g_yields, 1);
    EXPECT_EQ(Glob.BusyFlag, 0);
    const auto start = platform::monotonicMilliseconds();
    // A 20 ms wait lasts at least 20 ms and yields more than once.
    DelayWithMessages(20);
    EXPECT_GE(platform::monotonicMilliseconds() - start, 20);
    EXPECT_GT(g_yields, 1);
    // A nested wait does not clear the outer one's flag.
    Glob.BusyFlag = 1;
    DelayWithMessages(0);
    EXPECT_EQ(Glob.BusyFlag, 1);
    Glob.BusyFlag = 0;
    platform::setYieldHook(previous);
}

TEST(CopyTextFile, CopiesLinesWithCrLfAfterTheIoDelay) {
    quorvel::test::TempFolder folder;
    folder.write("src.txt", "first\nsecond\r\n\nlast without end");
    const int savedDelay = Config.IODelay;
    Config.IODelay = 30;
    int yields = 0;
    // The static pointer lets the hook, which captures nothing, reach this test's local counter.
    static int* counter = nullptr;
    counter = &yields;
    auto previous = platform::setYieldHook([] { ++*counter; });
    const auto start = platform::monotonicMilliseconds();
    // The source is written as src.txt but named SRC.TXT, and it is still found; the copy waits at
    // least IODelay milliseconds, yielding meanwhile.
    ASSERT_TRUE(CopyTextFile(folder.path() / "SRC.TXT", folder.path() / "dst.txt"));
    EXPECT_GE(platform::monotonicMilliseconds() - start, 30);
    EXPECT_GE(yields, 1);  // the window stays alive meanwhile
    platform::setYieldHook(previous);
    Config.IODelay = 0;
    // Every line ends in CR LF, including lines that ended in a bare LF, the blank line and the
    // unterminated last line.
    EXPECT_EQ(folder.read("dst.txt"), "first\r\nsecond\r\n\r\nlast without end\r\n");

    // An empty source gives an empty copy; a missing one writes nothing.
    folder.write("empty.txt", "");
    ASSERT_TRUE(CopyTextFile(folder.path() / "empty.txt", folder.path() / "dst.txt"));
    EXPECT_EQ(folder.read("dst.txt"), "");
    EXPECT_FALSE(CopyTextFile(folder.path() / "none.txt", folder.path() / "other.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "other.txt"));
    // A destination in a folder that does not exist makes the copy fail.
    EXPECT_FALSE(CopyTextFile(folder.path() / "src.txt", folder.path() / "no" / "dir.txt"));
    Config.IODelay = savedDelay;
}

}  // namespace
}  // namespace quorvel::state
