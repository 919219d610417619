// The score window of the board just finished (TFormSc) and the Scoring Method dialog of
// team matches (TDilgTscr). BoardResult fills the score window through ShowScoreWindow;
// its buttons open the sheets of the session and the closed room's record of the board.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

#include "scoring/board_result.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorvel::scoring {

class TFormSc : public QWidget {
    Q_OBJECT
public:
    explicit TFormSc(QWidget* mainWindow);

    // Left panel.
    QFrame* Panel2;
    QLabel *BoardNo, *Contract, *MadeDown;
    QLabel *TrickPt, *Overtrick, *PartScore, *Game, *Slam, *Dbl, *Undertrick, *Total;
    // Comparison panel: ImpLine0 .. ImpLine4 and ImpLine0C, ImpLine1c .. ImpLine4c.
    QFrame* ImpPanel;
    std::array<QLabel*, 5> ImpLine{};
    std::array<QLabel*, 5> ImpLineC{};
    // Buttons and the notice of a 2-team match.
    QPushButton *BitBtn1, *BitBtn2, *TravellingScoreBtn, *RankingTableBtn, *ClosedRoomBtn;
    QFrame* ContinuationMsg;

    // Writes the window's texts, buttons and notice from the board's view.
    void fill(const ScoreWindowView& view);
    // The style from StayAtBottom, the normal state, shown.
    void showWindow();

    void FormShow();
    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void TBtnClick();
    void RBtnClick();
    void ClosedRoomBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_main;
};

// Scoring Method: IMPs, Board-a-Match 1 1/2 0 or 2 1 0; OK sets the team scoring.
class TDilgTscr : public QDialog {
    Q_OBJECT
public:
    explicit TDilgTscr(QWidget* parent);
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QPushButton* OkBtn;
    void FormShow();
    void OkBtnClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The score window of the running program, and the one routine BoardResult reaches it by.
TFormSc* ScoreWindow();
void CreateScoreWindow(QWidget* mainWindow);
void ShowScoreWindow(const ScoreWindowView& view);

// Opens the private score sheet (or sheets) of the session's kind.
void ShowPrivateScore();

// Shows the Scoring Method dialog modally (or, with `wait` false, without waiting).
void ShowScoringMethodDialog(QWidget* parent, bool wait = true);

// The closed room's record of a board: set by the closed-room viewer when it exists.
using ClosedRoomRecordViewer = void (*)(int board);
ClosedRoomRecordViewer setClosedRoomRecordViewer(ClosedRoomRecordViewer viewer);

}  // namespace quorvel::scoring
