// The menu and action-button rules.
#include "state/menu_states.h"

#include <initializer_list>

#include "state/config.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::state {

// Indexed by the MenuCmd value, so a new command needs its name inserted at the same position.
const std::array<std::string_view, kMenuCmdCount> MenuCmdNames = {"PracticeCmd",
                                                                  "TeamMatch2Cmd",
                                                                  "N3TeamMatchCmd",
                                                                  "PairsGameCmd",
                                                                  "LoadPBNFileCmd",
                                                                  "ReviewHandRecordsCmd",
                                                                  "FollowHandRecordsCmd",
                                                                  "PlayHandRecordsCmd",
                                                                  "ExitCmd",
                                                                  "AboutThisSessionCmd",
                                                                  "SaveHandsCmd",
                                                                  "SaveHandRecordsCmd",
                                                                  "ViewHandRecordsCmd",
                                                                  "PrintHandsCmd",
                                                                  "PrintHandRecordsCmd",
                                                                  "PrinterSetupCmd",
                                                                  "HintCmd",
                                                                  "UndoCmd",
                                                                  "ReviewAuctionCmd",
                                                                  "ReviewPlayCmd",
                                                                  "ClaimCmd",
                                                                  "ConcedeCmd",
                                                                  "StartFreePlayCmd",
                                                                  "EnableReclaimCmd",
                                                                  "RebidCmd",
                                                                  "ReplayCmd",
                                                                  "NextBoardCmd",
                                                                  "SelectBoardCmd",
                                                                  "CancelAndExposeCmd",
                                                                  "SetContractCmd",
                                                                  "LastBoardCmd",
                                                                  "PrivateScoreCmd",
                                                                  "TravelingScoreCmd",
                                                                  "RankingSheetCmd",
                                                                  "ViewClosedRoomPlayCmd",
                                                                  "OriginalScoreCmd",
                                                                  "ConventionCardCmd",
                                                                  "SummaryCmd",
                                                                  "BiddingInformationBoxCmd",
                                                                  "BiddingSystemBrowserCmd",
                                                                  "PlayerModeCmd",
                                                                  "ChangeSeatCmd",
                                                                  "ShowAllHandsCmd",
                                                                  "LevelCmd",
                                                                  "BiddingAggressivenessCmd",
                                                                  "SignalsCmd",
                                                                  "ExtendedSignalsCmd",
                                                                  "N2TeamMatchCmd",
                                                                  "OthersCmd",
                                                                  "DebugModeCmd",
                                                                  "SearchCacheOffCmd",
                                                                  "SaveOptionSettingCmd",
                                                                  "NetworkSettingsCmd",
                                                                  "SaveNetworkSettingsCmd",
                                                                  "ConnectCmd",
                                                                  "DisconnectCmd",
                                                                  "OpenNetworkPlayCmd",
                                                                  "CloseNetworkPlayCmd",
                                                                  "MessageBoxCmd"};

namespace {

// The states most recently handed to the window. DisableMenusWhileThinking starts from it and
// currentMenuStates returns it; before the first apply every flag is false.
MenuStates lastApplied;

// Changes only the enabled flags; visibility is set separately with setVisible.
void set(MenuStates& s, std::initializer_list<MenuCmd> cmds, bool enabled) {
    for (MenuCmd cmd : cmds) s[cmd] = enabled;
}

void setVisible(MenuStates& s, MenuCmd cmd, bool visible) {
    s.visible[static_cast<std::size_t>(cmd)] = visible;
}

// Copies the final enabled state of each button's command, so it has to run after every rule,
// including linkRules.
void mirrorButtons(MenuStates& s) {
    for (std::size_t i = 0; i < kActionButtonCount; ++i)
        s.buttonBlack[i] = s[ActionButtonCommands[i]];
}

// The rules that hold with or without a link.
void generalRules(MenuStates& s) {
    using enum MenuCmd;
    // `role` is true while this program is either the network guest or the host. `recorded` is
    // true while reviewing or following hand records.
    const QVglob& g = Glob;
    const QvConfig& c = Config;
    const bool guest = Net.NetGuest == 1;
    const bool host = Net.NetHost == 1;
    const bool role = guest || host;
    const bool recorded = g.ReviewHandRecords == 1 || g.FollowHandRecords == 1;
    // While Start Auction, Start Play or the session-start label is shown, the table waits for
    // that step, so Hint, Undo and Claim stay off.
    const bool anyStepButton = stepVisible(StepControl::AuctionStartBtn) ||
                               stepVisible(StepControl::PlayStartBtn) ||
                               stepVisible(StepControl::SessionStartLabel);
    // networkedPlay covers both roles in Network mode; guestPlay covers only the guest, for
    // commands the host keeps.
    const bool networkedPlay = g.PlayerMode == player_mode::Network && role;
    const bool guestPlay = g.PlayerMode == player_mode::Network && guest;
    const Phase phase = g.GamePhase;

    set(s,
        {ExitCmd, PrinterSetupCmd, ConventionCardCmd, SummaryCmd, BiddingInformationBoxCmd,
         BiddingSystemBrowserCmd, ShowAllHandsCmd, ExtendedSignalsCmd, N2TeamMatchCmd, OthersCmd,
         SaveOptionSettingCmd, NetworkSettingsCmd, SaveNetworkSettingsCmd, DebugModeCmd,
         SearchCacheOffCmd},
        true);
    // Only these four commands are ever hidden; every other command keeps the visibility set in
    // computeMenuStates.
    setVisible(s, ExtendedSignalsCmd, c.ExtendedSignals == 1);
    setVisible(s, DebugModeCmd, c.DebugMenu == 1);
    setVisible(s, SearchCacheOffCmd, c.CacheOffMenu == 1);
    setVisible(s, EnableReclaimCmd, c.EnableReclaim == 1);
    // Enable Reclaim is offered only while claims are not already allowed.
    s[EnableReclaimCmd] = c.EnableReclaim == 1 && g.ClaimsAllowed == 0;
    s[LastBoardCmd] = g.LastBoardScored == 1;
    set(s,
        {SaveHandsCmd, SaveHandRecordsCmd, ViewHandRecordsCmd, PrintHandsCmd, PrintHandRecordsCmd,
         AboutThisSessionCmd},
        phase != Phase::NoBoard);
    s[ReviewAuctionCmd] = phase == Phase::Auction || phase == Phase::Play;
    s[ReviewPlayCmd] = phase == Phase::Play;
    set(s, {PracticeCmd, N3TeamMatchCmd, PairsGameCmd, LoadPBNFileCmd, PlayHandRecordsCmd}, !guest);
    set(s, {TeamMatch2Cmd, ReviewHandRecordsCmd, FollowHandRecordsCmd}, !role);
    // Hint needs the auction or play under way, live (not recorded) play, no pause between tricks
    // in play, no waiting step or Continue button, and no networked play.
    s[HintCmd] = phase >= Phase::Auction && !recorded &&
                 !(phase == Phase::Play && g.TrickPause == 1) && !anyStepButton &&
                 !stepVisible(StepControl::ContinueBtn) && !networkedPlay;
    // Undo follows the same rule as Hint, except that a trick pause or the Continue button does
    // not block it.
    s[UndoCmd] = phase >= Phase::Auction && !recorded && !anyStepButton && !networkedPlay;
    const bool declarerSideToPlay = g.SeatToPlay == g.Declarer || g.SeatToPlay == g.Dummy;
    // Claim also requires a user-held declarer, with the 0-3 check preceding the SeatKinds index,
    // and it must be declarer's or dummy's turn. When following records, claiming is allowed only
    // after play has left the record (PlayOffRecord non-zero).
    s[ClaimCmd] = phase == Phase::Play && g.ReviewHandRecords != 1 &&
                  !(g.FollowHandRecords == 1 && g.PlayOffRecord == 0) &&
                  g.PlayerMode != player_mode::ComputerOnly && g.Declarer >= 0 && g.Declarer < 4 &&
                  g.SeatKinds[g.Declarer] == seat_kind::User && declarerSideToPlay &&
                  !anyStepButton;
    // Concede is offered exactly when Claim is.
    s[ConcedeCmd] = s[ClaimCmd];
    // Free play can start only while following records and still on the record.
    s[StartFreePlayCmd] = phase == Phase::Play && g.FollowHandRecords == 1 && g.PlayOffRecord == 0;
    s[RebidCmd] = phase >= Phase::Auction && !guestPlay;
    s[ReplayCmd] = phase == Phase::Play && !networkedPlay;
    // Next Board is off on the session's last board.
    s[NextBoardCmd] = phase != Phase::NoBoard && g.BoardNumber != g.BoardCount && !guestPlay;
    s[SelectBoardCmd] = phase != Phase::NoBoard && !guestPlay;
    // This condition is the same as networkedPlay.
    s[CancelAndExposeCmd] =
        phase >= Phase::Auction && !(g.PlayerMode == player_mode::Network && role);
    s[SetContractCmd] = phase == Phase::Auction && !recorded && !networkedPlay;
    s[PrivateScoreCmd] = phase != Phase::NoBoard;
    const bool pairs = g.PairsTournament == 1;
    s[TravelingScoreCmd] = phase >= Phase::Auction && pairs;
    // The ranking sheet needs a pairs session with a method other than Butler.
    s[RankingSheetCmd] = phase >= Phase::Ready && pairs && g.PairsMethod != pairs_method::Butler;
    // This rule does not depend on the phase: it holds for a two-team match or while results are
    // recorded for a table.
    s[ViewClosedRoomPlayCmd] = g.TwoTeamMatch == 1 || g.RecordResultsMode >= record_results::TableA;
    // Three-team matches and two-table recording show it from Ready onward; pairs sessions only
    // once the auction has begun.
    s[OriginalScoreCmd] =
        (phase >= Phase::Ready && g.ThreeTeamMatch == 1) ||
        (phase >= Phase::Ready && g.RecordResultsMode == record_results::TablesAB) ||
        (phase >= Phase::Auction && pairs);
    // The player mode and the seat cannot change during a seat swap or while in a network role,
    // nor, for the seat, in Beginner mode.
    s[PlayerModeCmd] = !recorded && !role && g.SwapActive != 1;
    s[ChangeSeatCmd] = g.PlayerMode != player_mode::Beginner && !role && g.SwapActive != 1;
    set(s, {LevelCmd, BiddingAggressivenessCmd, SignalsCmd},
        g.ReviewHandRecords != 1 && !guestPlay);
    // Each network command fits one role: the guest can disconnect, the host can close network
    // play. Connect and Open depend on the configured PlayerType and stay off once the matching
    // role is held.
    s[DisconnectCmd] = guest;
    s[CloseNetworkPlayCmd] = host;
    s[ConnectCmd] = c.PlayerType == 1 && !guest;
    s[OpenNetworkPlayCmd] = c.PlayerType == 0 && !host;
    s[MessageBoxCmd] = role;
}

// Runs after generalRules when a link mode is set, so its values overwrite theirs. It turns off
// every session start and every table action, and turns on the save and print commands even when
// there is no board.
void linkRules(MenuStates& s) {
    using enum MenuCmd;
    const int link = Config.OneHandPlay;
    set(s,
        {PracticeCmd, N3TeamMatchCmd, PairsGameCmd, LoadPBNFileCmd, PlayHandRecordsCmd,
         TeamMatch2Cmd, ReviewHandRecordsCmd, FollowHandRecordsCmd},
        false);
    set(s,
        {HintCmd, UndoCmd, ClaimCmd, ConcedeCmd, StartFreePlayCmd, EnableReclaimCmd, RebidCmd,
         ReplayCmd, NextBoardCmd, SelectBoardCmd, CancelAndExposeCmd, SetContractCmd, PlayerModeCmd,
         ChangeSeatCmd},
        false);
    set(s,
        {SaveHandsCmd, SaveHandRecordsCmd, ViewHandRecordsCmd, PrintHandsCmd, PrintHandRecordsCmd,
         AboutThisSessionCmd},
        true);
    const bool connected = Net.SocketConnected == 1;
    // The seat stays fixed for a one-hand manager, and for a table manager while its socket is
    // connected.
    s[ChangeSeatCmd] =
        !(link == link_mode::OneHandManager || (link == link_mode::TableManager && connected));
    // The robot pipe's copy may open the table-manager socket too (Connect), and then closes
    // it with Disconnect.
    const bool linkConnected = link != link_mode::None && connected;
    // Connect and Disconnect swap with the link's socket state, replacing the guest-based rule
    // from generalRules.
    s[ConnectCmd] = !linkConnected;
    s[DisconnectCmd] = linkConnected;
}

// lastApplied is stored first, so a hook that reads currentMenuStates already sees the new states.
void apply(const MenuStates& states) {
    lastApplied = states;
    Hooks.applyMenuStates(states);
}

}  // namespace

// Every command starts visible, so generalRules only has to hide the development items. The rules
// run before mirrorButtons, so the buttons follow the final enabled states.
MenuStates computeMenuStates() {
    MenuStates s;
    s.visible.fill(true);
    generalRules(s);
    if (Config.OneHandPlay != link_mode::None) linkRules(s);
    mirrorButtons(s);
    return s;
}

// Visibility is left as in `current`. The four exempt commands keep their current enabled state
// rather than being forced on, and every action button turns gray.
MenuStates thinkingMenuStates(const MenuStates& current) {
    MenuStates s = current;
    // Everything but what still runs while busy: the two hidden development toggles and the
    // two Save Settings commands, which only write QV.INI.
    for (std::size_t i = 0; i < kMenuCmdCount; ++i) {
        using enum MenuCmd;
        const auto cmd = static_cast<MenuCmd>(i);
        if (cmd != DebugModeCmd && cmd != SearchCacheOffCmd && cmd != SaveOptionSettingCmd &&
            cmd != SaveNetworkSettingsCmd) {
            s.enabled[i] = false;
        }
    }
    s.buttonBlack.fill(false);
    return s;
}

// After DisableMenusWhileThinking, this is what brings the rule-based states back.
void UpdateMenuStates() {
    apply(computeMenuStates());
}

void DisableMenusWhileThinking() {
    // Built from the states last applied rather than recomputed, so a second call changes nothing.
    apply(thinkingMenuStates(lastApplied));
}

// The menus are updated before the phase test, so they are refreshed even when no board is under
// way. The hands are redrawn only after Ready.
bool ShowTableForNewSeatKinds() {
    Hooks.ShowSessionCaption();
    UpdateMenuStates();
    if (Glob.GamePhase <= Phase::Ready) return false;
    Hooks.ShowHands();
    return Glob.FinishedBoardShown != 1 && !stepVisible(StepControl::PlayStartBtn) &&
           !stepVisible(StepControl::AuctionStartBtn);
}

// The step controls are hidden before the menus are recomputed, because Hint, Undo and Claim read
// their visibility.
void HideActionButtons() {
    for (StepControl control :
         {StepControl::AuctionStartBtn, StepControl::PlayStartBtn, StepControl::ContinueBtn,
          StepControl::ButtonBorder, StepControl::SessionStartLabel}) {
        setStepVisible(control, false);
    }
    UpdateMenuStates();
}

const MenuStates& currentMenuStates() {
    return lastApplied;
}

}  // namespace quorvel::state
