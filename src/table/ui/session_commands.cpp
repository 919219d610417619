// Practice sessions, Exit, the review commands, and Claim and Concede.
#include "table/ui/session_commands.h"

#include <QAction>
#include <QPointer>

#include "engine/engine_options.h"
#include "game/neighbour_services.h"
#include "game/session_flow.h"
#include "game/user_claims.h"
#include "platform/ui/made_on_use.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/qvglob.h"
#include "table/file_sessions.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// Every new-session command keeps the session it leaves when AutomaticRecording is 1.
void leaveSession() {
    if (state::Config.AutomaticRecording == 1) game::SaveLastSession();
}

void setPracticeTactics() {
    engine::EngineOptions.ScoringTactics = state::engineOptionByte(state::Config.PracticeStrategy);
}

// An action missing from the window is skipped without notice, so its command simply never fires.
void onTriggered(TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        QObject::connect(action, &QAction::triggered, handler);
    }
}

// An action button acts only while its caption is black.
void onButton(std::size_t index, void (*handler)()) {
    // The index is not checked, and Controls.ActionButtons must already be filled when
    // ConnectMenuCommands runs.
    TBitBtn* button = Controls.ActionButtons[index];
    QObject::connect(button, &QPushButton::clicked, [button, handler] {
        // The colour is read at click time, so this one connection follows every recolouring by
        // applyMenuStates; a grey caption swallows the click.
        if (button->captionColour() == QColor(Qt::black)) handler();
    });
}

// The review dialogs, made over the main window when first shown (they fill themselves
// whenever they are shown).
QPointer<TFormMain> mainWindow;
// QPointer becomes null if its dialog is deleted, so these pointers never dangle.
QPointer<TDilgVauc> reviewAuctionDialog;
QPointer<TDilgVpla> reviewPlayDialog;

template <class Dialog>
void showReview(QPointer<Dialog>& dialog) {
    // While game control is busy (BusyFlag above 0) the review commands do nothing.
    if (Glob.BusyFlag > 0) return;
    // madeOnUse takes its parent from mainWindow, which ConnectMenuCommands sets; a null result
    // shows nothing.
    if (Dialog* shown = platform::madeOnUse(dialog, mainWindow.data())) ShowReviewDialog(shown);
}

void reviewAuction() {
    showReview(reviewAuctionDialog);
}

void reviewPlay() {
    showReview(reviewPlayDialog);
}

void claimCommand() {
    // The same busy guard as the reviews, so a claim or concession cannot start in the middle of a
    // step.
    if (Glob.BusyFlag > 0) return;
    game::ClaimByUser(game::kUserClaim);
}

void concedeCommand() {
    if (Glob.BusyFlag > 0) return;
    game::ClaimByUser(game::kUserConcession);
}

}  // namespace

void DealAutomatically1Click() {
    // A busy program or a refused confirmation leaves the board as it is; only after both checks
    // pass is the old session saved and a new deal started.
    if (Glob.BusyFlag > 0 || !ConfirmLeavingBoard()) return;
    leaveSession();
    game::StartAutomaticDeal();
    // Both deal commands set the practice tactics only after the deal has started.
    setPracticeTactics();
}

void DealConditionally1Click() {
    if (Glob.BusyFlag > 0 || !ConfirmLeavingBoard()) return;
    leaveSession();
    game::StartConditionalDeal();
    setPracticeTactics();
}

void ConnectMenuCommands(TFormMain& window) {
    // Stored first because the review commands read it whenever they run later.
    mainWindow = &window;
    onTriggered(window, "DealAutomatically1", DealAutomatically1Click);
    onTriggered(window, "DealConditionally1", DealConditionally1Click);
    if (auto* exit = window.findChild<QAction*>("ExitCmd")) {
        // Exit closes the main window, so the window's own close handling runs.
        QObject::connect(exit, &QAction::triggered, &window, &QWidget::close);
    }
    onTriggered(window, "ReviewAuctionCmd", reviewAuction);
    onTriggered(window, "ReviewPlayCmd", reviewPlay);
    // Buttons 2 to 5 share their handlers with the menu items, so both paths keep the same busy
    // guard.
    onButton(2, reviewAuction);
    onButton(3, reviewPlay);
    onTriggered(window, "ClaimCmd", claimCommand);
    onTriggered(window, "ConcedeCmd", concedeCommand);
    onButton(4, claimCommand);
    onButton(5, concedeCommand);
}

}  // namespace quorvel::table
