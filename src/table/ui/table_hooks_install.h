// Fills game control's table hooks with the main window: the display routines, the status
// line, the timers, the step controls, the menus and the message boxes. Called once, after
// the window's controls are bound.
#pragma once

namespace quorvel::table {

void InstallTableHooks();

// The caption lookup of the menus and buttons, fed from the program's message table.
void InstallMessageTableCaptions();

}  // namespace quorvel::table
