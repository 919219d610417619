// Small helpers of the manager's windows: fonts from the font settings and texts of the
// message table as Qt strings.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "state/messages.h"

namespace quorvel::manager {

struct ManagerState;

QFont fontOf(const state::FontSlot& slot);
QFont messageFont(const ManagerState& state);
QString messageText(const ManagerState& state, int n);  // text 1-74

}  // namespace quorvel::manager
