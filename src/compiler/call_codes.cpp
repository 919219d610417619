/*
 * Converts between two-column call tokens and CallByte values (strain x 16 + level), and reads the
 * call lists of sequence lines. ReadSequenceCalls builds its list through ParseCallToken.
 * analyseSequence condenses a list into an AuctionEnd, which callIsLegal then tests one candidate
 * call against.
 */
#include "compiler/call_codes.h"

namespace quorvel::compiler {

namespace {
constexpr std::string_view kStrainLetters = "CDHSN";
}

CallByte ParseCallToken(std::string_view token) {
    // Only the first two characters count, so "1C-" reads as "1C".
    if (token.size() > 2) token = token.substr(0, 2);
    if (token.empty() || token == "  " || token == " ") return kNoCall;
    if (token == "X" || token == "X " || token == " X") return kCallDouble;
    if (token == "XX") return kCallRedouble;
    if (token == "P" || token == "P " || token == " P") return kCallPass;
    if (token == "En") return kEndMarker;
    if (token.size() == 2 && token[0] >= '1' && token[0] <= '7') {
        const std::size_t strain = kStrainLetters.find(token[1]);
        if (strain != std::string_view::npos) {
            // Example: "3H" is level 3, strain index 2, giving 2 x 16 + 3 = 35.
            return bidByte(token[0] - '0', static_cast<int>(strain));
        }
    }
    return kBadCall;
}

std::string CallTokenText(CallByte call) {
    if (call == kCallDouble) return "X ";
    if (call == kCallRedouble) return "XX";
    if (call == kCallPass) return "P ";
    // Example: 35 decodes to strain 2 ('H') and level 3, giving "3H". A strain index above 4 shows
    // '?'.
    const std::size_t strain = call / 16;
    const char letter = strain < kStrainLetters.size() ? kStrainLetters[strain] : '?';
    return std::string(1, static_cast<char>('0' + call % 16)) + letter;
}

std::string callListText(const std::vector<CallByte>& calls) {
    std::string text;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i > 0) text += '-';
        text += CallTokenText(calls[i]);
    }
    return text;
}

SequenceCalls ReadSequenceCalls(std::string_view columns) {
    SequenceCalls result;
    // Tokens start at index 10 and recur every 3 columns. The list ends at a blank token, at a bad
    // token (kept as the last call), when no '-' follows a token, or at 80 calls.
    for (std::size_t at = 10; at < columns.size(); at += 3) {
        const CallByte call = ParseCallToken(columns.substr(at, 2));
        if (call == kNoCall) break;
        result.calls.push_back(call);
        if (call == kBadCall) {
            result.bad = true;
            break;
        }
        const std::size_t separator = at + 2;
        if (separator >= columns.size() || columns[separator] != '-' ||
            result.calls.size() == kMaxSequenceCalls) {
            break;
        }
    }
    return result;
}

AuctionEnd analyseSequence(const std::vector<CallByte>& calls) {
    AuctionEnd end;
    // The empty list and lists of up to three passes count as the opening position; four passes do
    // not.
    bool onlyPasses = calls.size() <= 3;
    for (const CallByte c : calls) onlyPasses = onlyPasses && c == kCallPass;
    if (onlyPasses) return end;  // the opening position: any bid, no double

    // Level 8 stays in place when the list holds no bid, so no bid can follow.
    end.lastLevel = 8;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (isBid(*it)) {
            end.lastLevel = *it % 16;
            end.lastStrain = *it / 16;
            break;
        }
    }
    const std::size_t n = calls.size();
    const CallByte last = calls[n - 1];
    const bool twoPasses = n >= 3 && calls[n - 1] == kCallPass && calls[n - 2] == kCallPass;
    // Example: after 1H-P-P a double is legal because the third call from the end is a bid; after
    // 1H-P it is not.
    end.doubleLegal = isBid(last) || (twoPasses && isBid(calls[n - 3]));
    end.redoubleLegal = last == kCallDouble || (twoPasses && calls[n - 3] == kCallDouble);
    return end;
}

bool callIsLegal(const AuctionEnd& end, int level, int strain) {
    if (strain == 5) return end.doubleLegal;
    if (strain == 6) return end.redoubleLegal;
    if (strain == 7) return true;
    // Example: after a last bid of 2H (level 2, strain 2), 2S and 3C are legal but 2D and 2H are
    // not.
    return level > end.lastLevel || (level == end.lastLevel && strain > end.lastStrain);
}

}  // namespace quorvel::compiler
