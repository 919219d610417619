// The main window's board, view, tools, help and hidden commands, with their action
// buttons and the keyboard shortcuts of every menu item. The rules of each command are in
// table/board_commands.h; here they meet their menu items and buttons.
#pragma once

#include <string>

namespace quorvel::table {

class TFormMain;

// The keyboard shortcut of a menu item ("Ctrl+H", "F2"); empty when it has none.
std::string menuShortcut(const std::string& item);

// Starts the program of a Tools item, found in the program folder whatever its case, and
// leaves it to run on its own: its process id, or 0 when the item names no program of the
// installation or it could not be started (nothing is said then).
long long StartToolProgram(const std::string& item);

void ConnectActionCommands(TFormMain& window);

}  // namespace quorvel::table
