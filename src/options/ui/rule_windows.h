// The Next Bidding Rules window (TFormNbid) and the Debug Information window (TFormdebg):
// text windows that the game control writes into before each call and after each choice of
// the engine, created at start-up and hidden when closed.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorvel::options {

class TFormNbid : public QWidget {
    Q_OBJECT
public:
    explicit TFormNbid(QWidget* mainWindow);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* CloseBtn;
    QPushButton* BitBtn1;  // Help

    // 0 empties the memo; any other mode appends the listing of the next call.
    void RuleListing(int mode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWidth();
};

class TFormdebg : public QWidget {
    Q_OBJECT
public:
    explicit TFormdebg(QWidget* mainWindow);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // Clear
    QPushButton* BitBtn3;  // Close

    // 0 empties the memo; 1 dumps after a call, 2 after a card: the dump goes to
    // debuginf.txt, whose lines are appended here.
    void DebugDump(int mode);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace quorvel::options
