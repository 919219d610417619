// Call and contract texts.
#include "engine/encodings.h"

namespace quorvel::engine {

std::optional<Call> parseCallText(std::string_view text) {
    // Only the first 3 characters are read, and shorter texts are padded with blanks, so "P" reads
    // as "P  ".
    std::string padded(text.substr(0, 3));
    padded.resize(3, ' ');
    if (padded == "P  ") return Call{KindPass, 0};
    if (padded == "X  ") return Call{KindDouble, 0};
    if (padded == "XX ") return Call{KindRedouble, 0};
    if (padded == "1NT" || padded == "2NT" || padded == "3NT" || padded == "4NT" ||
        padded == "5NT" || padded == "6NT" || padded == "7NT") {
        // "3NT" becomes "3N ", which then parses to kind 4, level 3.
        padded[2] = ' ';
    }
    // The level must be 1 to 7 and the third character blank, so "8S " and "2SX" are rejected.
    if (padded[0] < '1' || padded[0] > '7' || padded[2] != ' ') return std::nullopt;
    const std::string_view strains(StrainLetters, 5);
    const auto strain = strains.find(padded[1]);
    if (strain == std::string_view::npos) return std::nullopt;
    return Call{static_cast<std::uint8_t>(strain), static_cast<std::uint8_t>(padded[0] - '0')};
}

std::string callText(Call call) {
    switch (call.kind) {
        case KindPass:
            return "P  ";
        case KindDouble:
            return "X  ";
        case KindRedouble:
            return "XX ";
        default:
            break;
    }
    // Bid kinds index StrainLetters, so this text holds only for kinds 0-4 with levels 1-7.
    return {static_cast<char>('0' + call.level), StrainLetters[call.kind], ' '};
}

std::string contractText(int level, int strain, int doubling) {
    std::string text{static_cast<char>('0' + level), StrainLetters[strain]};
    // For example, contractText(4, 2, 1) gives "4HX "; any doubling other than 1 or 2 gives two
    // blanks.
    return text + (doubling == 2 ? "XX" : doubling == 1 ? "X " : "  ");
}

}  // namespace quorvel::engine
