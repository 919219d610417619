// The table hooks and the step controls' visibility.
#include "state/table_hooks.h"

#include "state/messages.h"

namespace quorvel::state {

namespace {

void nothing() {}
void noSound(int) {}
void noText(const std::string&) {}
void noTimer(int) {}
bool notEnabled() {
    return false;
}
void noStepVisible(StepControl, bool) {}
void noStepCaption(StepControl, const std::string&) {}
void noMenuStates(const MenuStates&) {}
void noMenuCaption(std::string_view, const std::string&) {}
void noMenuFlag(std::string_view, bool) {}
bool noBox(platform::BoxKind, const std::string&) {
    return false;
}
bool noClaimAnswer(const std::array<std::string, 3>&) {
    return false;
}
// Three blanks, the same answer the opening-lead dialog gives for Cancel.
std::string noLead() {
    return "   ";
}
bool noDialog() {
    return false;
}
void noResults(const std::array<std::string, 2>&) {}
std::vector<std::array<std::string, 11>> noRows() {
    return {};
}

// One flag per StepControl below Count, all false at start, holding what setStepVisible last set
// whether or not a window is attached.
std::array<bool, static_cast<std::size_t>(StepControl::Count)> stepShown{};

}  // namespace

// The value-initialised h starts with every pointer null; the loop fills each plain Routine hook,
// and the assignments after it fill the hooks with other signatures. A hook that is in neither
// list stays null.
TableHooks silentTableHooks() {
    TableHooks h{};
    // Iterating over the addresses of the Routine fields lets one assignment cover all the
    // no-argument hooks.
    for (TableHooks::Routine* routine : {&h.ShowSessionCaption,
                                         &h.ShowBoardPanel,
                                         &h.HideBoardPanel,
                                         &h.ShowSeatNames,
                                         &h.ShowDealerMarker,
                                         &h.ShowTurnMarker,
                                         &h.PlaceCardSelectMark,
                                         &h.ShowHands,
                                         &h.ExposeAllHands,
                                         &h.HideAllCards,
                                         &h.HideHandPanels,
                                         &h.ClearTrick,
                                         &h.ShowPlayedCard,
                                         &h.ShowTrickWon,
                                         &h.HidePlayPanel,
                                         &h.ResetTrickCounts,
                                         &h.ShowAuctionDisplay,
                                         &h.HideAuctionDisplay,
                                         &h.ShowAuctionPanel,
                                         &h.HideBidPanels,
                                         &h.HideBidButtons,
                                         &h.HideCallBubbles,
                                         &h.ShowCall,
                                         &h.RedrawAuction,
                                         &h.ShowAlertMark,
                                         &h.HideAlertButtons,
                                         &h.ShowContract,
                                         &h.HideContract,
                                         &h.FillBiddingInfoGrid,
                                         &h.ClearBiddingInfoGrid,
                                         &h.stopTimer1,
                                         &h.openDealProgress,
                                         &h.closeDealProgress}) {
        *routine = nothing;
    }
    h.biddingInfoRows = noRows;
    h.PlaySoundIfEnabled = noSound;
    h.setStatusText = noText;
    h.armTimer1 = noTimer;
    h.timer1Enabled = notEnabled;
    h.armTimer5 = noTimer;
    h.setStepVisible = noStepVisible;
    h.setStepCaption = noStepCaption;
    h.applyMenuStates = noMenuStates;
    h.setMenuCaption = noMenuCaption;
    h.setMenuEnabled = noMenuFlag;
    h.setMenuChecked = noMenuFlag;
    h.messageBox = noBox;
    h.askClaimOrConcession = noClaimAnswer;
    h.chooseOpeningLead = noLead;
    h.showRestrictedDealDialog = noDialog;
    h.showDealCompleted = noResults;
    return h;
}

// Set during static initialisation, so the drivers can call any hook before the window replaces
// them.
TableHooks Hooks = silentTableHooks();

// Reads the cached flag rather than asking the window; control must be a real control and not
// Count, because the index is not checked.
bool stepVisible(StepControl control) {
    return stepShown[static_cast<std::size_t>(control)];
}

// The cache is updated before the hook is called, so stepVisible gives the same answer under the
// silent hooks as under the window's hooks.
void setStepVisible(StepControl control, bool visible) {
    stepShown[static_cast<std::size_t>(control)] = visible;
    Hooks.setStepVisible(control, visible);
}

// Forwards to whichever setStatusText hook is installed; under the silent hooks the text goes
// nowhere.
void setStatusText(const std::string& text) {
    Hooks.setStatusText(text);
}

}  // namespace quorvel::state
