// The main program's configuration: every key of QV.INI that it reads, held in program-wide
// option variables named after the keys (`Config`), read once at start-up, and the writers
// of the explicit save commands.
//
// Exceptions to "one variable per key": `SymbolNo` sets OutputLanguage; `PlayerMode`,
// `YourSeat`, `ControlNorth` .. `ControlWest` (SeatKinds) and the six system keys
// (SystemCodes) set the shared game state in `Glob`; `T-10` is `T10`.
//
// A value that later code uses as an index or a file-name part (levels, languages, seats,
// player modes, screen classes, output language, aggressiveness types, table colours, link
// modes, system codes, the card-back type) is checked as it is read and takes its default
// when out of range; other values are stored as read, apart from the rules in
// readConfiguration().
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"
#include "platform/result.h"
#include "state/qvglob.h"

namespace quorvel::state {

// The lead and carding agreements that the closed room keeps a set of its own for.
struct LeadAndCountSignals {
    int LeadFromAKSuit = 0;
    int LeadFromAKNt = 0;
    int LengthLeadSuit = 0;
    int LengthLeadNt = 0;
    int LeadFromxxxSuit = 0;
    int LeadFromxxxNt = 0;
    int LeadFromxxxxSuit = 0;
    int LeadFromxxxxNt = 2;
    int CountSignal = 0;
    int UpsideDownAttitude = 0;
    int UpsideDownCount = 0;
    int LeadFromxxxxxSuit = 0;
    int LeadFromxxxxxNt = 2;
    int ZeroTwoLeadSuit = 0;
    int ZeroTwoLeadNt = 0;
};

// One side's agreements (`Signals` keys ending in NS or EW).
struct SideSignals : LeadAndCountSignals {
    int RusinowLeadSuit = 0;
    int RusinowLeadNt = 0;
    int Lead10Suit = 0;
    int Lead10Nt = 0;
    int LeadFromHxx = 0;
    int LeadFrom9xxx = 0;
    int LenLeadLowestSuit = 0;
    int Treat10AsSmall = 0;
    int Lead2ndIf109 = 0;
    int CountSig4Round = 0;
    int KfromAKvs5Level = 0;
    int TrustNewLeadJack = 0;
    int LowFromxx = 0;
};

// The link modes of OneHandPlay, as QV.INI stores them. The engine's option byte of the same
// name copies the mode.
namespace link_mode {
inline constexpr int None = 0;
inline constexpr int OneHandManager = 1;  // the one-hand manager socket
inline constexpr int TableManager = 2;    // the table-manager socket
inline constexpr int Pipe = 3;            // the robot pipe
}  // namespace link_mode

struct QvConfig {
    // [Options]
    int OutputLanguage = 0;  // key SymbolNo, 0-9
    int Language = 0;        // 0 English, 1 Japanese, 2 third language
    int HandDisplayMode = 0;
    int ShowCardBack = 1;
    int PlayLevel = 3;  // 0-10
    int FixRandom = 0;
    int DoubleDummyDefense = 0;
    int DoubleDummyPartner = 0;
    int PracticeStrategy = 1;
    int SpecifyOpeningLead = 0;
    int ShowActionButtons = 0;
    int BiddingAggressivenessNS = 2;  // 1-4
    int BiddingAggressivenessEW = 2;
    int LightPenaltyDouble = 0;
    int TableTopColor = 1;  // 0-4
    int TableTopUserColor = 32768;
    int ClosedRoomOptions = 0;
    int ClosedRoomPlayLevel = 3;
    int ClosedRoomBiddingAggressivenessNS = 2;
    int ClosedRoomBiddingAggressivenessEW = 2;
    int Claim = 1;
    int Concede = 1;
    int T10 = 1;  // key T-10: 1 "T", 2 "10"
    int Alert = 1;
    int Sound = 1;
    int DisplayDuplicateScore = 1;
    int BecomeDeclarer = 0;
    int TakeDeclarersSeat = 1;
    int KeyboardPlay = 1;
    int StayAtBottom = 0;
    int DelayAfterTrick = 0;  // seconds, 0-99
    int PairsScoring = 1;     // default 0 when Language is 1
    int BitmapBidBtn = 1;
    std::string CardFaceType;
    std::string CardBackType = "1";
    int CardDisplayType = 0;
    int ScreenSizeMax = 3;  // 0-3
    int ShowInfoQV = 1;
    int BidTiming = 250;
    int PlayTiming = 50;

    // [Network]
    int PlayerType = 0;
    std::string NetworkDirectory;
    int NetTiming = 250;
    int NetDelay = 80;
    int IODelay = 50;

    // [Signals]
    std::array<SideSignals, 2> Signals;  // [side NS, EW]
    int TrustHonorLead = 1;
    int TrustLengthLead = 1;
    int TrustAttitude = 0;
    int TrustCount = 0;
    int TrustLengthLeadNTonly = 0;
    int TrustSignals = 1;
    std::array<LeadAndCountSignals, 2> ClosedRoomSignals;  // keys ending in NS2, EW2
    int TrustHonorLead2 = 1;
    int TrustLengthLead2 = 1;
    int TrustAttitude2 = 0;
    int TrustCount2 = 0;

    // [Development Options]
    int DebugMenu = 0;
    int CacheOffMenu = 0;
    int BidInfoManualSetting = 0;
    int ExtendedSignals = 0;
    int EnableReclaim = 0;
    int CardSelectMark = 0;
    int AutomaticRecording = 0;
    int RegardNSasComputer = 0;
    int RegardEWasComputer = 0;
    int TrustOppSuitBids = 1;
    int MonotoneColor = 0;
    int ThinkContinuously = 0;

    // [OneHand/Table Manager]
    int OneHandPlay = link_mode::None;
    int Individual = 0;
    int SocketPortNo = 1000;
    int SocketLog = 0;
    int SocketMonitor = 0;
    std::string ServerIPAddress = "169.254.10.10";
    std::string TMProgramName = "Quorvel";
    int TMProtocolVersion = 18;
    int TMTiming = 250;  // at least 10
    int TMAlertIgnored = 0;
    int OlympusProject = 0;
    int BidWaitForViewingTM = 0;
    int PlayWaitForViewingTM = 0;
    int HideAllHands = 0;
    int BidInfoSimpleDialog = 0;
    int PipeLog = 0;
    int PipeTiming = 250;  // at least 10
    // The robot host's local socket (a name, or an absolute path): both sides must agree.
    std::string PipeName = "QuorvelRobot";
};

extern QvConfig Config;

inline constexpr std::string_view kConfigFileName = "QV.INI";

// One key of QV.INI and the variable it sets: an integer or a text.
struct ConfigKey {
    std::string_view section;
    std::string name;
    int* integer = nullptr;
    std::string* text = nullptr;
    int defaultInteger = 0;
    std::string_view defaultText;
    // Integers outside [lowest, highest] take the default.
    int lowest = INT32_MIN;
    int highest = INT32_MAX;
    enum class TextRule {
        AsWritten,
        SystemCode,
        OptionalSystemCode,
        CardBack
    } rule = TextRule::AsWritten;
};

// Every key in reading order (section by section), bound to `config` and `glob`.
std::vector<ConfigKey> configKeys(QvConfig& config, QVglob& glob);

// Resets `config` and the configured parts of `glob` to the defaults, then reads every key
// of `ini` and applies the rules: while reading, PlayerMode 2 reads 1, DelayAfterTrick is
// kept in 0-99, PairsScoring defaults by Language, TMTiming and PipeTiming are at least
// 10, a second/fourth-seat system of blanks is none; then the derived rules in order: a
// link mode takes every seat but YourSeat for the link; MonotoneColor forces the smallest
// screen and the compact cards; compact cards force the card-select mark.
void readConfiguration(const platform::IniFile& ini, QvConfig& config, QVglob& glob);

// Start-up: reads QV.INI of `programFolder` into Config and Glob. A missing or unreadable
// file gives every default, without a message.
void loadProgramConfiguration(const std::filesystem::path& programFolder);

// A configuration value as an engine option byte: clamped to 0-255.
std::uint8_t engineOptionByte(int value);

// The explicit writers. Each reads QV.INI afresh, changes only its own keys and saves the
// file atomically; an unreadable file is reported and left alone.
Status SaveOptionSettings(const std::filesystem::path& programFolder);
Status SaveNetworkSettings(const std::filesystem::path& programFolder);
Status SaveConnectSettings(const std::filesystem::path& programFolder);  // port, address
Status SaveShowInfoQV(const std::filesystem::path& programFolder);

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::Config;
}  // namespace quorvel
