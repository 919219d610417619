// Menu and action-button states of the main window: which commands are enabled or shown
// for the state of the game. UpdateMenuStates recomputes them after every change of state
// and hands them to the window through the table hooks; DisableMenusWhileThinking takes
// everything away while the engine chooses; HideActionButtons hides the table's step
// buttons first. The rules are a pure function of the shared state (computeMenuStates), so
// they are tested without a window.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvel::state {

// The menu commands whose state depends on the game, by their published names.
enum class MenuCmd : int {
    PracticeCmd,
    TeamMatch2Cmd,
    N3TeamMatchCmd,
    PairsGameCmd,
    LoadPBNFileCmd,
    ReviewHandRecordsCmd,
    FollowHandRecordsCmd,
    PlayHandRecordsCmd,
    ExitCmd,
    AboutThisSessionCmd,
    SaveHandsCmd,
    SaveHandRecordsCmd,
    ViewHandRecordsCmd,
    PrintHandsCmd,
    PrintHandRecordsCmd,
    PrinterSetupCmd,
    HintCmd,
    UndoCmd,
    ReviewAuctionCmd,
    ReviewPlayCmd,
    ClaimCmd,
    ConcedeCmd,
    StartFreePlayCmd,
    EnableReclaimCmd,
    RebidCmd,
    ReplayCmd,
    NextBoardCmd,
    SelectBoardCmd,
    CancelAndExposeCmd,
    SetContractCmd,
    LastBoardCmd,
    PrivateScoreCmd,
    TravelingScoreCmd,
    RankingSheetCmd,
    ViewClosedRoomPlayCmd,
    OriginalScoreCmd,
    ConventionCardCmd,
    SummaryCmd,
    BiddingInformationBoxCmd,
    BiddingSystemBrowserCmd,
    PlayerModeCmd,
    ChangeSeatCmd,
    ShowAllHandsCmd,
    LevelCmd,
    BiddingAggressivenessCmd,
    SignalsCmd,
    ExtendedSignalsCmd,
    N2TeamMatchCmd,
    OthersCmd,
    DebugModeCmd,
    SearchCacheOffCmd,
    SaveOptionSettingCmd,
    NetworkSettingsCmd,
    SaveNetworkSettingsCmd,
    ConnectCmd,
    DisconnectCmd,
    OpenNetworkPlayCmd,
    CloseNetworkPlayCmd,
    MessageBoxCmd,
    Count
};
inline constexpr std::size_t kMenuCmdCount = static_cast<std::size_t>(MenuCmd::Count);

// The published names, in the order of MenuCmd.
extern const std::array<std::string_view, kMenuCmdCount> MenuCmdNames;

// The action buttons of the action column in column order, and the command each mirrors.
inline constexpr std::size_t kActionButtonCount = 12;
inline constexpr std::array<MenuCmd, kActionButtonCount> ActionButtonCommands = {
    MenuCmd::HintCmd,          MenuCmd::UndoCmd,        MenuCmd::ReviewAuctionCmd,
    MenuCmd::ReviewPlayCmd,    MenuCmd::ClaimCmd,       MenuCmd::ConcedeCmd,
    MenuCmd::StartFreePlayCmd, MenuCmd::RebidCmd,       MenuCmd::ReplayCmd,
    MenuCmd::NextBoardCmd,     MenuCmd::SelectBoardCmd, MenuCmd::CancelAndExposeCmd};

struct MenuStates {
    std::array<bool, kMenuCmdCount> enabled{};
    // Only the hidden development items (Extended Signals, Debug Mode, Search Cache Off,
    // Enable Reclaim) are ever hidden.
    std::array<bool, kMenuCmdCount> visible{};
    // An action button acts only while its caption is black; gray otherwise.
    std::array<bool, kActionButtonCount> buttonBlack{};

    bool& operator[](MenuCmd cmd) { return enabled[static_cast<std::size_t>(cmd)]; }
    bool operator[](MenuCmd cmd) const { return enabled[static_cast<std::size_t>(cmd)]; }
};

// The step controls' visibility that the rules read (kept by game control, see
// table_hooks.h).
struct StepVisibility {
    bool auctionStart = false;
    bool playStart = false;
    bool continueButton = false;
    bool sessionStartLabel = false;
};

// The rules for the current Glob, Config, network roles and step controls.
MenuStates computeMenuStates();
// Everything the thinking engine must not be disturbed by, disabled; the rest as `current`.
MenuStates thinkingMenuStates(const MenuStates& current);

// Recompute and apply.
void UpdateMenuStates();
void DisableMenusWhileThinking();
// Hides AuctionStartBtn, PlayStartBtn, ContinueBtn, ButtonBorder and SessionStartLabel,
// then UpdateMenuStates.
void HideActionButtons();
// The table shown again after the seats' kinds changed (Player Mode, a network seat taken or
// left): the session caption, the menus and, with a board under way, the hands. False when
// nothing more is due: no board under way, the board is over, or Start Auction or Start Play
// waits.
bool ShowTableForNewSeatKinds();

// The states last applied (tests and the window read them).
const MenuStates& currentMenuStates();

}  // namespace quorvel::state
