// TFormInfo, the Bidding Information window: one row per call of the auction with what the
// engine inferred about the caller, and the explanations of alerted calls below. The rows
// are kept by the table display; the window shows them and follows every change.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace quorvel::options {

class TFormInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget* mainWindow);

    QLabel* Label1;
    QTableWidget* Grid1;
    QPlainTextEdit* Memo1;
    QPushButton* CloseBtn;
    QPushButton* BitBtn1;  // Help
    QPushButton* BitBtn2;  // Manual Settings...

    // Copies the rows and the memo from the table display, keeping the last written row in
    // view.
    void refresh();
    void BitBtn2Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
    int visibleRows() const;

    int m_width = 617;  // the window's width: its design, or its columns' when wider
    bool m_refreshing = false;  // the scroll bar follows the table, not the user
};

// Opens the manual-setting dialog of the seat to call: the one-seat dialog when
// BidInfoSimpleDialog is set, else the four-seat one.
void OpenManualBiddingInfo(QWidget* parent);

}  // namespace quorvel::options
