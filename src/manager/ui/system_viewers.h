// The one place where the manager opens the convention-card and summary viewers for the
// systems selected on its Selecting panel.
#pragma once

class QWidget;

namespace quorvel::manager {

struct ManagerState;

enum class SystemViewer { ConventionCard, Summary };

// Whether this build carries the viewers (the manager's viewer buttons are enabled only
// then).
bool systemViewersAvailable();

// Shows the viewer of both sides' systems without waiting, as a normal window.
void ShowSystemViewer(SystemViewer viewer, const ManagerState& state, QWidget* parent);

}  // namespace quorvel::manager
