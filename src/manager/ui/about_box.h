// The About box and the restart notice. The bidding-system manager, the hand editor, the
// user system generator and the settings program build in the same two dialogs; each
// program fills in its own title, version, texts, message font and notice flag. Both
// dialogs are created at program start and read their texts each time they are shown, so
// a program that changes its language while running shows the new texts.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quorvel::manager {

// Title and version of each program that carries the About box.
struct ProgramIdentity {
    const char* title;
    const char* version;
};
inline constexpr ProgramIdentity kSykIdentity{"Bidding System Manager", "8.00"};
inline constexpr ProgramIdentity kTavikIdentity{"Hand Editor", "7.00"};
inline constexpr ProgramIdentity kRimoIdentity{"User System Generator", "8.00"};
inline constexpr ProgramIdentity kSorelIdentity{"Environment Settings", "6.00"};

struct AboutTexts {
    ProgramIdentity program = kSykIdentity;
    std::array<QString, 4> lines;  // the first four entries of the program's message table
    QFont messageFont;
};

class TDilgAbou : public QDialog {
    Q_OBJECT
public:
    explicit TDilgAbou(QWidget* parent = nullptr);

    AboutTexts texts;  // read by FormShow

    QLabel* Image1;
    std::array<QLabel*, 6> labels{};  // Label1 .. Label6
    QPushButton* BitBtn1;             // OK

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

struct NoticeTexts {
    QString text;       // "New choices take effect after you restart Quorvel."
    QString checkText;  // "Show this message each time."
    QFont messageFont;
};

// The restart notice. OK with the box unticked sets the program's notice flag to 0;
// closing the notice by its window leaves the flag as it was. The box starts ticked and
// keeps its state for the rest of the run.
class TDilgInfo : public QDialog {
    Q_OBJECT
public:
    // `noticeFlag` is the program's flag (`ShowInfoBid`, `ShowInfoSorel`); it must outlive
    // the dialog.
    TDilgInfo(int& noticeFlag, QWidget* parent = nullptr);

    NoticeTexts texts;  // read by FormShow

    QLabel* Label1;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;  // OK

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int& m_flag;
};

}  // namespace quorvel::manager
