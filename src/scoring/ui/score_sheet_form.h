// The frame every score sheet shares: one fixed-pitch text grid with caption labels above
// it and total lines below, and the Save to file, Print and Close buttons. The frame sizes
// the grid from the sheet's column widths, refits it when the window is resized (never
// below its minimum height), places the window beside the main window, paints cells
// without a selection highlight, and writes the sheet's text to a list file or the
// printer. Each sheet (sheet_forms.h) fills the cells and labels.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scoring/sheet_text.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quorvel::scoring {

// One member of the family.
struct SheetFrame {
    const char* name;     // TFormScP1 ...
    const char* caption;  // window caption of the form
    std::vector<int> widths;
    int extra = 0;  // pixels added to the sum of the widths
    int rows = 32;
    int linesBelow = 0;  // total lines below the grid
    int minGridHeight = 50;
    QPoint offsetSmall;  // placement beside the main window, screen class 0
    QPoint offsetLarge;  // screen classes 1-3
    bool placed = true;  // TFormScP4 has no show handler
    bool refitOnShow = true;
    bool parkSelection = true;  // no cell selected at first (not the pairs sheets)
    int firstColumn = 0;        // the ranking sheet's column 0 is fixed
};

class TScoreSheetForm : public QWidget {
    Q_OBJECT
public:
    TScoreSheetForm(const SheetFrame& frame, QWidget* mainWindow);

    QTableWidget* ScoreGrid1;
    QLabel* Label1;
    QLabel* ModeLabel;
    QFrame* TopBevel;
    QPushButton* CloseButton;
    QPushButton* FileButton;
    QPushButton* PrintButton;

    // Handlers of the family.
    void FormCreate();
    void FormResize();
    void FormShow();
    void ScoreGrid1Click();
    void CloseButtonClick();
    void FileButtonClick();
    void PrintButtonClick();

    // The cells of the grid (Windows-1252 texts), and what the cell painting highlights.
    void setCells(const SheetGrid& grid);
    void setHighlightedRow(int row) { m_highlightRow = row; }
    void setHighlightedCell(std::optional<std::pair<int, int>> cell) { m_highlightCell = cell; }
    int highlightedRow() const { return m_highlightRow; }
    std::optional<std::pair<int, int>> highlightedCell() const { return m_highlightCell; }
    // The cell text as shown (UTF-8), for checks.
    std::string cellText(int row, int column) const;

    // The showing steps: stay on top by StayAtBottom, normal state, shown.
    void showSheet();

    int gridWidth() const;

protected:
    // The text the File and Print buttons write.
    virtual SheetText sheetText() const = 0;
    // The lines below the grid that the refit counts now.
    virtual int linesBelowNow() const { return m_frame.linesBelow; }

    // A label of the form, created at `pos`.
    QLabel* addLabel(const char* name, const QString& text, QPoint pos);
    // The two-line column captions above the grid. placeBoardCaptions puts " Vul." and
    // "Bd."/"No." over columns 0 and 1 and gives the left of the first "  Con-";
    // placeResultCaptions puts "  Con-"/"  tract", "By", "  M", "  D" and "  Score" with
    // `side` beneath it over the five columns from `contractColumn`, and gives the left of
    // the result caption that follows them.
    int placeBoardCaptions();
    int placeResultCaptions(int conLeft, int contractColumn, QLabel* side);
    int captionTop(int line) const;  // line 0 the table names, 1 and 2 the column captions
    int gridLeft() const;
    int gridTop() const;
    // The left of column `column`'s cell within the form.
    int columnLeft(int column) const;
    // Total labels (in order) placed below the grid; labels on one line share a top.
    void setTotalLabels(std::vector<std::vector<QLabel*>> lines);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    SheetFrame m_frame;
    QWidget* m_main;

private:
    void placeTotals();

    std::vector<std::vector<QLabel*>> m_totalLines;
    int m_gridHeight = 0;
    int m_highlightRow = -1;
    std::optional<std::pair<int, int>> m_highlightCell;
    bool m_resizing = false;
};

// Decoding of the sheets' Windows-1252 texts for the screen.
QString sheetQString(const std::string& text);

// Writes `text` as a list file: the Save dialog chooses a new file or one to append to;
// the file is replaced whole (old contents first when appending), so a failed write
// leaves it as it was and says so.
void saveSheetText(const SheetText& text, QWidget* parent);
// Prints `text` after the print dialog: the heading, the header block and its lines, each
// after a 10-blank indent, rules struck through.
void printSheetText(const SheetText& text, QWidget* parent);

}  // namespace quorvel::scoring
