#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

// Records what would have been opened, in place of the desktop.
class OpenedPages : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        previous = setDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { setDesktopOpener(previous); }
    std::string bin() const { return folder.path().string() + "/bin/"; }

    test::TempFolder folder;
    std::vector<QUrl> opened;
    DesktopOpener previous;
};

TEST_F(OpenedPages, HelpOpensTheTopicsPageOrNothing) {
    EXPECT_FALSE(openHelp(bin() + "qve.chm", "::/st0010.html"));
    EXPECT_TRUE(opened.empty()) << "no pages: silent";

    folder.write("bin/qve/st0010.html", "<html></html>");
    folder.write("bin/qve/toppage.html", "<html></html>");
    folder.write("bin/sorel3/ST0010.HTML", "<html></html>");
    const struct {
        std::string file;
        std::string topic;
        std::string page;  // the end of the path opened, empty for none
    } rows[] = {
        {"qve.chm", "::/st0010.html", "/bin/qve/st0010.html"},
        {"qve.chm", "st0010", "/bin/qve/st0010.html"},
        {"qve.chm", "", "/bin/qve/toppage.html"},
        {"qvj.chm", "::/st0010.html", "/bin/qve/st0010.html"},      // no Japanese pages
        {"sorel3.chm", "::/st0010.html", "/bin/sorel3/ST0010.HTML"},  // its own, any case
        {"sorel3.chm", "::/toppage.html", "/bin/qve/toppage.html"},
        {"qve.chm", "::/mi0100.html", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file + " " + row.topic);
        opened.clear();
        EXPECT_EQ(openHelp(bin() + row.file, row.topic), !row.page.empty());
        if (row.page.empty()) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].isLocalFile());
        EXPECT_TRUE(opened[0].toLocalFile().endsWith(QString::fromStdString(row.page)))
            << opened[0].toLocalFile().toStdString();
        EXPECT_FALSE(opened[0].hasFragment());
    }
}

TEST_F(OpenedPages, AFileOpensAtItsFragment) {
    EXPECT_FALSE(openFileOnDesktop(folder.path().string() + "/guide.htm", "Board_3"));
    folder.write("GUIDE.HTM", "<html></html>");
    EXPECT_TRUE(openFileOnDesktop(folder.path().string() + "/guide.htm", "Board_3"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/GUIDE.HTM"));
    EXPECT_EQ(opened[0].fragment(), "Board_3");
}

// Without any program to open pages (no opener on the PATH) the user is told which file was
// to be shown.
TEST(DesktopOpener, WithoutAnyProgramABoxNamesThePage) {
    test::qtApplication();
    test::TempFolder folder;
    const std::string page = folder.write("bin/qve/st0010.html", "<html></html>").string();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().string().c_str());
    std::vector<BoxRecord> boxes;
    setBoxTestHook([&](const BoxRecord& box) {
        boxes.push_back(box);
        return BoxAnswer::Ok;
    });
    EXPECT_FALSE(openHelp(folder.path().string() + "/bin/qve.chm", "::/st0010.html"));
    setBoxTestHook({});
    qputenv("PATH", path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Information);
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(page))) << boxes[0].text.toStdString();
}

TEST(FontMapping, JapaneseFacesFallBackToTheFreeJapaneseFonts) {
    test::qtApplication();
    if (!fontInstalled("IPAGothic") || !fontInstalled("IPAPGothic")) {
        GTEST_SKIP() << "the IPA Gothic fonts are not installed";
    }
    if (fontInstalled("ＭＳ ゴシック")) GTEST_SKIP() << "the named fonts are installed";
    EXPECT_EQ(availableFontFamily("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(availableFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(availableFontFamily("メイリオ"), "IPAPGothic");
    EXPECT_EQ(availableFontFamily("IPAGothic"), "IPAGothic");
    EXPECT_EQ(availableFontFamily("No Such Face"), "No Such Face");
    EXPECT_FALSE(fontInstalled("メイリオ"));  // a stand-in does not count as the font

    const QFont font = makeFont("ＭＳ ゴシック", 15, true);
    EXPECT_EQ(font.family(), "IPAGothic");
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace quorvel::platform
