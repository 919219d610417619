// The convention-card viewer (TFormConv) and the summary viewer (TFormSumm) of the systems
// in play. The main program and the bidding-system manager both carry them; what differs
// between the two is given by a ViewerContext: the systems, the screen class and fixed
// font, the error sound, the signal options of the card's leads-and-signals area, and the
// blank line after each chapter heading of a printed summary.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "options/convention_card_fields.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace quorvel::state {
struct LeadAndCountSignals;
}

namespace quorvel::options {

struct ViewerContext {
    std::filesystem::path bidsys;
    std::array<std::string, 2> codes;   // NS, EW system codes
    std::array<std::string, 2> titles;  // their long titles
    int screenClass = 0;
    std::string fixedFont = "Courier New";
    std::array<std::string, 2> pairWords{"NS", "EW"};
    std::string productName = "Quorvel";
    // Plays the error sound before an error box (nothing in the manager).
    std::function<void()> errorSound;
    // The signal options of a side for the leads-and-signals area; none in the manager,
    // where the area keeps its design state.
    std::function<const state::LeadAndCountSignals*(int side)> signalOptions;
    // The main program's printed summary has a blank line after each chapter heading.
    bool blankLineAfterHeading = true;
};

// Where the printed pages go (tests and the manager choose a PDF file); null asks the user.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setViewerPrinterChooser(PrinterChooser chooser);

class TFormConv : public QWidget {
    Q_OBJECT
public:
    TFormConv(QWidget* parent, std::function<ViewerContext()> context);

    QPushButton* NsBtn;
    QPushButton* EwBtn;
    QPushButton* LeftBtn;
    QPushButton* RightBtn;
    QPushButton* BitBtn1;  // Print
    QPushButton* CloseBtn;
    QScrollArea* ScrollBox1;  // right page
    QScrollArea* ScrollBox2;  // left page

    void LoadConventionCard(const std::string& code);
    void ShowSignalBoxes(int side);
    void NsBtnClick();
    void EwBtnClick();
    void LeftBtnClick();
    void RightBtnClick();
    // Prints both pages, two halves on each sheet; false when cancelled.
    bool BitBtn1Click();
    // Where one half of a page goes on a sheet `pageWidth` printer pixels wide: the card's
    // 698-unit width scaled to the sheet; half 0 at the top, half 1 below it.
    static QRect printedHalf(int pageWidth, int half);

    // A field of the card by its name ("LB1", "CK4", "OP05", "Sxxx2").
    QLabel* field(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSide(int side);
    QWidget* buildPage(int firstLine, int lastLine, bool signalArea);
    QWidget* buildSignalArea(QWidget* page);

    std::function<ViewerContext()> m_contextOf;
    ViewerContext m_context;
    int m_side = 0;
};

class TFormSumm : public QWidget {
    Q_OBJECT
public:
    TFormSumm(QWidget* parent, std::function<ViewerContext()> context);

    QPushButton* NsBtn;
    QPushButton* EwBtn;
    QPushButton* SmallBtn;
    QPushButton* MediumBtn;
    QPushButton* LargeBtn;
    QPushButton* BitBtn1;  // Print
    QPushButton* BitBtn3;  // Close
    QComboBox* ComboBox1;  // NS chapters
    QComboBox* ComboBox2;  // EW chapters
    QPlainTextEdit* Memo1;

    void LoadSummaryPage(int index, const std::string& code);
    // Prints the whole summary of one system; false when cancelled or a chapter is missing.
    bool PrintSummary(const std::string& code, const std::string& title);
    void NsBtnClick();
    void EwBtnClick();
    void setFontSize(int size);  // 0 small, 1 medium, 2 large

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth();
    void showSide(int side);
    bool fillList(QComboBox* list, int side);

    std::function<ViewerContext()> m_contextOf;
    ViewerContext m_context;
    int m_side = 0;
};

// The context of the main program: its systems, screen class, fonts, sound and signals.
ViewerContext mainProgramViewerContext();

}  // namespace quorvel::options
