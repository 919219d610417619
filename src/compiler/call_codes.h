// Calls as the module files write them: the two-column call tokens, the one-byte
// `CallByte` (strain x 16 + level; 80 double, 96 redouble, 112 pass), the call lists of
// sequence lines, and which calls are legal after a sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::compiler {

using CallByte = std::uint8_t;
inline constexpr CallByte kNoCall = 0;
inline constexpr CallByte kCallDouble = 80;
inline constexpr CallByte kCallRedouble = 96;
inline constexpr CallByte kCallPass = 112;
inline constexpr CallByte kBadCall = 254;
inline constexpr CallByte kEndMarker = 255;  // only the compiler's closing line uses it

constexpr CallByte bidByte(int level, int strain) {
    return static_cast<CallByte>(strain * 16 + level);
}
constexpr bool isBid(CallByte call) {
    return call >= 1 && call <= 71 && (call & 15) >= 1;
}

// A two-column token ("1C".."7N", "X", "X ", " X", "XX", "P", "P ", " P", "  ", "En").
CallByte ParseCallToken(std::string_view token);
// "X ", "XX", "P " or the level digit and strain letter.
std::string CallTokenText(CallByte call);
// The calls joined by "-", as the unreferenced-sequence report shows them.
std::string callListText(const std::vector<CallByte>& calls);

inline constexpr std::size_t kMaxSequenceCalls = 80;

struct SequenceCalls {
    std::vector<CallByte> calls;
    bool bad = false;  // a bad token ended the list (it is the list's last call, 254)
};
// The calls of a "##" or " >" line (padded to 240 columns): tokens in columns 11-12,
// 14-15, ... separated by "-"; a blank first token is the empty sequence.
SequenceCalls ReadSequenceCalls(std::string_view columns);

// What may follow a sequence.
struct AuctionEnd {
    int lastLevel = 0;  // 0 any bid is legal, 8 none is
    int lastStrain = 0;
    bool doubleLegal = false;
    bool redoubleLegal = false;
};
AuctionEnd analyseSequence(const std::vector<CallByte>& calls);
// Whether a call (level 1-7 with strain 0-4, or level 0 with kind 5-7) may follow.
bool callIsLegal(const AuctionEnd& end, int level, int strain);

}  // namespace quorvel::compiler
