// Connects the core's yield hook to Qt's event loop.
#pragma once

namespace quorvel::platform {

// Installs a yield hook that processes Qt's waiting events; call once after the
// QApplication exists.
void installQtYieldHook();

}  // namespace quorvel::platform
