// The settings program's model: its keys in QV.INI (and nothing else of the file), the
// third-language button rule, and the language set-up at start and on a click.
#include "settings/environment_settings.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace quorvel::settings {
namespace {

// Reading matches keys whatever their case and with spaces round the equals sign or after the
// value ("sound = 0", "Language=1 "), and the three keys the file lacks take their defaults,
// giving {1, 0, 3, 1, 1} in the order Language, Sound, ScreenSizeMax, BitmapBidBtn, ShowInfoSorel.
TEST(EnvironmentSettings, WritesItsFiveKeysAndKeepsTheRestOfTheFileByteForByte) {
    test::TempFolder prog;
    prog.write("QV.INI",
               "\xEF\xBB\xBF; the user's notes\r\n[Network]\r\nNetTiming=250\r\n[options]\r\n"
               "sound = 0\r\nLanguage=1 \r\nPlayLevel=5\r\n\r\n[Signals]\r\nX=1\n");
    const EnvironmentSettings read = loadEnvironmentSettings(prog.path());
    EXPECT_EQ(read, (EnvironmentSettings{1, 0, 3, 1, 1}));
    // Saving rewrites the two keys already there in place, keeping the text before the equals sign
    // ("sound =1") and dropping the trailing space, and adds the three missing keys after
    // PlayLevel=5, before the blank line that ends the lower-case [options] section.
    ASSERT_TRUE(saveEnvironmentSettings(prog.path(), {2, 1, 0, 0, 0}).ok());
    // The leading bytes, the notes line, the [Network] and [Signals] sections and the last line's
    // bare "\n" come back unchanged.
    EXPECT_EQ(prog.read("QV.INI"),
              "\xEF\xBB\xBF; the user's notes\r\n[Network]\r\nNetTiming=250\r\n[options]\r\n"
              "sound =1\r\nLanguage=2\r\nPlayLevel=5\r\nScreenSizeMax=0\r\nBitmapBidBtn=0\r\n"
              "ShowInfoSorel=0\r\n\r\n[Signals]\r\nX=1\n");

    // With no QV.INI, loading gives the defaults, and saving creates the file with an [Options]
    // section holding the five keys in field order: Language 0, Sound 1, ScreenSizeMax 3,
    // BitmapBidBtn 1, ShowInfoSorel 1.
    test::TempFolder empty;
    EXPECT_EQ(loadEnvironmentSettings(empty.path()), EnvironmentSettings{});
    ASSERT_TRUE(saveEnvironmentSettings(empty.path(), EnvironmentSettings{}).ok());
    EXPECT_EQ(empty.read("QV.INI"),
              "[Options]\r\nLanguage=0\r\nSound=1\r\nScreenSizeMax=3\r\nBitmapBidBtn=1\r\n"
              "ShowInfoSorel=1\r\n");
}

TEST(EnvironmentSettings, TheThirdLanguageButtonNeedsThreeWholeFonts) {
    // The definition file has ten lines: the caption, then three fonts, each a name, a height and
    // a style.
    const std::string good = "Deutsch\r\nArial\r\n17\r\nR\r\nCourier New\r\n17\r\nB\r\nArial\r\n"
                             "18\r\nR\r\n";
    const struct {
        const char* name;
        std::string file;  // empty: no file
        bool hasCaption, enabled;
    } rows[] = {
        {"no file", "", false, false},
        {"three fonts", good, true, true},
        {"line 6 is 0", "Deutsch\r\nArial\r\n17\r\nR\r\nCourier New\r\n0\r\nB\r\nArial\r\n18\r\nR\r\n",
         true, false},
        {"line 3 is no number", "Deutsch\r\nArial\r\nbig\r\nR\r\nCourier\r\n17\r\nB\r\nA\r\n18\r\nR\r\n",
         true, false},
        {"line 4 lower case", "Deutsch\r\nArial\r\n17\r\nr\r\nCourier\r\n17\r\nB\r\nA\r\n18\r\nR\r\n",
         true, false},
        {"nine lines", "Deutsch\r\nArial\r\n17\r\nR\r\nCourier\r\n17\r\nB\r\nA\r\n18\r\n", true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        test::TempFolder bin;
        if (!r.file.empty()) bin.write("sorel3.def", r.file);
        const ThirdLanguageButton b = ThirdLanguageButtonRule(bin.path().string() + "/");
        EXPECT_EQ(b.hasCaption, r.hasCaption);
        if (r.hasCaption) {
            EXPECT_EQ(b.caption, "Deutsch");
        }
        EXPECT_EQ(b.enabled, r.enabled);
    }
}

TEST(EnvironmentSettings, LanguageSetUpAtStartAndOnAClick) {
    test::TempFolder bin;
    const std::string folder = bin.path().string() + "/";
    std::string texts;
    // Each of the 23 lines carries ten leading spaces, which the reader strips: text(22) gives
    // "Text 22", so text(n) is line n of the file.
    for (int n = 1; n <= 23; ++n) texts += "          Text " + std::to_string(n) + "\r\n";
    bin.write("sorel3ut.txt", texts);  // ends after line 23: 24-26 stay English

    // English takes its texts and font from none of the folder's files: only the help file's path
    // is built on the folder.
    const auto english = SetUpLanguage(0, folder, {}, LanguageSetup::AtStart);
    EXPECT_EQ(english.messages.text(22), "New choices take effect after you restart Quorvel.");
    EXPECT_EQ(english.messageFont, (state::FontSlot{"Verdana", 17, false}));
    EXPECT_EQ(english.helpFile, folder + "qve.chm");

    // The predicate is asked about font names; here it accepts only the one the Japanese set-up
    // asks for, which then comes at height 21 with the help file qvj.chm.
    const auto japanese =
        SetUpLanguage(1, folder, [](std::string_view f) { return f == "メイリオ"; },
                      LanguageSetup::OnClick);
    EXPECT_EQ(japanese.messages.text(22), "新しい設定はQuorvelを再起動した後に有効になります。");
    EXPECT_EQ(japanese.messageFont, (state::FontSlot{"メイリオ", 21, false}));
    EXPECT_EQ(japanese.helpFile, folder + "qvj.chm");

    // Line 4 neither "R" nor "B": at start the texts come all the same; a click keeps the
    // English texts and help file, with the name and height read.
    bin.write("sorel3.def", "Third\r\nLiberation Serif\r\n15\r\nX\r\n");
    const auto atStart = SetUpLanguage(2, folder, {}, LanguageSetup::AtStart);
    EXPECT_EQ(atStart.messages.text(22), "Text 22");
    EXPECT_EQ(atStart.messages.text(24), "Cannot find Tournament Data.");
    EXPECT_EQ(atStart.messageFont, (state::FontSlot{"Liberation Serif", 15, false}));
    EXPECT_EQ(atStart.helpFile, folder + "sorel3.chm");
    // On a click the bad style sends back the English texts and qve.chm, yet the font's name and
    // height are still those of the file.
    const auto onClick = SetUpLanguage(2, folder, {}, LanguageSetup::OnClick);
    EXPECT_EQ(onClick.messages.text(22), "New choices take effect after you restart Quorvel.");
    EXPECT_EQ(onClick.messageFont, (state::FontSlot{"Liberation Serif", 15, false}));
    EXPECT_EQ(onClick.helpFile, folder + "qve.chm");

    bin.write("sorel3.def", "Third\r\nLiberation Serif\r\n15\r\nB\r\n");
    // With style B a click takes the file's texts, a bold font and sorel3.chm.
    const auto styled = SetUpLanguage(2, folder, {}, LanguageSetup::OnClick);
    EXPECT_EQ(styled.messages.text(23), "Text 23");
    EXPECT_TRUE(styled.messageFont.bold);
    EXPECT_EQ(styled.helpFile, folder + "sorel3.chm");
}

}  // namespace
}  // namespace quorvel::settings
