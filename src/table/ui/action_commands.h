// The main window's board, view, tools, help and hidden commands, with their action
// buttons and the keyboard shortcuts of every menu item. The rules of each command are in
// table/board_commands.h; here they meet their menu items and buttons.
#pragma once

#include <string>

namespace quorvel::table {

class TFormMain;

// The keyboard shortcut of a menu item ("Ctrl+H", "F2"); empty when it has none.
std::string menuShortcut(const std::string& item);

// The program a Tools item starts ("Tavik"); empty for any other item.
std::string ToolProgramName(const std::string& item);

// What starting a Tools program came to: its process id, or 0 and why it did not start
// (empty for an item that names no program).
struct ToolStart {
    long long pid = 0;
    std::string failure;
};

// Starts the program of a Tools item, found in the program folder whatever its case, and
// leaves it to run on its own, told where the main window lies.
ToolStart StartToolProgram(const std::string& item);

// The Tools command: starts the program, and names it in an error box when it cannot.
void ToolCommand(const std::string& item);

void ConnectActionCommands(TFormMain& window);

}  // namespace quorvel::table
