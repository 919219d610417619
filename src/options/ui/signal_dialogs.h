// The Signals dialog (and its closed-room twin) and the Extended Signals dialog: the lead
// and carding agreements of each side and how far the computer declarer trusts the
// defenders' signals.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace quorvel::state {
struct LeadAndCountSignals;
struct SideSignals;
}  // namespace quorvel::state

namespace quorvel::options {

class TRadioGroup;

// One side's page of the Signals dialog.
class SignalPage : public QWidget {
    Q_OBJECT
public:
    SignalPage(QWidget* parent, int side);

    TRadioGroup* AkSuit;
    TRadioGroup* AkNt;
    TRadioGroup* LengthSuit;
    TRadioGroup* LengthNt;
    TRadioGroup* xxxSuit;
    TRadioGroup* xxxNt;
    TRadioGroup* xxxxSuit;
    TRadioGroup* xxxxNt;
    TRadioGroup* xxxxxSuit;
    TRadioGroup* xxxxxNt;
    QCheckBox* ZeroTwoSuit;
    QCheckBox* ZeroTwoNt;
    TRadioGroup* Attitude;
    TRadioGroup* Count;
    QLabel* SideLabel;

    void load(const state::LeadAndCountSignals& values);
    void store(state::LeadAndCountSignals& values) const;
};

// TDilgSign, or TDilg2sig with `closedRoom`: the same form over the closed-room values.
class TDilgSign : public QDialog {
    Q_OBJECT
public:
    TDilgSign(QWidget* parent, bool closedRoom);

    QTabWidget* Pages;
    std::array<SignalPage*, 2> SidePages{};
    std::array<QCheckBox*, 4> TrustBoxes{};  // honour, length, attitude, count
    QPushButton* BitBtn1;                    // OK

    void FormCreate();
    void BitBtn1Click();

private:
    bool m_closedRoom;
};

// One side's page of the Extended Signals dialog.
class ExtendedSignalPage : public QWidget {
    Q_OBJECT
public:
    explicit ExtendedSignalPage(QWidget* parent);

    TRadioGroup* RusinowSuit;
    TRadioGroup* RusinowNt;
    TRadioGroup* Lead10Suit;
    TRadioGroup* Lead10Nt;
    // Hxx, count on the first round, lowest from Hxxx, new-suit jack, ten as small, top
    // with the ten or nine, low from xx, king from AK at the five level, second from 9xxx.
    std::array<QCheckBox*, 9> Boxes{};

    void load(const state::SideSignals& values);
    void store(state::SideSignals& values) const;
};

class TDilgESig : public QDialog {
    Q_OBJECT
public:
    explicit TDilgESig(QWidget* parent);

    QTabWidget* Pages;
    std::array<ExtendedSignalPage*, 2> SidePages{};
    QCheckBox* TrustLengthNtOnly;
    QCheckBox* IgnoreAllSignals;
    QPushButton* BitBtn1;  // OK

    void FormCreate();
    void BitBtn1Click();
};

}  // namespace quorvel::options
