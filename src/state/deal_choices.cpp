// The Restricted Deal dialog's edits and the seed of the Advanced Options dialog.
#include "state/deal_choices.h"

#include <cctype>

namespace quorvel::state {

DealChoiceValues DealChoices;

namespace {

// Edits 31-110 come in blocks of ten per suit (spades first), minimum and maximum of the
// pair first, then North, South, East, West.
struct SuitEdit {
    int suit;  // 0 clubs .. 3 spades
    int hand;  // -1 North and South together, else 0-3
    bool maximum;
};
// Because block is taken modulo 40, edits 71-110 map exactly like 31-70. For example, edit 45
// gives block 14, suit 3 - 1 = 2, inBlock 4, hand 4 / 2 - 1 = 1, minimum.
SuitEdit suitEdit(int edit) {
    const int block = (edit - 31) % 40;
    const int suit = 3 - block / 10;
    const int inBlock = block % 10;
    return {suit, inBlock / 2 - 1, inBlock % 2 == 1};
}

// Edits 1-30: the points, a pair and four hands per kind.
struct PointEdit {
    int kind;  // 0 HCP, 1 DP, 2 TP
    int hand;  // -1 North and South together
    bool maximum;
};
// For example, edit 14 gives kind 13 / 10 = 1, inBlock 3, hand 3 / 2 - 1 = 0, maximum (3 is odd).
PointEdit pointEdit(int edit) {
    const int inBlock = (edit - 1) % 10;
    return {(edit - 1) / 10, inBlock / 2 - 1, inBlock % 2 == 1};
}

}  // namespace

// Odd edits are minimums and default to "0". Even edits are maximums: the point edits take the
// pair or hand maximum of their kind, and the suit edits take "13" for lengths (up to 70) or "5"
// for honours.
std::string_view conditionEditDefault(int edit) {
    if (edit % 2 == 1) return "0";
    if (edit <= 30) {
        const PointEdit e = pointEdit(edit);
        static constexpr std::string_view pair[] = {"40", "30", "60"};
        static constexpr std::string_view hand[] = {"37", "15", "37"};
        return e.hand < 0 ? pair[e.kind] : hand[e.kind];
    }
    return edit <= 70 ? "13" : "5";
}

// Returns a reference into `c`, so the caller stores the edit's value straight into the record.
// The bool `maximum` indexes 0 or 1 in the pointer tables, which are rebuilt on each call.
std::uint8_t& conditionField(engine::DealConditionRecord& c, int edit) {
    if (edit <= 30) {
        const PointEdit e = pointEdit(edit);
        if (e.hand < 0) {
            std::uint8_t* pair[3][2] = {
                {&c.NsMinHCP, &c.NsMaxHCP}, {&c.NsMinDP, &c.NsMaxDP}, {&c.NsMinTP, &c.NsMaxTP}};
            return *pair[e.kind][e.maximum];
        }
        std::array<std::uint8_t, 4>* hands[3][2] = {
            {&c.MinHCP, &c.MaxHCP}, {&c.MinDP, &c.MaxDP}, {&c.MinTP, &c.MaxTP}};
        return (*hands[e.kind][e.maximum])[e.hand];
    }
    const SuitEdit e = suitEdit(edit);
    // Edits above 70 are honour counts, the rest suit lengths, with the same layout given by
    // suitEdit.
    const bool honours = edit > 70;
    if (e.hand < 0) {
        auto& pair = honours ? (e.maximum ? c.NsMaxHonours : c.NsMinHonours)
                             : (e.maximum ? c.NsMaxLen : c.NsMinLen);
        return pair[e.suit];
    }
    auto& hands =
        honours ? (e.maximum ? c.MaxHonours : c.MinHonours) : (e.maximum ? c.MaxLen : c.MinLen);
    // Per-hand arrays hold four hands per suit, so suit 2, hand 1 is element 9.
    return hands[e.suit * 4 + e.hand];
}

// Blanks anywhere are skipped, so "1 2" gives 12. Any other non-digit gives 0, as does text with
// no digits. Once the running value passes 255 it returns 255 at once, so "300x" gives 255 without
// ever reaching the "x".
std::uint8_t conditionValue(std::string_view text) {
    int value = 0;
    bool digits = false;
    for (char ch : text) {
        if (ch == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;
        value = value * 10 + (ch - '0');
        digits = true;
        if (value > 255) return 255;
    }
    return digits ? static_cast<std::uint8_t>(value) : 0;
}

// Any choice other than 1 or 2, including 0 and out-of-range values, gives the Rough count.
int accuracyTries(int choice) {
    switch (choice) {
        case 1:
            return 100000;
        case 2:
            return 1000000;
        default:
            return 10000;
    }
}

std::optional<SeedPair> specificSeed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only spaces are trimmed. At most nine digits keeps the number at or below 999999999, which
    // fits in 32 bits without wrapping.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::uint32_t number = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    // The number splits into its high bits and its low 15 bits. For example, 100000 gives seed1 3
    // (3 × 32768 = 98304) and seed2 1696. The largest allowed number gives seed1 30517, which is
    // still inside 15 bits.
    return SeedPair{number, static_cast<int>(number >> 15), static_cast<int>(number & 0x7FFF)};
}

}  // namespace quorvel::state
