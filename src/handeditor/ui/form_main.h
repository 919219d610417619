// The hand editor's window: the top bar with its slot and status labels and the Arrange,
// OK and Cancel buttons; the board number, dealer and vulnerability; the deck and the four
// hand rows holding the 52 card pictures; the text diagram of a complete board; and the
// File, Deal, Board and Help menus over the 32-board store.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "handeditor/board_store.h"
#include "handeditor/card_layout.h"
#include "handeditor/editor_messages.h"
#include "handeditor/recent_files.h"

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace quorvel::manager {
class TDilgAbou;
}

namespace quorvel::handeditor {

class TDilgSel;
class TDilgCopy;
class TDilgDel;
class TDilgMemo;
class TDilgPrHn;
class TDilgSwap;
class TFormMain;

// One card picture; its mouse events go to the window's shared handlers.
class CardImage : public QLabel {
    Q_OBJECT
public:
    CardImage(TFormMain& form, int card, QWidget* parent);
    int card() const { return m_card; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TFormMain& m_form;
    int m_card;
};

// What the editor reads of QV.INI and its folders at start.
struct EditorSetup {
    std::string programFolder;  // with a trailing separator
    int SymbolNo = 0;
    int ScreenSizeMax = 3;
    std::string CardFaceType;
    int Language = 0;
    RecentFiles recent;
    int desktopWidth = 0, desktopHeight = 0;
};

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Reads QV.INI in the folder of `programPath` and lays the window out for the desktop.
    explicit TFormMain(const std::string& programPath, QWidget* parent = nullptr);
    // Start-up from a setup already read (tests choose the desktop size).
    TFormMain(const EditorSetup& setup, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The state of the editor.
    BoardStore Store;
    int CurrentSlot = 1;
    bool EditPending = false;
    bool StoreModified = false;
    bool DocumentOpen = false;
    std::string CurrentFileName;
    RecentFiles Recent;
    int PlacementSide = 0;  // North, South, East, West
    bool HasPendingEdit() const;

    const EditorLanguage& texts() const { return m_texts; }
    const CardTable& cards() const { return *m_table; }
    int windowMode() const { return m_geometry.mode; }
    int outputLanguage() const { return m_setup.SymbolNo; }
    const records::DealMasks& editHoldings() const { return m_arranged.deal; }

    // Board display and storing.
    void ShowCurrentBoard();
    void StoreCurrentBoard();
    void OkBtnClick();
    void CancelBtnClick();
    void ArrangeBtnClick();
    void SpinEdit1Change(int value);
    void SideBtnClick(int side);

    // Mouse handlers shared by the card pictures (positions in the window's client area).
    void CardMouseDown(int card, QPoint pointer);
    void CardMouseMove(int card, QPoint pointer);
    void CardMouseUp(int card);

    // File menu.
    void New1Click();
    void Open1Click(const std::string& recentPath = {});
    bool SaveHands();
    bool SaveHandsAs();
    void PrintHands1Click();
    void PrinterSetup1Click();
    void Exit1Click();
    bool QueryCloseEditor();
    // Deal menu.
    void DealRemainingCmdClick();
    void RotateHandsCmdClick(bool clockwise);
    void SwapHandsCmdClick();
    void ClearHandsCmdClick();
    // Board menu.
    void NextBoardCmdClick();
    void PreviousBoardCmdClick();
    void SelectBoardCmdClick();
    void CopyBoardCmdClick();
    void DeleteBoardCmdClick();
    // Comments and Help.
    void Comments1Click();
    void ManualContents1Click();
    void About1Click();

    // Reading and writing the store by the file's kind; each shows its own error box.
    FileOutcome readFile(const std::string& path);
    FileOutcome writeFile(const std::string& path);

    // Box helpers: an error (OK), a Yes/No question, a Yes/No/Cancel question.
    void errorBox(int text, const std::string& detail = {});
    bool askYesNo(int text);
    enum class Answer { Yes, No, Cancel };
    Answer askYesNoCancel(int text);

    // Controls.
    QLabel* Label1;  // status
    QLabel* Label2;  // slot
    QPushButton* ArrangeBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QSpinBox* SpinEdit1;
    QGroupBox* RadioGroup1;  // dealer
    QGroupBox* RadioGroup2;  // vulnerability
    std::array<QRadioButton*, 4> dealerItems{};
    std::array<QRadioButton*, 4> vulnerabilityItems{};
    std::array<QToolButton*, 4> SpeedBtns{};
    std::array<QLabel*, 4> countLabels{};
    std::array<QLabel*, 4> handCaptions{};
    QLabel* Label31;  // "Deck"
    std::array<QLabel*, 4> diagramNames{};
    std::array<QLabel*, 4> diagramPoints{};
    std::array<std::array<QLabel*, 4>, 4> diagramLines{};  // [hand][suit line, spades first]
    std::array<CardImage*, kCards> Images{};

    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* saveas1;
    QAction* PrintHands1;
    QAction* PrinterSetup1;
    QAction* FileDelimiter;
    std::array<QAction*, 5> EditFiles{};
    QAction* Exit1;
    QMenu* Deal1;
    QMenu* Board1;
    QAction* Comments1;
    QAction* ManualContents1;
    QAction* About1;

    TDilgSel* DilgSel;
    TDilgCopy* DilgCopy;
    TDilgDel* DilgDel;
    TDilgMemo* DilgMemo;
    manager::TDilgAbou* About = nullptr;
    TDilgPrHn* DilgPrHn;
    TDilgSwap* DilgSwap;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const EditorSetup& setup);
    void createMenus();
    void createControls();
    void placeControls();
    void loadCardPictures(const EditorSetup& setup);
    void setLanguageWords();
    void RebuildFileMenu();
    void refreshCards();
    void refreshCounts();
    void HideDiagram();
    void ShowDiagram();
    // Empties the four hands, forgets their arrangement and hides the diagram.
    void clearTable();
    void markDefaults(int number);
    void selectSide(int side);
    void doArrange();
    // Arranges and stores the window's board; false, after the error box, when a hand
    // does not hold 13 cards.
    bool storeEdited();
    // Before another board is shown: a pending edit is stored, dropped or kept as the
    // user answers; false when the window is to stay on its board.
    bool leaveCurrentBoard();
    // Before a save: the window's board stored when complete; false, after the error
    // box, when an incomplete board would be lost.
    bool storeForSaving();
    // With unsaved boards: asks whether to save them first; false when the command is
    // to stop (cancelled, or the save did not happen).
    bool offerToSave();
    int selectedDealer() const;
    int selectedVulnerability() const;
    void setCaption();

    EditorGeometry m_geometry;
    EditorLanguage m_texts;
    EditorSetup m_setup;
    std::unique_ptr<CardTable> m_table;
    ArrangedHands m_arranged;
    QWidget* m_client = nullptr;
    QButtonGroup* m_dealerGroup = nullptr;
    QButtonGroup* m_vulnerabilityGroup = nullptr;
    bool m_closedOnce = false;
    bool m_showing = false;  // controls set by the program, not the user
    // Dragging.
    int m_dragCard = -1;
    QPoint m_grab;       // the pointer inside the picture
    QPoint m_start;      // the picture's place when the drag began
    std::string m_dialogFolder;  // where the file dialogs open
};

}  // namespace quorvel::handeditor
