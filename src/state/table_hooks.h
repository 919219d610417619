// The table hooks: the one way of game control and the floors beneath the main window to
// it. The drivers and session routines call the table-display routines, the status line, the
// game-step timer, the step buttons, the menus, the message boxes and the game's small
// dialogs through this table of function pointers, which the window fills once at start-up.
// Every hook does nothing (or answers "No"/"Cancel") until then, so the drivers run and are
// tested without a window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/box_kinds.h"
#include "state/menu_states.h"

namespace quorvel::state {

// The table's step controls and notices that game control shows and hides.
enum class StepControl : int {
    AuctionStartBtn,  // "Start Auction", also "Next Board"
    PlayStartBtn,
    ContinueBtn,
    ButtonBorder,
    SessionStartLabel,
    FreePlayLabel,
    GuideBtn,
    Count
};

struct TableHooks {
    using Routine = void (*)();

    // The table-display routines: no arguments, each reads the shared state.
    Routine ShowSessionCaption;
    Routine ShowBoardPanel;
    Routine HideBoardPanel;
    Routine ShowSeatNames;
    Routine ShowDealerMarker;
    Routine ShowTurnMarker;
    Routine PlaceCardSelectMark;
    Routine ShowHands;
    Routine ExposeAllHands;
    Routine HideAllCards;
    Routine HideHandPanels;  // the compact display's hand panels and the card cursor
    Routine ClearTrick;
    Routine ShowPlayedCard;
    Routine ShowTrickWon;
    Routine HidePlayPanel;
    Routine ResetTrickCounts;
    Routine ShowAuctionDisplay;
    Routine HideAuctionDisplay;
    Routine ShowAuctionPanel;
    Routine HideBidPanels;  // the four call bubbles' panels
    Routine HideBidButtons;
    Routine HideCallBubbles;
    Routine ShowCall;
    Routine RedrawAuction;
    Routine ShowAlertMark;
    Routine HideAlertButtons;
    Routine ShowContract;
    Routine HideContract;
    Routine FillBiddingInfoGrid;
    Routine ClearBiddingInfoGrid;
    // The rows of the bidding-information grid in use (row 1 on, up to the first empty).
    std::vector<std::array<std::string, 11>> (*biddingInfoRows)();
    void (*PlaySoundIfEnabled)(int kind);

    // StatusBar4, repainted at once.
    void (*setStatusText)(const std::string& text);

    // Timer1, the game step (one-shot), and Timer5, the robot-pipe poll.
    void (*armTimer1)(int milliseconds);
    Routine stopTimer1;
    bool (*timer1Enabled)();
    void (*armTimer5)(int milliseconds);

    // Step controls: shown or hidden (repainted at once); the caption of AuctionStartBtn
    // or the text of FreePlayLabel.
    void (*setStepVisible)(StepControl control, bool visible);
    void (*setStepCaption)(StepControl control, const std::string& caption);

    // Menus.
    void (*applyMenuStates)(const MenuStates& states);
    void (*setMenuCaption)(std::string_view item, const std::string& caption);
    void (*setMenuEnabled)(std::string_view item, bool enabled);
    void (*setMenuChecked)(std::string_view item, bool checked);

    // A message box of `kind` with its fixed caption; true for OK or Yes.
    bool (*messageBox)(platform::BoxKind kind, const std::string& text);

    // The game's dialogs (modal). The claim dialog TDilgDcls shows three lines and answers
    // Yes (true) or No; the opening-lead dialog TDilgOpld gives a card code or "   "
    // (Cancel); the Restricted Deal dialog TDilgCnd1 answers OK (true) or Cancel.
    bool (*askClaimOrConcession)(const std::array<std::string, 3>& lines);
    std::string (*chooseOpeningLead)();
    bool (*showRestrictedDealDialog)();
    // TDilgDeal while the restricted boards are dealt: opened with "Dealing...", closed
    // after the generation; then, when a board missed the conditions, shown modally with
    // "Completed" and the results.
    Routine openDealProgress;
    Routine closeDealProgress;
    void (*showDealCompleted)(const std::array<std::string, 2>& results);
};

// Every hook set to do nothing.
TableHooks silentTableHooks();

extern TableHooks Hooks;

// The step controls' visibility as last set through setStepVisible.
bool stepVisible(StepControl control);
void setStepVisible(StepControl control, bool visible);
void setStatusText(const std::string& text);

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::Hooks;
}  // namespace quorvel
