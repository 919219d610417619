/*
 * Builds the shared score-sheet window: a fixed-pitch, read-only table sized from the sheet's
 * column widths, with caption labels placed above it and total labels below it. The constructor
 * lays out the title, bevel, buttons and grid, then FormCreate sizes grid and window. resizeEvent
 * and showEvent route to FormResize and FormShow, which refit the grid, move the total lines and
 * place the window beside the main window. Derived sheets fill cells through setCells, set
 * highlights that the cell delegate reads at paint time, and supply the text that Save and Print
 * write.
 */
#include "scoring/ui/score_sheet_form.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <numeric>

#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "state/config.h"
#include "state/screen_class.h"

namespace quorvel::scoring {

namespace {

// Layout in pixels: the grid starts 112 below the form top, rows are 17 high, and each total line
// below the grid takes 18.
constexpr int kMargin = 8;
constexpr int kGridTop = 112;
constexpr int kRowHeight = 17;
constexpr int kLabelHeight = 18;
constexpr int kBevelWidth = 380;
const QColor kTeal(0, 128, 128);

// Cells painted as the sheets want them: never a selection highlight; the own row of the
// traveling sheet or the user's place on the ranking sheet in teal with white text; the
// ranking sheet's fixed column in the button face colour.
class SheetCellDelegate : public QStyledItemDelegate {
public:
    explicit SheetCellDelegate(TScoreSheetForm* form) : QStyledItemDelegate(form), m_form(form) {}

    // A row matches when it equals highlightedRow, whose default of -1 matches none, or when row
    // and column equal the highlighted cell. Columns before m_fixedColumns use the Button colour,
    // and text is drawn 2 pixels in from the cell's top left.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto cell = m_form->highlightedCell();
        const bool highlighted =
            index.row() == m_form->highlightedRow() ||
            (cell && cell->first == index.row() && cell->second == index.column());
        QColor background = option.palette.color(QPalette::Base);
        if (index.column() < m_fixedColumns) background = option.palette.color(QPalette::Button);
        painter->fillRect(option.rect, highlighted ? kTeal : background);
        painter->setPen(highlighted ? QColor(Qt::white) : kTeal);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
    }

    int m_fixedColumns = 0;

private:
    TScoreSheetForm* m_form;
};

}  // namespace

// Decodes the bytes as Windows-1252 into a UTF-8 std::string, then into a QString.
QString sheetQString(const std::string& text) {
    return QString::fromStdString(platform::decodeText(text, platform::Codepage::Windows1252));
}

TScoreSheetForm::TScoreSheetForm(const SheetFrame& frame, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), m_frame(frame), m_main(mainWindow) {
    setObjectName(frame.name);
    setWindowTitle(frame.caption);

    Label1 = addLabel("Label1", "", {kMargin, 6});
    QFont title = Label1->font();
    title.setPixelSize(18);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setStyleSheet("color: navy");
    ModeLabel = addLabel("ModeLabel", "", {kMargin, 32});
    TopBevel = new QFrame(this);
    TopBevel->setObjectName("TopBevel");
    TopBevel->setFrameShape(QFrame::HLine);
    TopBevel->setFrameShadow(QFrame::Sunken);
    TopBevel->setGeometry(kMargin, 52, kBevelWidth, 2);

    // Buttons sit at lefts 212, 272 and 332, each 56 wide, so the last ends at 388, the right end
    // of the bevel (8 + 380).
    auto button = [this](const char* name, const QString& text, const QString& hint, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setGeometry(left, 8, 56, 26);
        return b;
    };
    FileButton =
        button("FileButton", tr("Save..."), tr("Save to file"), kMargin + kBevelWidth - 176);
    PrintButton = button("PrintButton", tr("Print..."), tr("Print"), kMargin + kBevelWidth - 116);
    CloseButton = button("CloseButton", tr("&Close"), QString(), kMargin + kBevelWidth - 56);
    connect(FileButton, &QPushButton::clicked, this, &TScoreSheetForm::FileButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TScoreSheetForm::PrintButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TScoreSheetForm::CloseButtonClick);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through the Close button's click, so it ends in CloseButtonClick like a mouse
    // click.
    connect(escape, &QShortcut::activated, CloseButton, &QPushButton::click);

    ScoreGrid1 = new QTableWidget(frame.rows, static_cast<int>(frame.widths.size()), this);
    ScoreGrid1->setObjectName("ScoreGrid1");
    ScoreGrid1->horizontalHeader()->hide();
    ScoreGrid1->verticalHeader()->hide();
    ScoreGrid1->verticalHeader()->setMinimumSectionSize(1);
    ScoreGrid1->horizontalHeader()->setMinimumSectionSize(0);
    ScoreGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScoreGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScoreGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScoreGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ScoreGrid1->setFont(platform::makeFont("Courier New", 15, true));
    auto* delegate = new SheetCellDelegate(this);
    delegate->m_fixedColumns = frame.firstColumn;
    ScoreGrid1->setItemDelegate(delegate);
    connect(ScoreGrid1, &QTableWidget::cellClicked, this, &TScoreSheetForm::ScoreGrid1Click);
    // FormCreate runs last, because gridWidth needs ScoreGrid1 and its scroll bar to exist.
    FormCreate();
}

QLabel* TScoreSheetForm::addLabel(const char* name, const QString& text, QPoint pos) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->move(pos);
    label->adjustSize();
    return label;
}

int TScoreSheetForm::captionTop(int line) const {
    return gridTop() - 17 * (3 - line);
}

// With the private widths (49, 24, 1, ...): " Vul." at 11, "Bd."/"No." at 11 + 49 + 1 = 61, and
// the result is 61 + 24 + 1 + 1 = 87.
int TScoreSheetForm::placeBoardCaptions() {
    const auto& w = m_frame.widths;
    const int vul = gridLeft() + 3;
    addLabel("VulLabel", " Vul.", {vul, captionTop(2)});
    const int board = vul + w[0] + 1;
    addLabel("BoardLabel1", "Bd.", {board, captionTop(1)});
    addLabel("BoardLabel2", "No.", {board, captionTop(2)});
    return board + w[1] + w[2] + 1;
}

// Traced with contractColumn 3 of the private widths (54, 14, 24, 24, 54, 1) and conLeft 87: By
// 139, M 158, D 183, Score 206, returning 206 + 54 + 1 + 3 = 264. `side` may be null.
int TScoreSheetForm::placeResultCaptions(int conLeft, int contractColumn, QLabel* side) {
    auto w = [this, contractColumn](int k) {
        return m_frame.widths[static_cast<std::size_t>(contractColumn + k)];
    };
    addLabel("ConLabel1", "  Con-", {conLeft, captionTop(1)});
    addLabel("ConLabel2", "  tract", {conLeft, captionTop(2)});
    const int by = conLeft + w(0) - 2;
    addLabel("ByLabel", "By", {by, captionTop(2)});
    const int made = by + w(1) + 5;
    addLabel("MadeLabel", "  M", {made, captionTop(2)});
    const int down = made + w(2) + 1;
    addLabel("DownLabel", "  D", {down, captionTop(2)});
    const int score = down + w(3) - 1;
    addLabel("ScoreLabel", "  Score", {score, captionTop(1)});
    if (side != nullptr) side->move(score, captionTop(2));
    return score + w(4) + w(5) + 3;
}

int TScoreSheetForm::gridLeft() const {
    return kMargin;
}

int TScoreSheetForm::gridTop() const {
    return kGridTop;
}

// Adds the widths of all earlier columns to gridLeft + 1; column 2 of the private sheet is 9 + 49
// + 24 = 82.
int TScoreSheetForm::columnLeft(int column) const {
    int left = gridLeft() + 1;
    for (int c = 0; c < column; ++c) left += m_frame.widths[static_cast<std::size_t>(c)];
    return left;
}

// For the first private sheet: 334 of widths plus 11 extra, plus the vertical scroll bar's hinted
// width, which is always shown.
int TScoreSheetForm::gridWidth() const {
    const int columns = std::accumulate(m_frame.widths.begin(), m_frame.widths.end(), 0);
    return columns + m_frame.extra + ScoreGrid1->verticalScrollBar()->sizeHint().width();
}

// Column widths, grid size, client size, and no cell selected at first.
void TScoreSheetForm::FormCreate() {
    ScoreGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (std::size_t c = 0; c < m_frame.widths.size(); ++c) {
        ScoreGrid1->setColumnWidth(static_cast<int>(c), m_frame.widths[c]);
    }
    // A frame with 160 rows is taken as the ranking sheet: its grid starts 15 × 17 + 14 = 269
    // high, others 16 × 17 + 17 = 289. This uses the frame's linesBelow, not linesBelowNow, since
    // derived parts are not built yet.
    const bool ranking = m_frame.rows == 160;
    m_gridHeight = ranking ? 15 * kRowHeight + 14 : 16 * kRowHeight + 17;
    ScoreGrid1->setGeometry(gridLeft(), gridTop(), gridWidth(), m_gridHeight);
    resize(std::max(gridWidth(), kBevelWidth) + 2 * kMargin,
           gridTop() + m_gridHeight + m_frame.linesBelow * kLabelHeight + 7);
    // Setting the current cell to (-1, -1) leaves no cell current.
    if (m_frame.parkSelection) ScoreGrid1->setCurrentCell(-1, -1);
}

void TScoreSheetForm::setTotalLabels(std::vector<std::vector<QLabel*>> lines) {
    m_totalLines = std::move(lines);
    placeTotals();
}

void TScoreSheetForm::placeTotals() {
    // geometry().bottom() is the last pixel row of the grid, so the first total line starts two
    // pixels below its edge.
    int top = ScoreGrid1->geometry().bottom() + 1 + 2;
    for (const std::vector<QLabel*>& line : m_totalLines) {
        for (QLabel* label : line) label->move(label->x(), top);
        top += kLabelHeight;
    }
}

// The width follows the grid; the grid takes the height that the window leaves it, but
// never less than its minimum, which sets the window's height back.
void TScoreSheetForm::FormResize() {
    // resize() inside this method raises resizeEvent again; the flag stops that nested call.
    // Example: window height 200, two lines below (36), so 200 − 112 − 36 − 7 = 45; that is under
    // a minimum of 50, so the grid takes 50 and the window becomes 205 high.
    if (m_resizing) return;
    m_resizing = true;
    const int below = linesBelowNow() * kLabelHeight;
    int height = this->height() - gridTop() - below - 7;
    const int width = std::max(gridWidth(), kBevelWidth) + 2 * kMargin;
    if (height < m_frame.minGridHeight) {
        height = m_frame.minGridHeight;
        resize(width, gridTop() + height + below + 7);
    } else if (this->width() != width) {
        resize(width, this->height());
    }
    m_gridHeight = height;
    ScoreGrid1->setGeometry(gridLeft(), gridTop(), gridWidth(), m_gridHeight);
    placeTotals();
    m_resizing = false;
}

void TScoreSheetForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TScoreSheetForm::FormShow() {
    // The offset is relative to the main window's frame top-left; screen class 0 takes
    // offsetSmall, any other class offsetLarge.
    if (m_frame.placed && m_main != nullptr) {
        const QPoint offset =
            state::Screen.ScreenClass == 0 ? m_frame.offsetSmall : m_frame.offsetLarge;
        move(m_main->frameGeometry().topLeft() + offset);
    }
    if (m_frame.refitOnShow) FormResize();
}

void TScoreSheetForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Scrolls horizontally back to 0, then brings the current row's cell in firstColumn into view.
void TScoreSheetForm::ScoreGrid1Click() {
    ScoreGrid1->horizontalScrollBar()->setValue(0);
    ScoreGrid1->scrollToItem(ScoreGrid1->item(ScoreGrid1->currentRow(), m_frame.firstColumn));
}

void TScoreSheetForm::CloseButtonClick() {
    close();
}

void TScoreSheetForm::FileButtonClick() {
    saveSheetText(sheetText(), this);
}

void TScoreSheetForm::PrintButtonClick() {
    printSheetText(sheetText(), this);
}

void TScoreSheetForm::setCells(const SheetGrid& grid) {
    for (int r = 0; r < ScoreGrid1->rowCount(); ++r) {
        for (int c = 0; c < ScoreGrid1->columnCount(); ++c) {
            // at() throws std::out_of_range when the grid has fewer rows or columns than the
            // table.
            const std::string& text =
                grid.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c));
            QTableWidgetItem* item = ScoreGrid1->item(r, c);
            // Items are created on first fill and reused on later fills.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                ScoreGrid1->setItem(r, c, item);
            }
            item->setText(sheetQString(text));
        }
    }
    ScoreGrid1->viewport()->update();
}

std::string TScoreSheetForm::cellText(int row, int column) const {
    const QTableWidgetItem* item = ScoreGrid1->item(row, column);
    // An absent item reads as an empty string; the text comes back as UTF-8.
    return item != nullptr ? item->text().toStdString() : std::string();
}

void TScoreSheetForm::showSheet() {
    // Qt hides a visible widget when its window flags change, which is why show() follows.
    // Clearing the minimized bit brings back a minimized sheet.
    setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

}  // namespace quorvel::scoring
