// TDilgSess, the This Session dialog of the Records menu: what the session is (its kind,
// team scoring, number of boards and where its deals came from) and its comment lines,
// which the user edits here and the hand and hand-record files take when saved.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorvel::records {

class TDilgSess : public QDialog {
    Q_OBJECT
public:
    explicit TDilgSess(QWidget* parent = nullptr);

    QLabel *TypeLabel, *ScoringLabel, *BdLabel, *Label3, *Label5, *Label4, *Label9, *Label1;
    QPlainTextEdit* Memo1;
    QPushButton *BitBtn3, *BitBtn1, *BitBtn2;  // Guide, OK, Cancel

    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// "Random Number Seed: " and the seed right-aligned in 10 characters; " 8  Boards".
QString seedText(std::uint32_t seed);
QString boardCountText(int boards);

// The comment lines the memo's text gives: its first 400 lines, up to the last that is
// not empty.
std::vector<std::string> commentLinesOfMemo(const QString& text);

}  // namespace quorvel::records
