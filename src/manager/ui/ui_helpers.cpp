/*
 * Turns the manager's font settings into Qt fonts and its message-table texts into Qt strings.
 */
#include "manager/ui/ui_helpers.h"

#include "manager/manager_state.h"
#include "platform/ui/font_mapping.h"

namespace quorvel::manager {

QFont fontOf(const state::FontSlot& slot) {
    return platform::makeFont(slot.name, slot.height, slot.bold);
}

QFont messageFont(const ManagerState& state) {
    return fontOf(state.language.messageFont);
}

QString messageText(const ManagerState& state, int n) {
    return QString::fromStdString(state.text(n));
}

}  // namespace quorvel::manager
