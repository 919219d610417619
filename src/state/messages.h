// The texts of the main program in its user-interface language: the 299-entry message
// table, the four box captions, the four interface fonts and the help file, loaded once at
// start-up by `Language` (0 English, 1 Japanese, 2 the third language read from bin/).
// The built-in alert explanations 256-275 of both sides' AlertTexts are filled with them.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::state {

inline constexpr int kMessageCount = 299;
// Blank pads of the table: 61, 80, 25 and 10 blanks.
inline constexpr int kPad61 = 15;
inline constexpr int kPad80 = 16;
inline constexpr int kPad25 = 17;
inline constexpr int kPad10 = 18;
// The first entry that the third-language file overrides (its line 1).
inline constexpr int kFirstLocalised = 19;

struct FontSlot {
    std::string name;
    int height = 0;  // in pixels
    bool bold = false;
    bool operator==(const FontSlot&) const = default;
};
using FontSlotSet = std::array<FontSlot, 4>;

struct LanguageTexts {
    std::array<std::string, kMessageCount> MessageTexts;
    const std::string& message(int index) const {
        return MessageTexts[static_cast<std::size_t>(index)];
    }
    std::array<std::string, 4> BoxCaptions;  // "Error", "Information", "Confirmation", "Warning"
    // Slot 0 the fixed-pitch font, 1 the status line, 2 the start notice, 3 the buttons.
    FontSlotSet FontSlots;
    std::string HelpFilePath;
};

extern LanguageTexts Texts;

extern const std::array<std::string_view, kMessageCount> EnglishMessageTable;
extern const std::array<std::string_view, kMessageCount> JapaneseMessageTable;

// Entry `index` of the message table in the user-interface language; English while no table
// is loaded (the other programs of the suite, tests).
std::string messageText(int index);

// Fill every entry, the captions and both sides' built-in alert texts.
void LoadEnglishMessages();
void LoadJapaneseMessages();
// Overrides entries 19-298 from line 1-280 of <binFolder>/sorel3qv.txt (columns 11-127,
// Windows-1252): a missing file changes nothing, a read error stops with the rest
// unchanged, and lines beyond the end of the file read as empty.
void LoadThirdLanguageMessages(const std::string& binFolder);

// The other programs' third-language files: texts[0], texts[1] .. take columns 11-127 of
// the file's lines in order (Windows-1252, given back in UTF-8), stopping silently at the
// first line that cannot be read; a file that cannot be opened changes nothing.
void OverrideFromThirdLanguageFile(const std::string& path, std::span<std::string> texts);

FontSlotSet EnglishFonts();
// With `hasMeiryo` (the font "メイリオ" installed) slots 1-3 use it.
FontSlotSet JapaneseFonts(bool hasMeiryo);
// Overrides `fonts` from <binFolder>/sorel3.def when it can be opened. A line that gives
// no usable name or height (1-200 pixels) leaves that value as it was.
void LoadThirdLanguageFonts(const std::string& binFolder, FontSlotSet& fonts);

// The first `count` lines of <binFolder>/sorel3.def, as many as could be read; none when the
// file cannot be opened.
std::vector<std::string> ThirdLanguageDefinitionLines(const std::string& binFolder, int count);

// Whether a font of exactly this name is installed (the user interface answers).
using FontProbe = std::function<bool(std::string_view)>;

// The language step of start-up: messages, help file and fonts of `language` (any value
// but 1 and 2 is English).
void LoadLanguage(int language, const std::string& binFolder, const FontProbe& fontInstalled);

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::Texts;
}  // namespace quorvel
