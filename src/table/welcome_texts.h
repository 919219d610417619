// The lines of the Welcome box: the message table's entries 269-284, each line that names a
// setting told by the setting in force (the bidding systems, the defenders' signals, the
// play level, the keyboard cursor and the sound), so that the box speaks of one state.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvel::table {

inline constexpr int kWelcomeFirstEntry = 269;  // "Initial Settings:"
inline constexpr int kWelcomeLastEntry = 284;   // "Show this message each time."

// Index entry - kWelcomeFirstEntry.
using WelcomeLines = std::array<std::string, kWelcomeLastEntry - kWelcomeFirstEntry + 1>;

// From state::Texts, state::Config and Glob as they stand.
WelcomeLines welcomeLines();

// The words of the Signals dialog's lead choices, which the Welcome box repeats: leads from
// AK (Ace, King), length leads and leads from xxx, by the item index of each choice.
inline constexpr std::array<std::string_view, 2> kLeadFromAKWords{"Ace", "King"};
inline constexpr std::array<std::string_view, 3> kLengthLeadWords{"4th Best",
                                                                  "3rd Best and Lowest", "Parity"};
inline constexpr std::array<std::string_view, 3> kLeadFromxxxWords{"Top", "2nd (MUD)", "3rd"};

// The processor speed a play level asks for, as the Level dialog names it ("0.5GHz" for
// level 3); empty for level 0, the double-dummy play.
std::string_view playLevelCpu(int level);

}  // namespace quorvel::table
