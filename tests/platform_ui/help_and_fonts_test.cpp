#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

TEST(OpenHelp, OpensAnExistingFileAndIsSilentWithoutOne) {
    test::qtApplication();
    test::TempFolder folder;
    std::vector<QUrl> opened;
    const auto previous = setHelpViewerHook([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const std::string bin = folder.path().string() + "/bin/";
    EXPECT_FALSE(openHelp(bin + "qve.chm", "quickstart"));
    EXPECT_TRUE(opened.empty());

    folder.write("bin/QVE.CHM", "help");
    EXPECT_TRUE(openHelp(bin + "qve.chm", "quickstart"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/bin/QVE.CHM"));
    EXPECT_EQ(opened[0].fragment(), "quickstart");
    setHelpViewerHook(previous);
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
