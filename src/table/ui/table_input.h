// The main window's input: connects the table buttons, the card pictures, the bid box, the
// clicks on the table, the alert buttons, the pointer over the compact cards and Timer1 to
// the game step and the input handlers, the Guide button to the session's guide, and
// installs the keyboard hook (arrow keys in the bid box, the keyboard card cursor, Enter).
#pragma once

#include <array>
#include <functional>
#include <string>

class QObject;
class QEvent;
class QPixmap;

namespace quorvel::table {

class TFormMain;

void ConnectTableInput(TFormMain& window);

// The keyboard hook: sees every key before the control that has the focus. True when it
// acted on the key.
bool KeyboardHook(QObject* watched, QEvent* event);

// The dialog an alert button opens with the picture of the alerted call and its four
// explanation lines; a plain box until the options subsystem installs its Alert dialog.
// The Guide button of a hand-record session with a guide: the guide page at the current
// board ("#Board_" + its number in the record file) in the desktop's browser; a guide given
// as a compiled help file opens whole.
void GuideBtnClick();

using AlertDialog = std::function<void(const QPixmap& call, const std::array<std::string, 4>& lines)>;
void setAlertDialog(AlertDialog dialog);

}  // namespace quorvel::table
