/*
 * Browses the bidding systems of NS (side 0) and EW (side 1). For each side it builds a tree of
 * call sequences from that side's table blocks in game::Glob, and it shows the rules of the picked
 * sequence in a grid. Each side keeps its own outline, nodes, items, selection and built flag, and
 * only the outline of m_side is shown. A click on an item stores the node index carried in its
 * data and calls ShowSelectedSequence(), which fills the grid through fillGrid(). fillGrid() takes
 * alert texts from m_side, so m_side is set before a sequence is shown.
 */
#include "options/ui/browser_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>

#include "game/config.h"
#include "game/messages.h"
#include "game/qvglob.h"
#include "options/ui/dialog_frame.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_placement.h"
#include "table/display_state.h"

namespace quorvel::options {

namespace {

constexpr int kMargin = 7;

class TealSelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Selected cells are drawn as unselected, with teal text in place of the highlight.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->state &= ~QStyle::State_Selected;
            option->palette.setColor(QPalette::Text, QColor(0, 128, 128));
        }
    }
};

}  // namespace

TFormBrow::TFormBrow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("TFormBrow");
    for (int side = 0; side < 2; ++side) {
        Outlines[side] = new QTreeWidget(this);
        Outlines[side]->setObjectName(side == 0 ? "Outline1" : "Outline2");
        Outlines[side]->setHeaderHidden(true);
        Outlines[side]->setUniformRowHeights(true);
        connect(Outlines[side], &QTreeWidget::itemClicked, this, [this, side](QTreeWidgetItem* item) {
            // The item's data holds the index of its node in m_nodes[side].
            m_selected[side] = item->data(0, Qt::UserRole).toInt();
            ShowSelectedSequence(side);
        });
    }
    Outlines[1]->hide();
    SeqPanel = new QLabel(this);
    SeqPanel->setObjectName("SeqPanel");
    SeqPanel->setFrameShape(QFrame::Panel);
    SeqPanel->setFrameShadow(QFrame::Sunken);
    SeqPanel->setFixedHeight(24);
    // The row count is fixed: fillGrid() clears cells but not rows.
    Grid1 = new QTableWidget(kGridRules, 14, this);
    Grid1->setObjectName("Grid1");
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(17);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setItemDelegate(new TealSelectionDelegate(Grid1));
    static const int widths[] = {31, 41, 58, 31, 49, 58, 49, 76, 76, 76, 76, 58, 58, 915};
    static const char* const headings[] = {"",     "P,V",   "HCP",   "DP",     "Total",
                                           "PT",   "A & K", "Club",  "Diamond", "Heart",
                                           "Spade", "Status", "Apply", "Alert"};
    for (int c = 0; c < 14; ++c) {
        Grid1->setColumnWidth(c, widths[c]);
        Grid1->setHorizontalHeaderItem(c, new QTableWidgetItem(headings[c]));
    }
    // Scrolling the rules updates the corner heading.
    connect(Grid1->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFormBrow::topRowChanged);
    NsBtn = new QPushButton(withOutputWords("&NS"), this);
    NsBtn->setObjectName("NsBtn");
    NsBtn->setToolTip(withOutputWords("NS Bidding System"));
    EwBtn = new QPushButton(withOutputWords("&EW"), this);
    EwBtn->setObjectName("EwBtn");
    EwBtn->setToolTip(withOutputWords("EW Bidding System"));
    for (QPushButton* b : {NsBtn, EwBtn}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    CloseBtn = new QPushButton(tr("&Close"), this);
    CloseBtn->setObjectName("CloseBtn");
    AboutBtn = new QPushButton(tr("&Help"), this);
    AboutBtn->setObjectName("AboutBtn");
    for (QPushButton* b : {NsBtn, EwBtn, CloseBtn, AboutBtn}) b->resize(80, 27);
    auto* label1 = new QLabel(tr("Bidding"), this);
    label1->setObjectName("Label1");
    label1->move(kMargin, 2);
    connect(NsBtn, &QPushButton::clicked, this, &TFormBrow::NsBtnClick);
    connect(EwBtn, &QPushButton::clicked, this, &TFormBrow::EwBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
    connect(AboutBtn, &QPushButton::clicked, this,
            [] { platform::openHelp(game::Texts.HelpFilePath, "::/qv0100.html"); });
    static const QSize sizes[] = {{625, 447}, {720, 480}, {830, 600}, {1070, 840}};
    // The start size follows the screen class, clamped so a value outside 0..3 takes the nearest
    // size.
    resize(sizes[std::clamp(table::Display.ScreenClass, 0, 3)]);
    platform::placeWhenShown(this, mainWindow);
}

void TFormBrow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A height under 360 is raised by a new resize, whose own event does the layout.
    if (height() < 360) {
        resize(width(), 360);
        return;
    }
    const int w = width();
    // The top half holds the outlines, with the buttons to their right; the bottom half holds the
    // sequence line and the grid. Example: 625 by 447 gives h = 223, outlines 517 by 192 at y 24,
    // the panel at y 223, and the grid at y 254, 185 high.
    const int h = height() / 2;
    const int closeWidth = CloseBtn->width();
    for (QTreeWidget* outline : Outlines) {
        outline->setGeometry(kMargin, 24, w - closeWidth - 4 * kMargin, h - kMargin - 24);
    }
    SeqPanel->setGeometry(kMargin, h, w - 2 * kMargin, SeqPanel->height());
    Grid1->setGeometry(kMargin, h + SeqPanel->height() + kMargin, w - 2 * kMargin,
                       h - SeqPanel->height() - 2 * kMargin);
    const int right = w - closeWidth - kMargin;
    NsBtn->move(right, 30);
    EwBtn->move(right, 62);
    AboutBtn->move(right, 100);
    // Close's lower edge is level with the outlines', at h - kMargin.
    CloseBtn->move(right, h - kMargin - CloseBtn->height());
}

void TFormBrow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const game::FontSlot& slot = game::Texts.FontSlots[0];
    // A font slot with no name keeps the grid's font.
    if (!slot.name.empty()) Grid1->setFont(platform::makeFont(slot.name, slot.height, slot.bold));
    platform::widenColumnsToText(Grid1);
    // Each show returns to NS, building its tree only when it has not been built, or has been
    // forgotten since.
    if (!m_built[0]) BuildSequenceTree(0);
    NsBtn->setChecked(true);
    Outlines[0]->show();
    Outlines[1]->hide();
    m_side = 0;
    ShowSelectedSequence(0);
}

// Forgets a side's tree so that its next use builds it again; selection 0 with no nodes is out of
// range, so ShowSelectedSequence() shows a blank panel.
void TFormBrow::forgetTree(int side) {
    m_built[side] = false;
    m_nodes[side].clear();
    m_items[side].clear();
    m_selected[side] = 0;
    Outlines[side]->clear();
}

void TFormBrow::BuildSequenceTree(int side) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const game::QVglob& g = game::Glob;
    SideTables tables;
    // A slot is kept per table, null when the block is missing, so node table indexes keep
    // pointing at the right block; at most kMaxBiddingTables are read.
    for (int n = 0; n < g.TableCounts[side] && n < game::kMaxBiddingTables; ++n) {
        const auto& block = g.TableBlocks[side][static_cast<std::size_t>(n)];
        tables.push_back(block ? block->data() : nullptr);
    }
    // The qualified name calls the namespace's free function, not this member.
    m_nodes[side] = options::BuildSequenceTree(tables, game::Config.OutputLanguage);
    QTreeWidget* outline = Outlines[side];
    outline->clear();
    auto& items = m_items[side];
    items.assign(m_nodes[side].size(), nullptr);
    // Each node's parent must come earlier in the list, since items[node.parent] must exist when
    // the child is made; a parent below 0 makes a top-level item.
    for (std::size_t i = 0; i < m_nodes[side].size(); ++i) {
        const SequenceNode& node = m_nodes[side][i];
        QTreeWidgetItem* item = node.parent < 0
                                    ? new QTreeWidgetItem(outline)
                                    : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, QString::fromStdString(node.text));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        items[i] = item;
    }
    if (!items.empty()) {
        items[0]->setExpanded(true);
        outline->setCurrentItem(items[0]);
    }
    // An empty tree selects -1, shown as a blank panel.
    m_selected[side] = items.empty() ? -1 : 0;
    m_built[side] = true;
    QApplication::restoreOverrideCursor();
}

void TFormBrow::ShowSelectedSequence(int side) {
    const game::QVglob& g = game::Glob;
    setWindowTitle(QString::fromStdString(g.SystemCodes[side] + " - " + g.SystemTitles[side]));
    const int selected = m_selected[side];
    const auto& nodes = m_nodes[side];
    // With no valid selection only the panel is cleared; the grid keeps its last rules.
    if (selected < 0 || selected >= static_cast<int>(nodes.size())) {
        SeqPanel->clear();
        return;
    }
    SeqPanel->setText(QString::fromStdString(sequenceLine(nodes, selected)));
    const SequenceNode& node = nodes[static_cast<std::size_t>(selected)];
    // Rules are read only when the node has a group and its table is within the side's count and
    // loaded; otherwise fillGrid() gets a null block.
    const bool known = node.hasGroup && node.table < g.TableCounts[side] &&
                       g.TableBlocks[side][static_cast<std::size_t>(node.table)];
    fillGrid(known ? g.TableBlocks[side][static_cast<std::size_t>(node.table)]->data() : nullptr,
             node.offset);
}

void TFormBrow::fillGrid(const std::uint8_t* block, int offset) {
    const std::vector<RuleRow> rows =
        FormatRuleRows(block, offset, &game::Glob.AlertTexts[m_side], game::Config.OutputLanguage);
    Grid1->clearContents();
    for (std::size_t j = 0; j < rows.size(); ++j) {
        for (int c = 0; c < 14; ++c) {
            Grid1->setItem(static_cast<int>(j), c,
                           new QTableWidgetItem(QString::fromStdString(rows[j][static_cast<std::size_t>(c)])));
        }
    }
    platform::widenColumnsToText(Grid1);
    Grid1->scrollToTop();
    // Called directly because scrollToTop() emits no valueChanged when the view is already at the
    // top.
    topRowChanged();
}

// The corner shows the call of a long run of rules while its first row is scrolled away.
void TFormBrow::topRowChanged() {
    const int top = Grid1->rowAt(0);
    QString call;
    // Two spaces in the first column mark a row that continues the call above it; when such a row
    // is on top, the nearest earlier row with a call names the run. Example: with row 0 "1C", rows
    // 1 and 2 marked, and row 2 on top, the heading becomes "1C". At row 0, or on a row with its
    // own call, the heading is empty.
    if (top > 0) {
        const QTableWidgetItem* first = Grid1->item(top, 0);
        if (first && first->text() == "  ") {
            for (int row = top - 1; row >= 0; --row) {
                const QTableWidgetItem* item = Grid1->item(row, 0);
                if (item && item->text() != "  ") {
                    call = item->text();
                    break;
                }
            }
        }
    }
    Grid1->horizontalHeaderItem(0)->setText(call);
}

void TFormBrow::NsBtnClick() {
    NsBtn->setChecked(true);
    m_side = 0;
    Outlines[0]->show();
    Outlines[1]->hide();
    ShowSelectedSequence(0);
}

void TFormBrow::EwBtnClick() {
    EwBtn->setChecked(true);
    m_side = 1;
    // EW's tree is built on first use, NS's by showEvent().
    if (!m_built[1]) BuildSequenceTree(1);
    Outlines[1]->show();
    Outlines[0]->hide();
    ShowSelectedSequence(1);
}

}  // namespace quorvel::options
