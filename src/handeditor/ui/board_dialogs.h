// The hand editor's dialogs: the slot lists of Select, Copy and Delete Board, Swap Hands,
// the comment lines, and the choice of boards for Print Hands. Each is created with the
// window, shown modally and keeps its result until it is shown again.
#pragma once

#include <QDialog>
#include <array>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::handeditor {

class TFormMain;

// A radio group of the 32 slots in two columns: "No. n" for a used slot, "... new" for an
// empty one.
class SlotList {
public:
    SlotList(QWidget* parent, const QString& title);
    QGroupBox* box;
    std::array<QRadioButton*, 32> items{};
    void rebuild(const TFormMain& form);
    void select(int slot);
    int selected() const;  // 0 when none

private:
    QButtonGroup* m_group;
};

// A dialog of one slot list with OK and Cancel; it opens on the current slot.
class SlotDialog : public QDialog {
    Q_OBJECT
public:
    SlotList list;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    int result = 0;  // the slot chosen, 0 none
    void FormShow();
    virtual void OkBtnClick() = 0;

protected:
    SlotDialog(TFormMain& form, const char* name, const char* title);
    void showEvent(QShowEvent* event) override;
    TFormMain& m_form;
};

class TDilgSel : public SlotDialog {
    Q_OBJECT
public:
    explicit TDilgSel(TFormMain& form);
    bool storeFirst = false;  // the pending board is to be stored first
    void OkBtnClick() override;
};

class TDilgCopy : public QDialog {
    Q_OBJECT
public:
    explicit TDilgCopy(TFormMain& form);
    SlotList source;
    SlotList destination;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    int sourceSlot = 0, destinationSlot = 0;  // 0 none
    void FormShow();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFormMain& m_form;
};

class TDilgDel : public SlotDialog {
    Q_OBJECT
public:
    explicit TDilgDel(TFormMain& form);
    void OkBtnClick() override;
};

// The six pairs of hands; the choice stays from one use to the next.
class TDilgSwap : public QDialog {
    Q_OBJECT
public:
    explicit TDilgSwap(TFormMain& form);
    std::array<QRadioButton*, 6> items{};
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    // The pair chosen by OK; {-1, -1} after Cancel or any other close.
    std::pair<int, int> result{-1, -1};
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

class TDilgMemo : public QDialog {
    Q_OBJECT
public:
    explicit TDilgMemo(TFormMain& form);
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    bool modified = false;
    void FormShow();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    TFormMain& m_form;
};

class TDilgPrHn : public QDialog {
    Q_OBJECT
public:
    explicit TDilgPrHn(TFormMain& form);
    std::array<QCheckBox*, 32> CheckBoxes{};
    QCheckBox* CheckBox34;  // "Print C&omments"
    QPushButton* BitBtn3;   // "&Clear"
    QPushButton* BitBtn4;   // "Select &All"
    QPushButton* BitBtn2;   // "Cancel"
    QPushButton* BitBtn5;   // "&Print..."
    void FormShow();
    void BitBtn5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFormMain& m_form;
};

}  // namespace quorvel::handeditor
