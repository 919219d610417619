// The 56 choices that define a user-made bidding system (`SystemOptions`), the raise
// choices remembered per general approach (`RaisesByApproach`), and the option file
// SYKOPT.<code> that keeps them beside the system's other files.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace quorvel::compiler {

struct SystemOptions {
    int GeneralApproach = 3;
    int OpeningMinimum = 2;
    int Opening4432 = 3;
    int MajorRaises = 2;
    int MinorRaises = 2;
    int OneNTRange = 1;
    int OneNTStayman = 2;
    int OneNTTwoLevel = 1;
    int OneNTThreeMinor = 1;
    int OneNTThreeMajor = 2;
    int OneNTTexas = 0;
    int OneNTLebensohl = 0;
    int TwoBids = 1;
    int WeakTwoRange = 1;
    int WeakTwoTwoNT = 1;
    int WeakTwoNewSuit = 1;
    int TwoNTResponses = 1;
    int TwoNTTexas = 0;
    int ThreeNTOpening = 1;
    int ThreeBids = 1;
    int OneLevelOvercall = 5;
    int TwoLevelOvercall = 1;
    int OneNTDefence = 1;
    int JumpOvercall = 1;
    int TakeoutDouble = 1;
    int NegativeDouble = 0;
    int ResponsiveDouble = 0;
    int DirectCueBid = 0;
    int TruscottTwoNT = 0;
    int WeakTwoLebensohl = 0;
    int TwoClubCheaperMinor = 0;
    int JumpOvercallTwoNT = 0;
    int MaximalDouble = 0;
    int SandwichNotrump = 0;
    int OneNTRebidFollowUp = 1;
    int TwoNTRebidOneOverOne = 1;
    int TwoNTRebidTwoOverOne = 1;
    int BaseSystem = 0;
    int PreemptiveJumpRaise = 0;
    int FourCardOvercall = 0;
    int StrongOneNTDouble = 0;
    int TournamentDefence = 0;
    int WeakFiveCardMajorOneNT = 0;
    int PositiveWaiting = 0;
    int PassedHandReopen = 0;
    int TwoNTOpening = 1;
    int DefensiveSplinter = 0;
    int TwoClubResponse = 0;
    int TournamentOffence = 0;
    int FourNTConvention = 0;
    int KeyCardResponses = 0;
    int SupportDouble = 0;
    int WeakOneNTEscape = 0;
    int NamyatsDefence = 0;
    int LeapingMichaels = 0;
    int WeakJumpShift = 0;

    bool operator==(const SystemOptions&) const = default;
};

// The major-raise and minor-raise choice per general approach 1-6 (index 0-5).
struct RaisesByApproach {
    std::array<int, 6> major = {1, 6, 2, 3, 7, 3};
    std::array<int, 6> minor = {1, 2, 2, 2, 3, 2};

    bool operator==(const RaisesByApproach&) const = default;
};

// One option as the file holds it: its name, its line and the values it may take.
struct OptionField {
    const char* name;
    int SystemOptions::*field;
    int min;
    int max;
};
inline constexpr int kOptionCount = 56;
inline constexpr int kOptionFileLines = 64;
const std::array<OptionField, kOptionCount>& optionFields();

void SetDefaultOptions(SystemOptions& options, RaisesByApproach& raises);

// Reads folder/SYKOPT.<code>. A missing or short file, a line that is not a number or a
// value outside its option's range is refused with the file, the line and the option
// named; the options are then the defaults. In every case the raise choices of the
// approach read are remembered in `raises`.
Status LoadSystemOptions(const std::filesystem::path& folder, const std::string& code,
                         SystemOptions& options, RaisesByApproach& raises);

// Writes folder/SYKOPT.<code>: the 56 values, then eight lines "0".
Status SaveSystemOptions(const std::filesystem::path& folder, const std::string& code,
                         const SystemOptions& options);

// The 64 lines of the option file.
std::string optionFileText(const SystemOptions& options);

}  // namespace quorvel::compiler
