// The session menu files of an installation's subfolders and the tournaments they list.
#include "game/session_menus.h"

#include <gtest/gtest.h>

#include "state/messages.h"
#include "support/test_support.h"

namespace quorvel::game {
namespace {

// A record of a marked file: blanks to column 8, the mark, the text from column 9.
std::string rec(const std::string& text, char mark = ' ') {
    // Seven blanks put the mark in column 8 and the text from column 9; each record ends in CR LF.
    return std::string(7, ' ') + mark + text + "\r\n";
}

// A menu file is a '*' comment record, the title, the entry count, then a file-name record and a
// title record per file. A negative count writes the real number of files; any other value lets a
// test write a count that disagrees with the entries.
std::string menu(const std::string& title, const std::vector<std::string>& files, int count = -1) {
    std::string text = rec("a comment line", '*') + rec(title);
    text += rec(std::to_string(count < 0 ? static_cast<int>(files.size()) : count));
    for (const std::string& f : files) text += rec(f) + rec("Title of " + f);
    return text;
}

class SessionMenusTest : public ::testing::Test {
protected:
    // Message texts are loaded before each test, so anything that reads them finds the English
    // ones.
    void SetUp() override { state::LoadEnglishMessages(); }
    std::string parent() const { return root.path().string(); }
    quorvel::test::TempFolder root;
};

TEST_F(SessionMenusTest, OnlyMenusWhoseFirstEntryIsOfTheKindAreListed) {
    root.write("clubA/PAIRS.MNU", menu("Club pairs", {"SPRING.PRS"}));
    root.write("clubA/teams.mnu", menu("Club teams", {"CUP.TRS"}));
    root.write("clubB/MIXED.MNU", menu("Mixed", {"x.prs", "y.TRS"}));
    root.write("clubB/BROKEN.MNU", rec("No count") + rec("abc"));
    root.write("clubB/NOTAMENU.TXT", menu("Elsewhere", {"z.PRS"}));
    root.write("lone.MNU", menu("Not in a subfolder", {"z.PRS"}));

    const MenuFileList pairs = FindMenuFiles(parent(), ".PRS");
    EXPECT_EQ(pairs.files, (std::vector<std::string>{"clubA/PAIRS.MNU", "clubB/MIXED.MNU"}));
    EXPECT_EQ(pairs.titles, (std::vector<std::string>{"Club pairs", "Mixed"}));
    const MenuFileList teams = FindMenuFiles(parent(), ".TRS");
    EXPECT_EQ(teams.files, (std::vector<std::string>{"clubA/teams.mnu"}));

    // A header whose count is no number gives status 2 and a missing file gives 1. The extension
    // is taken from the first entry as written, lower case kept.
    EXPECT_EQ(ReadMenuHeader((root.path() / "clubB/BROKEN.MNU").string()).status, 2);
    EXPECT_EQ(ReadMenuHeader((root.path() / "clubB/GONE.MNU").string()).status, 1);
    const MenuHeader header = ReadMenuHeader((root.path() / "clubB/MIXED.MNU").string());
    EXPECT_EQ(header.title, "Mixed");
    EXPECT_EQ(header.extension, ".prs");
}

// Of 101 matching menu files only 100 are returned.
TEST_F(SessionMenusTest, AtMostAHundredMenuFilesAreTaken) {
    for (int i = 0; i < 101; ++i) {
        root.write("many/M" + std::to_string(1000 + i) + ".MNU", menu("Group", {"T.PRS"}));
    }
    EXPECT_EQ(FindMenuFiles(parent(), ".PRS").files.size(), 100u);
}

// Each entry's flag comes from its log, named after the entry with .PLG in place of its extension,
// or added when it has none, as D.PLG. A first line starting with a tab gives " ", a line with "!"
// in column 8 gives "!", and an empty log gives "".
TEST_F(SessionMenusTest, EachEntryShowsHowFarItsLogGot) {
    root.write("club/PAIRS.MNU", menu("Club pairs", {"A.PRS", "B.PRS", "C.PRS", "D"}));
    root.write("club/A.PLG", "\t5 boards / total 16 boards\r\n       #1\t****\r\n");
    root.write("club/B.PLG", "       !62.50%  Total=50 Match Points\r\n");
    root.write("club/C.PLG", "");
    root.write("club/D.PLG", "\t1 boards / total 8 boards\r\n");  // a name without extension
    const MenuContents menu = ReadMenuFile((root.path() / "club/PAIRS.MNU").string(), ".PRS");
    ASSERT_EQ(menu.status, 0);
    ASSERT_EQ(menu.entries.size(), 4u);
    EXPECT_EQ(menu.entries[0].fname, "A.PRS");
    EXPECT_EQ(menu.entries[0].title, "Title of A.PRS");
    EXPECT_EQ(menu.entries[0].flag, " ");
    EXPECT_EQ(menu.entries[1].flag, "!");
    EXPECT_EQ(menu.entries[2].flag, "") << "an empty log";
    // Each title is followed by a line that shows the log's text after the tab as "Played out:",
    // or after the mark as "Results:". An empty log gives a single blank instead.
    EXPECT_EQ(menuListLines(menu), (std::vector<std::string>{
                                       "Title of A.PRS",
                                       "          Played out: 5 boards / total 16 boards",
                                       "Title of B.PRS",
                                       "          Results:    62.50%  Total=50 Match Points",
                                       "Title of C.PRS",
                                       " ",
                                       "Title of D",
                                       "          Played out: 1 boards / total 8 boards",
                                   }));
}

// A menu listing 120 entries yields only 99. A count larger than the entries written, or a count
// of 0, gives status 2, and a missing file gives 1. None of these three yields any entries.
TEST_F(SessionMenusTest, CountsAndFaultyMenus) {
    std::vector<std::string> files;
    for (int i = 0; i < 120; ++i) files.push_back("T" + std::to_string(i) + ".TRS");
    root.write("club/BIG.MNU", menu("Big", files));
    EXPECT_EQ(ReadMenuFile((root.path() / "club/BIG.MNU").string(), ".TRS").entries.size(), 99u);

    root.write("club/SHORT.MNU", menu("Short", {"A.TRS", "B.TRS"}, 3));
    root.write("club/ZERO.MNU", menu("Zero", {"A.TRS"}, 0));
    const std::pair<const char*, int> cases[] = {
        {"club/SHORT.MNU", 2}, {"club/ZERO.MNU", 2}, {"club/MISSING.MNU", 1}};
    for (const auto& [file, status] : cases) {
        SCOPED_TRACE(file);
        const MenuContents m = ReadMenuFile((root.path() / file).string(), ".TRS");
        EXPECT_EQ(m.status, status);
        EXPECT_TRUE(m.entries.empty());
    }
}

}  // namespace
}  // namespace quorvel::game
