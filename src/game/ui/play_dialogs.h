// The play driver's two dialogs: TDilgDcls asks whether the user accepts the computer
// declarer's claim or concession; TDilgOpld lets the user choose the computer's opening
// lead (with SpecifyOpeningLead).
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace quorvel::game {

class TDilgDcls : public QDialog {
    Q_OBJECT
public:
    explicit TDilgDcls(const std::array<std::string, 3>& lines, QWidget* parent = nullptr);
    std::array<QLabel*, 3> labels{};  // Label1 .. Label3
    QLabel* Image1;
    void BitBtn1Click();  // Yes: DialogResult 1
    void BitBtn2Click();  // No: DialogResult 0

protected:
    void showEvent(QShowEvent* event) override;
};

class TDilgOpld : public QDialog {
    Q_OBJECT
public:
    explicit TDilgOpld(QWidget* parent = nullptr);
    // [suit C, D, H, S][rank A .. 2]; the rows show spades first.
    std::array<std::array<QPushButton*, 13>, 4> cardButtons{};
    void CardBtnClick(int suit, int rank);
    void BitBtn54Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// Whether a hand text ("AKT9", "QJ1054") holds the card; the ten matches "T" and "10".
bool handHolds(const std::string& suitText, int rank);

}  // namespace quorvel::game
