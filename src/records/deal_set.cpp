/*
 * Helpers shared by the hand-file, hand-record and PBN readers and writers: a completeness check
 * on deals, conversion between rank masks and holding texts, the mapping of holding errors to
 * message entries, naming a file in an error, and fixed-column cutting of lines. Rank masks use
 * bit 0 for the ace down to bit 12 for the two, and rankBit, holdingText and parseHolding keep
 * that same order, so a holding written and read back gives the same mask. Also defines the
 * HandFileStatus value and the FileDeals set.
 */
#include "records/deal_set.h"

#include "platform/text_codec.h"
#include "state/messages.h"

namespace quorvel::records {

int HandFileStatus = 0;
DealSet FileDeals;

// Both tests are needed: 13 cards per seat alone would pass a deal with one card held twice and
// another missing.
bool isCompleteDeal(const DealMasks& deal) {
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (const RankMask mask : deal[static_cast<std::size_t>(seat)]) {
            cards += engine::cardCount(mask);
        }
        if (cards != 13) return false;
    }
    for (std::size_t suit = 0; suit < 4; ++suit) {
        RankMask all = 0;
        for (std::size_t seat = 0; seat < 4; ++seat) {
            if (all & deal[seat][suit]) return false;
            all |= deal[seat][suit];
        }
        if (all != engine::FullSuit) return false;
    }
    return true;
}

std::string holdingText(RankMask mask, bool tenAsTen) {
    std::string text;
    for (int bit = 0; bit < 13; ++bit) {
        if (!(mask & (1u << bit))) continue;
        // Bit 4 is the ten, so bits 0, 1 and 4 give "AKT", or "AK10" in the ten-as-ten form.
        if (bit == 4 && tenAsTen) {
            text += "10";
        } else {
            text += engine::RankLetters[bit];
        }
    }
    return text;
}

HoldingTexts FormatHoldings(const DealMasks& deal, int tenForm) {
    HoldingTexts texts;
    for (std::size_t seat = 0; seat < 4; ++seat) {
        for (std::size_t suit = 0; suit < 4; ++suit) {
            std::string text = holdingText(deal[seat][suit], tenForm == 2);
            // A 13-card suit written with "10" is exactly 14 characters, the padded width.
            texts[seat][suit] = padded(text.empty() ? "-" : text, 14);
        }
    }
    return texts;
}

int rankBit(char letter) {
    switch (letter) {
        case 'A':
            return 0;
        case 'K':
            return 1;
        case 'Q':
            return 2;
        case 'J':
            return 3;
        case 'T':
            return 4;
        default:
            // The pips run on from bit 5: '9' gives 5 and '2' gives 12.
            if (letter >= '2' && letter <= '9') return 5 + ('9' - letter);
            return -1;
    }
}

HoldingError parseHolding(std::string_view text, RankMask& mask) {
    mask = 0;
    int cards = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A blank or "-" ends the holding, so a void "-" reads as mask 0 without error, and text
        // after a blank is left for the next seat.
        if (c == ' ' || c == '-') break;
        int bit = rankBit(c);
        // "1" is only valid as the start of "10", which takes both characters: "AK10" gives bits
        // 0, 1 and 4.
        if (c == '1') {
            if (i + 1 >= text.size() || text[i + 1] != '0') return HoldingError::IllegalCharacter;
            bit = 4;
            ++i;
        }
        if (bit < 0) return HoldingError::IllegalCharacter;
        if (mask & (1u << bit)) return HoldingError::DuplicateCards;
        if (++cards > 13) return HoldingError::SuitTooLong;
        mask = static_cast<RankMask>(mask | (1u << bit));
    }
    return HoldingError::None;
}

RecordMessage holdingErrorMessage(HoldingError error) {
    switch (error) {
        case HoldingError::DuplicateCards:
            return kDuplicateCards;
        case HoldingError::SuitTooLong:
            return kSuitTooLong;
        default:
            return kIllegalCharacter;
    }
}

std::string bracketedLine(std::string_view line) {
    return "[" + platform::decodeText(line, platform::Codepage::Windows1252) + "]";
}

Error aboutFile(Error error, const std::filesystem::path& path) {
    const std::string name = path.string();
    if (name.empty() || error.message.find(name) != std::string::npos) return error;
    const std::string where = name + (error.line > 0 ? ", line " + std::to_string(error.line) : "");
    const std::size_t end = error.message.find('\n');
    if (end == std::string::npos) {
        error.message += "\n" + where;
    } else {
        error.message.insert(end + 1, where + ":\n");
    }
    return error;
}

std::string columns(std::string_view line, int first, int width) {
    // Columns count from 1: columns("abc", 2, 4) is "bc  ", and a start past the line's end gives
    // all blanks.
    const std::size_t start = static_cast<std::size_t>(first - 1);
    std::string text = start < line.size() ? std::string(line.substr(start, width)) : std::string();
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace quorvel::records
