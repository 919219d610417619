// Room for texts, measured with the fonts that draw them: a text box as wide as its lines
// and table columns as wide as their headings and cells, so that nothing is cut off.
#pragma once

class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace quorvel::platform {

// The width of the widest line of `box`'s text in its font.
int widestLineWidth(const QPlainTextEdit* box);

// The width `box` needs to show a line `textWidth` pixels wide without a horizontal scroll
// bar: its frame, its document's margins and a vertical scroll bar added.
int plainTextBoxWidth(const QPlainTextEdit* box, int textWidth);

// Makes `window` (a top-level window holding `box`) as wide as `box` needs for its widest
// line, within the screen's width and no narrower than `least`; a window that then reaches
// past the screen's right edge moves left.
void fitWindowToText(QWidget* window, const QPlainTextEdit* box, int least);

// The room a table's cell keeps beside its text (the style's margins).
int cellTextPadding(const QWidget* table);

// Widens each column of `table` to its heading and the texts of its cells; none narrows.
void widenColumnsToText(QTableWidget* table);

}  // namespace quorvel::platform
