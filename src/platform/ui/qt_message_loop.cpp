/*
 * Routes the core's yield hook into Qt, so each yield processes waiting events.
 */
#include "platform/ui/qt_message_loop.h"

#include <QCoreApplication>

#include "platform/message_loop.h"

namespace quorvel::platform {

void installQtYieldHook() {
    setYieldHook([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

}  // namespace quorvel::platform
