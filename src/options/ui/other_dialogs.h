// The Other Options dialog and the 2-Team Match Options dialog.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <filesystem>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorvel::options {

class TRadioGroup;

class TDilgOthr : public QDialog {
    Q_OBJECT
public:
    explicit TDilgOthr(QWidget* parent);

    TRadioGroup* RadioGroup2;  // "&10" / "&T"
    QRadioButton* RadioButton1;  // manually
    QRadioButton* RadioButton2;  // automatically
    QSpinBox* SpinEdit1;
    QSpinBox* SpinEdit2;
    QSpinBox* SpinEdit3;
    QRadioButton* RadioButton3;  // simple
    QRadioButton* RadioButton4;  // percentage
    TRadioGroup* RadioGroup1;    // alerting
    // Claim, Concede, DisplayDuplicateScore, BecomeDeclarer, TakeDeclarersSeat,
    // KeyboardPlay, StayAtBottom, ShowCardBack, SpecifyOpeningLead.
    std::array<QCheckBox*, 9> Boxes{};
    QPushButton* BitBtn1;

    void FormShow();
    void BitBtn1Click();
};

// The Alert option's value of an item of the Alerting group and back: the item order
// (none, through 3NT, all) differs from the stored order (0 none, 1 all, 2 through 3NT).
int alertValueOfItem(int item);
int alertItemOfValue(int value);

// The installed systems as the 2-Team Match Options lists show them: for each convention
// card in `bidsys` whose first bidding table exists, the code padded to 4 characters, ": "
// and the card's long name (" *** Error ***" when the card cannot be read).
QStringList installedSystemItems(const std::filesystem::path& bidsys);

class TDilg2tea : public QDialog {
    Q_OBJECT
public:
    explicit TDilg2tea(QWidget* parent);

    QCheckBox* DefaultCheckBox;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    TRadioGroup* RadioGroup2;  // level
    TRadioGroup* RadioGroup3;  // aggressiveness NS
    TRadioGroup* RadioGroup4;  // aggressiveness EW
    QPushButton* BitBtn1;      // closed-room signals
    QPushButton* OkBtn;

    void FormShow();
    void OkBtnClick();
    void DefaultCheckBoxClick();
};

}  // namespace quorvel::options
