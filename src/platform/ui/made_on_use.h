// Windows made the first time they are asked for, then kept: a window most sessions never
// show holds no memory from start-up.
#pragma once

#include <QPointer>
#include <QWidget>

namespace quorvel::platform {

// `window`, made over `owner` with `args` when it does not exist yet; null while there is
// no owner. The owner destroys it, which leaves `window` null again.
template <class Window, class... Args>
Window* madeOnUse(QPointer<Window>& window, QWidget* owner, Args... args) {
    if (!window && owner) window = new Window(owner, args...);
    return window.data();
}

}  // namespace quorvel::platform
