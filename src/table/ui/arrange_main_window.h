// ArrangeMainWindow: the last start-up layout step. Places and sizes every control for the
// screen class and the card display, fills the marker tables, colours the table and makes
// the key colour of the small pictures blend with it.
#pragma once

#include <QColor>

namespace quorvel::table {

void ArrangeMainWindow();

// The table colour of a TableTopColor value (invalid: leave the designed colour).
QColor tableTopColour(int tableTopColor, int tableTopUserColor);

// The prompt to start a new session, placed for what the table holds: at its place on the
// empty table, or, while a finished board's hands lie there, in the bid box's region beside
// them, its lines wrapped to that width.
void PlaceSessionStartLabel();

// Widens the status line's panels to their texts (never below their design), the last
// panel taking what is left.
void FitStatusPanels();

// Draws the seat-kind, network-mark and role pictures that come with the window's design.
void drawDesignPictures();

}  // namespace quorvel::table
