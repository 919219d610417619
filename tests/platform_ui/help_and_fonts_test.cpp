#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QtCore/qtestsupport_core.h>

#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "support/fake_xdg_open.h"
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

// The desktop's opener is judged by how it ends: without a program for web pages (or without
// any opener on the PATH) a box tells the user which file was to be shown; an opener that
// exits 0, or still runs after a while (waiting for its browser), showed the page; one that
// fails after the wait is told of then.
TEST(DesktopOpener, WithoutABrowserABoxNamesThePage) {
    test::qtApplication();
    test::TempFolder folder;
    const std::string page = folder.write("bin/qve/st0010.html", "<html></html>").string();
    const std::string guide = folder.write("GUIDE.HTM", "<html></html>").string();
    std::vector<BoxRecord> boxes;
    setBoxTestHook([&](const BoxRecord& box) {
        boxes.push_back(box);
        return BoxAnswer::Ok;
    });
    const auto help = [&] {
        return openHelp(folder.path().string() + "/bin/qve.chm", "::/st0010.html");
    };
    const auto boxNames = [&](const std::string& path) {
        return boxes.size() == 1 && boxes[0].kind == BoxKind::Information &&
               boxes[0].text.contains(QString::fromStdString(path));
    };
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", folder.path().string().c_str());
        EXPECT_FALSE(help());
        qputenv("PATH", path);
        EXPECT_TRUE(boxNames(page)) << "no opener at all";
    }
    using Desktop = test::FakeXdgOpen::Desktop;
    const struct {
        Desktop desktop;
        bool shown;
    } rows[] = {
        {Desktop::NoBrowser, false}, {Desktop::Browser, true}, {Desktop::BrowserStaysOpen, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.desktop));
        boxes.clear();
        test::FakeXdgOpen opener(row.desktop);
        EXPECT_EQ(help(), row.shown);
        EXPECT_EQ(opener.handed(), std::vector<std::string>{page});
        EXPECT_EQ(boxNames(page), !row.shown);
        EXPECT_EQ(boxes.empty(), row.shown);
    }

    // A search that fails after the wait: the box comes when the opener ends.
    boxes.clear();
    {
        test::FakeXdgOpen opener(Desktop::NoBrowserAfterASearch);
        EXPECT_TRUE(help());
        EXPECT_TRUE(boxes.empty());
        opener.release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }, 30000));
        EXPECT_TRUE(boxNames(page));
    }

    // A guide page at a board goes through a forwarding page; the box names the guide.
    boxes.clear();
    test::FakeXdgOpen opener(Desktop::NoBrowser);
    EXPECT_FALSE(openFileOnDesktop(guide, "Board_3"));
    ASSERT_EQ(opener.handed().size(), 1u);
    EXPECT_NE(opener.handed()[0], guide);
    EXPECT_TRUE(boxNames(guide));
    setBoxTestHook({});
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
