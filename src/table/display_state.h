// State that the table display keeps between its routines and shares with the input
// handlers and the record writers: the keyboard-cursor slots, the alert lines of each
// screen position, the last non-pass call and the Bidding Information grid (the
// window's size class is shared state: state/screen_class.h).
#pragma once

#include <array>
#include <string>

#include "table/hand_layout.h"

namespace quorvel::table {

inline constexpr int kInfoGridRows = 97;
inline constexpr int kInfoGridColumns = 11;

struct DisplayState {
    // Keyboard cursor: per screen position the face-up cards in display order.
    std::array<std::array<CardSlot, 13>, 4> CardSlots{};
    int SuitLed = 0;
    int CursorSlot = 1;  // 1-based, as the keyboard handler moves it
    int CursorFirstSlot = 1;
    int CursorLastSlot = 1;

    // Auction.
    std::array<std::array<std::string, 4>, 4> PositionAlertLines;  // [position][line]
    std::array<int, 4> AlertMarkKinds{};  // 0 alert picture, 1 stop picture
    std::string LastNonPassCall;
    int LastNonPassPosition = -1;

    // Network play as far as the table shows it.
    int NetHost = 0;
    int NetGuest = 0;
    std::array<bool, 4> GuestJoined{};

    // The Bidding Information window's grid (row 0 holds its titles) and alert memo.
    std::array<std::array<std::string, kInfoGridColumns>, kInfoGridRows> InfoGrid;
    std::array<std::string, 2 * 16> InfoMemo;
    int InfoMemoCount = 0;
    int InfoGridTopRow = 1;
    int InfoGridLastRow = 0;  // the row of the call just made; 0 after a clear
    // The rows the window's grid shows whole below its headings, kept by the window as it
    // is resized; the window shows 12 at its design size.
    int InfoGridVisibleRows = 12;
};

extern DisplayState Display;

// Scrolls the Bidding Information grid to `row` when it lies below the visible rows: it
// becomes the last of them. A row in view, or above it, leaves the grid where it is.
void ScrollInfoGridToRow(int row);

// The screen position (0 bottom, 1 left, 2 top, 3 right) of a seat, seen from YourSeat.
int screenPosition(int seat);

}  // namespace quorvel::table
