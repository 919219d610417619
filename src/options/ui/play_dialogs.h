// The Player Mode, Level and Bidding Aggressiveness dialogs: how the user takes part and how
// strongly the computer plays and bids. OK copies the controls into the shared option
// values (and the few engine bytes that follow them); Cancel changes nothing.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorvel::table {
class TPanel;
}

namespace quorvel::options {

class TRadioGroup;

class TDilgPmod : public QDialog {
    Q_OBJECT
public:
    explicit TDilgPmod(QWidget* parent);

    QRadioButton* RadioBtnBeginner;
    QRadioButton* RadioBtnNormal;
    QRadioButton* RadioBtnMulti;
    QPushButton* BitBtn2;  // picture button: Beginner's
    QPushButton* BitBtn1;  // picture button: Normal
    table::TPanel* Panel1;
    QLabel* Label1;
    std::array<QCheckBox*, 4> SeatBoxes{};  // CheckBoxN, S, E, W
    QPushButton* BitBtn3;                   // OK
    QPushButton* BitBtn4;                   // Cancel

    void FormShow();
    void BitBtn3Click();

private:
    void chooseMode(QRadioButton* mode);
};

class TDilgLevl : public QDialog {
    Q_OBJECT
public:
    explicit TDilgLevl(QWidget* parent);

    TRadioGroup* RadioGroup1;  // level 0-10
    TRadioGroup* RadioGroup2;  // tactics of practice sessions
    QCheckBox* FixRandomCheckBox;
    QCheckBox* DoubleDummyDefenseCheckBox;
    QCheckBox* DoubleDummyPartnerCheckBox;
    QPushButton* OkBtn;

    void FormShow();
    void OkBtnClick();

private:
    void levelRule();
};

class TDilgAgrs : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAgrs(QWidget* parent);

    TRadioGroup* RadioGroup1;  // NS
    TRadioGroup* RadioGroup2;  // EW
    QCheckBox* CheckBox1;      // light penalty doubles
    QPushButton* BitBtn1;

    void FormShow();
    void BitBtn1Click();
};

// The four aggressiveness items, shared with the 2-Team Match Options dialog.
QStringList aggressivenessItems();
// The level items of the Level dialog.
QStringList levelItems();

// The level rules of the Level dialog's OK: the engine's play parameters for `level`, the
// practice tactics outside tournaments and team matches, and the fixed or clock seeds.
void applyLevelToEngine(int level, int practiceStrategy);
void applyFixedSeeds(bool fixed);

}  // namespace quorvel::options
