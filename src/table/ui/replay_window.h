// TFormAnim, "View Closed Room Play": how the board was bid and played at the other table,
// replayed card by card by hand or automatically. The four hands stand around the table as
// the main window shows them (the user's seat at the bottom), the auction grid beside
// them; below, the record's bidding-information lines. The window lives for the whole run.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "records/closed_room_replay.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QFrame;

namespace quorvel::records {
class TFormHrec;
}  // namespace quorvel::records

namespace quorvel::table {

class TFormAnim : public QWidget {
    Q_OBJECT
public:
    explicit TFormAnim(QWidget* mainWindow);
    ~TFormAnim() override;

    QFrame* Panel1;
    // Seat names and holdings by screen position (0 bottom, 1 left, 2 top, 3 right).
    std::array<QLabel*, 4> SeatLabels{};
    std::array<std::array<QLabel*, 4>, 4> HoldingLabels{};  // [position][spades first]
    std::array<QLabel*, 4> CardLabels{};                    // suit symbol and rank
    std::array<QFrame*, 4> WonShapes{};                     // who leads next
    std::array<QLabel*, 60> AuctionImages{};                // Image209..Image268
    QLabel *BoradNoLbl, *DealerLbl, *VulLbl, *ContractLbl, *ContractImage1, *ContractImage2,
        *DeclarerLbl, *MakeDownLbl, *ScoreLbl, *TrickNsLabel, *TrickEwLabel, *ClaimLbl, *TableLbl,
        *LabelHrec;
    QPushButton *StartPosButton, *PrevCardButton, *StopButton, *NextCardButton, *AutomateButton,
        *CloseButton, *ListButton, *FileButton, *PrintButton, *TableABtn, *TableBBtn;
    QSlider* TrackBar1;  // speed -3 (fast) to 6 (slow)
    QPlainTextEdit* Memo1;

    // Loads the closed-room board (1-32) of the session and shows the window at the start
    // of its play; false (with the error box) when it could not be loaded. The List button
    // shows the board's record in `list`.
    bool showBoard(int board, records::TFormHrec* list = nullptr);

    void StartPosButtonClick();
    void NextCardButtonClick();
    void PrevCardButtonClick();
    void AutomateButtonClick();
    void StopButtonClick();
    void CloseButtonClick();
    void ListButtonClick();
    void FileButtonClick();
    void PrintButtonClick();
    void TableABtnClick();
    void TableBBtnClick();
    void TrackBar1Change();

    const records::ClosedRoomReplay* replay() const { return m_replay.get(); }
    bool running() const { return m_running; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool load(int table);
    void drawAll();
    void drawBoardLabels();
    void setStepButtons();

    QWidget* m_main;
    QPointer<records::TFormHrec> m_list;
    std::unique_ptr<records::ClosedRoomReplay> m_replay;
    int m_board = 0;
    int m_speed = 0;
    bool m_running = false;
};

// The window of the running program, made when first asked for (none before
// CreateReplayWindow names its owner, or after the owner is gone).
TFormAnim* ReplayWindow();
void CreateReplayWindow(QWidget* mainWindow);

// Tests and the window's pauses: the wait between cards of the automatic replay.
using ReplayDelay = void (*)(int milliseconds);
ReplayDelay setReplayDelay(ReplayDelay delay);

}  // namespace quorvel::table
