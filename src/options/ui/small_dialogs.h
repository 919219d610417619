// The small dialogs of the main window: Set Contract, the board choices of Select Board and
// View Closed Room Play, the alert explanation, This Session and the About box.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::table {
class TImage;
class TPanel;
}  // namespace quorvel::table

namespace quorvel::options {

class TRadioGroup;

class TDilgCont : public QDialog {
    Q_OBJECT
public:
    explicit TDilgCont(QWidget* parent);

    TRadioGroup* LevelRadioGroup;
    TRadioGroup* SuitRadioGroup;
    TRadioGroup* DeclarerRadioGroup;
    QCheckBox* DblCheckBox;
    QCheckBox* RDblCheckBox;
    QCheckBox* PassOutCheckBox;
    QPushButton* BitBtn1;

    void FormShow();
    void BitBtn1Click();
    // Writes the contract and declarer chosen into the game state.
    void applyChoice();

private:
    void boxRule();
};

// Select Board (TDilgSbrd) or, with `closedRoom`, View Closed Room Play (TDilgScrm).
class TDilgSbrd : public QDialog {
    Q_OBJECT
public:
    TDilgSbrd(QWidget* parent, bool closedRoom);

    std::array<QRadioButton*, 32> Boards{};  // RadioButton1 .. RadioButton32
    QPushButton* BitBtn1;

    void FormShow();
    void BitBtn1Click();

private:
    bool m_closedRoom;
};

class TDilgAlt : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAlt(QWidget* parent);

    table::TPanel* BidPanel1;
    table::TImage* Bid;
    std::array<QLabel*, 4> Lines{};  // Label1 .. Label4
    QPushButton* BitBtn1;

    // The picture of the alerted call and its four explanation lines.
    void fill(const QPixmap& call, const std::array<std::string, 4>& lines);
    void FormShow();
};

class TDilgAbou : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAbou(QWidget* parent);

    QLabel* Label1;
    QLabel* Label2;
};

}  // namespace quorvel::options
