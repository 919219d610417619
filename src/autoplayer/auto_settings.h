// The auto player's settings for the closed room: the two bidding systems, the bidding
// aggressiveness of each pair, the play level, the scoring, the form of the ten and each
// pair's lead and carding agreements. The main program passes them as the closed-room
// command line of 43 arguments; in the auto player's debug mode they come from QV.INI.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/result.h"
#include "state/config.h"

namespace quorvel::autoplayer {

inline constexpr int kArgumentCount = 43;

struct AutoSettings {
    std::string nsSystem = "QVS";
    std::string ewSystem = "QVS";
    int aggressivenessNS = 2;  // 1-4, types A-D
    int aggressivenessEW = 2;
    int playLevel = 4;  // 0-10
    int scoring = 0;    // 0 IMPs, else Board-a-Match
    int tenForm = 1;    // 1 "T", 2 "10"
    // The lead and carding agreements of North-South and East-West.
    std::array<state::LeadAndCountSignals, 2> pairSignals{};
    std::array<int, 4> trust{1, 1, 0, 0};  // honour lead, length lead, attitude, count
    std::array<int, 2> leadFrom9xxx{};
};

// The settings from the 43 arguments; a missing or extra argument, a system code that
// names no system file, a value that is not a decimal number or is outside its range is
// refused with an error naming the argument.
Result<AutoSettings> parseArguments(std::span<const std::string> arguments);

// Debug mode: the same settings from QV.INI, by the open room's keys.
AutoSettings settingsFromIni(const platform::IniFile& ini);

// The settings as the window lists them, one line each.
std::vector<std::string> settingLines(const AutoSettings& settings);

// The engine's option bytes and the game options the engine preparation reads (the
// pairs' aggressiveness and agreements), from the settings.
void applySettings(const AutoSettings& settings);

}  // namespace quorvel::autoplayer
