// The small dialogs of the main window: Review Auction (TDilgVauc) and Review Play
// (TDilgVpla) show the current board's auction and tricks; the Confirmation dialog
// (TDilgCinf) asks before a closed-room play of an unplayed board is shown; the Welcome
// dialog (TDilgOInf) greets the user at start-up until turned off.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace quorvel::table {

class TImage;

class TDilgVauc : public QDialog {
    Q_OBJECT
public:
    explicit TDilgVauc(QWidget* parent = nullptr);
    std::array<TImage*, 60> images{};  // Image209..Image268, round x 4 + column S, W, N, E
    std::array<QLabel*, 4> headings{};  // the seat letters over the columns S, W, N, E

protected:
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* m_scroll = nullptr;
};

class TDilgVpla : public QDialog {
    Q_OBJECT
public:
    explicit TDilgVpla(QWidget* parent = nullptr);
    // [trick][column S, W, N, E]
    std::array<std::array<QLabel*, 4>, 13> suitLabels{};
    std::array<std::array<QLabel*, 4>, 13> rankLabels{};
    std::array<QLabel*, 4> headings{};  // the seat letters over the columns S, W, N, E

protected:
    void showEvent(QShowEvent* event) override;
};

// Closed-room view of a board not played here: ClosedRoomViewAnswer 1 Yes, 0 No; an
// unchecked box turns the question off for the rest of the run (ConfirmClosedRoomView 0).
class TDilgCinf : public QDialog {
    Q_OBJECT
public:
    explicit TDilgCinf(QWidget* parent = nullptr);
    QCheckBox* CheckBox1 = nullptr;
    void Button1Click();
    void Button2Click();
};

class TDilgOInf : public QDialog {
    Q_OBJECT
public:
    explicit TDilgOInf(QWidget* parent = nullptr);
    // Shows itself when ShowInfoQV is 1 (it is then 2 while open).
    void FormCreate();
    // Sets the texts and fonts: the settings in force; the option commands call it again
    // while the box is open.
    void FormShow();
    void BitBtn1Click();
    QCheckBox* CheckBox1 = nullptr;
    // Writes ShowInfoQV=0 to QV.INI; tests replace it.
    std::function<void()> saveShowInfoOff;

protected:
    void showEvent(QShowEvent* event) override;
};

// The Review Auction and Review Play commands: close the dialog if open, keep it on top
// with StayAtBottom 1, show it again without waiting (it refills itself).
void ShowReviewDialog(QDialog* dialog);

}  // namespace quorvel::table
