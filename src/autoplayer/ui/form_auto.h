// QVauto's window TForm1 ("Closed Room Play") and the program around it: the command line
// or, in debug mode, QV.INI; start-up; the boards played from the first tick of Timer1; the
// end of the program after the last board or a stop.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "autoplayer/auto_player.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quorvel::autoplayer {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(const AutoSettings& settings, bool debugMode);

    QLabel* Label1;
    QLabel* BoardNoLabel;
    QLabel* TotalBoardLabel;
    QLabel* PlayLabel;
    QLabel* ErrorLabel;
    QPushButton* StartButton;
    QPushButton* CloseButton;
    QTimer* Timer1;

    // The final state of start-up: the error text, or the boards waiting for the timer (or
    // for Start in debug mode).
    void startUp(AutoPlayer& player);
    void Timer1Timer();
    void StartButtonClick();
    void CloseButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AutoPlayerHooks hooks();

    AutoPlayer* m_player = nullptr;
    bool m_debug = false;
    bool m_stopRequested = false;
    bool m_playing = false;
};

// The whole program; its exit code: 0 after the boards (or a stop), 1 after a start-up or
// file error, 2 for a refused command line.
int RunAutoPlayer(int argc, char* argv[]);

}  // namespace quorvel::autoplayer
