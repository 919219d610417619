// The rules and texts of the auction display: which picture shows a call, the call's text
// in the output language, the state of the double and redouble buttons for the next
// caller, the board's alert notes and the rows of the Bidding Information grid.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::table {

// BidImageList index of a CallCode: (level - 1) * 5 + strain, 35 pass, 36 double,
// 37 redouble; nothing for a text that is no call.
std::optional<int> callPictureIndex(std::string_view callCode);

// A bid as its level and the output language's strain text ("1SA" in French); pass,
// double and redouble as their codes.
std::string callDisplayText(std::string_view callCode, int outputLanguage);

// The double and redouble buttons for the next caller, after `call` by the seat at screen
// position `callerPosition`; `lastNonPass` and `lastNonPassPosition` describe the auction
// before this call (position -1 before the first non-pass call). Nothing when the buttons
// stay as they are.
struct DoubleButtons {
    bool doubleEnabled = false;
    bool redoubleEnabled = false;
    bool operator==(const DoubleButtons&) const = default;
};
std::optional<DoubleButtons> doubleButtonsAfter(std::string_view call, int callerPosition,
                                                std::string_view lastNonPass,
                                                int lastNonPassPosition);

// The AlertNotes entry of an alerted call from its four explanation lines: nothing when
// all are blank.
struct AlertNote {
    std::string first;
    std::string second;
    bool operator==(const AlertNote&) const = default;
};
std::optional<AlertNote> alertNote(std::string_view callCode, int outputLanguage,
                                   const std::array<std::string, 4>& lines);

// The Bidding Information memo lines of an alerted call (one or two).
std::array<std::string, 2> alertMemoLines(std::string_view callCode, int outputLanguage,
                                          const std::array<std::string, 4>& lines);

// What the engine infers about the caller after the call, and how the call matched.
struct InferenceRow {
    int hcpMin = 0, hcpMax = 37, hcpMin2 = 0;
    int totalMin = 0, totalMax = 37, totalMin2 = 0;
    int dpMin = 0, dpMax = 7;
    std::array<int, 4> lengthMin{}, lengthMax{13, 13, 13, 13};
    std::array<int, 4> lengthMin2{}, lengthMax2{13, 13, 13, 13};
    int aces = 255;
    std::array<int, 2> keyCards{255, 255};
};
struct CallMatch {
    bool stopAutoSetting = false;  // the caller's ranges were set by hand or by a link
    bool matchedRule = false;
    bool manualInfo = false;  // manual information applies to caller or partner
    bool alerted = false;
    int forcingKind = 0;       // of the matched rule
    int sideForcingState = 0;  // when no rule matched
};
// The 11 cells of the caller's row of Grid1.
std::array<std::string, 11> biddingInfoRow(std::string_view seatLetter, std::string_view callText,
                                           const CallMatch& match, const InferenceRow& row);

// Trailing blanks removed.
std::string trimRight(std::string_view text);

}  // namespace quorvel::table
