/*
 * Measures text with the fonts that draw it, to widen text boxes, their windows and table columns.
 * fitWindowToText chains the steps: widestLineWidth, then plainTextBoxWidth, then the window's own
 * chrome, then clamping to the screen, then a move left when needed. widenColumnsToText adds
 * cellTextPadding to each measured cell and never narrows a column.
 */
#include "platform/ui/text_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <algorithm>

namespace quorvel::platform {

int widestLineWidth(const QPlainTextEdit* box) {
    const QFontMetrics metrics(box->font());
    int widest = 0;
    // Each block is a paragraph, so a wrapped paragraph is measured as one long line.
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(block.text()));
    }
    return widest;
}

int plainTextBoxWidth(const QPlainTextEdit* box, int textWidth) {
    // The document margin lies on both sides of the text.
    const int margins = static_cast<int>(2 * box->document()->documentMargin()) +
                        box->contentsMargins().left() + box->contentsMargins().right();
    // The cursor's width and a pixel of rounding.
    return textWidth + margins + 2 * box->frameWidth() +
           box->verticalScrollBar()->sizeHint().width() + 2;
}

void fitWindowToText(QWidget* window, const QPlainTextEdit* box, int least) {
    // Chrome is the window's width outside the box; it is assumed not to change when the window is
    // resized.
    const int chrome = window->width() - box->width();
    const QScreen* screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int frame = window->frameGeometry().width() - window->width();
    const int wanted = plainTextBoxWidth(box, widestLineWidth(box)) + chrome;
    // least raises the width, and the screen's width minus the frame caps both. Example: wanted
    // 500, least 600, area 1920, frame 10 gives 600; wanted 2500 gives 1910.
    const int width = std::min(std::max(wanted, least), area.width() - frame);
    if (width != window->width()) window->resize(width, window->height());
    const QRect outer = window->frameGeometry();
    if (outer.right() > area.right()) {
        // Moves the frame so its right edge meets the screen's, but never left of the screen's
        // left edge.
        window->move(std::max(area.left(), area.right() - outer.width() + 1), window->y());
    }
}

int cellTextPadding(const QWidget* table) {
    // Example: a focus-frame margin of 2 gives 2*(2+1)+1 = 7 pixels.
    return 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
}

void widenColumnsToText(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    const int padding = cellTextPadding(table);
    for (int c = 0; c < table->columnCount(); ++c) {
        // Every row counts, also those scrolled out of sight.
        int needed = header->isHidden() ? 0 : header->sectionSizeHint(c);
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item || item->text().isEmpty()) continue;
            // An item's own font counts only when one was set on it; otherwise the table's font is
            // used.
            const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : table->font();
            needed = std::max(needed, QFontMetrics(font).horizontalAdvance(item->text()) + padding);
        }
        if (needed > table->columnWidth(c)) table->setColumnWidth(c, needed);
    }
}

}  // namespace quorvel::platform
