// Checks of what a user sees of a window: that it opens inside the screen without covering
// the title and menu bar of the window it came from, and that a text fits the control that
// shows it (measured with the control's own font).
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/child_process.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_placement.h"

namespace quorvel::test {

inline QString rectText(const QRect& r) {
    return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// `window`'s frame lies inside `screen` and off the strip of the parent's title and menu bar.
inline ::testing::AssertionResult placedClearOf(const QWidget* window,
                                                const platform::ParentFrame& parent,
                                                const QRect& screen) {
    const QRect frame = window->frameGeometry();
    const QRect strip(parent.frame.left(), parent.frame.top(), parent.frame.width(),
                      parent.menuBottom - parent.frame.top() + 1);
    if (!screen.contains(frame)) {
        return ::testing::AssertionFailure()
               << window->objectName().toStdString() << " " << rectText(frame).toStdString()
               << " runs out of the screen " << rectText(screen).toStdString();
    }
    if (frame.intersects(strip)) {
        return ::testing::AssertionFailure()
               << window->objectName().toStdString() << " " << rectText(frame).toStdString()
               << " covers the menu bar " << rectText(strip).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The main program's window on an 800 x 600 screen as a program it starts learns it: the
// frame 790 x 598 at 5,0, the title bar to row 19, the menu bar to row 45, the status line
// from row 576.
inline constexpr const char* kStarterOn800x600 = "5,0,790,598,45,576,0,0,0,0";

// While alive, windows are made as in a program started by the window `entry` describes.
class StartedBy {
public:
    explicit StartedBy(const char* entry) { ::setenv(platform::kParentFrameVariable, entry, 1); }
    ~StartedBy() { ::unsetenv(platform::kParentFrameVariable); }
    StartedBy(const StartedBy&) = delete;
    StartedBy& operator=(const StartedBy&) = delete;
};

// A started program's window against the starter's window.
inline ::testing::AssertionResult placedClearOfStarter(const QWidget* window, const char* entry) {
    return placedClearOf(window, *platform::parentFrameFromEntry(entry),
                         window->screen()->availableGeometry());
}

// The same against a window of this program.
inline ::testing::AssertionResult placedClearOf(const QWidget* window, const QWidget* parent) {
    return placedClearOf(window, platform::parentFrameOf(parent),
                         parent->window()->screen()->availableGeometry());
}

// `text` in `font` is no wider than `width` pixels.
inline ::testing::AssertionResult textFitsWidth(const QString& text, const QFont& font, int width) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= width) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" needs " << needed
                                         << " px, has " << width;
}

// The contrast of two colours as the web's accessibility guidelines measure it: 1 for the
// same colour up to 21 for black on white; text wants 3 at least.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A label shows its whole text (one line of it per line, within its contents rectangle).
inline ::testing::AssertionResult labelFits(const QLabel* label) {
    const QRect room = label->contentsRect();
    const int indent = label->indent() > 0 ? label->indent() : 0;
    for (const QString& line : label->text().split('\n')) {
        auto fits = textFitsWidth(line, label->font(), room.width() - indent);
        if (!fits) return fits << " in " << label->objectName().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Every column of a table shows its header text and the texts of its cells.
inline ::testing::AssertionResult columnsFit(const QTableWidget* table) {
    const QHeaderView* header = table->horizontalHeader();
    const int headerPadding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellPadding = platform::cellTextPadding(table);
    for (int c = 0; c < table->columnCount(); ++c) {
        const int width = table->columnWidth(c);
        if (const QTableWidgetItem* h = table->horizontalHeaderItem(c); h && !header->isHidden()) {
            auto fits = textFitsWidth(h->text(), header->font(), width - headerPadding);
            if (!fits) return fits << " in header " << c << " of " << table->objectName().toStdString();
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item) continue;
            const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : table->font();
            auto fits = textFitsWidth(item->text(), font, width - cellPadding);
            if (!fits) {
                return fits << " in cell " << r << "," << c << " of "
                            << table->objectName().toStdString();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace quorvel::test
