// Start-up and close of the main program, without the windows: InitProgramState brings the
// state from nothing to a configured program (folders, QV.INI, the engine's option bytes,
// the language); FinishStartup, the last start-up step, resets the game to "no session" and
// refreshes the table through the hooks; ProgramClose is the one orderly shutdown. The
// windows' side of the sequence (the splash form, the forms, the layout) is
// qv13/ui/program_start.h.
#pragma once

#include <string>

#include "state/messages.h"

namespace quorvel::game {

// 1 during start-up (a close is then allowed and does nothing) and once the close has run.
extern int CloseGuard;
// 1 when the main window's creation found a start-up error: start-up goes straight to the
// message loop, which ends at once.
extern int StartupHalted;
// 1 until the user turns off the closed-room view question of this run.
extern int ConfirmClosedRoomView;
extern int ClosedRoomViewAnswer;

// InitProgram without the splash form: the start-up flags, the data folders from the
// program's path, QV.INI with its rules, the engine's option bytes from it and the message
// table, help file and fonts of the user-interface language.
void InitProgramState(const std::string& programPath, const state::FontProbe& fontInstalled);

// The last start-up step (the splash form is released by the caller).
void FinishStartup();

// True when the window may close. Runs its work once (CloseGuard); a refusal by the
// network or by the user over pending closed-room results keeps everything as it was.
bool ProgramClose();

}  // namespace quorvel::game
