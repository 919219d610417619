// The dialogs that overrule what the engine inferred about the hands: all four seats at
// once (TDilgBinf), the seat to call alone with range checks (TDilgBin2), and the
// Blackwood facts (TDilgAinf).
#pragma once

#include <QDialog>
#include <array>

#include "options/bidding_ranges.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::options {

class TRadioGroup;

// The range boxes of one seat (or of the one-seat dialog): Certain HCP and lengths,
// Probable HCP, TP and lengths; suits clubs, diamonds, hearts, spades.
struct RangeBoxes {
    QLineEdit* certainHcpMin = nullptr;
    QLineEdit* certainHcpMax = nullptr;
    std::array<QLineEdit*, 4> certainLengthMin{};
    std::array<QLineEdit*, 4> certainLengthMax{};
    QLineEdit* hcpMin = nullptr;
    QLineEdit* hcpMax = nullptr;
    QLineEdit* tpMin = nullptr;
    QLineEdit* tpMax = nullptr;
    std::array<QLineEdit*, 4> lengthMin{};
    std::array<QLineEdit*, 4> lengthMax{};

    // Builds the boxes into `parent`, named with the prefixes of the dialog (`certain` "Q",
    // `probable` "" or "O") and `suffix` (the seat letter or nothing).
    void build(QWidget* parent, const QString& certain, const QString& probable,
               const QString& suffix);
    void show(const SeatRanges& certain, const SeatRanges& probable);
    // The first box that cannot be stored stops the reading with its status.
    BoxValue::Status read(SeatRanges& certain, SeatRanges& probable) const;
};

// The message for a box that cannot be stored.
QString boxErrorText(BoxValue::Status status);

class TDilgBinf : public QDialog {
    Q_OBJECT
public:
    explicit TDilgBinf(QWidget* parent);

    std::array<QGroupBox*, 4> Groups{};  // GroupBoxNorth .. GroupBoxWest
    std::array<RangeBoxes, 4> Boxes;
    std::array<QCheckBox*, 4> StopAutoSet{};
    QLabel* Label49;  // "Auction" or "Play"
    QPlainTextEdit* MemoAlert;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Blackwood Condition...

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    QGridLayout* m_table;
};

class TDilgBin2 : public QDialog {
    Q_OBJECT
public:
    explicit TDilgBin2(QWidget* parent);

    QLabel* LabelSide;
    RangeBoxes Boxes;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel

    void FormShow();
    void BitBtn1Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_confirmOnClose = true;
};

class TDilgAinf : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAinf(QWidget* parent);

    // Per seat N, S, E, W: the aces row and the key-card row.
    std::array<QRadioButton*, 4> AcesNone{};
    std::array<QRadioButton*, 4> AcesCount{};
    std::array<QLineEdit*, 4> EditA{};
    std::array<QRadioButton*, 4> KeyNone{};
    std::array<QRadioButton*, 4> KeyCount{};
    std::array<QLineEdit*, 4> EditK1{};
    std::array<QLineEdit*, 4> EditK2{};
    TRadioGroup* RadioGroup1;  // agreed suit
    QCheckBox* StopAutoBlackwood;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void rowRule(int seat);
};

// Asks "Are you sure to <what>?" while a table-manager link is active; true otherwise or
// on Yes.
bool confirmWithTableManager(const QString& what);

}  // namespace quorvel::options
