// Game control's routines in the hook tables of the folders beneath it, which call them at
// run time without including game control: scoring's end of a board, its closed-room reader
// and its session-log writer, and the drivers and session routines the network feeds.
#pragma once

namespace quorvel::game {

// Fills those hook tables; a finished board plays its sound and updates the menus until a
// score window is installed.
void InstallGameHooks();

}  // namespace quorvel::game
