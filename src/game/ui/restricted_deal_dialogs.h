// The Restricted Deal dialog TDilgCnd1 (ranges of points, lengths and honours for each
// hand and for North and South together, and the number of boards) and its Advanced
// Options dialog TDilgCnd2 (dealer, vulnerability, accuracy and seed). OK writes the
// ranges into DealConditions and the rest into DealChoices; Cancel puts every control
// back as it was when the dialog opened. Both are created at start-up and keep their
// controls between showings.
#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quorvel::game {

class TDilgCnd2 : public QDialog {
    Q_OBJECT
public:
    explicit TDilgCnd2(QWidget* parent = nullptr);

    QButtonGroup* RadioGroup1;   // Dealer: Rotate, North, South, East, West
    QButtonGroup* RadioGroup3;   // Vulnerability: Rotate, Neither, NS, EW, Both
    QButtonGroup* RadioGroup2;   // Accuracy: Rough, Normal, Good
    QRadioButton* RadioButton1;  // Automatic seed
    QRadioButton* RadioButton2;  // Specific number
    QLineEdit* Edit1;

    void BitBtn1Click();
    void BitBtn2Click();
    // The state that Cancel of the Restricted Deal dialog puts back (from DealChoices).
    void restoreFromDealChoices();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Snapshot {
        int dealer = 0, vulnerability = 0, accuracy = 0;
        bool automatic = true;
        QString seed;
    };
    Snapshot current() const;
    void apply(const Snapshot& s);
    Snapshot m_saved;
    bool m_ok = false;
};

class TDilgCnd1 : public QDialog {
    Q_OBJECT
public:
    explicit TDilgCnd1(TDilgCnd2* advanced, QWidget* parent = nullptr);

    QSpinBox* SpinEdit1;
    std::array<QLineEdit*, 110> MaskEdits{};  // MaskEdit1 .. MaskEdit110
    QLabel *LbNS, *LbNorth, *LbSouth, *LbEast, *LbWest, *Label18, *Label19;

    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Cancel
    void BitBtn3Click();  // Advanced...
    void BitBtn4Click();  // Help
    void BitBtn5Click();  // Remove Restrictions

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void colourEdit(int index);
    void storeEdits();
    TDilgCnd2* m_advanced;
    int m_savedSpin = 8;
};

}  // namespace quorvel::game
