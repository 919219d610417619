/*
 * Shows the table display's per-call rows and alert memo in a tool window. refresh() copies them
 * from table::Display, skipping display row 0, so grid row r holds display row r + 1. Showing and
 * resizing publish how many whole rows fit. The user's vertical scroll is stored as the 1-based
 * InfoGridTopRow, and refresh() scrolls back to it with m_refreshing set so that this move is not
 * stored again. The width is not the user's: resizeEvent pins it to m_width, which fitColumns()
 * widens to fit the columns. Manual Settings opens one of two modal dialogs, chosen by
 * configuration.
 */
#include "options/ui/bidding_info_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "options/ui/bidding_info_dialogs.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_placement.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "table/display_state.h"

namespace quorvel::options {

namespace {

// The least window width; fitColumns() only raises m_width above it.
constexpr int kDesignWidth = 617;
constexpr int kMinHeight = 250;
constexpr int kMargin = 8;

// The selection is never highlighted: a selected cell is drawn like the others.
class PlainCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the focus state as well drops the focus frame of the clicked cell.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

}  // namespace

TFormInfo::TFormInfo(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("TFormInfo");
    setWindowTitle(tr("Bidding Information"));
    Label1 = new QLabel(tr("Bidding Information"), this);
    Label1->setObjectName("Label1");
    Label1->setFont(platform::makeFont("Verdana", 19, true));
    Label1->setStyleSheet("color: purple");
    Label1->move(6, 6);
    Label1->adjustSize();
    // One row fewer than the display keeps, since display row 0 is not shown.
    Grid1 = new QTableWidget(table::kInfoGridRows - 1, table::kInfoGridColumns, this);
    Grid1->setObjectName("Grid1");
    Grid1->setFont(platform::makeFont("Courier New", 13, true));
    Grid1->setStyleSheet("QTableWidget { color: teal; } QTableWidget::item { padding: 0px; }");
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(17);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setItemDelegate(new PlainCellDelegate(Grid1));
    static const int widths[] = {17, 36, 29, 77, 29, 77, 66, 66, 66, 66, 51};
    static const char* const headings[] = {"", "Call", "A/F", "    HCP", "DP", "    Total",
                                           "Club", "Diamond", "Heart", "Spade", "Ace"};
    for (int c = 0; c < table::kInfoGridColumns; ++c) {
        Grid1->setColumnWidth(c, widths[c]);
        Grid1->setHorizontalHeaderItem(c, new QTableWidgetItem(headings[c]));
    }
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    // The seat column is narrower than the style's least section, which would push the
    // last column out of sight.
    Grid1->horizontalHeader()->setMinimumSectionSize(8);
    Grid1->setGeometry(kMargin, 43, 603, 240);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(platform::makeFont("Courier New", 13, true));
    Memo1->setStyleSheet("color: red");
    Memo1->setToolTip(tr("Alert Message"));
    BitBtn2 = new QPushButton(tr("&Manual Settings..."), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(245, 5, 165, 29);
    CloseBtn = new QPushButton(tr("&Close"), this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setGeometry(425, 5, 89, 29);
    CloseBtn->setShortcut(Qt::Key_Escape);
    BitBtn1 = new QPushButton(tr("&Help"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(521, 5, 89, 29);
    // Decided once: the development option is read at start-up.
    BitBtn2->setVisible(state::Config.BidInfoManualSetting != 0);
    // Close only hides, so the same window is shown again later.
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this,
            [] { platform::openHelp(state::Texts.HelpFilePath, "::/qv0090.html"); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormInfo::BitBtn2Click);
    connect(Grid1, &QTableWidget::cellClicked, this,
            [this] { Grid1->horizontalScrollBar()->setValue(0); });
    // Where the user scrolls to is where the next call's row is kept in view from.
    connect(Grid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The bar counts from 0 and InfoGridTopRow from 1, so value 0 stores row 1.
        if (!m_refreshing) table::Display.InfoGridTopRow = value + 1;
    });
    fitColumns();
    resize(m_width, 393);
    platform::placeWhenShown(this, mainWindow);
    refresh();
}

void TFormInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = std::max(height(), kMinHeight);
    // A changed width or a height under kMinHeight is undone by a new resize, whose own event does
    // the layout.
    if (width() != m_width || height() != h) {
        resize(m_width, h);
        return;
    }
    const int gridTop = Grid1->y();
    // Example: at height 393 with the grid at 43, the grid is 4*393/5 - 43 - 8 = 263 high, and the
    // memo starts at 314 and is 78 - 8 = 70 high.
    Grid1->setGeometry(kMargin, gridTop, m_width - 2 * kMargin, 4 * h / 5 - gridTop - kMargin);
    Memo1->setGeometry(6, 4 * h / 5, m_width - 2 * kMargin, h / 5 - kMargin);
    table::Display.InfoGridVisibleRows = visibleRows();
}

// The last call's row may have been written while the window did not exist, or was hidden
// at another size: it is brought into view.
void TFormInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    table::Display.InfoGridVisibleRows = visibleRows();
    table::ScrollInfoGridToRow(table::Display.InfoGridLastRow);
    refresh();
}

// The rows shown whole between the headings and the grid's lower edge.
int TFormInfo::visibleRows() const {
    // Example: a grid 263 high with a frame of 1 and a 20-pixel header leaves 241, or 14 rows of
    // 17; the result is at least 1 even for a grid shorter than a row.
    const int rows =
        Grid1->height() - 2 * Grid1->frameWidth() - Grid1->horizontalHeader()->sizeHint().height();
    return std::max(rows / std::max(Grid1->rowHeight(0), 1), 1);
}

// Columns as wide as their headings and texts, and the window as wide as its columns.
void TFormInfo::fitColumns() {
    platform::widenColumnsToText(Grid1);
    int columns = 0;
    for (int c = 0; c < Grid1->columnCount(); ++c) columns += Grid1->columnWidth(c);
    // The vertical bar's width is reserved whether or not it shows, so when rows overflow the bar
    // does not cover the last column.
    const int grid = columns + 2 * Grid1->frameWidth() +
                     Grid1->verticalScrollBar()->sizeHint().width();
    // Example: columns totalling 650, a frame of 1 and a 15-pixel bar give a 667 grid and a 683
    // window, wider than 617.
    const int wanted = std::max(kDesignWidth, grid + 2 * kMargin);
    // Returning on an unchanged width lets every refresh() call this without resizing.
    if (wanted == m_width) return;
    m_width = wanted;
    resize(m_width, height());
}

void TFormInfo::refresh() {
    const auto& display = table::Display;
    for (int row = 1; row < table::kInfoGridRows; ++row) {
        for (int c = 0; c < table::kInfoGridColumns; ++c) {
            const QString text = QString::fromStdString(display.InfoGrid[row][c]);
            QTableWidgetItem* item = Grid1->item(row - 1, c);
            // Items are made only for cells with text; a cell given an item keeps it and later
            // takes an empty text.
            if (!item) {
                if (text.isEmpty()) continue;
                item = new QTableWidgetItem;
                Grid1->setItem(row - 1, c, item);
            }
            if (item->text() != text) item->setText(text);
        }
    }
    QStringList memo;
    for (int i = 0; i < display.InfoMemoCount; ++i) memo << QString::fromStdString(display.InfoMemo[i]);
    if (Memo1->toPlainText() != memo.join('\n')) Memo1->setPlainText(memo.join('\n'));
    fitColumns();
    // A top row of 0 or less is taken as the first row.
    const int top = std::max(display.InfoGridTopRow, 1) - 1;
    m_refreshing = true;
    Grid1->verticalScrollBar()->setValue(top);
    m_refreshing = false;
}

void TFormInfo::BitBtn2Click() {
    state::Glob.TableManagerExplanation.clear();
    OpenManualBiddingInfo(this);
}

void OpenManualBiddingInfo(QWidget* parent) {
    // Either dialog is modal and destroyed when exec() returns.
    if (state::Config.BidInfoSimpleDialog != 0) {
        TDilgBin2 dialog(parent);
        dialog.exec();
    } else {
        TDilgBinf dialog(parent);
        dialog.exec();
    }
}

}  // namespace quorvel::options
