#include "manager/ui/system_viewers.h"

namespace quorvel::manager {

// SEAM: the convention-card and summary viewers (TFormConv, TFormSumm) live in the
// options subsystem's user interface and have not been built yet. When they are, create
// them once with the manager's selection (codes and titles of both sides), its screen
// class and fixed font, without sound, and show the one asked for here.
bool systemViewersAvailable() {
    return false;
}

void ShowSystemViewer(SystemViewer, const ManagerState&, QWidget*) {}

}  // namespace quorvel::manager
