// The Welcome box's lines told by the settings in force.
#include "table/welcome_texts.h"

#include <gtest/gtest.h>

#include <functional>

#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::table {
namespace {

// Maps a message-table entry number to its place in the welcome lines, which begin at
// kWelcomeFirstEntry.
const std::string& welcomeLine(const WelcomeLines& lines, int entry) {
    return lines[static_cast<std::size_t>(entry - kWelcomeFirstEntry)];
}

class WelcomeTextsTest : public ::testing::Test {
protected:
    // Config and the message table are reset both before and after each test, because the tests
    // change both, and the third-language test blanks some of the messages.
    void SetUp() override {
        state::resetGlob();
        state::Config = {};
        state::LoadEnglishMessages();
    }
    void TearDown() override {
        state::Config = {};
        state::LoadEnglishMessages();
    }
};

// The settings the first texts name give those texts unchanged; every other setting gives
// the line that names it.
TEST_F(WelcomeTextsTest, EachLineNamesTheSettingInForce) {
    const WelcomeLines defaults = welcomeLines();
    for (int entry = kWelcomeFirstEntry; entry <= kWelcomeLastEntry; ++entry) {
        // Entry 270 names the bidding systems, and none are loaded in this test, so its line need
        // not match the table text.
        if (entry == 270) continue;  // the systems: none loaded here
        EXPECT_EQ(welcomeLine(defaults, entry), state::Texts.MessageTexts[entry]) << entry;
    }

    struct Row {
        const char* name;
        std::function<void(state::QvConfig&)> set;
        int entry;
        const char* line;
    } rows[] = {
        {"level X", [](state::QvConfig& c) { c.PlayLevel = 10; }, 275,
         "Play Level is X, and you need 6.0GHz CPU power to play smoothly."},
        {"level 1", [](state::QvConfig& c) { c.PlayLevel = 1; }, 275,
         "Play Level is 1, and you need 0.1GHz CPU power to play smoothly."},
        {"level 0", [](state::QvConfig& c) { c.PlayLevel = 0; }, 275,
         "Play Level is 0: the computer plays double dummy."},
        {"both sides lead the ace, parity, MUD",
         [](state::QvConfig& c) {
             for (auto& side : c.Signals) {
                 side.LeadFromAKSuit = 1;
                 side.LengthLeadSuit = 2;
                 side.LeadFromxxxSuit = 1;
             }
         },
         273, "Defenders' Signals are: Ace from AK, Parity, 2nd (MUD) from xxx, etc."},
        {"East-West alone lead 3rd best",
         [](state::QvConfig& c) { c.Signals[1].LengthLeadSuit = 1; }, 273,
         "Defenders' Signals are: NS King from AK, 4th Best, Top from xxx; "
         "EW King from AK, 3rd Best and Lowest, Top from xxx."},
        {"a bar for a cursor", [](state::QvConfig& c) { c.CardSelectMark = 1; }, 277,
         "The small aquamarine bar that marks one of your cards is the"},
        {"no keyboard", [](state::QvConfig& c) { c.KeyboardPlay = 0; }, 277,
         "You play a card with the mouse; no cursor is shown above your cards."},
        {"no keyboard, last line", [](state::QvConfig& c) { c.KeyboardPlay = 0; }, 280,
         "'Use the Keyboard to Play a Card' option."},
        {"sounds off", [](state::QvConfig& c) { c.Sound = 0; }, 281,
         "The Sound setting is Off. To turn on the sound, choose Tools ->"},
        {"sounds off, second line", [](state::QvConfig& c) { c.Sound = 0; }, 282,
         "Environment Settings from the menu bar, and choose Sounds On."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Config is reset for every row, so that each line reflects only the one setting that row
        // changes.
        state::Config = {};
        row.set(state::Config);
        EXPECT_EQ(welcomeLine(welcomeLines(), row.entry), row.line);
    }
}

// A third-language file without the lines for other settings: those read in English rather
// than leaving the first text, which would name a setting not in force.
TEST_F(WelcomeTextsTest, ALineMissingFromTheThirdLanguageReadsInEnglish) {
    // Blanking entries 288 and beyond, and rewriting entry 281 with the sound-on wording, imitates
    // a language file that has only the first texts.
    for (int entry = 288; entry < state::kMessageCount; ++entry) state::Texts.MessageTexts[entry] = "";
    state::Texts.MessageTexts[281] = "SOUND ON";
    state::Config.Sound = 0;
    state::Config.PlayLevel = 7;
    const WelcomeLines lines = welcomeLines();
    EXPECT_EQ(welcomeLine(lines, 281), "The Sound setting is Off. To turn on the sound, choose Tools ->");
    // Play level 7 is given as 3.0GHz, like the other levels' figures from the English text.
    EXPECT_EQ(welcomeLine(lines, 275), "Play Level is 7, and you need 3.0GHz CPU power to play smoothly.");
}

}  // namespace
}  // namespace quorvel::table
