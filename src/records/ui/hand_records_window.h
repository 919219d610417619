// TFormHrec, the Hand Records window: a plain text window listing hand records, filled by
// its callers (the View of the Save Hand Records dialog, the closed room's replay window),
// in three font sizes. It lives for the whole run; closing it only hides it. For the
// closed room of a team match it saves and prints the record of the current closed-room
// board, and ShowClosedRoomRecord loads that record and opens the replay window.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace quorvel::records {

class TFormHrec : public QWidget {
    Q_OBJECT
public:
    TFormHrec(int screenClass, QWidget* parent = nullptr);

    QPushButton* BitBtn3;  // "&Close"
    QLabel* Label1;        // the title, set by the caller
    QToolButton* SmallBtn;
    QToolButton* MediumBtn;
    QToolButton* LargeBtn;
    QLabel* LabelHrec;
    QToolButton* FileButton;
    QToolButton* PrintButton;
    QPlainTextEdit* Memo1;

    // The window's text: Windows-1252 lines as the files hold them.
    void setRecordLines(const std::vector<std::string>& lines);
    // Shown without waiting: stay-on-top by StayAtBottom, normal state, `title` above the
    // text, centred on `over` when given.
    void showRecords(const QString& title, QWidget* over);

    void FormShow();
    void FormResize();
    void SmallBtnClick();
    void MediumBtnClick();
    void LargeBtnClick();
    void BitBtn3Click();
    void FileButtonClick();
    void PrintButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFontHeight(int pixels);
    bool closedRoomButtons() const;
};

// The lines of the closed room's record of board `board` (1-32): in Play Hand Records
// the board's record of the session's file, otherwise the auto player's result file
// bidsys/autorslt.b<n> from its record marker on; empty when there is none.
std::vector<std::string> closedRoomRecordLines(int board);

// The File and Print buttons of the Hand Records window and of the closed-room replay
// window: the closed room's record of `board` saved to a hand-record file the user
// chooses (new, or appended to one of fewer than 32 records), or printed under the title
// "Hand Record (Closed Room)".
void SaveClosedRoomRecord(int board, QWidget* parent);
void PrintClosedRoomRecord(int board, QWidget* parent);

// The replay window's List button: the closed room's record of `board` in `window`, which
// becomes the current closed-room board, shown 30 pixels right of and 20 below `beside`.
void ListClosedRoomRecord(TFormHrec& window, int board, QWidget* beside);

// The closed-room replay window, which the program installs when it has one: shows the
// current closed-room board's play, its List button showing `list`; false when it could
// not load it.
using ReplayOpener = bool (*)(TFormHrec& list);
ReplayOpener setReplayOpener(ReplayOpener opener);

// The score window's "View Closed Room Play" and the command of that name: the current
// closed-room board's record into the window (not in a PBN session), then the replay.
void ShowClosedRoomRecord(TFormHrec& window);

}  // namespace quorvel::records
