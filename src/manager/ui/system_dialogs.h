// The small dialogs of the manager: the new-system dialog (the code of the new system and
// of a reference system), the pre-defined settings, and the advanced options. Each is
// created once at start, keeps its control states between uses, and returns its outcome
// through the manager's state.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace quorvel::manager {

struct ManagerState;

class TDilgNew : public QDialog {
    Q_OBJECT
public:
    explicit TDilgNew(ManagerState& state, QWidget* parent = nullptr);

    std::array<QLabel*, 4> labels{};  // Label1 .. Label4
    QLineEdit* Edit1;                 // the system code
    QLineEdit* Edit2;                 // the reference code
    QPushButton* BitBtn1;             // OK
    QPushButton* BitBtn2;             // Cancel

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // the window's close and Escape count as Cancel

private:
    ManagerState& m_state;
};

class TDilgSset : public QDialog {
    Q_OBJECT
public:
    explicit TDilgSset(ManagerState& state, QWidget* parent = nullptr);

    std::array<QLabel*, 3> labels{};
    QListWidget* ListBox1;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    ManagerState& m_state;
};

class TDilgAdvn : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAdvn(ManagerState& state, QWidget* parent = nullptr);

    QRadioButton* RadioButton10;  // natural
    QRadioButton* RadioButton11;  // strong club, five-card majors
    QRadioButton* RadioButton12;  // strong club, four-card majors
    std::array<QRadioButton*, 3> RadioGroup1{};  // "Defensive Side Splinter" items 0-2
    QCheckBox* NAMYATS;
    QCheckBox* PositiveWaiting;
    QCheckBox* RedoubleEscape;
    QCheckBox* TournamentModeO;
    QCheckBox* PassedReopen;
    QCheckBox* Strong1NTDbl;
    QCheckBox* TournamentModeD;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ManagerState& m_state;
    QButtonGroup* m_base;
    QButtonGroup* m_splinter;
};

// The manager's help: the topic of the language's help file; nothing when it is missing.
void ShowManagerHelp(const ManagerState& state, const char* topic);

}  // namespace quorvel::manager
