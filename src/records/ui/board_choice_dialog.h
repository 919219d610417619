// The frame that the Save Hands and the Save Hand Records dialogs share: a group
// "&Board No." of 32 check boxes in four columns of eight (one per board of the session,
// captioned with the session's board numbers), the Clear, Select All and Cancel buttons,
// the Save and Print buttons, the "Print Comments" option, and a column for the buttons
// and options a dialog adds. Each dialog shows the buttons of the mode it was opened in.
#pragma once

#include <QDialog>
#include <array>
#include <string_view>
#include <vector>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace quorvel::records {

class PrinterText;

// Text of CR LF lines, printed line by line after the indent.
void printLinesOf(PrinterText& out, std::string_view indent, std::string_view text);

class TBoardChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBoardChoiceDialog(QWidget* parent);

    std::array<QCheckBox*, 32> BoardBoxes{};  // CheckBox1 .. CheckBox32
    QPushButton* BitBtn1;                     // "&Save..."
    QPushButton* BitBtn2;                     // "Cancel"
    QPushButton* BitBtn3;                     // "&Clear"
    QPushButton* BitBtn4;                     // "Select &All"
    QPushButton* BitBtn5;                     // "&Print..."
    QCheckBox* CheckBox34;                    // "Print C&omments"

    void BitBtn2Click();
    void BitBtn3Click();  // unchecks the session's boards
    void BitBtn4Click();  // checks every enabled one

    // Boxes 1..BoardCount shown, unchecked and captioned "No. " + the board's number; the
    // others hidden. The selected flags are the dialog's to set.
    void showSessionBoards();
    // The boards (1-32) whose boxes are checked, in session order; their selected flags
    // set, every other one cleared.
    std::vector<int> selectCheckedBoards();

protected:
    // "Print Comments": with the box checked and comment lines in the session, the lines
    // under the title "Comments" (in the heading style `heading` gives). True when printed.
    using Heading = void (*)(PrinterText&, std::string_view, std::string_view);
    bool printComments(PrinterText& out, Heading heading);

    // The column of the mode's buttons, above Clear and Select All.
    QVBoxLayout* m_buttons;
    // The row of options under the boxes.
    QVBoxLayout* m_options;
};

}  // namespace quorvel::records
