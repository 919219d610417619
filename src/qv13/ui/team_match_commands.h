// The 2-Team Match commands of the NewSession menu and the start of the closed room: the
// Scoring Method dialog, the stop of an auto player still running (with the Wait dialog
// TDilgIntr and its "Force to Continue" button), CLOSED.HND, and the new auto player.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace quorvel::qv13 {

// "Wait": shown while an earlier auto player is being stopped.
class TDilgIntr : public QDialog {
    Q_OBJECT
public:
    explicit TDilgIntr(QWidget* parent = nullptr);
    QLabel *Label1, *Label2, *Label3;
    QPushButton* ForceButton;
    bool forced() const { return m_forced; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_forced = false;
};

// After the session's boards are set up, before the first board: the closed room.
void StartClosedRoom(QWidget* parent);

void DealAutomatically2Click();
void DealConditionally2Click();
void LoadHandFromFile2Click();
void ContinuationOfTheLastSessionCmdClick();

// Connects the 2-Team Match commands of `main`.
void ConnectTeamMatchCommands(QWidget& main);

}  // namespace quorvel::qv13
