// The manager's message tables in the three user-interface languages.
#include "compiler/syk_messages.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace quorvel::compiler {
namespace {

// The English table pads entries 5 and 6 with blanks to fixed widths of 80 and 10. In the Japanese
// table, entry 8 and text 1 are still English. The loop checks that every later text, from 2 to
// kSykTexts, differs from its English one, and streams n so that a failure names the untranslated
// text.
TEST(SykMessages, EnglishAndJapaneseTables) {
    const SykMessages en = LoadMessagesEnglish();
    EXPECT_EQ(en.entry(5), std::string(80, ' '));
    EXPECT_EQ(en.entry(6), std::string(10, ' '));
    EXPECT_EQ(en.entry(7), "Error");
    EXPECT_EQ(en.entry(10), "Warning");
    EXPECT_EQ(en.text(1), "Error: ");
    EXPECT_EQ(en.text(11), "Creating successfully completed.");
    EXPECT_EQ(en.text(47),
              "If you use the \"Strong Artificial 2C Opening\", these conventions are");
    EXPECT_EQ(en.text(74), "Show this message each time.");

    const SykMessages ja = LoadMessagesJapanese();
    EXPECT_EQ(ja.entry(8), "Information");
    EXPECT_EQ(ja.text(1), "Error: ");
    EXPECT_EQ(ja.text(3), "  ファイルが見つかりません。");
    EXPECT_EQ(ja.text(11), "ビディングシステムの生成が終了しました。");
    EXPECT_EQ(ja.text(12), "ビディングシステム生成中...");
    for (int n = 2; n <= kSykTexts; ++n) EXPECT_NE(ja.text(n), en.text(n)) << n;
}

TEST(SykMessages, TheEnglishTextsAreSpelledRight) {
    const SykMessages en = LoadMessagesEnglish();
    EXPECT_EQ(en.text(56), "and a cue bid shows a game invitation or better hand with support.");
    EXPECT_EQ(en.text(69), "Non-jump bid at the 3-level is constructive.");
    EXPECT_EQ(en.text(70), "After an opponent has opened one of a suit, partner passes, and RHO bids");
}

// Each generated line is "label ", the number, then blanks that pad it to 10 characters: "label 7"
// gets 3 blanks and "label 42" gets 2. The text therefore starts at column 11, and the line's
// number picks which text it replaces.
TEST(SykMessages, ThirdLanguageOverridesFromColumnEleven) {
    test::TempFolder temp;
    std::string file;
    for (int n = 1; n <= 70; ++n)
        file += "label " + std::to_string(n) + std::string(n < 10 ? 3 : 2, ' ') + "Text \xE9" +
                std::to_string(n) + "\r\n";
    file += "short\r\n";  // line 71: shorter than 11 columns
    temp.write("bin/SOREL3SYK.TXT", file);
    SykMessages m = LoadMessagesEnglish();
    LoadMessagesThird(m, temp.path() / "bin");
    EXPECT_EQ(m.text(1),
              "Text \xC3\xA9"
              "1");  // decoded to UTF-8
    EXPECT_EQ(m.text(70),
              "Text \xC3\xA9"
              "70");
    // A line too short to reach column 11 gives an empty text. It does not fall back to the
    // English one.
    EXPECT_EQ(m.text(71), "");
    EXPECT_EQ(m.text(72), LoadMessagesEnglish().text(72));  // past the end: English
    // Only texts are overridden; the entries keep their English values.
    EXPECT_EQ(m.entry(7), "Error");

    SykMessages untouched = LoadMessagesEnglish();
    // A folder without the file leaves the table exactly as English and returns normally.
    LoadMessagesThird(untouched, temp.path() / "nowhere");
    EXPECT_EQ(untouched.text(5), "Name already exists. Are you sure to overwrite?");
}

}  // namespace
}  // namespace quorvel::compiler
