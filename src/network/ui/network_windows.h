// The windows of shared-folder network play: the message board TFormMsg (kept for the
// whole run), the network settings dialog TDilgNets and the seat dialog TDilgCnct; beside
// them the seat dialog TDilgSeat of the Change Seat command.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::network {

class TFormMsg : public QDialog {
    Q_OBJECT
public:
    explicit TFormMsg(QWidget* mainWindow);

    // Adds lines to the message log.
    void appendToLog(const std::vector<std::string>& lines);
    // Shown as an arriving message shows it: stay-on-top by StayAtBottom, normal state.
    void bringUp();
    QString logText() const;

    void BitBtn1Click();  // Send
    void BitBtn3Click();  // Clear Log

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label1;
    QPlainTextEdit* m_memo1;
    QLabel* m_label2;
    QPlainTextEdit* m_memo2;
    QPushButton* m_send;
    QPushButton* m_close;
    QPushButton* m_clear;
};

class TDilgNets : public QDialog {
    Q_OBJECT
public:
    explicit TDilgNets(QWidget* mainWindow);
    void BitBtn1Click();  // OK

private:
    QLineEdit* m_folder;
    std::array<QRadioButton*, 2> m_types{};
};

// The folder of the settings dialog's OK: "/" appended unless empty or already there.
std::string withFinalSeparator(std::string folder);

class TDilgCnct : public QDialog {
    Q_OBJECT
public:
    TDilgCnct(QWidget* mainWindow, const std::array<std::string, 4>& captions,
              const std::array<bool, 4>& enabled, int checked);
    // The chosen seat after OK, -1 after Cancel.
    int chosenSeat() const { return m_chosen; }

private:
    std::array<QRadioButton*, 4> m_seats{};
    int m_chosen = -1;
};

// "Select Your Seat" for Change Seat: the four seats in the output language, YourSeat
// selected. OK sets DialogAccepted and ChosenSeat.
class TDilgSeat : public QDialog {
    Q_OBJECT
public:
    explicit TDilgSeat(QWidget* mainWindow);
    void BitBtn1Click();  // OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* m_items;
};

}  // namespace quorvel::network
