/*
 * Reads QV.INI into Config and Glob and writes chosen keys back to it. Reading and writing both
 * walk the one key table from configKeys. Reading resets everything to defaults and converts each
 * key through readInteger or readText. It then applies the clamps and, after them, the derived
 * rules, in that order. Each save command reloads the file, writes the keys its predicate picks
 * from the current Config and Glob, and saves.
 */
#include "state/config.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace quorvel::state {

// The save commands bind configKeys to this instance, so they write whatever it holds at the time
// of the call.
QvConfig Config;

namespace {

using Rule = ConfigKey::TextRule;

// Only trailing spaces are removed. For text of blanks alone, find_last_not_of gives npos, npos +
// 1 wraps to 0 and the whole text is erased, so "   " becomes "".
std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// 1 to 3 ASCII letters or digits: safe as a file extension or a file-name part.
bool isShortCode(std::string_view text) {
    return !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

// Text that fails its rule takes the key's default, not the trimmed value: "ACS  " reads "ACS",
// while "ABCD" or " AB" reads the default.
std::string readText(const platform::IniFile& ini, const ConfigKey& key) {
    std::string value = ini.readString(key.section, key.name, key.defaultText);
    switch (key.rule) {
        case Rule::AsWritten:
            return value;
        case Rule::SystemCode:
        case Rule::CardBack:
            value = withoutTrailingBlanks(std::move(value));
            return isShortCode(value) ? value : std::string(key.defaultText);
        case Rule::OptionalSystemCode:
            // Blanks alone mean "no system".
            value = withoutTrailingBlanks(std::move(value));
            return value.empty() || isShortCode(value) ? value : std::string(key.defaultText);
    }
    return value;
}

int readInteger(const platform::IniFile& ini, const ConfigKey& key, const QvConfig& config) {
    int defaultValue = key.defaultInteger;
    // Relies on key order: Language comes before PairsScoring in the table, so config.Language
    // already holds the file's value here.
    if (key.integer == &config.PairsScoring && config.Language == 1) defaultValue = 0;
    int value = ini.readInteger(key.section, key.name, defaultValue);
    if (key.name == "PlayerMode" && value == player_mode::Network) {
        value = player_mode::Normal;  // network play exists only at run time
    }
    if (value < key.lowest || value > key.highest) value = defaultValue;
    return value;
}

// These clamp instead of resetting to the default: DelayAfterTrick 150 becomes 99, and TMTiming 3
// becomes 10.
void applyReadingClamps(QvConfig& c) {
    c.DelayAfterTrick = std::clamp(c.DelayAfterTrick, 0, 99);
    c.TMTiming = std::max(c.TMTiming, 10);
    c.PipeTiming = std::max(c.PipeTiming, 10);
}

void applyDerivedRules(QvConfig& c, QVglob& g) {
    // Settings that follow from others. The engine's option bytes are not set here: the
    // start-up sequence copies them from the configuration.
    if (c.OneHandPlay != link_mode::None) {
        // The program plays its own seat as a computer; the other three come from the link.
        g.PlayerMode = player_mode::MultiControl;
        // Runs after the Control keys were read, so the link overrides them; YourSeat was
        // range-checked to 0-3, so it is a valid index.
        g.SeatKinds.fill(seat_kind::User);
        g.SeatKinds[g.YourSeat] = seat_kind::Computer;
        c.HandDisplayMode = 0;
        c.Claim = 0;
        c.Concede = 0;
        c.T10 = 1;
        c.Alert = 1;
        g.WaitingForDummy = DummyWait::None;
        if (c.DelayAfterTrick == 0) c.DelayAfterTrick = 4;
    }
    if (c.MonotoneColor == 1) {
        c.ScreenSizeMax = 0;
        c.CardDisplayType = 1;
    }
    // Because this comes after the MonotoneColor rule, MonotoneColor 1 also sets CardSelectMark
    // through CardDisplayType.
    if (c.CardDisplayType == 1) c.CardSelectMark = 1;
}

std::filesystem::path configPath(const std::filesystem::path& programFolder) {
    return programFolder / kConfigFileName;
}

// Reads QV.INI afresh, writes the keys that `wanted` selects from the current values, and
// saves the file.
template <typename Wanted>
Status writeKeys(const std::filesystem::path& programFolder, Wanted wanted) {
    // A load failure returns before anything is written, leaving the file as it was.
    auto loaded = platform::IniFile::load(configPath(programFolder));
    if (!loaded) return loaded.error();
    platform::IniFile ini = std::move(loaded).value();
    for (const ConfigKey& key : configKeys(Config, Glob)) {
        if (!wanted(key)) continue;
        if (key.integer) {
            ini.writeInteger(key.section, key.name, *key.integer);
        } else {
            ini.writeString(key.section, key.name, *key.text);
        }
    }
    return ini.save();
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// SeatKinds is filled first so that any element no key sets is Computer; the four Control keys
// then overwrite their seats.
void readConfiguration(const platform::IniFile& ini, QvConfig& config, QVglob& glob) {
    config = QvConfig{};
    glob.SeatKinds.fill(seat_kind::Computer);
    for (const ConfigKey& key : configKeys(config, glob)) {
        if (key.integer) {
            *key.integer = readInteger(ini, key, config);
        } else {
            *key.text = readText(ini, key);
        }
    }
    applyReadingClamps(config);
    applyDerivedRules(config, glob);
}

void loadProgramConfiguration(const std::filesystem::path& programFolder) {
    auto loaded = platform::IniFile::load(configPath(programFolder));
    // A file that cannot be loaded is replaced by an empty IniFile, so every key reads its
    // default.
    readConfiguration(loaded ? loaded.value() : platform::IniFile{}, Config, Glob);
}

std::uint8_t engineOptionByte(int value) {
    // Example: 300 gives 255, and -5 gives 0.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

Status SaveOptionSettings(const std::filesystem::path& programFolder) {
    // Writes the whole Signals section and the Options keys not listed. For example, PlayLevel and
    // YourSeat are written, but Language is not.
    return writeKeys(programFolder, [](const ConfigKey& key) {
        if (key.section == "Signals") return true;
        return key.section == "Options" &&
               !oneOf(key.name, {"SymbolNo", "BiddingSystemNS", "BiddingSystemEW", "Language",
                                 "TableTopColor", "TableTopUserColor", "Sound", "BitmapBidBtn",
                                 "CardFaceType", "CardBackType", "CardDisplayType", "ScreenSizeMax",
                                 "ShowInfoQV"});
    });
}

Status SaveNetworkSettings(const std::filesystem::path& programFolder) {
    return writeKeys(programFolder, [](const ConfigKey& key) {
        // Keys are selected by name alone, whatever their section.
        return oneOf(key.name, {"PlayerType", "NetworkDirectory", "NetTiming"});
    });
}

Status SaveConnectSettings(const std::filesystem::path& programFolder) {
    return writeKeys(programFolder, [](const ConfigKey& key) {
        return oneOf(key.name, {"SocketPortNo", "ServerIPAddress"});
    });
}

Status SaveShowInfoQV(const std::filesystem::path& programFolder) {
    return writeKeys(programFolder, [](const ConfigKey& key) { return key.name == "ShowInfoQV"; });
}

}  // namespace quorvel::state
