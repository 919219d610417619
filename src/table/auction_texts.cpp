// Auction display rules and texts.
#include "table/auction_texts.h"

#include "state/code_tables.h"
#include "state/output_words.h"

namespace quorvel::table {

namespace {

// A bid is at least two characters and opens with a level digit from 1 to 7.
bool isBid(std::string_view call) {
    return call.size() >= 2 && call[0] >= '1' && call[0] <= '7';
}
bool isDouble(std::string_view call) {
    // A double must read "X " or exactly "X", so a redouble "XX" is never taken for a double.
    return call.substr(0, 2) == "X " || call == "X";
}
bool isRedouble(std::string_view call) {
    return call.substr(0, 2) == "XX";
}

// After a bid, only double is enabled; after a double, only redouble; after a redouble, neither.
// Any other text, a pass included, counts as a bid.
DoubleButtons rulesFor(std::string_view call) {
    if (isRedouble(call)) return {false, false};
    if (isDouble(call)) return {false, true};
    return {true, false};
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    // A single digit gets a leading blank: 7 gives " 7", 12 stays "12".
    return text.size() < 2 ? " " + text : text;
}

std::string orBlanks(int value, bool blank, int width) {
    // An open end is printed as `width` blanks so the grid's columns line up.
    if (blank) return std::string(width, ' ');
    return width == 2 ? twoDigits(value) : std::to_string(value);
}

// "min-max" with the open ends left blank, as the grid shows lengths and points.
std::string range(int min, int max, int openMax, int width) {
    // For example range(4, 13, 13, 1) gives "4- " and range(0, 13, 13, 1) gives " - ".
    return orBlanks(min, min == 0, width) + "-" + orBlanks(max, max >= openMax, width);
}

std::string pointsCell(int min, int max, int min2) {
    // A second minimum that differs from the first is shown in parentheses before the range: min
    // 12, max 14, min2 10 gives "(10)12-14". Otherwise four blanks keep the width.
    const std::string second = min2 == min ? "    " : "(" + twoDigits(min2) + ")";
    return second + range(min, max, 31, 2);
}

}  // namespace

std::string trimRight(std::string_view text) {
    // Only code 32 counts as a blank; an all-blank text gives an empty string.
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::optional<int> callPictureIndex(std::string_view callCode) {
    const int index = state::callCodeIndex(callCode);
    if (index < 0) return std::nullopt;
    // Codes from index 3 come in runs of seven levels per strain: index 12 gives strain 1 and
    // level 3, so picture (3 - 1) * 5 + 1 = 11.
    if (index < 3) return 35 + index;
    const int strain = (index - 3) / 7;
    const int level = (index - 3) % 7 + 1;
    return (level - 1) * 5 + strain;
}

std::string callDisplayText(std::string_view callCode, int outputLanguage) {
    const auto picture = callPictureIndex(callCode);
    // A text that is no call, and the pictures from 35 up, are returned as the code itself; for a
    // bid, picture % 5 gives back the strain column.
    if (!picture || *picture >= 35) return std::string(callCode);
    return std::string(1, callCode[0]) +
           std::string(state::outputWords(outputLanguage).strains[*picture % 5]);
}

std::optional<DoubleButtons> doubleButtonsAfter(std::string_view call, int callerPosition,
                                                std::string_view lastNonPass,
                                                int lastNonPassPosition) {
    // The call's own kind decides after a bid, double or redouble. A pass leaves the buttons
    // unchanged when no earlier call was other than a pass.
    if (isBid(call) || isDouble(call) || isRedouble(call)) return rulesFor(call);
    if (lastNonPassPosition < 0) return std::nullopt;
    const int nextPosition = (callerPosition + 1) % 4;
    // Positions of equal parity are partners. If the last non-pass came from position 1 and
    // position 2 passes, position 3 is next with the same parity, so both buttons are disabled.
    if (nextPosition % 2 == lastNonPassPosition % 2) return DoubleButtons{false, false};
    return rulesFor(lastNonPass);
}

std::optional<AlertNote> alertNote(std::string_view callCode, int outputLanguage,
                                   const std::array<std::string, 4>& lines) {
    // The outer trim drops the joining blank when the second line is blank.
    const std::string s1 = trimRight(trimRight(lines[0]) + " " + trimRight(lines[1]));
    const std::string s2 = trimRight(trimRight(lines[2]) + " " + trimRight(lines[3]));
    if (s1.empty() && s2.empty()) return std::nullopt;
    // The call text with ":  " is cut to five characters: "1SA" gives "1SA: ". The second note
    // line is indented five blanks to sit under the first line's text.
    const std::string call = (callDisplayText(callCode, outputLanguage) + ":  ").substr(0, 5);
    return AlertNote{call + s1, s2.empty() ? std::string() : "     " + s2};
}

std::array<std::string, 2> alertMemoLines(std::string_view callCode, int outputLanguage,
                                          const std::array<std::string, 4>& lines) {
    std::string call = callDisplayText(callCode, outputLanguage);
    call.resize(5, ' ');
    std::array<std::string, 2> memo;
    memo[0] = call + trimRight(lines[0]) + " " + lines[1];
    if (!trimRight(lines[2] + lines[3]).empty()) {
        memo[1] = "     " + trimRight(lines[2]) + " " + lines[3];
    }
    return memo;
}

std::array<std::string, 11> biddingInfoRow(std::string_view seatLetter, std::string_view callText,
                                           const CallMatch& match, const InferenceRow& row) {
    std::array<std::string, 11> cells;
    cells[0] = std::string(seatLetter);
    std::string head(callText.substr(0, 3));
    head.resize(3, ' ');
    // The call cell shows the first three characters with "*" when the ranges were set by hand,
    // the full text when a rule matched without manual information, and "." otherwise.
    if (match.stopAutoSetting) {
        cells[1] = head + "*";
    } else if (match.matchedRule && !match.manualInfo) {
        cells[1] = std::string(callText);
    } else {
        cells[1] = head + ".";
    }
    cells[2] = match.alerted ? "!" : " ";
    if (match.matchedRule) {
        // A matched rule shows "F " for forcingKind 1 and "FG" for 2; without a match only
        // sideForcingState 1 shows "F ".
        cells[2] += match.forcingKind == 1 ? "F " : match.forcingKind == 2 ? "FG" : "  ";
    } else {
        cells[2] += match.sideForcingState == 1 ? "F " : "  ";
    }
    cells[3] = pointsCell(row.hcpMin, row.hcpMax, row.hcpMin2);
    cells[4] = range(row.dpMin, row.dpMax, 7, 1);
    cells[5] = pointsCell(row.totalMin, row.totalMax, row.totalMin2);
    for (int suit = 0; suit < 4; ++suit) {
        std::string cell = range(row.lengthMin[suit], row.lengthMax[suit], 13, 1);
        if (row.lengthMin2[suit] != row.lengthMin[suit] ||
            row.lengthMax2[suit] != row.lengthMax[suit]) {
            // A second length range is added when it differs: min 4, max 13 and second range 5 to
            // 6 give "4- (5-6)".
            cell += "(" + range(row.lengthMin2[suit], row.lengthMax2[suit], 13, 1) + ")";
        }
        cells[6 + suit] = cell;
    }
    // The value 255 marks no count; aces take precedence over the key-card pair.
    if (row.aces != 255) {
        cells[10] = std::to_string(row.aces);
    } else if (row.keyCards[0] != 255) {
        cells[10] = std::to_string(row.keyCards[0]) + "," + std::to_string(row.keyCards[1]);
    } else {
        cells[10] = " ";
    }
    return cells;
}

}  // namespace quorvel::table
