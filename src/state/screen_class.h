// The size classes of the main program's windows: the main window's class 0..3 (from the
// desktop's, capped by ScreenSizeMax) and the desktop's own. The main window sets them when
// it is created; every window of the program that sizes itself by them reads them.
#pragma once

namespace quorvel::state {

struct ScreenClasses {
    int ScreenClass = 0;   // 0..3, set when the main window is created
    int DesktopClass = 0;  // the same measure, not capped by ScreenSizeMax
};

extern ScreenClasses Screen;

}  // namespace quorvel::state
