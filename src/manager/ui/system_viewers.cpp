/*
 * Opens the convention-card and summary viewers, each as a single window held in a function-local
 * QPointer and created on the first request. Each viewer gets a callback that builds its context
 * from the manager's state only when it is called.
 */
#include "manager/ui/system_viewers.h"

#include <QPointer>

#include "manager/manager_state.h"
#include "options/ui/system_viewers.h"

namespace quorvel::manager {

namespace {

// The viewers are created once, with the first command, and live with the manager's
// window; each show reads the selection afresh.
options::ViewerContext contextOf(const ManagerState& state) {
    options::ViewerContext c;
    c.bidsys = state.folders.BidsysFolder;
    c.codes = {state.selection.nsCode, state.selection.ewCode};
    c.titles = {state.selection.nsTitle, state.selection.ewTitle};
    c.screenClass = state.ScreenClass;
    // An empty fixed-font name leaves the context's own fixedFont in place.
    if (!state.language.fixedFont.name.empty()) c.fixedFont = state.language.fixedFont.name;
    c.blankLineAfterHeading = false;
    return c;
}

}  // namespace

bool systemViewersAvailable() {
    return true;
}

void ShowSystemViewer(SystemViewer viewer, const ManagerState& state, QWidget* parent) {
    static QPointer<options::TFormConv> card;
    static QPointer<options::TFormSumm> summary;
    const ManagerState* source = &state;
    auto context = [source] { return contextOf(*source); };
    QWidget* window = nullptr;
    if (viewer == SystemViewer::ConventionCard) {
        // A QPointer becomes null when its window is destroyed, so a deleted viewer is created
        // again on the next request.
        if (!card) card = new options::TFormConv(parent, context);
        window = card;
    } else {
        if (!summary) summary = new options::TFormSumm(parent, context);
        window = summary;
    }
    // Clearing the minimized flag, then hiding, showing and raising the window brings a viewer
    // that is already open back to the front.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->hide();
    window->show();
    window->raise();
}

}  // namespace quorvel::manager
