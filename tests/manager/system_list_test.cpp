// The manager's system lists, deletion, the typed system code, and its configuration.
#include "manager/system_list.h"

#include <gtest/gtest.h>

#include "manager/manager_settings.h"
#include "support/test_support.h"

namespace quorvel::manager {
namespace {

namespace fs = std::filesystem;

// A convention card whose line 5 carries the title from column 21.
std::string card(const std::string& title) {
    // The four filler lines and the line ending are CRLF, as the list reader expects the fifth
    // line to be found.
    return "1\r\n2\r\n3\r\n4\r\nTITLE              :" + title + "\r\n";
}

class SystemListTest : public ::testing::Test {
protected:
    // A system is listed when it has a card and a first table. The SYKOPT option file is what
    // separates a user's system (written here when optionFile is true) from a pre-built one.
    void addSystem(const std::string& ext, const std::string& title, bool optionFile) {
        bidsys.write("CONVEN." + ext, card(title));
        bidsys.write("BIDTBL00." + ext, "x");
        if (optionFile) bidsys.write("SYKOPT." + ext, "3\r\n");
    }
    test::TempFolder bidsys;
};

TEST_F(SystemListTest, PrebuiltSystemsAreSelectableButNotInTheCreatingList) {
    addSystem("XYZ", "Xylophone", true);
    addSystem("AB1", "First", true);
    addSystem("ACS", "Pre-built", false);
    // Lower-case names are found and the code is shown upper-cased, as "Q".
    bidsys.write("conven.q", card("Lower case"));  // found whatever the case
    bidsys.write("bidtbl00.q", "x");
    bidsys.write("sykopt.q", "x");
    bidsys.write("CONVEN.NOT", card("No first table"));
    bidsys.write("CONVEN.ABCD", card("Not a code"));
    bidsys.write("BIDTBL00.ABCD", "x");
    bidsys.write("SYKOPT.ABCD", "x");
    bidsys.write("CONVEN.BAD", "short\r\n");  // no line 5
    bidsys.write("BIDTBL00.BAD", "x");

    const auto cp = platform::Codepage::Windows1252;
    // Selecting lists every system that has a card and a first table, sorted by code. Each code is
    // padded to three characters, followed by four spaces and the title. An unreadable card shows
    // "*** Error ***" after one extra space.
    EXPECT_EQ(ListSystems(bidsys.path(), SystemListKind::Selecting, cp),
              (std::vector<std::string>{"AB1    First", "ACS    Pre-built",
                                        "BAD     *** Error ***", "Q      Lower case",
                                        "XYZ    Xylophone"}));
    // Creating drops systems without an option file: ACS, which is pre-built, and BAD.
    EXPECT_EQ(ListSystems(bidsys.path(), SystemListKind::Creating, cp),
              (std::vector<std::string>{"AB1    First", "Q      Lower case", "XYZ    Xylophone"}));
    // The code is matched whatever its case. A code with no files at all, such as "NEW", is not
    // pre-built.
    EXPECT_TRUE(isPrebuiltSystem(bidsys.path(), "acs"));
    EXPECT_FALSE(isPrebuiltSystem(bidsys.path(), "AB1"));
    EXPECT_FALSE(isPrebuiltSystem(bidsys.path(), "NEW"));

    // entryCode takes the first three characters with padding kept; entryTitle skips the padding;
    // generatedEntry and paddedCode upper-case the code and pad it to three.
    EXPECT_EQ(entryCode("Q      Lower case"), "Q  ");
    EXPECT_EQ(entryTitle("Q      Lower case"), "Lower case");
    EXPECT_EQ(generatedEntry("ab1", "First"), "AB1    First");
    EXPECT_EQ(paddedCode("acs"), "ACS");
    EXPECT_EQ(paddedCode("a"), "A  ");
}

TEST_F(SystemListTest, DeleteRemovesEveryFileOfTheCodeAndNothingElse) {
    // The survivors test the match: a different code (AB2), a two-letter code (AB), the log, and
    // NOTES.AB1, a name that is none of the system's file kinds. alert.ab1 shows deletion ignores
    // case.
    for (const char* name : {"SYKOPT.AB1", "alert.ab1", "CONVEN.AB1", "SUMMINDX.AB1",
                             "SUMM00.AB1", "SUMM11.AB1", "BIDTBL00.AB1", "BIDTBL63.AB1",
                             "BIDTBL00.AB2", "CONVEN.AB", "syk.log", "NOTES.AB1"}) {
        bidsys.write(name, "x");
    }
    DeleteSystemFiles(bidsys.path(), "ab1");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(bidsys.path())) {
        left.push_back(e.path().filename().string());
    }
    // Directory iteration order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"BIDTBL00.AB2", "CONVEN.AB", "NOTES.AB1", "syk.log"}));
}

// typedCode upper-cases the input, pads it to three and cuts it at three ("abcd" becomes "ABC").
// acceptableCode then rejects a space inside or in front, a hyphen, and non-ASCII bytes. An empty
// entry ("   ") and trailing spaces pass.
TEST(NewSystemCode, TypedCodesAreReadAndCheckedCharacterByCharacter) {
    const struct {
        const char* typed;
        const char* code;
        bool accepted;
    } rows[] = {
        {"abc", "ABC", true}, {"a1", "A1 ", true},   {"x", "X  ", true},  {"", "   ", true},
        {"9Z", "9Z ", true},  {"a b", "A B", false}, {" ab", " AB", false}, {"a-b", "A-B", false},
        {"\xc3\xa4", "\xc3\xa4 ", false},  // an umlaut
        {"ab ", "AB ", true}, {"abcd", "ABC", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(typedCode(r.typed), r.code);
        EXPECT_EQ(acceptableCode(typedCode(r.typed)), r.accepted);
    }
}

TEST(ManagerSettings, ReadsItsKeysAndWritesOneWithoutTouchingTheRest) {
    test::TempFolder prog;
    // The key spelled "biddingsystemns" shows keys match whatever their case, and "Language= 1"
    // shows a leading space in the value is tolerated. The last line ends in a bare LF.
    const std::string original =
        "; user's comment\r\n[Options]\r\nbiddingsystemns=acs\r\nLanguage= 1\r\nSound=0\r\n"
        "\r\n[Development Options]\r\nSykTestMode=1\r\nOther=x\n";
    prog.write("QV.INI", original);
    const ManagerConfig c = loadManagerConfig(prog.path());
    EXPECT_EQ(c.BiddingSystemNS, "acs");
    // Keys absent from the file take defaults: "ACS" for EW, ShowInfoBid 1, ScreenSizeMax 2 and
    // SykAdvancedBtn 0.
    EXPECT_EQ(c.BiddingSystemEW, "ACS");
    EXPECT_EQ(c.Language, 1);
    EXPECT_EQ(c.ShowInfoBid, 1);
    EXPECT_EQ(c.ScreenSizeMax, 2);
    EXPECT_EQ(c.SykTestMode, 1);
    EXPECT_EQ(c.SykAdvancedBtn, 0);

    // Writing an existing key replaces only its value and keeps the file's spelling of the key. A
    // missing key is added at the end of [Options], before the blank line, and everything else
    // stays byte for byte.
    ASSERT_TRUE(writeOptionsKey(prog.path(), "BiddingSystemNS", "XYZ").ok());
    ASSERT_TRUE(writeOptionsKey(prog.path(), "ShowInfoBid", "0").ok());
    EXPECT_EQ(prog.read("QV.INI"),
              "; user's comment\r\n[Options]\r\nbiddingsystemns=XYZ\r\nLanguage= 1\r\nSound=0\r\n"
              "ShowInfoBid=0\r\n\r\n[Development Options]\r\nSykTestMode=1\r\nOther=x\n");

    // The third argument bounds the result: 2 and 1 at 1024x768. A screen 1022 wide already gives
    // 1, and 800x600 still gives 1, but two rows fewer (800x598) gives 0.
    EXPECT_EQ(managerScreenClass(1024, 768, 2), 2);
    EXPECT_EQ(managerScreenClass(1024, 768, 1), 1);
    EXPECT_EQ(managerScreenClass(1022, 768, 3), 1);
    EXPECT_EQ(managerScreenClass(800, 600, 3), 1);
    EXPECT_EQ(managerScreenClass(800, 598, 3), 0);
}

}  // namespace
}  // namespace quorvel::manager
