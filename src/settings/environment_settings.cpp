/*
 * Reads and writes the settings program's five [Options] keys in QV.INI, builds its English and
 * Japanese message tables, and sets up the chosen language. SetUpLanguage picks the texts, the
 * help file and the message font. For the third language it starts from the English set and
 * overlays the font lines of the bin folder's definition file and the texts of its text file.
 * ThirdLanguageButtonRule reads the same definition file to decide whether that language can be
 * chosen at all.
 */
#include "settings/environment_settings.h"

#include <optional>
#include <vector>

#include "manager/manager_settings.h"
#include "platform/text_codec.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/text_routines.h"

namespace quorvel::settings {

namespace {

// All five keys are read from this one section.
constexpr std::string_view kOptions = "Options";

// Slot i holds message i+1 as read by UtilityMessages::text. Slots 13-21 stay empty, and the
// third-language text file may overwrite any slot line by line.
constexpr std::array<const char*, kUtilityTexts> kEnglish = {
    "Error: ",
    "Memory allocate error.",
    "  file not found.",
    "Installation successfully completed.",
    "Failed to install.",
    "Illegal drive letter.",
    "This is not a floppy nor CD-ROM drive.",
    "Are you sure to delete the group?",
    "Installing Tournament Data from your floppy drive or CD-ROM drive",
    "to the Quorvel folder in your hard drive. These data are used in",
    "Quorvel's 3-Team Match and Pairs Tournament.",
    "Drive &Letter (for example A:):",
    "", "", "", "", "", "", "", "", "",  // 13-21 reserved
    "New choices take effect after you restart Quorvel.",
    "Show this message each time.",
    "Cannot find Tournament Data.",
    "Select the items you want to install.",
    "To select more than one item, hold down the Ctrl key and select another.",
};

// Same slot order as kEnglish, so text(22) is the restart notice in either language.
constexpr std::array<const char*, kUtilityTexts> kJapanese = {
    "Error: ",
    "メモリの確保に失敗しました。",
    "  ファイルが見つかりません。",
    "インストールが終了しました。",
    "インストールに失敗しました。",
    "ドライブ名が正しくありません。",
    "フロッピーまたはCD-ROMドライブではありません。",
    "グループを削除しますか？",
    "フロッピーまたはCD-ROMドライブからトーナメントデータを",
    "ハードディスクのQuorvelフォルダにインストールします。このデータは",
    "Quorvelの3チーム戦とペアトーナメントで使用します。",
    "ドライブ名(&L) (例 A:):",
    "", "", "", "", "", "", "", "", "",
    "新しい設定はQuorvelを再起動した後に有効になります。",
    "このメッセージを毎回表示する。",
    "トーナメントデータが見つかりません。",
    "インストールする項目を選択してください。",
    "複数の項目を選択するには、Ctrlキーを押しながら選択してください。",
};

// Both tables get the English About lines and captions here; UtilityMessagesJapanese replaces the
// About lines afterwards.
UtilityMessages withTexts(const std::array<const char*, kUtilityTexts>& texts) {
    UtilityMessages m;
    m.aboutLines = {"Quorvel", "Language, sounds, window size and bid buttons",
                    "for every program of the Quorvel bridge suite", ""};
    m.captions = {"Error", "Information", "Confirmation", "Warning"};
    for (int i = 0; i < kUtilityTexts; ++i) m.texts[static_cast<std::size_t>(i)] = texts[i];
    return m;
}

// Only the exact one-letter texts match; "r" or "B " with a trailing space do not count as a
// style.
bool styleLetter(const std::string& text) {
    return text == "R" || text == "B";
}

}  // namespace

// Each missing key falls back to the same value as the struct default. Values are not
// range-checked: ScreenSizeMax 7 is kept as 7.
EnvironmentSettings readEnvironmentSettings(const platform::IniFile& ini) {
    EnvironmentSettings s;
    s.Language = ini.readInteger(kOptions, "Language", 0);
    s.Sound = ini.readInteger(kOptions, "Sound", 1);
    s.ScreenSizeMax = ini.readInteger(kOptions, "ScreenSizeMax", 3);
    s.BitmapBidBtn = ini.readInteger(kOptions, "BitmapBidBtn", 1);
    s.ShowInfoSorel = ini.readInteger(kOptions, "ShowInfoSorel", 1);
    return s;
}

EnvironmentSettings loadEnvironmentSettings(const std::filesystem::path& programFolder) {
    auto ini = platform::IniFile::load(programFolder / state::kConfigFileName);
    // A load failure gives the default-constructed settings rather than an error.
    return ini ? readEnvironmentSettings(ini.value()) : EnvironmentSettings{};
}

Status saveEnvironmentSettings(const std::filesystem::path& programFolder,
                               const EnvironmentSettings& s) {
    return manager::writeOptionsKeys(programFolder,
                                     {{"Language", std::to_string(s.Language)},
                                      {"Sound", std::to_string(s.Sound)},
                                      {"ScreenSizeMax", std::to_string(s.ScreenSizeMax)},
                                      {"BitmapBidBtn", std::to_string(s.BitmapBidBtn)},
                                      {"ShowInfoSorel", std::to_string(s.ShowInfoSorel)}});
}

UtilityMessages UtilityMessagesEnglish() {
    return withTexts(kEnglish);
}

UtilityMessages UtilityMessagesJapanese() {
    UtilityMessages m = withTexts(kJapanese);
    m.aboutLines = {"Quorvel", "言語、効果音、ウィンドウサイズ、ビッドボタンの設定", "", ""};
    return m;
}

// Language 1 is Japanese; every other value starts from English. Only 2 goes on to the
// third-language overlay, so 5 gives plain English.
SorelLanguage SetUpLanguage(int language, const std::string& binFolder,
                            const state::FontProbe& fontInstalled, LanguageSetup when) {
    SorelLanguage l;
    if (language == 1) {
        l.messages = UtilityMessagesJapanese();
        l.helpFile = binFolder + "qvj.chm";
        // Font slot 3 of the Japanese set, chosen by whether the named font is installed. An empty
        // probe skips the call and counts as not installed.
        l.messageFont = state::JapaneseFonts(fontInstalled && fontInstalled("メイリオ"))[3];
        return l;
    }
    l.messages = UtilityMessagesEnglish();
    l.helpFile = binFolder + "qve.chm";
    l.messageFont = state::EnglishFonts()[3];
    if (language != 2) return l;

    const std::vector<std::string> lines = state::ThirdLanguageDefinitionLines(binFolder, 4);
    if (lines.size() > 1) l.messageFont.name = platform::decodeText(lines[1], platform::Codepage::Windows1252);
    if (lines.size() > 2) {
        // A height that is not a whole number keeps the English font's height.
        if (const auto height = state::WholeNumber(lines[2])) l.messageFont.height = *height;
    }
    const bool styled = lines.size() > 3 && styleLetter(lines[3]);
    // Only "B" gives bold; "R", any other text, or a short file gives regular.
    l.messageFont.bold = styled && lines[3] == "B";
    if (when == LanguageSetup::AtStart || styled) {
        state::OverrideFromThirdLanguageFile(binFolder + "sorel3ut.txt", l.messages.texts);
        l.helpFile = binFolder + "sorel3.chm";
    }
    return l;
}

ThirdLanguageButton ThirdLanguageButtonRule(const std::string& binFolder) {
    ThirdLanguageButton b;
    const std::vector<std::string> lines = state::ThirdLanguageDefinitionLines(binFolder, 10);
    // No definition file, or an empty one, leaves no caption and the button disabled.
    if (lines.empty()) return b;
    b.hasCaption = true;
    b.caption = platform::decodeText(lines[0], platform::Codepage::Windows1252);
    // Fewer than ten lines gives the caption but keeps the button disabled.
    if (lines.size() < 10) return b;
    const auto positive = [](const std::string& text) {
        const auto value = state::WholeNumber(text);
        return value && *value > 0;
    };
    // Checks the first font's height is a whole number (any value), the three style lines are "R"
    // or "B", and the second and third heights are above 0. The three font-name lines are not
    // checked.
    b.enabled = state::WholeNumber(lines[2]).has_value() && styleLetter(lines[3]) &&
                positive(lines[5]) && styleLetter(lines[6]) && positive(lines[8]) &&
                styleLetter(lines[9]);
    return b;
}

}  // namespace quorvel::settings
