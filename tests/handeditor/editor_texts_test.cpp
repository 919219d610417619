// The editor's texts (third-language override, status lines), recent files and the
// Print Hands job.
#include <gtest/gtest.h>

#include "handeditor/editor_messages.h"
#include "handeditor/print_hands.h"
#include "handeditor/recent_files.h"
#include "support/test_support.h"

namespace quorvel::handeditor {
namespace {

TEST(EditorTexts, ThirdLanguageOverridesLineByLine) {
    test::TempFolder bin;
    std::string file;
    for (int n = 1; n <= 30; ++n) file += n == 3 ? "short\n" : "label     Text " + std::to_string(n) + "\n";
    bin.write("sorel3tav.txt", file);
    const EditorLanguage l = LoadEditorLanguage(2, bin.path().string() + "/", {});
    EXPECT_EQ(l.text(kMenuFile), "Text 1");
    EXPECT_EQ(l.text(kMenuOpen), "") << "a line shorter than 11 characters";
    EXPECT_EQ(l.text(kSourceEmpty), "Text 30");
    EXPECT_EQ(l.text(kDestinationExists), "Destination already exists. Are you sure to replace?");
    EXPECT_EQ(loadedBoardsText(LoadEditorLanguage(1, "/x/", {}), 5), "5 ボード読み込みました。");
    EXPECT_EQ(loadedBoardsText(l, 1), "One board has been loaded.");
}

TEST(RecentFilesList, MovesToTheTopAndKeepsNoGaps) {
    RecentFiles files = {"", "", "c", "", "e"};
    AddRecentFile(files, "");
    EXPECT_EQ(files, (RecentFiles{"c", "e", "", "", ""}));
    EXPECT_EQ(visibleRecentItems(files), 2);
    files = {"a", "b", "c", "d", "e"};
    AddRecentFile(files, "c");
    EXPECT_EQ(files, (RecentFiles{"c", "a", "b", "d", "e"}));
    AddRecentFile(files, "f");
    EXPECT_EQ(files, (RecentFiles{"f", "c", "a", "b", "d"}));
    // Names as they are on disk, whatever their case or letters.
    EXPECT_EQ(recentItemCaption({"/Home/Deals.HND"}, 0), "&1 /Home/Deals.HND");
    EXPECT_EQ(recentItemCaption({"a", "/x/Spiel_\xC3\xBC & Co.hnd"}, 1),
              "&2 /x/Spiel_\xC3\xBC && Co.hnd");
}

TEST(PrintHands, PagesRowsAndComments) {
    BoardStore store;
    for (int n = 1; n <= 32; ++n) store.slot(n).number = n;
    store.comments = {"", "", "a", "", "b", "c", "d"};
    using Kind = PrintLine::Kind;
    const auto kinds = [](const std::vector<PrintLine>& job, Kind kind) {
        int n = 0;
        for (const PrintLine& l : job) n += l.kind == kind ? 1 : 0;
        return n;
    };
    // Four boards: one page of two rows; the head comments a, "", b, c under the heading.
    std::vector<PrintLine> job = printHandsJob(store, {1, 2, 5, 9}, false, 0);
    EXPECT_EQ(kinds(job, Kind::FormFeed), 0);
    EXPECT_EQ(kinds(job, Kind::Heading), 1);
    ASSERT_GE(job.size(), 6u);
    EXPECT_EQ(job[1].text, "a");
    EXPECT_EQ(job[2].text, "");
    EXPECT_EQ(job[4].text, "c");
    EXPECT_EQ(job[5].kind, Kind::Rule);
    EXPECT_EQ(kinds(job, Kind::Rule), 3);
    EXPECT_EQ(job.size(), 1u + 4 + 1 + 2 * 18);
    const std::string& lastRowFirstLine = job[job.size() - 18].text;
    EXPECT_EQ(lastRowFirstLine.substr(0, 11), "Board No. 9");
    EXPECT_EQ(lastRowFirstLine.back(), '|') << "the first column is closed even alone";

    // Ten boards and the comments page: three pages after the comments.
    job = printHandsJob(store, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, 0);
    EXPECT_EQ(kinds(job, Kind::Heading), 3);
    EXPECT_EQ(kinds(job, Kind::FormFeed), 2);
    EXPECT_EQ(job.front().text, "Comments");
    // Nothing ticked and no comments: an empty job.
    store.comments.clear();
    EXPECT_TRUE(printHandsJob(store, {}, true, 0).empty());
}

}  // namespace
}  // namespace quorvel::handeditor
