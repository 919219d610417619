#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "support/test_support.h"

namespace quorvel::platform {
namespace {

// A file as a user might have left it: a byte-order mark, comments, blank lines, an unknown
// section, odd spacing, a duplicate key, mixed line endings and no final line break.
const std::string kMessyFile =
    "\xEF\xBB\xBF; settings\r\n"
    "[options]\r\n"
    "Language=1\r\n"
    "  biddingsystemns = ACS \r\n"
    "; a comment with = inside\r\n"
    "LANGUAGE=2\r\n"
    "\r\n"
    "[OneHand/Table Manager]\n"
    "SocketPortNo=2000\n"
    "junk line without equals\n"
    "[Unknown]\r\n"
    "Whatever=keep me";

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    const IniFile ini = IniFile::fromText(kMessyFile);
    EXPECT_EQ(ini.readInteger("Options", "language", 0), 1);                // the first key wins
    EXPECT_EQ(ini.readString("OPTIONS", "BiddingSystemNS", "x"), " ACS ");  // as written
    EXPECT_EQ(ini.readInteger("onehand/table manager", "SocketPortNo", 0), 2000);
    EXPECT_EQ(ini.readString("Unknown", "WHATEVER", ""), "keep me");
    EXPECT_EQ(ini.readString("Options", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Missing", "Language", "dflt"), "dflt");
    EXPECT_FALSE(ini.readValue("Options", "; a comment with"));
    EXPECT_FALSE(ini.readValue("OneHand/Table Manager", "junk line without equals"));
}

TEST(IniFile, IntegersAreWholeDecimalNumbersOrTheDefault) {
    struct Row {
        std::string value;
        int expected;
    } rows[] = {
        {"7", 7},
        {" 7", 7},
        {"7 ", 7},
        {"\t-5", -5},
        {"+3", 3},
        {"0", 0},
        {"12abc", -1},
        {"", -1},
        {"   ", -1},
        {"abc", -1},
        {"0x10", -1},
        {"1.5", -1},
        {"- 5", -1},
        {"--5", -1},
        {"99999999999", -1},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("[" + row.value + "]");
        const IniFile ini = IniFile::fromText("[S]\nK=" + row.value + "\n");
        EXPECT_EQ(ini.readInteger("S", "K", -1), row.expected);
    }
}

TEST(IniFile, WritingChangesOnlyTheKeysWritten) {
    IniFile ini = IniFile::fromText(kMessyFile);
    ini.writeInteger("OPTIONS", "language", 0);                       // existing: value only
    ini.writeString("Options", "BiddingSystemNS", "2/1");             // keeps " biddingsystemns ="
    ini.writeInteger("options", "Sound", 1);                          // new key after the last key
    ini.writeInteger("OneHand/Table Manager", "PipeLog", 1);          // the neighbour's ending
    ini.writeString("Unknown", "Whatever", "changed\r\nInjected=1");  // no line injection
    ini.writeInteger("Network", "NetTiming", 300);                    // new section at the end
    const std::string expected =
        "\xEF\xBB\xBF; settings\r\n"
        "[options]\r\n"
        "Language=0\r\n"
        "  biddingsystemns =2/1\r\n"
        "; a comment with = inside\r\n"
        "LANGUAGE=2\r\n"
        "Sound=1\r\n"
        "\r\n"
        "[OneHand/Table Manager]\n"
        "SocketPortNo=2000\n"
        "PipeLog=1\n"
        "junk line without equals\n"
        "[Unknown]\r\n"
        "Whatever=changed\r Injected=1\r\n"
        "\r\n"
        "[Network]\r\n"
        "NetTiming=300\r\n";
    EXPECT_EQ(ini.text(), expected);
    EXPECT_EQ(IniFile::fromText(ini.text()).readInteger("Network", "NetTiming", 0), 300);
}

TEST(IniFile, UntouchedTextRoundTripsByteForByte) {
    for (const std::string& text : {kMessyFile, std::string("a\r\r\n[x]\n\n"), std::string("")}) {
        EXPECT_EQ(IniFile::fromText(text).text(), text);
    }
    IniFile empty;
    empty.writeInteger("Options", "Sound", 0);
    EXPECT_EQ(empty.text(), "[Options]\r\nSound=0\r\n");
    IniFile lf = IniFile::fromText("[A]\nK=1\n");
    lf.writeInteger("B", "K", 2);
    EXPECT_EQ(lf.text(), "[A]\nK=1\n\n[B]\nK=2\n");  // new lines follow the file's ending
}

TEST(IniFile, AValueWrittenBackUnchangedLeavesItsLine) {
    // A bare CR inside a value: read and written back, the line stays as it was.
    const std::string text = "[Names]\r\nTitle=a\rb\r\nOther=1\r\n";
    IniFile ini = IniFile::fromText(text);
    const std::string title = ini.readString("Names", "Title", "");
    EXPECT_EQ(title, "a\rb");
    ini.writeString("Names", "Title", title);
    EXPECT_EQ(ini.text(), text);
}

// A value holding a CR reads back as written after a save, wherever its line stands and
// whatever the file's line ends; an LF (which would start a new line) becomes a blank.
TEST(IniFile, AValueWithACarriageReturnReadsBackAsWritten) {
    const char* files[] = {"[Names]\r\nTitle=x\r\nOther=1\r\n", "[Names]\nTitle=x\nOther=1\n",
                           "[Names]\nTitle=x", "[Other]\nK=1", ""};
    const char* values[] = {"c\rd", "ends\r", "\r", "\r\r", "a\r\nb"};
    for (const char* file : files) {
        for (const char* value : values) {
            SCOPED_TRACE(testing::PrintToString(std::string(file) + " | " + value));
            IniFile ini = IniFile::fromText(file);
            ini.writeString("Names", "Title", value);
            ini.writeString("Names", "After", "1");  // a key after it, in the same section
            ini.writeString("Later", "K", "2");
            const IniFile back = IniFile::fromText(ini.text());
            std::string expected = value;
            for (char& c : expected) c = c == '\n' ? ' ' : c;
            EXPECT_EQ(back.readString("Names", "Title", "?"), expected);
            EXPECT_EQ(back.readString("Names", "After", "?"), "1");
            EXPECT_EQ(back.readString("Later", "K", "?"), "2");
        }
    }
}

TEST(IniFile, LoadAndSaveOnDisk) {
    test::TempFolder folder;
    // Found whatever its case; saved back to the same file, atomically.
    folder.write("qv.ini", "[Options]\r\nSound=1\r\n; keep\r\n");
    auto loaded = IniFile::load(folder.path() / "QV.INI");
    ASSERT_TRUE(loaded) << loaded.error().message;
    IniFile ini = std::move(loaded).value();
    EXPECT_EQ(ini.readInteger("options", "sound", 0), 1);
    ini.writeInteger("Options", "Sound", 0);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(folder.read("qv.ini"), "[Options]\r\nSound=0\r\n; keep\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "one file, nothing left beside it";

    // A missing file reads as empty and is created under the spelling asked for.
    auto missing = IniFile::load(folder.path() / "New.ini");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.value().readInteger("A", "B", 42), 42);
    missing.value().writeInteger("A", "B", 1);
    ASSERT_TRUE(missing.value().save());
    EXPECT_EQ(folder.read("New.ini"), "[A]\r\nB=1\r\n");

    // Something that exists but cannot be read is an error, never an empty file to save.
    std::filesystem::create_directory(folder.path() / "Folder.ini");
    EXPECT_FALSE(IniFile::load(folder.path() / "folder.ini"));
    EXPECT_FALSE(IniFile{}.save());
}

}  // namespace
}  // namespace quorvel::platform
