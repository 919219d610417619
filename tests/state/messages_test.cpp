/*
 * Checks the message tables: the built-in English and Japanese texts, the alert lines both sides
 * share, a third language laid over the English from sorel3qv.txt, font slots read from
 * Sorel3.def, the language step that picks texts, help file and fonts, and the data folders
 * derived from the program path. Each test starts from reset globals and an empty LanguageTexts,
 * and the fixture's temporary folder holds the language files in its bin subfolder.
 */
#include "state/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "state/data_folders.h"
#include "state/qvglob.h"
#include "support/test_support.h"

namespace quorvel::state {
namespace {

struct MessagesTest : ::testing::Test {
    void SetUp() override {
        resetGlob();
        Texts = LanguageTexts{};
    }
    // The folder path ends in a slash, as the loaders expect when they append a file name.
    std::string bin() const { return folder.path().string() + "/bin/"; }
    void writeBin(const std::string& name, std::string_view text) const {
        folder.write("bin/" + name, text);
    }
    quorvel::test::TempFolder folder;
};

TEST_F(MessagesTest, EnglishTableHoldsTheTextsInTheirPlaces) {
    LoadEnglishMessages();
    // The English table has 299 entries; some are runs of blanks of fixed lengths and some are
    // empty on purpose.
    ASSERT_EQ(Texts.MessageTexts.size(), 299u);
    const std::pair<int, std::string> rows[] = {
        {4, "Start Auction"},
        {8, "Hand records of the Closed Room are saved to "},
        {11, "Please choose\rConnect from the Network menu\rto start One Hand Play"},
        {14, "Free Bid"},
        {15, std::string(61, ' ')},
        {16, std::string(80, ' ')},
        {17, std::string(25, ' ')},
        {18, std::string(10, ' ')},
        {19, "Error: "},
        {21, "  file not found."},
        {34, ""},
        {39, ""},
        {40, "&NewSession"},
        {74, "Cancel && &Expose"},
        {116, ""},
        {122, ""},
        {139, "These comments are added to the hand and hand record files when saving."},
        {154, ""},
        {156, "       if total is not zero, deduct one point."},
        {184, "Thinking..."},
        {186, "Illegal call"},
        {187, "Illegal play"},
        {218, "Results:    "},
        {239, "\"ScoreTable\" tag was found but ignored."},
        {266, "Waiting for network response ..."},
        // What holds for a shared folder here, and no button that starts nothing.
        {285, "Attention: play is slow when the computers cache the network folder's listing."},
        {286, "                Mount it on each computer with the option actimeo=0."},
        {287, "This is not an opening leader's card"},
    };
    for (const auto& [entry, text] : rows) EXPECT_EQ(Texts.MessageTexts[entry], text) << entry;
    // Entry 0 is the product name, and the four box captions are indexed in the order error,
    // information, confirmation, warning.
    EXPECT_EQ(Texts.MessageTexts[0], "Quorvel");
    EXPECT_EQ(Texts.BoxCaptions,
              (std::array<std::string, 4>{"Error", "Information", "Confirmation", "Warning"}));
}

TEST_F(MessagesTest, JapaneseTableKeepsTheFixedTextsInEnglish) {
    LoadJapaneseMessages();
    for (int i = 0; i < kMessageCount; ++i) {
        SCOPED_TRACE(i);
        const std::string_view english = EnglishMessageTable[i];
        // Entries 4-19 and 0 stay as in English; every other entry, the empty reserved ones
        // included, needs a Japanese text that differs from the English.
        if (i >= 4 && i <= 19) {
            EXPECT_EQ(Texts.MessageTexts[i], english);
        } else if (i == 0) {
            EXPECT_EQ(Texts.MessageTexts[i], "Quorvel");  // the product name
        } else {
            EXPECT_FALSE(Texts.MessageTexts[i].empty());  // reserved entries too
            EXPECT_NE(Texts.MessageTexts[i], english);
        }
    }
    EXPECT_EQ(Texts.MessageTexts[186], "不正なコール");
    EXPECT_EQ(Texts.BoxCaptions[2], "Confirmation");
    // Loading the Japanese table also fills the built-in alerts, padded to 25 columns like the
    // English ones.
    EXPECT_EQ(Glob.AlertTexts[1][0][256], "Cue bid.                 ");
}

TEST_F(MessagesTest, BuiltInAlertsArePaddedAndSharedByBothSides) {
    // Entry 12 lies in 0-255, which the built-in alerts must not touch; the stale text in entry
    // 275 must be overwritten.
    Glob.AlertTexts[0][0][12] = "from the ALERT file";
    Glob.AlertTexts[1][3][275] = "stale";
    LoadEnglishMessages();
    const struct {
        int entry, line;
        std::string text;
    } rows[] = {
        {256, 1, "One round forcing."},
        {258, 0, "Roman Key Card Blackwood"},
        {258, 1, "(1430)"},
        {257, 1, "(0314)"},
        {261, 1, "without the trump queen"},
        {265, 2, "the combined hands"},
        {265, 3, ""},
        {266, 0, ""},
        {275, 3, ""},
    };
    // Each built-in alert line is padded with blanks to 25 columns and written to both sides, so
    // an empty line becomes 25 blanks and replaces any stale text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        std::string padded = row.text;
        padded.resize(25, ' ');
        EXPECT_EQ(Glob.AlertTexts[0][row.line][row.entry], padded);
        EXPECT_EQ(Glob.AlertTexts[1][row.line][row.entry], padded);
    }
    EXPECT_EQ(Glob.AlertTexts[0][0][12], "from the ALERT file");  // 0-255 are the loader's
}

TEST_F(MessagesTest, ThirdLanguageOverridesLineByLine) {
    std::string hundred;
    for (int n = 1; n <= 100; ++n) {
        std::string columns1to10 = "line " + std::to_string(n);
        columns1to10.resize(10, ' ');
        hundred += columns1to10 + "Text " + std::to_string(n) + "\r\n";
    }
    struct Row {
        std::string name;
        std::optional<std::string> file;  // nothing: no file at all
        std::function<void()> check;
    } rows[] = {
        {"empty file", "",
         [] {
             // A file that exists, even an empty one, blanks every entry from 19 on, but leaves
             // entries 4-18 and the captions as they were.
             for (int i = 19; i < kMessageCount; ++i) EXPECT_EQ(Texts.MessageTexts[i], "") << i;
             EXPECT_EQ(Texts.MessageTexts[4], "Start Auction");
             EXPECT_EQ(Texts.MessageTexts[18], std::string(10, ' '));
             EXPECT_EQ(Texts.BoxCaptions[0], "Error");
         }},
        {"100 lines", hundred,
         [] {
             EXPECT_EQ(Texts.MessageTexts[19], "Text 1");
             EXPECT_EQ(Texts.MessageTexts[118], "Text 100");
             EXPECT_EQ(Texts.MessageTexts[119], "");
             EXPECT_EQ(Texts.MessageTexts[287], "");
         }},
        {"columns", "1234567890\nshort\n          \xC9t\xE9 " + std::string(200, 'x') + "\n",
         [] {
             EXPECT_EQ(Texts.MessageTexts[19], "");  // text in columns 1-10 only
             EXPECT_EQ(Texts.MessageTexts[20], "");
             // The single-byte É and é come back as "Été"; the 4 characters and 113 x's fill
             // columns 11 to 127, and the rest is cut.
             EXPECT_EQ(Texts.MessageTexts[21], "Été " + std::string(113, 'x'));  // to column 127
         }},
        {"missing file", std::nullopt, [] { EXPECT_EQ(Texts.MessageTexts[184], "Thinking..."); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        quorvel::test::TempFolder here;
        // The missing-file row writes nothing, so the English text survives.
        if (row.file) here.write("bin/sorel3qv.txt", *row.file);
        LoadEnglishMessages();
        LoadThirdLanguageMessages(here.path().string() + "/bin/");
        row.check();
    }
}

TEST_F(MessagesTest, UnreadableThirdLanguageFileLeavesEnglish) {
    // A directory under the upper-case name stands where the file would be, so the file is found
    // but cannot be read, and the English texts remain.
    std::filesystem::create_directories(folder.path() / "bin" / "SOREL3QV.TXT");
    LoadEnglishMessages();
    LoadThirdLanguageMessages(bin());
    EXPECT_EQ(Texts.MessageTexts[19], "Error: ");
    EXPECT_EQ(Texts.MessageTexts[287], "This is not an opening leader's card");
}

// The Japanese set differs only in its fonts when Meiryo is chosen, and keeps slot 0 as it is.
TEST_F(MessagesTest, FontsByLanguage) {
    EXPECT_EQ(EnglishFonts()[0], (FontSlot{"Courier New", 17, true}));
    EXPECT_EQ(EnglishFonts()[1], (FontSlot{"Verdana", 13, false}));
    const FontSlotSet plain = JapaneseFonts(false);
    const FontSlotSet meiryo = JapaneseFonts(true);
    EXPECT_EQ(plain[2], (FontSlot{"ＭＳ Ｐゴシック", 15, true}));
    EXPECT_EQ(meiryo[0], plain[0]);
    EXPECT_EQ(meiryo[1], (FontSlot{"メイリオ", 17, false}));
    EXPECT_EQ(meiryo[2], (FontSlot{"メイリオ", 24, false}));
    EXPECT_EQ(meiryo[3], (FontSlot{"メイリオ", 21, false}));

    // Slots 3, 0, 1, 2; a bad height or weight and a missing name keep what was there.
    writeBin("Sorel3.def",
             "My language\r\n"
             "Tahoma\r\n12 px\r\nB\r\n"
             "Lucida Console\r\n16\r\nR\r\n"
             "\r\nabc\r\nX\r\n"
             "Caf\xE9\r\n0\r\n");
    FontSlotSet fonts = EnglishFonts();
    LoadThirdLanguageFonts(bin(), fonts);
    // A height written as "12 px" is read as 12, and B means bold.
    EXPECT_EQ(fonts[3], (FontSlot{"Tahoma", 12, true}));
    EXPECT_EQ(fonts[0], (FontSlot{"Lucida Console", 16, false}));
    // Slot 1 gets an empty name, height "abc" and weight "X", all of which are refused, so it
    // keeps its English values.
    EXPECT_EQ(fonts[1], EnglishFonts()[1]);
    // The name is taken, but the height of 0 is refused and the weight line is missing, so height
    // 18 and the regular weight stay.
    EXPECT_EQ(fonts[2], (FontSlot{"Café", 18, false}));

    // A folder without the file leaves the font set exactly as it was passed in.
    FontSlotSet untouched = EnglishFonts();
    LoadThirdLanguageFonts(bin() + "missing/", untouched);
    EXPECT_EQ(untouched, EnglishFonts());
}

// The probe reports whether a font name is installed, which decides whether Japanese uses Meiryo
// or MS P Gothic.
TEST_F(MessagesTest, LanguageStepChoosesTextsHelpAndFonts) {
    writeBin("sorel3qv.txt", "001       Erreur : \n");
    writeBin("sorel3.def", "x\nArial\n14\nR\n");
    const FontProbe none = [](std::string_view) { return false; };
    const FontProbe all = [](std::string_view) { return true; };

    LoadLanguage(1, bin(), all);
    EXPECT_EQ(Texts.HelpFilePath, bin() + "qvj.chm");
    EXPECT_EQ(Texts.FontSlots[1].name, "メイリオ");
    LoadLanguage(1, bin(), none);
    EXPECT_EQ(Texts.FontSlots[1].name, "ＭＳ Ｐゴシック");

    LoadLanguage(2, bin(), none);
    EXPECT_EQ(Texts.HelpFilePath, bin() + "sorel3.chm");
    EXPECT_EQ(Texts.MessageTexts[19], "Erreur : ");
    EXPECT_EQ(Texts.MessageTexts[20], "");
    // The first line of the .def file is skipped as the language name, and slot 3 gets Arial at
    // height 14, not bold, because of R.
    EXPECT_EQ(Texts.FontSlots[3], (FontSlot{"Arial", 14, false}));

    // Language 7 falls back to the English texts, help file and fonts.
    LoadLanguage(7, bin(), none);
    EXPECT_EQ(Texts.HelpFilePath, bin() + "qve.chm");
    EXPECT_EQ(Texts.MessageTexts[19], "Error: ");
    EXPECT_EQ(Texts.FontSlots, EnglishFonts());
}

TEST(DataFolders, DerivedFromTheProgramPath) {
    struct Row {
        std::string program, programFolder, parent;
    } rows[] = {
        {"/opt/Quorvel/prog/Qv13", "/opt/Quorvel/prog/", "/opt/Quorvel/"},
        {"C:\\QV\\PROG\\QV.EXE", "C:/QV/PROG/", "C:/QV/"},
        {"/prog/Qv13", "/prog/", "/"},
        {"/Qv13", "/", ""},
        {"Qv13", "", ""},
    };
    // Backslashes become slashes, the program folder ends at the last separator and the parent
    // folder one level up; without a separator, both folders are empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program);
        const DataFolderPaths f = deriveDataFolders(row.program);
        EXPECT_EQ(f.ProgramFolder, row.programFolder);
        EXPECT_EQ(f.ParentFolder, row.parent);
        EXPECT_EQ(f.BidsysFolder, row.parent + "bidsys/");
        EXPECT_EQ(f.BinFolder, row.parent + "bin/");
        EXPECT_EQ(f.MyHandsFolder, row.parent + "MyHands/");
    }
    EXPECT_FALSE(runningProgramPath().empty());
}

}  // namespace
}  // namespace quorvel::state
