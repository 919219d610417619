// The main window's input: connects the table buttons, the card pictures, the bid box, the
// clicks on the table, the alert buttons, the pointer over the compact cards and Timer1 to
// the game step and the input handlers, and installs the keyboard hook (arrow keys in the
// bid box, the keyboard card cursor, Enter).
#pragma once

class QObject;
class QEvent;

namespace quorvel::table {

class TFormMain;

void ConnectTableInput(TFormMain& window);

// The keyboard hook: sees every key before the control that has the focus. True when it
// acted on the key.
bool KeyboardHook(QObject* watched, QEvent* event);

}  // namespace quorvel::table
