// The environment settings program's model: its five QV.INI keys, its message table (the
// texts it shares with the suite's installation utilities), and the language set-up with
// the rules for the third language's definition file bin/sorel3.def.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/ini_file.h"
#include "platform/result.h"
#include "state/messages.h"

namespace quorvel::settings {

struct EnvironmentSettings {
    int Language = 0;       // 0 English, 1 Japanese, 2 the third language
    int Sound = 1;          // 1 on, 0 off
    int ScreenSizeMax = 3;  // 0 VGA, 1 SVGA, 2 XGA, 3 SXGA
    int BitmapBidBtn = 1;   // 0 character captions, 1 pictures
    int ShowInfoSorel = 1;  // the restart notice's flag

    bool operator==(const EnvironmentSettings&) const = default;
};

EnvironmentSettings readEnvironmentSettings(const platform::IniFile& ini);
// Reads programFolder/QV.INI; a missing or unreadable file gives the defaults.
EnvironmentSettings loadEnvironmentSettings(const std::filesystem::path& programFolder);
// Writes the five keys to [Options] in their order and nothing else.
Status saveEnvironmentSettings(const std::filesystem::path& programFolder,
                               const EnvironmentSettings& s);

// The program's message table: the About box's lines, the box captions and the texts that
// bin/sorel3ut.txt overrides line by line (22 the restart notice, 23 its check box; the
// others belong to the installation utilities).
inline constexpr int kUtilityTexts = 26;
struct UtilityMessages {
    std::array<std::string, 4> aboutLines;
    std::array<std::string, 4> captions;
    std::array<std::string, kUtilityTexts> texts;
    const std::string& text(int n) const { return texts[static_cast<std::size_t>(n - 1)]; }
};
UtilityMessages UtilityMessagesEnglish();
UtilityMessages UtilityMessagesJapanese();

// The language's texts, help file and message font. At the program's start the third
// language takes its texts and font whatever line 4 of the definition file says; a click
// on its button takes the texts and the help file only when line 4 is "R" or "B".
struct SorelLanguage {
    UtilityMessages messages;
    std::string helpFile;
    state::FontSlot messageFont;
};
enum class LanguageSetup { AtStart, OnClick };
SorelLanguage SetUpLanguage(int language, const std::string& binFolder,
                            const state::FontProbe& fontInstalled, LanguageSetup when);

// The third-language button: its caption from line 1 of bin/sorel3.def, and enabled only
// when lines 2-10 give three fonts (a name, a height, "R" or "B" each; the last two
// heights above 0).
struct ThirdLanguageButton {
    bool hasCaption = false;
    std::string caption;
    bool enabled = false;
};
ThirdLanguageButton ThirdLanguageButtonRule(const std::string& binFolder);

}  // namespace quorvel::settings
