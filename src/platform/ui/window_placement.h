// Where the suite's new windows appear: beside or centred on the window they come from,
// inside the screen, and never over that window's title and menu bar (which the user must
// still reach). A program of the suite started by another places its main window by the
// starter's window, which the starter passes in the started program's environment.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>
#include <string>

class QWidget;

namespace quorvel::platform {

// The window a new one comes from, in global coordinates.
struct ParentFrame {
    QRect frame;          // its outer frame, decoration included
    int menuBottom = 0;   // the last row of its title and menu bar
    int statusTop = 0;    // the first row of its status line (below the frame without one)
    QMargins margins;     // its decoration: what a new window's frame adds to its client
    QRect freeArea;       // where a small window hides least of it; none when null
};

// The name of the property (a QRect in the window's own coordinates) by which a window
// tells where a small window over it hides least of what it shows.
inline constexpr const char* kFreeAreaProperty = "placementFreeArea";

enum class Placement {
    Centred,  // centred on the parent
    Beside,   // to the parent's right or left where there is room, else centred
    Corner,   // a small window: outside the parent where there is room, else in the
              // parent's free area (narrowed to it when it may be), else in its lower right
              // corner, just above its status line
};

// The frame a window of frame size `size` takes within `screen`. It never reaches into the
// parent's title and menu bar; a window too tall for the room below them is shortened to
// fit (not below `minimum`'s height) and otherwise left to run past the screen's foot; a
// small window placed in the parent's free area is narrowed to it (not below `minimum`'s
// width).
QRect placedFrame(QSize size, const ParentFrame& parent, const QRect& screen, Placement how,
                  QSize minimum);

// The frame of `parent`'s window as it stands now.
ParentFrame parentFrameOf(const QWidget* parent);

// Moves `window` (a top-level window, sized already) to its place by `parent`, shortening it
// when it is resizable and too tall; nothing without a parent.
void placeWindow(QWidget* window, const QWidget* parent, Placement how = Placement::Centred);

// The same once `window` is first shown (for a window made before it is needed, such as at
// start-up, when the parent is not yet where the window manager puts it).
void placeWhenShown(QWidget* window, const QWidget* parent, Placement how = Placement::Centred);

// Moves `window` to its designed place, `offset` from the top left of `parent`'s window
// frame, kept inside the screen and off the parent's title and menu bar.
void placeWindowAt(QWidget* window, const QWidget* parent, QPoint offset);

// Lets window messages run until `window` (just shown) is on the screen with the frame the
// window manager gives it, at most `timeoutMs`: windows placed by it afterwards know where
// its menu bar lies. Platforms without a window manager return at once.
void waitUntilFramed(QWidget* window, int timeoutMs = 2000);

// From now on every dialog of the program is fitted to the screen when it is shown: one
// larger than the screen's free area shows its contents in a scroll area (its row of
// buttons below it, in sight), and each stays inside the screen, off its parent window's
// title and menu bar where there is room. Each program calls it once its application exists.
void fitDialogsToScreen();

// The environment entry that tells a started program where `window` lies, and its reading.
std::string parentFrameEntry(const QWidget* window);
std::optional<ParentFrame> parentFrameFromEntry(const std::string& value);

// Programs started from now on are told where `window` lies (see setStartedProgramEntry).
void announceToStartedPrograms(const QWidget* window);

// A program's main window placed, when it is first shown, by the window of the program that
// started it, when one announced itself; otherwise the window manager places it.
void placeStartedWindow(QWidget* window, Placement how = Placement::Centred);

}  // namespace quorvel::platform
